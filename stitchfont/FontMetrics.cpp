/*
 * Turns the text of a config.plist into a FontMetrics. splitLines breaks the text into lines,
 * between takes the key from a key line and the integer from the line after it, and parseInt turns
 * that integer into a saturated int32 stored in values. The named metrics are then copied out of
 * values. A second pass over values sorts keys shaped "Form_hh_hh", "MarkX_hh_hh"/"MarkY_hh_hh"
 * and "StackX_hh_hh"/"StackY_hh_hh" into markForms, markShifts and stackShifts. The lookups give
 * zeros for absent pairs, and formKey and shiftKey write keys in exactly the shape parseFormKey
 * and parseShiftKey accept.
 */
#include "stitchfont/FontMetrics.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Text between open and close on the line, if both are there in that order.
bool between(const std::string& line, const char* open, const char* close, std::string& out) {
    const std::size_t a = line.find(open);
    if (a == std::string::npos)
        return false;
    const std::size_t from = a + std::char_traits<char>::length(open);
    // close is searched only from the end of open, so a close that appears only before open gives
    // false and leaves out untouched.
    const std::size_t b = line.find(close, from);
    if (b == std::string::npos)
        return false;
    out = line.substr(from, b - from);
    return true;
}

// Optional blanks, optional sign, leading digits; saturates instead of overflowing.
int32_t parseInt(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // The value is held in 64 bits so the digit loop can pass INT32_MAX before it is clamped.
    int64_t v = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10 + (s[i] - '0');
        // The clamp goes to INT32_MAX + 1 rather than INT32_MAX so that "-2147483648" stays exact:
        // the digits reach 2147483648, stay there and negate to INT32_MIN. "99999999999" stops at
        // the same bound and is cut to INT32_MAX below. No digits, as in "abc", give 0; "12abc"
        // gives 12.
        if (v > INT32_MAX)
            v = int64_t(INT32_MAX) + 1;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX)
        v = INT32_MAX;
    if (v < INT32_MIN)
        v = INT32_MIN;
    return int32_t(v);
}

// Upper- and lower-case hex digits are both accepted; -1 marks any other character and makes both
// key parsers reject the key.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "MarkX_BB_D4" or "StackY_BB_D4": the family's length, the axis and the two codes. False for
// any other key.
bool parseShiftKey(const std::string& key, std::size_t& family, char& axis, int& first,
                   int& second) {
    // The family's length doubles as its flag: 4 for "Mark", 5 for "Stack", 0 for anything else,
    // which is rejected just below.
    family = key.compare(0, 4, "Mark") == 0 ? 4 : key.compare(0, 5, "Stack") == 0 ? 5 : 0;
    const std::size_t n = family;
    // A key is the family plus 7 characters. For "MarkX_BB_D4" (11 long, n = 4), the axis is at 4,
    // the underscores at 5 and 8, and the hex digits at 6-7 and 9-10.
    if (n == 0 || key.size() != n + 7 || key[n + 1] != '_' || key[n + 4] != '_')
        return false;
    axis = key[n];
    const int h[4] = {hexDigit(key[n + 2]), hexDigit(key[n + 3]), hexDigit(key[n + 5]),
                      hexDigit(key[n + 6])};
    if ((axis != 'X' && axis != 'Y') || h[0] < 0 || h[1] < 0 || h[2] < 0 || h[3] < 0)
        return false;
    // Two hex digits make one code, e.g. "BB" gives 11 * 16 + 11 = 187 (0xBB).
    first = h[0] * 16 + h[1];
    second = h[2] * 16 + h[3];
    return true;
}

// "Form_BB_D4": the two codes. False for any other key.
bool parseFormKey(const std::string& key, int& first, int& second) {
    // The key is exactly 10 characters, e.g. "Form_D4_E8", with hex digits at 5-6 and 8-9 and the
    // second underscore at 7.
    if (key.size() != 10 || key.compare(0, 5, "Form_") != 0 || key[7] != '_')
        return false;
    const int h[4] = {hexDigit(key[5]), hexDigit(key[6]), hexDigit(key[8]), hexDigit(key[9])};
    if (h[0] < 0 || h[1] < 0 || h[2] < 0 || h[3] < 0)
        return false;
    first = h[0] * 16 + h[1];
    second = h[2] * 16 + h[3];
    return true;
}

