// The recent-files list: the last 8 projects opened or saved, newest first, kept in the
// preferences folder as a plain text file of one UTF-8 path a line.
//
// The list itself is pure (text in, paths out); the file is read each time the menu asks, so that
// two editors running side by side do not overwrite each other's entries with stale lists.
// Main thread only.
#pragma once

#include <string>
#include <vector>

constexpr int kMaxRecentFiles = 8;

// The paths a recent-files text names: one a line (LF or CRLF), blank lines and repeats
// dropped, at most kMaxRecentFiles.
std::vector<std::string> parseRecentFiles(const std::string& text);
// The text of a list, one path a line.
std::string recentFilesText(const std::vector<std::string>& paths);
// The list with path moved (or added) to its front and cut to kMaxRecentFiles.
std::vector<std::string> withRecentFile(std::vector<std::string> paths, const std::string& path);

// The file in the preferences folder ("" when there is no preferences folder).
std::string recentFilesPath();
// The stored list; empty when there is none.
std::vector<std::string> loadRecentFiles();
// Puts path at the front of the stored list. A list that cannot be written is only logged: the
// file itself was opened or saved all the same.
void rememberRecentFile(const std::string& path);
