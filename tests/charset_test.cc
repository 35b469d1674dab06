#include "charset.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace {

struct LocaleCase {
  const char* name;
  Charset charset;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class LocaleNames : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNames, DecideTheCharset) {
  EXPECT_EQ(charset_of_locale(GetParam().name), GetParam().charset) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Charset, LocaleNames,
                         testing::Values(LocaleCase{"ru_RU.CP1251", Charset::windows1251},
                                         LocaleCase{"ru_RU.cp1251", Charset::windows1251},
                                         LocaleCase{"ru_RU.windows-1251", Charset::windows1251},
                                         LocaleCase{"ru_RU.WINDOWS-1251", Charset::windows1251},
                                         LocaleCase{"be_BY.Cp1251@latin", Charset::windows1251},
                                         LocaleCase{"ru_RU.UTF-8", Charset::utf8},
                                         LocaleCase{"ru_RU.KOI8-R", Charset::utf8},
                                         LocaleCase{"ru_RU.CP1251x", Charset::utf8},
                                         LocaleCase{"ru_RU.windows1251", Charset::utf8},
                                         LocaleCase{"CP1251", Charset::utf8},
                                         LocaleCase{"ru_RU", Charset::utf8},
                                         LocaleCase{"C", Charset::utf8},
                                         LocaleCase{"POSIX", Charset::utf8},
                                         LocaleCase{"", Charset::utf8}));

// The C library's converter is the reference for what each Windows-1251 byte stands for.
std::string windows1251_to_utf8(char byte) {
  iconv_t converter = iconv_open("UTF-8", "CP1251");
  // iconv_open reports failure as (iconv_t)-1.
  if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
    return "no converter";
  }
  char input[1] = {byte};
  char output[8] = {};
  char* in = input;
  char* out = output;
  std::size_t in_left = 1;
  std::size_t out_left = sizeof output;
  const std::size_t converted = iconv(converter, &in, &in_left, &out, &out_left);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) return {};
  return std::string(output, sizeof output - out_left);
}

TEST(Encode, AgreesWithTheCLibraryOnEveryByte) {
  for (int value = 1; value < 0x100; ++value) {
    const char byte = static_cast<char>(value);
    const std::string utf8 = windows1251_to_utf8(byte);
    ASSERT_NE(utf8, "no converter");
    if (utf8.empty()) continue;  // unassigned in Windows-1251
    EXPECT_EQ(encode(utf8, Charset::windows1251), std::string(1, byte)) << "byte " << value;
  }
}

TEST(Encode, MarksWhatWindows1251Lacks) {
  EXPECT_EQ(encode("a\u4E2Db\u00E9", Charset::windows1251), "a?b?");
  // Malformed UTF-8: a stray continuation byte and a sequence cut short.
  EXPECT_EQ(encode("\x80x\xD0", Charset::windows1251), "?x?");
}

TEST(Encode, LeavesUtf8AsItIs) {
  const std::string text = "ВАЖНО!!! – ё";
  EXPECT_EQ(encode(text, Charset::utf8), text);
}

}  // namespace
