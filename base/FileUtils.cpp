// Sections: data path resolution; jsBuffer; jsFile; ofDirectory; jsFilePath; local address.
#include "base/FileUtils.h"

#include "base/Log.h"
#include "base/StringUtils.h"

#include <boost/filesystem.hpp>

#include <boost/filesystem/detail/utf8_codecvt_facet.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <locale>
#include <numeric>

#include "platform/Platform.h"

namespace fs = boost::filesystem;

namespace {
// Paths are UTF-8 strings everywhere in the program. Where the system's paths are wide (Windows)
// Boost converts with this facet instead of the ANSI code page, so that a Thai folder name
// survives the way to the system and back.
const bool kUtf8Paths = [] {
    // Runs once during static initialisation, through the lambda that sets kUtf8Paths. The new
    // facet is owned by the locale it is placed in.
    fs::path::imbue(std::locale(std::locale(), new fs::detail::utf8_codecvt_facet));
    return true;
}();
}  // namespace

// Empty until the application records the folder it started in; restoreWorkingDirectory returns
// there before each path resolution.
std::string defaultWorkingDirectory;

namespace {

// compare with a count also handles a text shorter than the prefix: "ab" against "abc" compares
// unequal instead of reading past the end.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Both separators count on every platform, so a path written with '/' on Windows is still seen as
// naming a folder.
bool endsWithSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

// Uses the error_code overload, so a working directory that cannot be read gives an empty string
// instead of an exception; callers treat empty as unknown.
std::string currentDirectory() {
    boost::system::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string() : cwd.string();
}

// The path against the current directory, without resolving links. Unlike fs::absolute this
// does not throw when the working directory has gone away.
fs::path absoluteOf(const std::string& path) {
    const fs::path p(path);
    if (p.is_absolute()) {
        return p;
    }
    const std::string cwd = currentDirectory();
    // When the current directory is unknown, the relative path is returned as it stands.
    return cwd.empty() ? p : fs::path(cwd) / p;
}

// Undoes a change of the working directory made by a dialog or a library. Nothing to do until
// the application has recorded where it started.
void restoreWorkingDirectory() {
    if (defaultWorkingDirectory.empty()) {
        return;
    }
    boost::system::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    // Compared first so that an unchanged directory costs no change of directory.
    if (!ec && cwd == fs::path(defaultWorkingDirectory)) {
        return;
    }
    // A failure is only logged; the process keeps whatever working directory it had.
    fs::current_path(defaultWorkingDirectory, ec);
    if (ec) {
        GUI_LogPrint(
            "jsToDataPath: error while trying to change back to default working directory %s\n",
            defaultWorkingDirectory.c_str());
    }
}

// The canonical form, with a separator added when it names a folder and the caller's path
// ended with one. Empty on failure.
std::string canonicalWithSlash(const fs::path& path, bool addSlash) {
    boost::system::error_code ec;
    // fs::canonical resolves links and fails for a path that does not exist yet, such as a file
    // about to be written. The empty result then lets callers fall back to their own form.
    fs::path resolved = fs::canonical(path, ec);
    if (ec) {
        return "";
    }
    std::string text = resolved.string();
    if (addSlash && fs::is_directory(resolved, ec)) {
        text = jsFilePath::addTrailingSlash(text);
    }
    return text;
}

// A string of the form read by listDir's sort: a decimal integer that prints back unchanged.
bool canonicalInteger(const std::string& text, long long& value) {
    // Accepts only a decimal integer that prints back unchanged: "10" and "-3" pass, while "010",
    // "+5", "12a" and a number too large for long long fail.
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, err] = std::from_chars(text.data(), end, value);
    return err == std::errc() && ptr == end && std::to_string(value) == text;
}

}  // namespace

// ---- Data path resolution -------------------------------------------------------------------

std::vector<std::string> jsDataFolderCandidates(const std::string& exeDir) {
    // An empty exeDir gives no candidates. For "/usr/bin/", normalising yields "/usr/bin/.", the
    // folder is "/usr/bin", and the candidates are "/usr/bin/data/" then "/usr/share/mes/".
    if (exeDir.empty())
        return {};
    const fs::path dir = fs::path(exeDir).lexically_normal();
    // lexically_normal keeps a final "." for a trailing separator; the parent of "bin/." is bin.
    const fs::path folder = dir.filename_is_dot() ? dir.parent_path() : dir;
    std::vector<std::string> out = {jsFilePath::addTrailingSlash((folder / "data").string())};
    // The second candidate needs a real parent folder; at the root there is none, so only the data
    // folder beside it is offered.
    if (folder.has_parent_path() && folder.parent_path() != folder)
        out.push_back(jsFilePath::addTrailingSlash((folder.parent_path() / "share/mes").string()));
    return out;
}

