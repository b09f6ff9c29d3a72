/*
 * Implements UTF-8 validation, repair and UTF-8/UTF-32 conversion on top of the utf8 library, plus
 * locale-based string helpers. Each utf8 call is wrapped in a try block that logs the exception
 * text through GUI_LogError and returns what was built so far. Failures therefore reach the caller
 * as a log line and a shorter result. GUI_Trim and GUI_ToLower get their locales from
 * cachedLocale, which builds each name once through GUI_MakeLocale and keeps it for the rest of
 * the run.
 */
#include "base/StringUtils.h"

#include <utf8.h>

#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <map>
#include <sstream>

namespace {

// Creating a locale by name is slow and may log, so each name is made once per run. Only the
// main thread calls these helpers.
const std::locale& cachedLocale(const std::string& name) {
    // Map references stay valid when later names are inserted, so a returned locale reference
    // stays usable as the cache grows.
    static std::map<std::string, std::locale> locales;
    auto it = locales.find(name);
    if (it == locales.end()) {
        // A failed name is stored with its classic fallback. The warning is logged once per name,
        // and later calls reuse the classic locale.
        it = locales.emplace(name, GUI_MakeLocale(name)).first;
    }
    return it->second;
}

}  // namespace

namespace ofUTF8 {

bool isValid(const std::string& text) {
    try {
        // Points at the first byte of the first bad sequence, or at end. For "abc\xFFxyz" the
        // valid part is "abc".
        auto invalid = utf8::find_invalid(text.begin(), text.end());
        if (invalid == text.end()) {
            return true;
        }
        // The whole message is passed as the module name with nothing streamed, so the logged line
        // ends in ": ".
        GUI_LogError("ofUTF8::isValid - detected invalid UTF8 - valid part: " +
                     std::string(text.begin(), invalid));
        return false;
    } catch (const std::exception& e) {
        GUI_LogError(std::string("ofUTF8::isValid : ") + e.what());
        return false;
    }
}

std::string repair(const std::string& text, int replacement) {
    std::string result;
    // Reserving the input size fits the common case. A U+FFFD marker takes three bytes, so result
    // may still grow.
    result.reserve(text.size());
    // Any negative value selects U+FFFD, and other values go to the library as they are. With
    // 0xD800 the library throws on reaching the first bad byte, so "ab\xFFcd" returns "ab".
    const auto marker = replacement < 0 ? 0xFFFDu : static_cast<uint32_t>(replacement);
    try {
        utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(result), marker);
    } catch (const std::exception& e) {
        GUI_LogError(std::string("ofUTF8::repair : ") + e.what());
    }
    return result;
}

void repairInPlace(std::string& text) {
    text = repair(text, -1);
}

}  // namespace ofUTF8

namespace ofTextConverter {

namespace {
const char* const converterModule = "ofTextConverter::toUniChar::toUniString : ";
}

std::u32string toUTF32(const std::string& text) {
    std::u32string result;
    // Every code point takes at least one byte, so the byte count bounds the number of code
    // points.
    result.reserve(text.size());
    auto it = text.begin();
    try {
        while (it != text.end()) {
            // next decodes one code point and advances it. A bad sequence throws, and so does one
            // cut off at the end (as "not enough space"), leaving result with the code points
            // before it.
            result.push_back(static_cast<char32_t>(utf8::next(it, text.end())));
        }
    } catch (const std::exception& e) {
        GUI_LogError(std::string(converterModule) + e.what());
    }
    return result;
}

std::string toUTF8(const std::u32string& codePoints) {
    std::string result;
    result.reserve(codePoints.size());
    try {
        for (char32_t c : codePoints) {
            // append throws on a surrogate or a value above U+10FFFF. The loop stops there, and
            // result keeps the bytes already written.
            utf8::append(static_cast<uint32_t>(c), std::back_inserter(result));
        }
    } catch (const std::exception& e) {
        GUI_LogError(std::string(converterModule) + e.what());
    }
    return result;
}

}  // namespace ofTextConverter

std::locale GUI_MakeLocale(const std::string& name) {
    // Starting from classic means a name the std::locale constructor rejects with an exception
    // leaves the classic locale as the result.
    std::locale loc = std::locale::classic();
    try {
        loc = std::locale(name.c_str());
    } catch (const std::exception&) {
        GUI_LogWarning("GUI_Utils")
            << "Couldn't create locale " << name << " using default, " << std::locale().name();
    }
    return loc;
}

