// The pure helpers of Platform.h, the same on every system.
#include <cerrno>

#include "platform/Platform.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input gives U+FFFD and skips one
// byte, so that the rest still decodes.
char32_t decodeUtf8(const std::string& text, std::size_t& i) {
    // Reads bytes as unsigned so lead-byte tests compare against 0x80 and up correctly.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        // The lead byte fixes the sequence length, its payload bits and the smallest value that
        // length may encode; C3 A9 gives (0x03 << 6) | 0x29 = U+00E9.
        extra = 1, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, minimum = 0x10000;
    } else {
        // Continuation bytes (10xxxxxx) and bytes F8 and above cannot start a sequence.
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text becomes U+FFFD and only its lead byte is consumed,
    // so the following bytes decode on their own.
    if (i + extra >= text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // A wrong continuation byte also skips only the lead byte, so a valid sequence
            // starting there is not lost.
            ++i;
            return kReplacement;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    // The whole sequence is consumed before the range check: overlong forms such as C0 80 (value
    // 0, below 0x80), values past U+10FFFF and encoded surrogates all give one U+FFFD.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    return code;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        // The inverse of decodeUtf8: U+00E9 becomes 0xC3 0xA9; callers pass only values up to
        // U+10FFFF, so four bytes always suffice.
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

std::u16string utf16FromUtf8(const std::string& text) {
    std::u16string out;
    // Each UTF-8 byte yields at most one UTF-16 unit (a four-byte sequence gives two), so the byte
    // count is an upper bound.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = decodeUtf8(text, i);
        if (c >= 0x10000) {
            // Values above the BMP become a surrogate pair: U+1F600 minus 0x10000 is 0xF600,
            // giving 0xD83D and 0xDE00.
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::string utf8FromUtf16(const std::u16string& text) {
    std::string out;
    // A single unit needs at most three UTF-8 bytes and a pair four bytes for two units, so three
    // per unit is enough.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one combines into one code point, and the low
            // unit is consumed with it.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A lone surrogate, high or low, cannot be encoded and becomes U+FFFD.
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::vector<std::u16string> splitCommandLine(const std::u16string& line) {
    std::vector<std::u16string> args;
    std::size_t i = 0;
    const std::size_t n = line.size();

    // The program name: quotes only group, backslashes are part of the path.
    std::u16string program;
    bool quoted = false;
    while (i < n && (quoted || !isBlank(line[i]))) {
        if (line[i] == u'"')
            quoted = !quoted;
        else
            program += line[i];
        ++i;
    }
    // The program entry is always present, even for an empty line, where it is the empty string.
    args.push_back(program);

    while (true) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        std::u16string arg;
        quoted = false;
        while (i < n && (quoted || !isBlank(line[i]))) {
            if (line[i] == u'\\') {
                std::size_t slashes = 0;
                while (i < n && line[i] == u'\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line[i] == u'"') {
                    // Three backslashes before a quote give one backslash and a literal quote that
                    // does not toggle; two give one backslash and the quote is left for the next
                    // pass to toggle quoting.
                    arg.append(slashes / 2, u'\\');
                    if (slashes % 2 == 1) {
                        arg += u'"';
                        ++i;
                    }
                } else {
                    // Backslashes not followed by a quote are kept as written, so a\\b stays a\\b.
                    arg.append(slashes, u'\\');
                }
            } else if (line[i] == u'"') {
                // "" inside quotes is one literal quote, and quoting goes on.
                if (quoted && i + 1 < n && line[i + 1] == u'"') {
                    arg += u'"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += line[i++];
            }
        }
        args.push_back(arg);
    }
    return args;
}

std::u16string dialogFilterString(const std::vector<DialogFilter>& filters) {
    std::u16string out;
    for (const DialogFilter& f : filters) {
        out += utf16FromUtf8(f.label);
        out += u'\0';
        out += utf16FromUtf8(f.pattern);
        out += u'\0';
    }
    // One filter "A", "*.a" gives "A\0*.a\0\0": the extra zero ends the list.
    out += u'\0';
    // An empty list still ends in the double zero the dialog looks for.
    if (filters.empty())
        out += u'\0';
    return out;
}

int errnoFromWinsock(int winsockError) {
    // Each Winsock number listed maps to the POSIX constant of the same meaning; 0 stays 0 and any
    // unlisted number gives -1.
    switch (winsockError) {
        case 0:
            return 0;
        case 10004:
            return EINTR;
        case 10009:
            return EBADF;
        case 10013:
            return EACCES;
        case 10014:
            return EFAULT;
        case 10022:
            return EINVAL;
        case 10024:
            return EMFILE;
        case 10035:
            return EWOULDBLOCK;
        case 10036:
            return EINPROGRESS;
        case 10037:
            return EALREADY;
        case 10038:
            return ENOTSOCK;
        case 10039:
            return EDESTADDRREQ;
        case 10040:
            return EMSGSIZE;
        case 10041:
            return EPROTOTYPE;
        case 10042:
            return ENOPROTOOPT;
        case 10043:
            return EPROTONOSUPPORT;
        case 10045:
            return EOPNOTSUPP;
        case 10047:
            return EAFNOSUPPORT;
        case 10048:
            return EADDRINUSE;
        case 10049:
            return EADDRNOTAVAIL;
        case 10050:
            return ENETDOWN;
        case 10051:
            return ENETUNREACH;
        case 10052:
            return ENETRESET;
        case 10053:
            return ECONNABORTED;
        case 10054:
            return ECONNRESET;
        case 10055:
            return ENOBUFS;
        case 10056:
            return EISCONN;
        case 10057:
            return ENOTCONN;
        case 10060:
            return ETIMEDOUT;
        case 10061:
            return ECONNREFUSED;
        case 10062:
            return ELOOP;
        case 10063:
            return ENAMETOOLONG;
        case 10065:
            return EHOSTUNREACH;
        case 10066:
            return ENOTEMPTY;
        default:
            return -1;
    }
}

}  // namespace platform
