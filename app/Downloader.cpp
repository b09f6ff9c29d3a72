/*
 * GUI_Downloader::start creates a downloader on the heap and starts it. Only when the download
 * starts is it registered with GUI_AddHeartbeat; otherwise it is deleted.
 */
#include "app/Downloader.h"

#include "base/Log.h"
#include "gui/Toolkit.h"

bool GUI_Downloader::download(const std::string& host, int port, const std::string& path,
                              Callback callback) {
    // When the base download refuses, no heartbeat is added, so start can delete the object.
    if (!HttpDownload::download(host, port, path, std::move(callback)))
        return false;
    GUI_LogVerbose("", "GUI_AddHeartbeat");
    GUI_AddHeartbeat(this);
    return true;
}

bool GUI_Downloader::start(const std::string& host, int port, const std::string& path,
                           Callback callback) {
    auto* downloader = new GUI_Downloader;
    if (downloader->download(host, port, path, std::move(callback)))
        return true;
    // After a successful start, this code keeps no pointer to the downloader.
    delete downloader;
    return false;
}
