// The lines put together from texts.h's words where no run of the program shows them: the page's
// error lines, and the usage of either system's program on any build.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "answers.h"
#include "options.h"
#include "texts.h"

namespace {

// Pairs one refusal with the full line the page must show for it. The text is spelled out here
// instead of being built from the words in texts.h, so a changed word there fails the test.
struct PageLineCase {
  Refusal refusal;
  const char* page_line;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print a failing
// parameter. Without it the struct would be shown as raw bytes.
void PrintTo(const PageLineCase& c, std::ostream* os) { *os << c.page_line; }

class PageErrorLine : public testing::TestWithParam<PageLineCase> {};

// A field takes a comma for the point, so its line for a number it cannot read says so; every
// other line is the console's.
TEST_P(PageErrorLine, IsTheConsolesSaveForANumberItCannotRead) {
  const PageLineCase& c = GetParam();
  EXPECT_EQ(page_error_line(c.refusal), c.page_line);
  // The split ties the two functions together: for a reason other than not_a_number the page must
  // give the very line error_line gives, so a wording changed for one alone fails here.
  if (c.refusal.reason != Reason::not_a_number) {
    EXPECT_EQ(page_error_line(c.refusal), error_line(c.refusal));
  } else {
    // Only the difference is checked; the console's own wording for an unreadable number is not
    // pinned by this test.
    EXPECT_NE(page_error_line(c.refusal), error_line(c.refusal));
  }
}

// The last three rows carry no question, since a result or a failed read or write belongs to no
// single answer. Both not_a_number rows must offer the comma as well as the point.
INSTANTIATE_TEST_SUITE_P(
    Answers, PageErrorLine,
    testing::Values(
        PageLineCase{{Reason::not_a_number, Question::inner_diameter},
                     "ОШИБКА: внутренний диаметр диска введён неверно. Введите число, дробную "
                     "часть отделяйте точкой или запятой, например 0,5"},
        PageLineCase{{Reason::not_a_number, Question::wire_diameter},
                     "ОШИБКА: диаметр провода введён неверно. Введите число, дробную часть "
                     "отделяйте точкой или запятой, например 0,5"},
        PageLineCase{{Reason::missing, Question::outer_diameter},
                     "ОШИБКА: внешний диаметр диска не введён."},
        PageLineCase{{Reason::too_large, Question::wire_diameter},
                     "ОШИБКА: диаметр провода слишком велик."},
        PageLineCase{{Reason::negative, Question::inner_diameter},
                     "ОШИБКА: внутренний диаметр диска не может быть отрицательным."},
        PageLineCase{{Reason::not_positive, Question::wire_diameter},
                     "ОШИБКА: диаметр провода должен быть больше нуля."},
        PageLineCase{{Reason::outer_smaller, Question::outer_diameter},
                     "ОШИБКА: внешний диаметр диска меньше внутреннего."},
        PageLineCase{{Reason::result_too_large, std::nullopt}, "ОШИБКА: результат слишком велик."},
        PageLineCase{{Reason::read_failed, std::nullopt}, "ОШИБКА: не удалось прочитать ввод."},
        PageLineCase{{Reason::write_failed, std::nullopt}, "ОШИБКА: не удалось вывести текст."}));

struct SystemCase {
  const char* system_name;
  // Points at the word table and does not own it, so the table must outlive the test parameters.
  const CommandLineWords* words;
  // The usage's first and last lines, and other parts of it, each a run of whole lines.
  std::string first_line;
  std::string last_line;
  // Each part is searched for with a line break on either side, so the usage's very first line
  // cannot be listed here.
  std::vector<std::string> parts;
  // First arguments that ask for the usage, and some that do not.
  std::vector<const char*> help;
  // Each is tried as the first argument with --help after it.
  std::vector<const char*> not_options;
};

void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.system_name; }

class SystemsOptions : public testing::TestWithParam<SystemCase> {};

TEST_P(SystemsOptions, UsageHasTheSystemsWordsInTheirPlaces) {
  const SystemCase& c = GetParam();
  std::ostringstream out;
  std::ostringstream err;
  // UTF-8 output can be compared with the literals below as it is. The usage must go to the first
  // stream, with status 0 and nothing on the second.
  EXPECT_EQ(show_option(Option::help, *c.words, out, err, Charset::utf8), 0);
  EXPECT_EQ(err.str(), "");
  const std::string usage = out.str();
  // Searching backwards from position 0 can match only at the start, so this is a prefix check;
  // the blank line after the first line is part of it.
  EXPECT_EQ(usage.rfind(c.first_line + "\n\n", 0), 0U) << usage;
  const std::string end = "\n" + c.last_line + "\n";
  // The closing line must end the text: in a usage of 100 bytes, a 30-byte ending must be found at
  // 70. The min keeps the unsigned subtraction from wrapping when the usage is shorter than the
  // ending; it then gives 0 while rfind gives npos, and the check fails as it should.
  EXPECT_EQ(usage.size() - std::min(usage.size(), end.size()), usage.rfind(end)) << usage;
  for (const std::string& part : c.parts) {
    EXPECT_NE(usage.find("\n" + part + "\n"), std::string::npos) << part << "\nis not in:\n"
                                                                 << usage;
  }
  EXPECT_EQ(usage.find_first_of("{}"), std::string::npos) << "a placeholder is left:\n" << usage;
}

TEST_P(SystemsOptions, KnowsTheSystemsWaysOfAskingForTheUsage) {
  const SystemCase& c = GetParam();
  for (const char* argument : c.help) {
    // The --version that follows must not win: the first argument decides.
    const char* argv[] = {"winding-length", argument, "--version"};
    EXPECT_EQ(option_in(3, argv, *c.words), Option::help) << argument;
  }
  for (const char* argument : c.not_options) {
    // A parser that looked past the first argument would find --help here and return Option::help
    // instead of Option::none.
    const char* argv[] = {"winding-length", argument, "--help"};
    EXPECT_EQ(option_in(3, argv, *c.words), Option::none) << '"' << argument << '"';
  }
}

// Both rows run on any build, since each brings its own words. "/?" asks for help in the Windows
// row and must not in the posix one. The descriptions start two spaces after the longest key, so
// their column differs: --version takes 9 characters and "/?, --help" takes 10.
INSTANTIATE_TEST_SUITE_P(
    Words, SystemsOptions,
    testing::Values(SystemCase{"posix",
                               &kPosixCommandLine,
                               "Использование: winding-length [--help | --version]",
                               "Подробнее: man winding-length",
                               {"  echo 20 60 0.5 | winding-length",
                                "Ключи (другие аргументы программа не учитывает):\n"
                                "  --help     показать эту справку и выйти\n"
                                "  --version  показать версию программы и выйти\n"
                                "\n"
                                "Код завершения:"},
                               {"--help"},
                               {"", "/?", "-h"}},
                    SystemCase{"windows",
                               &kWindowsCommandLine,
                               "Использование: winding-length.exe [/? | --help | --version]",
                               "Подробнее: файл README.txt рядом с программой.",
                               {"  echo 20 60 0.5 | winding-length.exe",
                                "Ключи (другие аргументы программа не учитывает):\n"
                                "  /?, --help  показать эту справку и выйти\n"
                                "  --version   показать версию программы и выйти\n"
                                "\n"
                                "Код завершения:"},
                               {"--help", "/?"},
                               {"", "/", "-?"}}));

}  // namespace
