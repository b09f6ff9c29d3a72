/*
 * Tests the UTF-8 and string helpers against fixed inputs. These include well-formed multibyte
 * text and truncated, overlong, surrogate and out-of-range sequences, plus edge cases of trimming,
 * splitting, replacing, formatting and number parsing. QuietLog raises the threshold to 5 so
 * expected failures print nothing, and restores it after each test. Tests that check log text
 * lower the threshold and capture the matching stream: standard error for errors, standard output
 * for the locale warning.
 */
#include "base/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

// Well-formed multibyte text, which the round-trip test expects to decode to six code points.
const std::string thai = "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5";

class QuietLog : public testing::Test {
protected:
    void SetUp() override {
        saved = logThreshold;
        // 5 is above every level, so errors the helpers log on purpose stay silent.
        logThreshold = 5;
    }
    void TearDown() override { logThreshold = saved; }
    int saved = 1;
};

using Utf8 = QuietLog;

TEST_F(Utf8, Validity) {
    struct Case {
        std::string text;
        bool valid;
    };
    // Empty text counts as valid because find_invalid returns end at once.
    const std::vector<Case> cases = {
        {"", true},
        {"plain", true},
        {thai, true},
        {"\xF0\x9F\x98\x80", true},   // U+1F600
        {"\xC3", false},              // cut off
        {"a\xE0\xB8", false},         // cut off Thai
        {"\xC0\xAF", false},          // overlong "/"
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},              // stray continuation byte
        {"ok\xFF", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ofUTF8::isValid(c.text), c.valid) << testing::PrintToString(c.text);
    }
}

TEST_F(Utf8, InvalidTextLogsTheValidPart) {
    // Threshold 3 lets only errors through. The message arrives as the module name, hence the
    // trailing ": ".
    logThreshold = 3;
    CaptureStderr();
    EXPECT_FALSE(ofUTF8::isValid("abc\xFFxyz"));
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::isValid - detected invalid UTF8 - valid part: abc: \n");
}

TEST_F(Utf8, Repair) {
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(ofUTF8::repair("a\xFF"
                             "b"),
              "a" + fffd + "b");
    // A sequence cut off at the end gets one U+FFFD, not one per byte.
    EXPECT_EQ(ofUTF8::repair("a\xE0\xB8"), "a" + fffd);  // incomplete at the end
    EXPECT_EQ(ofUTF8::repair(thai), thai);
    // The char '?' converts to the int 63 and is used directly as the replacement code point.
    EXPECT_EQ(ofUTF8::repair("a\xFF"
                             "b",
                             '?'),
              "a?b");
    std::string inPlace = "x\xC3";
    ofUTF8::repairInPlace(inPlace);
    EXPECT_EQ(inPlace, "x" + fffd);
    EXPECT_TRUE(ofUTF8::isValid(inPlace));
}

TEST_F(Utf8, RepairWithUnusableReplacementKeepsWhatWasCopied) {
    logThreshold = 3;
    CaptureStderr();
    EXPECT_EQ(ofUTF8::repair("ab\xFF"
                             "cd",
                             0xD800),
              "ab");
    EXPECT_EQ(GetCapturedStderr(), "ofUTF8::repair : Invalid code point: \n");
}

TEST_F(Utf8, ThaiRoundTripIsByteForByte) {
    const std::u32string wide = ofTextConverter::toUTF32(thai);
    ASSERT_EQ(wide.size(), 6u);
    EXPECT_EQ(wide[0], U'\u0E2A');
    EXPECT_EQ(ofTextConverter::toUTF8(wide), thai);
    // Covers sequences of every UTF-8 length in one string, which must come back byte for byte.
    const std::string mixed = "A\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80" + thai;
    EXPECT_EQ(ofTextConverter::toUTF8(ofTextConverter::toUTF32(mixed)), mixed);
}

TEST_F(Utf8, ConversionStopsAtBadInput) {
    logThreshold = 3;
    CaptureStderr();
    EXPECT_EQ(ofTextConverter::toUTF32("ab\xFF"
                                       "cd"),
              U"ab");
    // A sequence truncated at the end is reported as "Not enough space", not "Invalid UTF-8", as
    // the expected log shows.
    EXPECT_EQ(ofTextConverter::toUTF32("ab\xE0\xB8"), U"ab");
    const std::u32string surrogate{U'o', U'k', static_cast<char32_t>(0xD800), U'm'};
    EXPECT_EQ(ofTextConverter::toUTF8(surrogate), "ok");
    const std::u32string tooLarge{U'x', static_cast<char32_t>(0x110000)};
    EXPECT_EQ(ofTextConverter::toUTF8(tooLarge), "x");
    // Four failed conversions log four lines in call order, each with the shared module prefix.
    const std::string err = GetCapturedStderr();
    const std::string module = "ofTextConverter::toUniChar::toUniString : ";
    EXPECT_EQ(err, module + "Invalid UTF-8: \n" + module + "Not enough space: \n" + module +
                       "Invalid code point: \n" + module + "Invalid code point: \n");
}