// The first existing folder wins, so a data folder beside the executable is preferred over
// share/mes. Empty when neither exists.
std::string jsFindDataFolder(const std::string& exeDir) {
    for (const std::string& candidate : jsDataFolderCandidates(exeDir)) {
        boost::system::error_code ec;
        if (fs::is_directory(candidate, ec))
            return candidate;
    }
    return "";
}

std::string jsMissingDataFolderMessage(const std::string& program, const std::string& exeDir) {
    std::string tried;
    const std::vector<std::string> candidates = jsDataFolderCandidates(exeDir);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Joins the candidates as "A and B" for two, or "A, B and C" for three.
        if (i > 0)
            tried += i + 1 == candidates.size() ? " and " : ", ";
        tried += candidates[i];
    }
    if (tried.empty())
        tried = "nothing: the folder of the program is unknown";
    return program + ": no data folder found (looked in " + tried +
           "); fonts, stitch fonts and images will be missing. Reinstall the program, or put its "
           "data folder beside the executable.";
}

void jsReportMissingDataFolder() {
    // The static flag makes this print at most once per process, however many lookups miss the
    // data folder.
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    const std::string exe = jsFilePath::getCurrentExePath();
    const std::string program = exe.empty() ? "mes" : fs::path(exe).filename().string();
    std::fprintf(stderr, "%s\n",
                 jsMissingDataFolderMessage(program, jsFilePath::getCurrentExeDir()).c_str());
    std::fflush(stderr);
}

const fs::path& jsDataPathRoot() {
    // Computed once, on the first call. If no data folder is found, it still falls back to
    // exeDir/data after reporting, so later joins give paths (which will not exist) instead of
    // empty strings.
    static const fs::path root = [] {
        const std::string exeDir = jsFilePath::getCurrentExeDir();
        std::string found = jsFindDataFolder(exeDir);
        if (found.empty()) {
            jsReportMissingDataFolder();
            found = (fs::path(exeDir) / "data").string();
        }
        // Kept without a trailing separator so that its parts (file name, parent) are plain.
        const fs::path plain = fs::path(found).lexically_normal();
        const fs::path folder = plain.filename_is_dot() ? plain.parent_path() : plain;
        boost::system::error_code ec;
        fs::path resolved = fs::canonical(folder, ec);
        // The fallback folder usually does not exist, so canonical fails and the normalised path
        // is kept.
        return ec ? folder : resolved;
    }();
    return root;
}

std::string jsDataFolder() {
    return jsFilePath::addTrailingSlash(jsDataPathRoot().string());
}

// Worked example: with root /opt/mes/data, current directory /opt/mes and path "fonts/a.ttf",
// makeAbsolute false gives "data/fonts/a.ttf". With makeAbsolute true it gives
// /opt/mes/data/fonts/a.ttf, then its canonical form when that file exists.
std::string jsToDataPath(const std::string& path, bool makeAbsolute) {
    // Noted before any rewriting, because canonical forms drop the trailing separator;
    // canonicalWithSlash puts it back for folders.
    const bool endsWithSlash = endsWithSeparator(path);
    // Restored first: the relative form of the data folder below is computed against the current
    // directory.
    restoreWorkingDirectory();

    if (fs::path(path).is_absolute()) {
        std::string resolved = canonicalWithSlash(path, endsWithSlash);
        // An absolute path that does not exist yet is returned unchanged.
        return resolved.empty() ? path : resolved;
    }

    const std::string& root = jsDataPathRoot().string();
    const std::string dataDir = jsFilePath::addTrailingSlash(root);
    const std::string relativeDataDir =
        jsFilePath::addTrailingSlash(jsFilePath::makeRelative(currentDirectory(), root));
    std::string inside = path;
    // Keeps a path already under the data folder, in either its absolute or its relative spelling,
    // from being prefixed twice.
    if (!startsWith(path, dataDir) && !startsWith(path, relativeDataDir)) {
        inside = (makeAbsolute ? dataDir : relativeDataDir) + path;
    }
    if (!makeAbsolute) {
        return inside;
    }
    std::string resolved = canonicalWithSlash(inside, endsWithSlash);
    if (!resolved.empty()) {
        return resolved;
    }
    // For a file not yet on disk this is only a lexical join onto the current directory; nothing
    // is normalised.
    return absoluteOf(inside).string();
}

