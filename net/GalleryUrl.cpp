/*
 * Turns the path of a thumbnail file into the URL of its design file on a gallery server, and
 * splits typed-in server addresses into host, port and path. cataloguePath cuts the thumbnail path
 * down to the part below the catalogue: below the given root if the path lies under it, otherwise
 * below the first segment equal to kCatalogueFolder. designPath swaps a trailing ".jpg" for ".pes"
 * and percent-encodes the result, and designUrl puts the base URL in front. splitHttpUrl stands
 * apart and writes its output only when every check passes.
 */
#include "net/GalleryUrl.h"

#include <algorithm>
#include <cctype>

namespace gallery {

namespace {

std::string withSlashes(std::string path) {
    // Backslashes become slashes, so "C:\a\TMB\x.jpg" and "C:/a/TMB/x.jpg" give the same result in
    // every function below.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size())
        return false;
    // Compares the last suffix.size() characters of text. The unsigned char casts keep
    // std::tolower defined for bytes above 0x7F.
    return std::equal(suffix.begin(), suffix.end(), text.end() - std::ptrdiff_t(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Position just after the first path segment that is exactly "TMB", or npos. A folder such as
// "TMBackup" on the way to the data folder is not the catalogue.
size_t afterCatalogueSegment(const std::string& path) {
    const std::string name = kCatalogueFolder;
    // Each new search starts one character past the last hit. With "TMBackup/TMB/x", the first hit
    // at 0 is rejected because 'a' follows it; the next hit is at 9, and the function returns 12.
    for (size_t at = path.find(name); at != std::string::npos; at = path.find(name, at + 1)) {
        const size_t end = at + name.size();
        const bool startsSegment = at == 0 || path[at - 1] == '/';
        const bool endsSegment = end == path.size() || path[end] == '/';
        if (startsSegment && endsSegment)
            return end;
    }
    return std::string::npos;
}

}  // namespace

std::string cataloguePath(const std::string& thumbnailPath, const std::string& catalogueRoot) {
    const std::string path = withSlashes(thumbnailPath);
    std::string rest;
    std::string root = withSlashes(catalogueRoot);
    // Stripping trailing slashes lets "C:/data/" and "C:/data" match the same paths.
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    // The root applies only when a '/' follows it and at least one character follows that slash.
    // With root "C:/data", "C:/data/a/b.jpg" gives "/a/b.jpg", while "C:/database/x.jpg" falls
    // back to the catalogue segment.
    if (!root.empty() && path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/') {
        rest = path.substr(root.size());
    } else {
        const size_t end = afterCatalogueSegment(path);
        if (end == std::string::npos)
            return "";
        // rest keeps its leading '/'. When the segment ends the path, rest is empty and the check
        // below returns "", so every non-empty result starts with '/'.
        rest = path.substr(end);
    }
    // The catalogue folder itself names no entry.
    if (rest.find_first_not_of('/') == std::string::npos)
        return "";
    return rest;
}

std::string percentEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Letters, digits, "-._~" and also '/' and ':' pass unchanged. Every other byte becomes
        // %XX in upper-case hex, including a space and each byte of a multi-byte character.
        const bool keep = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
                          (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '/' || b == ':' ||
                          b == '_' || b == '~';
        if (keep) {
            out += c;
        } else {
            out += '%';
            // The high nibble comes first, then the low one. Byte 0xE9 gives 14 and 9, written
            // "%E9"; a space gives "%20".
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

std::string designPath(const std::string& thumbnailPath, const std::string& catalogueRoot) {
    std::string path = cataloguePath(thumbnailPath, catalogueRoot);
    // Only the file's own extension changes; a folder called "old.jpg.d" keeps its name.
    if (endsWithNoCase(path, ".jpg"))
        path.replace(path.size() - 4, 4, ".pes");
    // An empty catalogue path stays empty through the swap and the encoding, and designUrl reads
    // that as "no design". The ".jpg" test ignores letter case, so "A.JPG" becomes "A.pes".
    return percentEncode(path);
}

std::string designUrl(const std::string& baseUrl, const std::string& thumbnailPath,
                      const std::string& catalogueRoot) {
    const std::string path = designPath(thumbnailPath, catalogueRoot);
    if (path.empty())
        return "";
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + path;
}

bool splitHttpUrl(const std::string& url, HttpUrl& out) {
    const size_t first = url.find_first_not_of(" \t\r\n");
    const size_t last = url.find_last_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    std::string rest = url.substr(first, last - first + 1);
    if (startsWithNoCase(rest, "http://")) {
        rest.erase(0, 7);
    } else if (rest.find("://") != std::string::npos) {
        return false;
    }
    // With no '/', substr takes the whole rest as host and port, and the path defaults to "/".
    const size_t slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    HttpUrl parsed;
    parsed.path = slash == std::string::npos ? "/" : rest.substr(slash);
    // The last ':' starts the port. Allowing at most five digits keeps std::stoi from overflowing,
    // and the range check then refuses 0 and values such as 99999.
    const size_t colon = hostPort.rfind(':');
    if (colon != std::string::npos) {
        const std::string digits = hostPort.substr(colon + 1);
        if (digits.empty() || digits.size() > 5 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        parsed.port = std::stoi(digits);
        if (parsed.port < 1 || parsed.port > 65535)
            return false;
        hostPort.resize(colon);
    }
    // A name or a dotted address; anything else (a user name, spaces, control bytes) would make
    // a request that no server understands.
    const bool hostOk =
        !hostPort.empty() && std::all_of(hostPort.begin(), hostPort.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
        });
    // The path goes into the request line as it stands: spaces must be written "%20".
    const bool pathOk = std::none_of(parsed.path.begin(), parsed.path.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
    });
    if (!hostOk || !pathOk)
        return false;
    parsed.host = hostPort;
    // out is assigned only after every check, so a false return leaves the caller's HttpUrl as it
    // was.
    out = parsed;
    return true;
}

}  // namespace gallery