using Strings = QuietLog;

TEST_F(Strings, Trim) {
    // Tab, carriage return and newline count as white space along with the space.
    EXPECT_EQ(GUI_Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(GUI_Trim(""), "");
    EXPECT_EQ(GUI_Trim(" \t "), "");
    EXPECT_EQ(GUI_Trim("x"), "x");
    EXPECT_EQ(GUI_Trim(" " + thai + " "), thai);  // bytes above 0x7F are never space
}

TEST_F(Strings, Split) {
    struct Case {
        std::string source, delimiter;
        bool ignoreEmpty, trim;
        std::vector<std::string> pieces;
    };
    // Trimming runs before the emptiness test, so with both flags the blank between the commas of
    // "a, ,b" is dropped.
    const std::vector<Case> cases = {
        {"a==b", "=", true, false, {"a", "b"}},
        {"a==b", "=", false, false, {"a", "", "b"}},
        {"a = b ", "=", false, true, {"a", "b"}},
        {"a = b ", "=", false, false, {"a ", " b "}},
        {"abc", "", false, false, {"abc"}},
        {"", ",", false, false, {""}},
        {"", ",", true, false, {}},
        {",a,", ",", false, false, {"", "a", ""}},
        {"a, ,b", ",", true, true, {"a", "b"}},
        {"a--b----c", "--", false, false, {"a", "b", "", "c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GUI_Split(c.source, c.delimiter, c.ignoreEmpty, c.trim), c.pieces)
            << "'" << c.source << "' at '" << c.delimiter << "'";
    }
}

TEST_F(Strings, Replace) {
    std::string text = "say \"hi\" \"there\"";
    GUI_Replace(text, "\"", "");
    EXPECT_EQ(text, "say hi there");
    // A replacement holding the search text is not searched again.
    text = "aXa";
    GUI_Replace(text, "a", "aa");
    EXPECT_EQ(text, "aaXaa");
    text = "abc";
    GUI_Replace(text, "", "z");
    EXPECT_EQ(text, "abc");
    text = "xxxx";
    GUI_Replace(text, "xx", "y");
    EXPECT_EQ(text, "yy");
}

TEST_F(Strings, Format) {
    EXPECT_EQ(GUI_Format("%d stitches, %.1f mm", 1234, 2.54), "1234 stitches, 2.5 mm");
    // 5000 characters check that the length is measured first rather than cut to a fixed buffer.
    EXPECT_EQ(GUI_Format("%s", std::string(5000, 'z').c_str()), std::string(5000, 'z'));
    EXPECT_EQ(GUI_Format("%s", ""), "");
    const char* nullFormat = nullptr;
    // A null format returns "" before any va_list handling.
    EXPECT_EQ(GUI_Format(nullFormat), "");
}

TEST_F(Strings, Numbers) {
    struct Case {
        const char* text;
        int integer;
        float real;
    };
    // Parsing stops at the first character that cannot continue the number. For int that includes
    // '.' and 'e', which float reads, so "1e2" gives 1 and 100.
    const Case cases[] = {
        {"12abc", 12, 12.f}, {"abc", 0, 0.f},    {"", 0, 0.f},
        {"  -7 ", -7, -7.f}, {"3.75", 3, 3.75f}, {"+5", 5, 5.f},
        {".5", 0, 0.5f},     {"1e2", 1, 100.f},  {"99999999999", 0, 99999999999.f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GUI_ToInt(c.text), c.integer) << c.text;
        EXPECT_FLOAT_EQ(GUI_ToFloat(c.text), c.real) << c.text;
    }
}

TEST_F(Strings, ToLower) {
    EXPECT_EQ(GUI_ToLower("C:/Docs/A.PES"), "c:/docs/a.pes");
    EXPECT_EQ(GUI_ToLower("JPG", "C"), "jpg");
    EXPECT_EQ(GUI_ToLower(thai), thai);  // untouched bytes
    EXPECT_EQ(GUI_ToLower(std::wstring(L"ABC.Pes")), L"abc.pes");
}

TEST_F(Strings, UnknownLocaleFallsBackToClassic) {
    logThreshold = 2;
    CaptureStdout();
    // The name cannot exist, so GUI_MakeLocale logs a level 2 warning to standard output and
    // returns the classic locale, named "C".
    const std::locale loc = GUI_MakeLocale("xx_NOWHERE.nothing");
    const std::string out = GetCapturedStdout();
    EXPECT_EQ(loc.name(), "C");
    // rfind at position 0 checks only the prefix, because the end of the line names the global
    // locale, which depends on the machine.
    EXPECT_EQ(out.rfind("GUI_Utils: Couldn't create locale xx_NOWHERE.nothing using default, ", 0),
              0u)
        << out;
    // An unknown name still lower-cases ASCII through the cached classic fallback.
    EXPECT_EQ(GUI_ToLower("ABC", "xx_NOWHERE.other"), "abc");
}

}  // namespace
