#pragma once

#include <string>
#include <string_view>

// The charsets the program's texts go out in. The texts themselves are kept in UTF-8.
enum class Charset { utf8, windows1251 };

// Which charset a POSIX locale name such as "ru_RU.CP1251" or "ru_RU.UTF-8@euro" asks for.
// Only the name is looked at, so the answer does not depend on which locales are installed.
Charset charset_of_locale(std::string_view locale_name);

// The UTF-8 text in the given charset. A character that Windows-1251 lacks becomes '?'.
std::string encode(std::string_view utf8_text, Charset charset);