// ---- jsBuffer ------------------------------------------------------------------------------

void jsBuffer::set(const char* data, std::size_t size) {
    buffer.assign(data, data + size);
}

void jsBuffer::append(const char* data, std::size_t size) {
    buffer.insert(buffer.end(), data, data + size);
}

// Little-endian, low byte first: 0x1234 writes 0x34 then 0x12. Only the low 16 bits are kept, so
// 70000 writes 0x70 then 0x11.
void jsBuffer::appendU16(int value) {
    buffer.push_back(static_cast<char>(value & 0xFF));
    buffer.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void jsBuffer::appendPascalString(const char* text) {
    // One length byte followed by at most 255 bytes of text; a null text writes a single zero byte
    // and nothing else.
    const std::size_t length = text ? std::min<std::size_t>(std::strlen(text), 255) : 0;
    buffer.push_back(static_cast<char>(static_cast<unsigned char>(length)));
    append(text, length);
}

// Splits on \n, \r and \r\n, after dropping one trailing NUL. "a\r\nb\n\nc\0" gives "a", "b", "",
// "c". A final line end adds no empty last line, while "\n\r" counts as two line ends.
std::vector<std::string> jsBuffer::lines() const {
    std::vector<std::string> result;
    std::size_t end = buffer.size();
    if (end > 0 && buffer[end - 1] == '\0') {
        --end;
    }
    std::size_t start = 0;
    while (start < end) {
        std::size_t pos = start;
        while (pos < end && buffer[pos] != '\n' && buffer[pos] != '\r') {
            ++pos;
        }
        result.emplace_back(buffer.data() + start, pos - start);
        if (pos < end && buffer[pos] == '\r' && pos + 1 < end && buffer[pos + 1] == '\n') {
            ++pos;
        }
        start = pos + 1;
    }
    return result;
}

jsBuffer jsBufferFromFile(const std::string& path, bool binary) {
    // Goes through jsFile, so a relative path is resolved under the data folder; a missing file
    // gives an empty buffer.
    jsFile file(path, jsFile::ReadOnly, binary);
    return file.readToBuffer();
}

bool jsBufferToFile(const std::string& path, const jsBuffer& buffer, bool binary) {
    // WriteOnly truncates an existing file and creates missing parent folders first.
    jsFile file(path, jsFile::WriteOnly, binary);
    return file.writeFromBuffer(buffer);
}

// ---- jsFile --------------------------------------------------------------------------------

jsFile::jsFile(const std::string& path, Mode mode, bool binary) : std::fstream() {
    open(path, mode, binary);
}

// An fstream cannot be copied, so the copy reopens the same resolved path through copyFrom instead
// of sharing the stream.
jsFile::jsFile(const jsFile& other) : std::basic_ios<char>(), std::fstream() {
    copyFrom(other);
}

jsFile& jsFile::operator=(const jsFile& other) {
    copyFrom(other);
    return *this;
}

jsFile::~jsFile() {
    close();
}

// The previous stream is closed first. The result is whether the new stream opened; Reference mode
// reports true without opening one.
bool jsFile::open(const std::string& path, Mode newMode, bool newBinary) {
    close();
    myFile = jsToDataPath(path);
    mode = newMode;
    binary = newBinary;
    return openStream();
}

void jsFile::close() {
    myFile.clear();
    if (mode != Reference && std::fstream::is_open()) {
        std::fstream::close();
    }
    // Resets the stream's fail and eof bits so that a later open starts from a good state.
    std::fstream::clear();
}

void jsFile::copyFrom(const jsFile& other) {
    // Without this guard, close() would clear this object's own path before it could be copied.
    if (&other == this) {
        return;
    }
    Mode newMode = other.mode;
    // Writable modes are reopened as ReadOnly, so two objects never write the same file through
    // separate streams.
    if (newMode != Reference && newMode != ReadOnly) {
        GUI_LogPrint(
            "sfFile::copyFrom(): copying a writable file, opening new copy as read only\n");
        newMode = ReadOnly;
    }
    // The other path is already resolved: take it as it stands.
    close();
    myFile = other.myFile;
    mode = newMode;
    binary = other.binary;
    // The result is not checked: a copy that cannot reopen keeps its path but stays in a failed
    // state.
    openStream();
}

bool jsFile::openStream() {
    boost::system::error_code ec;
    if (mode == WriteOnly || mode == ReadWrite || mode == Append) {
        // Missing folders are created only for the writing modes; an error here is left for the
        // open below to report as failure.
        const fs::path parent = myFile.parent_path();
        if (!parent.empty() && !fs::exists(parent, ec)) {
            fs::create_directories(parent, ec);
        }
    }
    std::ios::openmode flags;
    switch (mode) {
        case Reference:
            return true;
        case ReadOnly:
            // A missing file or a folder opens no stream; the caller reads an empty buffer.
            if (myFile.empty() || !fs::is_regular_file(myFile, ec)) {
                return false;
            }
            flags = std::ios::in;
            break;
        case WriteOnly:
            flags = std::ios::out | std::ios::trunc;
            break;
        case ReadWrite:
            flags = std::ios::in | std::ios::out;
            break;
        case Append:
            flags = std::ios::out | std::ios::app;
            break;
        // Any other mode opens nothing and reports failure.
        default:
            return false;
    }
    if (binary) {
        flags |= std::ios::binary;
    }
    // Through the system's own path type: wide characters on Windows.
    std::fstream::open(std::filesystem::path(myFile.native()), flags);
    return !std::fstream::fail();
}

std::string jsFile::getFileName() const {
    return myFile.filename().string();
}

// Cuts at the last dot, but a name starting with its only dot is kept whole: "a.tar.gz" gives
// "a.tar", ".hidden" stays ".hidden", "file." gives "file".
std::string jsFile::getBaseName() const {
    const std::string name = getFileName();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string jsFile::getExtension() const {
    const std::string name = getFileName();
    const std::size_t dot = name.rfind('.');
    // Matching getBaseName: "a.tar.gz" gives "gz", while ".hidden" and "file." give "".
    return dot == std::string::npos || dot == 0 ? "" : name.substr(dot + 1);
}

std::string jsFile::getEnclosingDirectory() const {
    return jsFilePath::getEnclosingDirectory(path(), false);
}

std::string jsFile::getAbsolutePath() const {
    return jsFilePath::getAbsolutePath(path());
}

bool jsFile::exists() const {
    boost::system::error_code ec;
    // An empty path or an error while checking counts as not existing; the same holds for isFile
    // and isDirectory.
    return !myFile.empty() && fs::exists(myFile, ec);
}

bool jsFile::isFile() const {
    boost::system::error_code ec;
    return !myFile.empty() && fs::is_regular_file(myFile, ec);
}

bool jsFile::isDirectory() const {
    boost::system::error_code ec;
    return !myFile.empty() && fs::is_directory(myFile, ec);
}

bool jsFile::isHidden() const {
    const std::string name = getFileName();
    // Follows the dot-file convention, with the "." and ".." entries excluded.
    return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

std::uint64_t jsFile::getSize() const {
    boost::system::error_code ec;
    const auto size = fs::file_size(myFile, ec);
    // Returns 0 both on error and for an empty file, so the two cannot be told apart from the
    // result.
    return ec ? 0 : size;
}

jsBuffer jsFile::readToBuffer() {
    jsBuffer result;
    // Also returns empty when the path has vanished since opening, or when the ReadOnly open found
    // no regular file.
    if (myFile.empty() || !exists() || !std::fstream::is_open()) {
        return result;
    }
    char block[1024];
    // A short last read sets the fail bit, but gcount still reports the bytes it got, so the final
    // partial block is kept before the loop ends.
    while (std::fstream::good()) {
        std::fstream::read(block, sizeof block);
        const std::streamsize got = std::fstream::gcount();
        if (got <= 0) {
            break;
        }
        result.append(block, static_cast<std::size_t>(got));
    }
    return result;
}

bool jsFile::writeFromBuffer(const jsBuffer& buffer) {
    if (!std::fstream::is_open()) {
        return false;
    }
    std::fstream::write(buffer.getData(), static_cast<std::streamsize>(buffer.size()));
    // Flushed here so that a write error shows in good() now rather than at close.
    std::fstream::flush();
    return std::fstream::good();
}

bool jsFile::doesFileExist(const std::string& path, bool relativeToData) {
    const std::string resolved = relativeToData ? jsToDataPath(path) : path;
    boost::system::error_code ec;
    return !resolved.empty() && fs::exists(resolved, ec);
}

// ---- ofDirectory ---------------------------------------------------------------------------

void ofDirectory::open(const std::string& path) {
    // The trailing separator added here makes jsToDataPath keep a folder's trailing separator. The
    // earlier listing is dropped, while extensions and showHidden stay.
    originalDirectory = jsFilePath::getPathForDirectory(path);
    files.clear();
    GUI_LogPrint("originalDirectory: %s\n", originalDirectory.c_str());
    myDir = jsToDataPath(originalDirectory);
    GUI_LogPrint("myDir: %s\n", myDir.string().c_str());
}

void ofDirectory::close() {
    files.clear();
    myDir.clear();
    originalDirectory.clear();
}

void ofDirectory::allowExt(const std::string& extension) {
    // Compared with getExtension's text, which has no dot: allowExt("png") matches,
    // allowExt(".png") never does. "*" turns the filter off.
    extensions.push_back(GUI_ToLower(extension, ""));
}

std::size_t ofDirectory::listDir(const std::string& path) {
    open(path);
    return listDir();
}

std::size_t ofDirectory::listDir() {
    files.clear();
    if (myDir.empty()) {
        GUI_LogError("ofDirectory") << "listDir(): directory path is empty";
        return 0;
    }
    GUI_LogPrint("Not empty\n");
    boost::system::error_code ec;
    // An empty or missing folder logs an error and leaves zero files.
    if (!fs::exists(myDir, ec)) {
        GUI_LogError("ofDirectory")
            << "listDir:() source directory does not exist: \"" << myDir.string() << "\"";
        return 0;
    }
    GUI_LogPrint("%s existed -- 1\n", myDir.string().c_str());

    // A folder that is itself a symbolic link is not listed.
    if (fs::is_directory(myDir, ec) && !fs::is_symlink(myDir, ec)) {
        GUI_LogPrint("myDir: %s", myDir.string().c_str());
        try {
            for (fs::directory_iterator it(myDir), end; it != end; ++it) {
                // Entries are already resolved: take their paths as the file system gives them.
                jsFile entry;
                // Set directly rather than through open(), so no stream is opened and no second
                // data-folder resolution is made.
                entry.myFile = it->path();
                files.push_back(std::move(entry));
                GUI_LogPrint("iter");
            }
        } catch (const std::exception&) {
            GUI_LogPrint("Catched error\n");
        }
    }

    if (!showHidden) {
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [](const jsFile& f) { return f.isHidden(); }),
                    files.end());
    }
    // Filters only when some extension was allowed and none of them is "*"; folders always pass
    // the filter.
    const bool filter = !extensions.empty() &&
                        std::find(extensions.begin(), extensions.end(), "*") == extensions.end();
    if (filter) {
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [this](const jsFile& f) {
                                       if (f.isDirectory()) {
                                           return false;
                                       }
                                       const std::string ext = GUI_ToLower(f.getExtension(), "");
                                       return std::find(extensions.begin(), extensions.end(),
                                                        ext) == extensions.end();
                                   }),
                    files.end());
    }

    if (logThreshold == 0) {
        for (const jsFile& f : files) {
            GUI_LogVerbose() << "\t" << f.getFileName();
        }
        GUI_LogVerbose() << "listed " << files.size() << " files in \"" << originalDirectory
                         << "\"";
    }
    return files.size();
}

