// Writes the page's static texts as one JSON object, for assemble.py to put into the page's HTML
// at build time: the words stay in the C++ core, and the page has them before any script runs.

#include <iostream>
#include <string_view>

#include "answers.h"
#include "json_string.h"
#include "texts.h"

namespace {

void write_string(std::string_view text) { write_json_string(std::cout, text); }

template <typename Texts>
void write_array(const Texts& texts) {
  std::cout << '[';
  const char* separator = "";
  for (std::string_view text : texts) {
    std::cout << separator;
    write_string(text);
    separator = ", ";
  }
  std::cout << ']';
}

void write_key(std::string_view key) {
  std::cout << (key == "title" ? "{\n  " : ",\n  ");
  write_string(key);
  std::cout << ": ";
}

}  // namespace

int main() {
  const std::string_view subjects[] = {subject(Question::inner_diameter),
                                       subject(Question::outer_diameter),
                                       subject(Question::wire_diameter)};
  const std::string_view names[] = {name(Question::inner_diameter), name(Question::outer_diameter)};
  for (const auto& [key, text] : {std::pair{"title", kPageTitle},
                                  {"shortName", kPageShortName},
                                  {"description", kPageDescription},
                                  {"help", kPageHelp},
                                  {"unit", kPageFieldUnit},
                                  {"commaNote", kPageCommaNote},
                                  {"noscript", kPageNoscript},
                                  {"startFailure", kPageStartFailure}}) {
    write_key(key);
    write_string(text);
  }
  write_key("subjects");
  write_array(subjects);
  write_key("names");
  write_array(names);
  write_key("advice");
  write_array(kAdviceLines);
  std::cout << "\n}\n";
  return std::cout.fail() ? 1 : 0;
}