std::string GUI_Trim(const std::string& text) {
    const std::locale& loc = cachedLocale("");
    auto isSpace = [&loc](char c) { return std::isspace(c, loc) || std::isblank(c, loc); };
    std::size_t end = text.size();
    // The trailing side is stripped first and the leading scan is bounded by end. An all-blank
    // text ends with begin == end and gives "".
    while (end > 0 && isSpace(text[end - 1])) {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && isSpace(text[begin])) {
        ++begin;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string> GUI_Split(const std::string& source, const std::string& delimiter,
                                   bool ignoreEmpty, bool trim) {
    std::vector<std::string> pieces;
    // An empty delimiter would match at every position without moving start, so the source is
    // returned whole.
    if (delimiter.empty()) {
        pieces.push_back(source);
        return pieces;
    }
    auto add = [&](std::string piece) {
        if (trim) {
            piece = GUI_Trim(piece);
        }
        if (!ignoreEmpty || !piece.empty()) {
            pieces.push_back(std::move(piece));
        }
    };
    std::size_t start = 0;
    // Each search restarts after the previous delimiter, so matches do not overlap. For example,
    // "a--b----c" split at "--" gives "a", "b", "", "c".
    for (std::size_t found = source.find(delimiter); found != std::string::npos;
         found = source.find(delimiter, start)) {
        add(source.substr(start, found - start));
        start = found + delimiter.size();
    }
    // The text after the last delimiter is always offered to add. For that reason "" split at ","
    // gives one empty piece unless ignoreEmpty drops it.
    add(source.substr(start));
    return pieces;
}

void GUI_Replace(std::string& subject, const std::string& search, const std::string& replacement) {
    // An empty search text would match everywhere and never advance.
    if (search.empty()) {
        return;
    }
    std::size_t pos = 0;
    while ((pos = subject.find(search, pos)) != std::string::npos) {
        subject.replace(pos, search.size(), replacement);
        // Skipping past the inserted text keeps it from being searched again. "aXa" with "a"
        // replaced by "aa" gives "aaXaa" and terminates.
        pos += replacement.size();
    }
}

std::string GUI_Format(const char* format, ...) {
    if (format == nullptr) {
        return "";
    }
    va_list args;
    va_start(args, format);
    va_list copy;
    // vsnprintf consumes the va_list it is given, so the measuring call gets a copy and args stays
    // intact for the second call.
    va_copy(copy, args);
    // With a null buffer and size 0, vsnprintf only returns the number of characters needed,
    // excluding the terminator. A negative value means a formatting error.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string result;
    if (length >= 0) {
        // The extra byte holds the terminating null that vsnprintf writes. Only length characters
        // go into result.
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        if (std::vsnprintf(text.data(), text.size(), format, args) >= 0) {
            result.assign(text.data(), static_cast<std::size_t>(length));
        }
    }
    va_end(args);
    return result;
}

int GUI_ToInt(const std::string& text) {
    std::istringstream stream(text);
    int value = 0;
    // Extraction fails when there is no leading number, and for int also on overflow. Both give 0:
    // "99999999999" gives 0, "3.75" gives 3 and "1e2" gives 1.
    if (!(stream >> value)) {
        return 0;
    }
    return value;
}

float GUI_ToFloat(const std::string& text) {
    std::istringstream stream(text);
    float value = 0;
    if (!(stream >> value)) {
        return 0;
    }
    return value;
}

std::string GUI_ToLower(const std::string& text, const std::string& localeName) {
    // The facet reference stays valid because the locale lives in the cache for the whole run.
    // Each char, or each byte of a multibyte sequence, is lowered on its own.
    const auto& facet = std::use_facet<std::ctype<char>>(cachedLocale(localeName));
    std::string result = text;
    for (char& c : result) {
        c = facet.tolower(c);
    }
    return result;
}

std::wstring GUI_ToLower(const std::wstring& text, const std::string& localeName) {
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(cachedLocale(localeName));
    std::wstring result = text;
    for (wchar_t& c : result) {
        c = facet.tolower(c);
    }
    return result;
}