void ofDirectory::sort() {
    // Lists the folder first when nothing has been listed yet but a folder is known.
    if (files.empty() && !myDir.empty()) {
        listDir();
    }
    // The keys are worked out once: the absolute form touches the file system.
    struct Key {
        bool numeric;
        long long number;
        std::string absolute;
    };
    std::vector<Key> keys;
    keys.reserve(files.size());
    for (const jsFile& f : files) {
        Key key{false, 0, jsFilePath::getAbsolutePath(f.path())};
        key.numeric = canonicalInteger(f.getBaseName(), key.number);
        keys.push_back(std::move(key));
    }
    // Numeric names first, by value, so 9.jpg precedes 10.jpg; then everything else byte by
    // byte (upper-case before lower-case). Putting all numbers first keeps the order strict
    // even when numeric and other names are mixed.
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), 0);
    // Worked example for the base names 10, 9, b, A and 09: the order is 9, 10, then 09, A, b. The
    // name "09" is not a canonical integer, so it sorts by path with the other names. Equal
    // numbers, as in 7.jpg and 7.png, fall back to the path.
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        const Key& ka = keys[a];
        const Key& kb = keys[b];
        if (ka.numeric != kb.numeric) {
            return ka.numeric;
        }
        if (ka.numeric && ka.number != kb.number) {
            return ka.number < kb.number;
        }
        return ka.absolute < kb.absolute;
    });
    std::vector<jsFile> sorted;
    sorted.reserve(files.size());
    for (std::size_t index : order) {
        // Each element is copied through copyFrom, which reopens it in its own mode.
        sorted.push_back(files[index]);
    }
    files = std::move(sorted);
}