// An absent pair reads as a default MarkShift, so it moves nothing (0, 0).
MarkShift find(const std::map<std::pair<int, int>, MarkShift>& shifts, int first, int second) {
    auto it = shifts.find({first, second});
    return it == shifts.end() ? MarkShift() : it->second;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With "<=", text ending in '\n' yields a last empty line and empty text yields one empty
    // line. Neither holds a key, so parse skips them.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Dropping a trailing CR makes the lines of CRLF text the same as those of LF text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

int32_t FontMetrics::get(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

MarkShift FontMetrics::markShift(int first, int second) const {
    return find(markShifts, first, second);
}

MarkShift FontMetrics::stackShift(int first, int second) const {
    return find(stackShifts, first, second);
}

int FontMetrics::markForm(int first, int second) const {
    auto it = markForms.find({first, second});
    return it == markForms.end() ? 0 : it->second;
}

// The & 0xFF keeps each code to two upper-case hex digits, so (0xD4, 0xE8) gives "Form_D4_E8",
// which parseFormKey reads back.
std::string FontMetrics::formKey(int first, int second) {
    char key[32];
    std::snprintf(key, sizeof key, "Form_%02X_%02X", first & 0xFF, second & 0xFF);
    return key;
}

std::string FontMetrics::shiftKey(const char* family, char axis, int first, int second) {
    char key[32];
    // %.5s takes at most five characters of family, enough for "Stack"; ("Mark", 'X', 0xBB, 0xD4)
    // gives "MarkX_BB_D4".
    std::snprintf(key, sizeof key, "%.5s%c_%02X_%02X", family, axis, first & 0xFF, second & 0xFF);
    return key;
}

FontMetrics FontMetrics::parse(const std::string& text, const FontEnv* env) {
    FontMetrics m;
    const std::vector<std::string> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string key;
        if (!between(lines[i], "<key>", "</key>", key))
            continue;
        if (env)
            env->emit(kFontVerbose, "Key", key);
        std::string value;
        // The value must be on the very next line. Otherwise the key is dropped, and that next
        // line is still tried as a key line on the following pass.
        if (i + 1 < lines.size() && between(lines[i + 1], "<integer>", "</integer>", value)) {
            if (env)
                env->emit(kFontVerbose, "Value", value);
            m.values[key] = parseInt(value);
            // Skips the integer line just consumed, so it is not tested again as a key line.
            ++i;
        }
    }
    // Absent keys become 0 and join the map, as every reader of the map expects them there.
    auto named = [&m](const char* key) -> int32_t { return m.values[key]; };
    m.interCharacter = named("InterCharacter");
    m.spaceGap = named("SpaceGap");
    m.lineHeight = named("LineHeight");
    m.upperVowelGap = named("UpperVovelGap");
    m.fishTail = named("FishTail");
    m.elephantTail = named("ElephantTail");
    m.owlTail = named("OwlTail");
    m.kiteY = named("KiteY");
    m.baseGap = named("BaseGap");
    // values now also holds the named keys, which match neither key shape and are passed over.
    for (const auto& [key, value] : m.values) {
        std::size_t family = 0;
        char axis = 0;
        int first = 0, second = 0;
        if (parseFormKey(key, first, second)) {
            // A form value outside 0x80..0x9D (a letter, a negative number) stays only in values
            // and never reaches markForms.
            if (isFormCode(value))
                m.markForms[{first, second}] = value;
            continue;
        }
        if (!parseShiftKey(key, family, axis, first, second))
            continue;
        // operator[] creates the pair at (0, 0), so a file giving only one axis leaves the other
        // 0: "MarkY_D4_E8" alone gives (0, value). Family 5 ("Stack") goes to stackShifts.
        MarkShift& shift = (family == 4 ? m.markShifts : m.stackShifts)[{first, second}];
        (axis == 'X' ? shift.dx : shift.dy) = value;
    }
    return m;
}

FontMetrics FontMetrics::load(const std::string& folder, const FontEnv& env) {
    env.emit(kFontPrint, "", "loadCOnfig path: " + folder);
    std::vector<uint8_t> bytes;
    // The result of readFile is not checked. Whatever bytes are left are parsed, so an empty
    // buffer gives a FontMetrics with every named metric 0.
    env.files.readFile(folder + "config.plist", bytes);
    env.emit(kFontPrint, "", "loadCOnfig path: " + folder + " loaded");
    FontMetrics m = parse(std::string(bytes.begin(), bytes.end()), &env);
    env.emit(kFontPrint, "", "loadCOnfig value ok");
    return m;
}
