/*
 * Checks how a locale's name selects the output charset and how encode() turns UTF-8 into it. The
 * Windows-1251 table is compared with the C library's converter, an independent source, while
 * fixed strings cover characters the charset lacks, malformed input and the UTF-8 case, which must
 * change nothing.
 */
#include "charset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "windows1251.h"

namespace {

struct LocaleCase {
  const char* name;
  Charset charset;
};

// GoogleTest finds this by the argument's type, so it stays in LocaleCase's namespace; without it
// a failing case would be shown as raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class LocaleNames : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNames, DecideTheCharset) {
  EXPECT_EQ(charset_of_locale(GetParam().name), GetParam().charset) << GetParam().name;
}

// The charset's name counts after the dot, in either case and without the "@latin" modifier, and
// has to match whole: "CP1251x" and "windows1251" fall back to UTF-8, as does "CP1251" with no dot
// before it.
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

TEST(Encode, AgreesWithTheCLibraryOnEveryByte) {
  // Without a converter the loop below would skip the bytes as unassigned and pass having compared
  // nothing, so a known letter is tried first.
  ASSERT_EQ(utf8_from_windows1251("A"), "A") << "no Windows-1251 converter in the C library";
  for (int value = 1; value < 0x100; ++value) {
    const std::string byte(1, static_cast<char>(value));
    const std::optional<std::string> utf8 = utf8_from_windows1251(byte);
    if (!utf8) continue;  // unassigned in Windows-1251
    // The round trip starts from the byte: the library gives its UTF-8 form, and encode() has to
    // lead back to the same byte.
    EXPECT_EQ(encode(*utf8, Charset::windows1251), byte) << "byte " << value;
  }
}

TEST(Encode, MarksWhatWindows1251Lacks) {
  // One question mark stands for a whole character, not for each of its bytes: the first one
  // lacking here takes three bytes in UTF-8, the second two.
  EXPECT_EQ(encode("a\u4E2Db\u00E9", Charset::windows1251), "a?b?");
  // Malformed UTF-8: a stray continuation byte and a sequence cut short.
  EXPECT_EQ(encode("\x80x\xD0", Charset::windows1251), "?x?");
}

TEST(Encode, LeavesUtf8AsItIs) {
  const std::string text = "ВАЖНО!!! – ё";
  EXPECT_EQ(encode(text, Charset::utf8), text);
}

}  // namespace