const jsFile& ofDirectory::getFile(std::size_t index) const {
    // An index out of range gets one shared empty jsFile instead of an exception.
    static const jsFile none;
    return index < files.size() ? files[index] : none;
}

// Resolved under the data folder. True when the folder already exists or was made; false when
// creation fails, for example when a file stands at that path.
bool ofDirectory::createDirectory(const std::string& path) {
    const fs::path resolved = jsToDataPath(path);
    boost::system::error_code ec;
    if (fs::is_directory(resolved, ec)) {
        return true;
    }
    fs::create_directories(resolved, ec);
    return !ec && fs::is_directory(resolved, ec);
}

bool ofDirectory::doesDirectoryExist(const std::string& path) {
    const fs::path resolved = jsToDataPath(path);
    boost::system::error_code ec;
    return fs::exists(resolved, ec) && fs::is_directory(resolved, ec);
}

// ---- jsFilePath ----------------------------------------------------------------------------

namespace jsFilePath {

// Only Linux is served, through /proc/self/exe; other systems get an empty string.
std::string getCurrentExePath() {
#ifdef __linux__
    boost::system::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return exe.string();
    }
#endif
    return "";
}

std::string getCurrentExeDir() {
    const std::string exe = getCurrentExePath();
    if (!exe.empty()) {
        return getEnclosingDirectory(exe, false);
    }
    // Without the executable's own path the program was started from its folder (as the start-up
    // arranges), so the working directory stands for it.
    return addTrailingSlash(currentDirectory());
}

