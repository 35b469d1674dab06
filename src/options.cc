/*
 * Recognises a help or version switch in the first argument and prints the matching text. The
 * caller takes option_in()'s answer to show_option() with the same CommandLineWords, so that the
 * usage lists the switches that were accepted. The text is built whole in UTF-8 and encoded once
 * on its way out.
 */
#include "options.h"

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "answers.h"

namespace {

// `text` with each placeholder replaced by its value.
std::string filled(
    std::string_view text,
    std::initializer_list<std::pair<std::string_view, std::string_view>> placeholders) {
  std::string result(text);
  for (const auto& [placeholder, value] : placeholders) {
    // The search resumes after the inserted value, so a value that held its own placeholder could
    // not loop for ever. {command} occurs twice in kUsage: once "winding-length" is in, the search
    // goes on 14 characters further.
    for (std::size_t at = result.find(placeholder); at != std::string::npos;
         at = result.find(placeholder, at + value.size())) {
      result.replace(at, placeholder.size(), value);
    }
  }
  return result;
}

std::string usage(const CommandLineWords& system) {
  return filled(kUsage, {{"{command}", system.command},
                         {"{synopsis}", system.synopsis},
                         {"{options}", system.options},
                         {"{manual}", system.manual}});
}

std::string version() {
  // The project's version and copyright holder, handed over by the build.
  std::string text = "winding-length " PROGRAM_VERSION "\n";
  text += "Copyright " COPYRIGHT_HOLDER "\n";
  text += kLicenceLine;
  return text;
}

bool asks_for_usage(std::string_view argument, const CommandLineWords& system) {
  // An empty switch means the system has no other one; without this test an empty first argument
  // would match it.
  return argument == "--help" ||
         (!system.other_help_switch.empty() && argument == system.other_help_switch);
}

}  // namespace

Option option_in(int argc, const char* const* argv, const CommandLineWords& system) {
  if (argc < 2) return Option::none;
  const std::string_view first = argv[1];
  if (asks_for_usage(first, system)) return Option::help;
  if (first == "--version") return Option::version;
  return Option::none;
}

int show_option(Option option, const CommandLineWords& system, std::ostream& out, std::ostream& err,
                Charset charset) {
  const std::string text = option == Option::version ? version() : usage(system);
  // The flush forces buffered text out now, so that a failed write shows in out.fail() below.
  out << encode(text, charset) << std::flush;
  if (!out.fail()) return 0;
  err << encode(error_line(Refusal{Reason::write_failed, std::nullopt}), charset) << std::endl;
  return 1;
}
