/*
 * Keeps the recent-files list as text in the preferences folder. parseRecentFiles and
 * recentFilesText convert between text and a list, and withRecentFile puts one path first.
 * rememberRecentFile chains them: it reloads the file, updates the list and rewrites the file
 * whole. With an empty prefPath, loading gives an empty list and remembering does nothing.
 */
#include "app/RecentFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/AppState.h"
#include "base/Log.h"

std::vector<std::string> parseRecentFiles(const std::string& text) {
    std::vector<std::string> paths;
    std::size_t at = 0;
    // Stops after kMaxRecentFiles distinct paths, so the tail of a longer file is never scanned.
    while (at < text.size() && int(paths.size()) < kMaxRecentFiles) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        // A missing final line break ends the line at the text's end; at then passes the size and
        // the loop stops.
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && std::find(paths.begin(), paths.end(), line) == paths.end())
            paths.push_back(line);
    }
    return paths;
}

std::string recentFilesText(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& p : paths)
        text += p + "\n";
    return text;
}

std::vector<std::string> withRecentFile(std::vector<std::string> paths, const std::string& path) {
    if (path.empty() || path.find('\n') != std::string::npos)
        return paths;
    // Erasing first and then inserting moves an existing entry: "5" in a list of eight goes to the
    // front and the length stays eight.
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    if (int(paths.size()) > kMaxRecentFiles)
        paths.resize(kMaxRecentFiles);
    return paths;
}

std::string recentFilesPath() {
    return prefPath.empty() ? "" : prefPath + "recent-files.txt";
}

std::vector<std::string> loadRecentFiles() {
    const std::string file = recentFilesPath();
    if (file.empty())
        return {};
    std::ifstream in(file, std::ios::binary);
    // A list is a few hundred bytes: more is not ours, and is not read.
    std::string text(64 * 1024, '\0');
    in.read(&text[0], std::streamsize(text.size()));
    // gcount is the number of bytes actually read, so a missing file gives an empty text and an
    // empty list.
    text.resize(std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return parseRecentFiles(text);
}

void rememberRecentFile(const std::string& path) {
    const std::string file = recentFilesPath();
    if (file.empty())
        return;
    const std::string text = recentFilesText(withRecentFile(loadRecentFiles(), path));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        GUI_LogError("RecentFiles") << "cannot write " << file;
}
