/*
 * Answers the help and version switches, with the system's wording fixed at compile time by
 * _WIN32. option_in() classifies the first argument, and show_option() turns that answer into
 * text, encodes it and reports through its return value whether it was written. The command's
 * name, synopsis, option lines and manual come from one set of constants, so both systems share
 * the rest of the usage.
 */
#include "usage.h"

#include <ostream>
#include <string>
#include <string_view>

namespace {

// What tells the Windows program from the Linux one: its file's name, "/?", which is how
// Windows programs are asked for their usage, and where its manual is.
#ifdef _WIN32
constexpr std::string_view kCommand = "winding-length.exe";
constexpr std::string_view kSynopsis = "[/? | --help | --version]";
// The switches listed here have to agree with those that asks_for_usage() and option_in() accept
// under the same _WIN32 condition.
constexpr std::string_view kOptions =
    "  /?, --help  показать эту справку и выйти\n"
    "  --version   показать версию программы и выйти\n";
constexpr std::string_view kManual = "файл README.txt рядом с программой.";
#else
constexpr std::string_view kCommand = "winding-length";
constexpr std::string_view kSynopsis = "[--help | --version]";
constexpr std::string_view kOptions =
    "  --help     показать эту справку и выйти\n"
    "  --version  показать версию программы и выйти\n";
constexpr std::string_view kManual = "man winding-length";
#endif

std::string usage() {
  // The text is pieced together because the command's name is needed twice: in the synopsis and in
  // the piped example.
  std::string text = "Использование: ";
  text.append(kCommand).append(" ").append(kSynopsis).append("\n\n");
  text +=
      "Программа считает, сколько метров провода уйдёт на намотку катушки на дисковом\n"
      "каркасе. Она спрашивает по очереди, всё в миллиметрах, внутренний диаметр\n"
      "диска, внешний диаметр диска и диаметр провода с учётом изоляции и пишет длину\n"
      "провода в метрах и советы по намотке. После каждого числа нажмите Enter. Числа\n"
      "можно ввести и в одной строке через пробел или подать через канал:\n"
      "  echo 20 60 0.5 | ";
  text.append(kCommand).append("\n");
  text +=
      "Дробную часть отделяйте точкой: 0.5, а не 0,5.\n"
      "\n"
      "Ключи (другие аргументы программа не учитывает):\n";
  text += kOptions;
  text +=
      "\n"
      "Код завершения:\n"
      "  0  результат выведен;\n"
      "  1  ответ не годится, ввод не удалось прочитать или вывод не удалось записать.\n"
      "\n"
      "Подробнее: ";
  text.append(kManual).append("\n");
  return text;
}

std::string version() {
  // The project's version and copyright holder, handed over by the build.
  std::string text = "winding-length " PROGRAM_VERSION "\n";
  text += "Copyright " COPYRIGHT_HOLDER
          "\n"
          "Лицензия MIT: https://opensource.org/licenses/MIT\n";
  return text;
}

constexpr std::string_view kWriteFailed = "ОШИБКА: не удалось вывести текст.";

bool asks_for_usage(std::string_view argument) {
#ifdef _WIN32
  // Elsewhere "/?" is an ordinary argument, for which option_in() returns Option::none.
  if (argument == "/?") return true;
#endif
  return argument == "--help";
}

}  // namespace

Option option_in(int argc, const char* const* argv) {
  // With no arguments argv[1] is a null pointer or lies past the array, and a string_view must not
  // be built from it.
  if (argc < 2) return Option::none;
  const std::string_view first = argv[1];
  if (asks_for_usage(first)) return Option::help;
  if (first == "--version") return Option::version;
  return Option::none;
}

int show_option(Option option, std::ostream& out, std::ostream& err, Charset charset) {
  // Every value but version gives the usage, Option::none included, so the caller deals with none
  // before calling.
  const std::string text = option == Option::version ? version() : usage();
  // Without the flush a full disk could go unnoticed: the text might still sit in the buffer when
  // out.fail() is asked.
  out << encode(text, charset) << std::flush;
  if (!out.fail()) return 0;
  err << encode(kWriteFailed, charset) << std::endl;
  return 1;
}
