#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "questions.h"

// Every word that the program and its web page show, in UTF-8; the console converts them to its
// charset on the way out. The dialogue's words stay letter for letter as it has always written
// them ("еще", "Расчет" with "е", an en dash in the first advice, no full stop after the third).

// ---- The questions: the console's prompts, the page's fields and the error lines

struct QuestionWords {
  // What the question asks for, in capitals as in its prompt: "ДИАМЕТР ПРОВОДА С УЧЁТОМ
  // ИЗОЛЯЦИИ". The page labels its field with it.
  std::string_view subject;
  // The answer's name in an error line and in the page's drawing: "внутренний диаметр диска".
  std::string_view name;
  // The unit as the prompt names it after the subject, or nothing.
  std::string_view prompt_unit;
};

// Indexed by Question.
inline constexpr QuestionWords kQuestionWords[] = {
    {"ВНУТРЕННИЙ ДИАМЕТР ДИСКА", "внутренний диаметр диска", " В МИЛЛИМЕТРАХ"},
    {"ВНЕШНИЙ ДИАМЕТР ДИСКА", "внешний диаметр диска", " В МИЛЛИМЕТРАХ"},
    {"ДИАМЕТР ПРОВОДА С УЧЁТОМ ИЗОЛЯЦИИ", "диаметр провода", ""},
};
static_assert(std::size(kQuestionWords) == static_cast<std::size_t>(Question::wire_diameter) + 1,
              "one row of words for each question");

constexpr const QuestionWords& words_of(Question question) {
  return kQuestionWords[static_cast<std::size_t>(question)];
}

// A prompt is these around the subject and its unit:
// "ВВЕДИТЕ ВНЕШНИЙ ДИАМЕТР ДИСКА В МИЛЛИМЕТРАХ И НАЖМИТЕ Enter".
inline constexpr std::string_view kPromptStart = "ВВЕДИТЕ ";
inline constexpr std::string_view kPromptEnd = " И НАЖМИТЕ Enter";

// ---- The error lines: the prefix, then the reason in words

// Every error line, the console's and the page's, begins with it.
inline constexpr std::string_view kErrorPrefix = "ОШИБКА: ";

// Whether the reason's words follow the answer's name ("внешний диаметр диска не введён.") or
// make the sentence alone ("внешний диаметр диска меньше внутреннего.").
enum class Phrasing { after_name, alone };

struct ReasonWords {
  Reason reason;
  Phrasing phrasing;
  std::string_view words;
};

// Indexed by Reason.
inline constexpr ReasonWords kReasonWords[] = {
    {Reason::missing, Phrasing::after_name, " не введён."},
    {Reason::not_a_number, Phrasing::after_name,
     " введён неверно. Введите число, дробную часть отделяйте точкой, например 0.5"},
    {Reason::too_large, Phrasing::after_name, " слишком велик."},
    {Reason::negative, Phrasing::after_name, " не может быть отрицательным."},
    {Reason::not_positive, Phrasing::alone, "диаметр провода должен быть больше нуля."},
    {Reason::outer_smaller, Phrasing::alone, "внешний диаметр диска меньше внутреннего."},
    {Reason::result_too_large, Phrasing::alone, "результат слишком велик."},
    {Reason::read_failed, Phrasing::alone, "не удалось прочитать ввод."},
    // Any text: a prompt, the result and the advice, the usage or the version.
    {Reason::write_failed, Phrasing::alone, "не удалось вывести текст."},
};

constexpr bool each_row_at_its_reason() {
  for (std::size_t i = 0; i < std::size(kReasonWords); ++i) {
    if (static_cast<std::size_t>(kReasonWords[i].reason) != i) return false;
  }
  return std::size(kReasonWords) == static_cast<std::size_t>(Reason::write_failed) + 1;
}
static_assert(each_row_at_its_reason(), "one row of words for each reason, in the enum's order");

constexpr const ReasonWords& words_of(Reason reason) {
  return kReasonWords[static_cast<std::size_t>(reason)];
}

// The page's words for a number it cannot read, after the answer's name: in a field, a comma
// separates the fraction as well as a point.
inline constexpr std::string_view kPageNotANumber =
    " введён неверно. Введите число, дробную часть отделяйте точкой или запятой, например 0,5";

// ---- The result and the advice

// "РЕЗУЛЬТАТ= 2.512 МЕТРОВ ": the console's result line around the length.
inline constexpr std::string_view kResultLabel = "РЕЗУЛЬТАТ= ";
inline constexpr std::string_view kUnitLabel = " МЕТРОВ ";

