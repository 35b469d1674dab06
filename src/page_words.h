/*
 * Holds the web page's texts as UTF-8 constants, some of them fragments that become a sentence
 * once a name or a number is joined to them.
 */
#pragma once

#include <string_view>

// The page's own words, here until they join the program's other texts.
inline constexpr std::string_view kErrorPrefix = "ОШИБКА: ";
// Starts with a space because the name of the answer goes before it: "диаметр провода" gives
// "диаметр провода введён неверно...".
inline constexpr std::string_view kPageNotANumber =
    " введён неверно. Введите число, дробную часть отделяйте точкой или запятой, например 0,5";
// The space at the end, and the one that begins the unit, let the bare number go between them:
// "Длина провода: 2,512 м".
inline constexpr std::string_view kPageResultLabel = "Длина провода: ";
inline constexpr std::string_view kPageResultUnit = " м";
inline constexpr std::string_view kPageTitle = "Длина провода для намотки катушки";
inline constexpr std::string_view kPageDescription =
    "Сколько метров провода уйдёт на катушку на дисковом каркасе: по внутреннему и внешнему "
    "диаметрам диска и диаметру провода. Считает в браузере, без сети.";
inline constexpr std::string_view kPageHelp =
    "Введите три диаметра: длина провода появится сразу. Enter переходит к следующему полю.";
inline constexpr std::string_view kPageUnit = "мм";
inline constexpr std::string_view kPageCommaNote =
    "Дробную часть можно отделять точкой или запятой.";
inline constexpr std::string_view kPageNoscript =
    "Чтобы считать длину провода, странице нужен JavaScript: включите его в настройках браузера.";
inline constexpr std::string_view kPageStartFailure =
    "Калькулятор не запустился в этом браузере. Откройте страницу в другом, более новом "
    "браузере.";