std::string getCurrentWorkingDirectory() {
    return currentDirectory();
}

// An empty path stays empty instead of becoming the root. Separators are first turned into the
// platform's own, so on POSIX "a/b" gives "a/b/".
std::string addTrailingSlash(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::string text = fs::path(path).make_preferred().string();
    if (text.back() != fs::path::preferred_separator) {
        text += static_cast<char>(fs::path::preferred_separator);
    }
    return text;
}

std::string getPathForDirectory(const std::string& path) {
    return addTrailingSlash(path);
}

// "/x/y/" gives "/x/", "/a" gives "/", "/" gives "/", and a name without any separator gives "".
std::string getEnclosingDirectory(const std::string& path, bool relativeToData) {
    std::string resolved = relativeToData ? jsToDataPath(path) : path;
    // A folder named with a trailing separator encloses what its parent holds.
    while (resolved.size() > 1 && endsWithSeparator(resolved)) {
        resolved.pop_back();
    }
    const std::size_t cut = resolved.find_last_of("/\\");
    if (cut == std::string::npos) {
        return "";
    }
    return addTrailingSlash(resolved.substr(0, cut == 0 ? 1 : cut));
}

bool createEnclosingDirectory(const std::string& path, bool relativeToData) {
    const std::string parent = getEnclosingDirectory(path, relativeToData);
    // A path with no folder part has nothing to create and counts as success.
    if (parent.empty()) {
        return true;
    }
    boost::system::error_code ec;
    fs::create_directories(parent, ec);
    return !ec;
}

std::string getAbsolutePath(const std::string& path) {
    return jsToDataPath(path, true);
}

std::string getFileName(const std::string& path) {
    // A path ending in a separator gives an empty name: "a/b/" gives "".
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string join(const std::string& first, const std::string& second) {
    return (fs::path(first) / fs::path(second)).string();
}

// Both paths are made absolute and normalised, then compared part by part. Each part left in from
// adds a "..", and the rest of to is then appended. From /opt/mes/bin to /opt/mes/data the common
// parts are "/", opt and mes, giving "../data". Equal paths give "".
std::string makeRelative(const std::string& from, const std::string& to) {
    auto components = [](const std::string& path) {
        std::vector<fs::path> parts;
        for (const fs::path& part : absoluteOf(path).lexically_normal()) {
            // Drops the "." that normalising leaves after a trailing separator, so "/a/b/" and
            // "/a/b" compare equal.
            if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
        }
        return parts;
    };
    const std::vector<fs::path> a = components(from);
    const std::vector<fs::path> b = components(to);
    std::size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common]) {
        ++common;
    }
    fs::path result;
    for (std::size_t i = common; i < a.size(); ++i) {
        result /= "..";
    }
    for (std::size_t i = common; i < b.size(); ++i) {
        result /= b[i];
    }
    return result.string();
}

}  // namespace jsFilePath