// "Длина провода: 2,512 м": the page's result line around the length. A no-break space before
// the unit, as Russian typesetting has it: the unit never stands alone on the next line.
inline constexpr std::string_view kPageResultLabel = "Длина провода: ";
inline constexpr std::string_view kPageUnitLabel = "\u00a0м";

inline constexpr std::string_view kFirstAdvice =
    " К расчетной длине провода можно добавить еще пол метра – этого будет достаточно для "
    "намотки самой катушки и для вывода свободных концов.";
inline constexpr std::string_view kSecondAdvice =
    "Расчет позволяет достаточно экономно использовать провод.";
inline constexpr std::string_view kWarningHeading = "ВАЖНО!!!";
inline constexpr std::string_view kThirdAdvice =
    "Рыхлая намотка уменьшает расход провода, но при этом ухудшается качество будущей катушки и "
    "её повторяемость";

// The lines that follow the result line and its empty line, empty ones included; the last is
// the third piece of advice.
inline constexpr std::string_view kAdviceLines[] = {
    kFirstAdvice, "", kSecondAdvice, "", kWarningHeading, kThirdAdvice,
};

// ---- The page's own words

// Also the site's name when it is installed.
inline constexpr std::string_view kPageTitle = "Длина провода для намотки катушки";
// The installed site's name under its icon on a home screen.
inline constexpr std::string_view kPageShortName = "Намотка";
// The page's description for search engines and the installed site's.
inline constexpr std::string_view kPageDescription =
    "Сколько метров провода займёт намотка катушки на дисковом каркасе";
inline constexpr std::string_view kPageHelp =
    "Введите три диаметра: длина провода появится сразу. Enter переходит к следующему полю.";
// Beside each field.
inline constexpr std::string_view kPageFieldUnit = "мм";
inline constexpr std::string_view kPageCommaNote =
    "Дробную часть можно отделять точкой или запятой.";
// Shown where the browser runs no JavaScript, which computes the length.
inline constexpr std::string_view kPageNoscript =
    "Чтобы считать длину провода, странице нужен JavaScript: включите его в настройках браузера.";
// Shown when the calculator cannot start in the browser (no WebAssembly, say).
inline constexpr std::string_view kPageStartFailure =
    "Калькулятор не запустился в этом браузере. Откройте страницу в другом, более новом "
    "браузере.";

// ---- The options: --help and --version

// What tells one system's program from the other's on its command line.
struct CommandLineWords {
  std::string_view command;
  std::string_view synopsis;
  // The options' lines in the usage.
  std::string_view options;
  // Where the manual is.
  std::string_view manual;
  // How else this system's programs are asked for their usage, if at all.
  std::string_view other_help_switch;
};

inline constexpr CommandLineWords kPosixCommandLine = {
    "winding-length",
    "[--help | --version]",
    "  --help     показать эту справку и выйти\n"
    "  --version  показать версию программы и выйти\n",
    "man winding-length",
    "",
};

// "/?" is how Windows programs are asked for their usage.
inline constexpr CommandLineWords kWindowsCommandLine = {
    "winding-length.exe",
    "[/? | --help | --version]",
    "  /?, --help  показать эту справку и выйти\n"
    "  --version   показать версию программы и выйти\n",
    "файл README.txt рядом с программой.",
    "/?",
};

// The usage; {command}, {synopsis}, {options} and {manual} stand for the system's words.
inline constexpr std::string_view kUsage =
    "Использование: {command} {synopsis}\n"
    "\n"
    "Программа считает, сколько метров провода уйдёт на намотку катушки на дисковом\n"
    "каркасе. Она спрашивает по очереди, всё в миллиметрах, внутренний диаметр\n"
    "диска, внешний диаметр диска и диаметр провода с учётом изоляции и пишет длину\n"
    "провода в метрах и советы по намотке. После каждого числа нажмите Enter. Числа\n"
    "можно ввести и в одной строке через пробел или подать через канал:\n"
    "  echo 20 60 0.5 | {command}\n"
    "Дробную часть отделяйте точкой: 0.5, а не 0,5.\n"
    "\n"
    "Ключи (другие аргументы программа не учитывает):\n"
    "{options}"
    "\n"
    "Код завершения:\n"
    "  0  результат выведен;\n"
    "  1  ответ не годится, ввод не удалось прочитать или вывод не удалось записать.\n"
    "\n"
    "Подробнее: {manual}\n";

// The last line of the version, after the program's version and its copyright.
inline constexpr std::string_view kLicenceLine =
    "Лицензия MIT: https://opensource.org/licenses/MIT\n";
