/*
 * Fetches embroidery designs from the gallery server and imports them as layers, and opens the
 * gallery dialog over the main window. openGallery builds one ImageViewDialog from the catalogue
 * folder and galleryAddress(), with the window's input held until the dialog closes. Its download
 * action, startGalleryDownload, parses the URL and starts GUI_Downloader with a callback. That
 * callback hands the finished HttpDownload to importDownloadedDesign, which turns each failure
 * into localized text, logs it and passes it to an alert, or else imports the bytes into
 * theDocument. openDialog is the only shared state, and it keeps a second open from building
 * another dialog.
 */
#include "app/LayerSection.h"
#include "app/Gallery.h"

#include <vector>

#include "app/AppState.h"
#include "app/Downloader.h"
#include "app/GalleryAddress.h"
#include "app/ImageViewDialog.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "design/Document.h"
#include "design/ImportBuffer.h"
#include "base/FileUtils.h"
#include "gui/Globals.h"
#include "base/Localization.h"
#include "base/Log.h"
#include "net/GalleryUrl.h"

namespace {

// The module name under which every gallery failure is logged.
const char* const kModule = "GUI_Downloader";

// The open gallery dialog, null while none is open (not owning: the view tree owns it).
ImageViewDialog* openDialog = nullptr;

std::string addressOf(const HttpDownload& d) {
    return "http://" + d.host() + ":" + std::to_string(d.port()) + d.path();
}

// Why a finished download gives no design, or "" when it brought bytes to import.
std::string failureText(const HttpDownload& d) {
    using Result = HttpDownload::Result;
    // Complete and Running give "", so the caller goes on to the byte checks. Each failure adds
    // the address; Unreachable and Broken also add the downloader's error text, and HttpError adds
    // the status code.
    switch (d.result()) {
        case Result::Complete:
        case Result::Running:
            return "";
        case Result::Unreachable:
            return localizedString("The gallery server cannot be reached.") + "\n\n" +
                   addressOf(d) + "\n" + d.error();
        case Result::NotFound:
            return localizedString("This design is not on the gallery server.") + "\n\n" +
                   addressOf(d);
        case Result::HttpError:
            return localizedString("The gallery server did not send the design.") + "\n\n" +
                   addressOf(d) + "\nHTTP " + std::to_string(d.status());
        case Result::TooLarge:
            return localizedString("The download is larger than any design can be.") + "\n\n" +
                   addressOf(d);
        case Result::Broken:
            return localizedString("The download broke off.") + "\n\n" + addressOf(d) + "\n" +
                   d.error();
    }
    // Reached only for a value that is none of the enumerators listed.
    return "";
}

void tell(const GalleryAlert& alert, const std::string& text) {
    // Logged even when alert is empty, so every failure leaves a trace.
    GUI_LogError(kModule) << text;
    if (alert)
        alert(text);
}

}  // namespace

void showGalleryMessage(const std::string& text) {
    showMessageBox(MessageKind::Warning, localizedString("Embroidery on Cloud"), text);
}

bool importDownloadedDesign(const HttpDownload& download, Document* document,
                            const GalleryAlert& alert) {
    GUI_LogVerbose("", "I'm back");
    const std::string failure = failureText(download);
    if (!failure.empty()) {
        tell(alert, failure);
        return false;
    }
    // A download can succeed with no bytes; that case gets its own message rather than a failed
    // import.
    if (download.count() == 0) {
        tell(alert, localizedString("The gallery server sent an empty file.") + "\n\n" +
                        addressOf(download));
        return false;
    }
    GUI_LogVerbose("", "Count: %i", int(download.count()));
    const std::vector<uint8_t> bytes = download.bytes();
    GUI_LogVerbose("", "Count: %i", int(bytes.size()));
    // As text: up to the first zero byte, which a design file reaches within a few bytes, and
    // cut short like the import's error line, for a page of text can be long.
    GUI_LogVerbose("", "buf: %.256s", reinterpret_cast<const char*>(download.buffer()));
    // A missing document is logged only and not shown to the user.
    if (document == nullptr) {
        GUI_LogError(kModule) << "no design to import into";
        return false;
    }
    // The layer limit is checked before importing, so a full design stays exactly as it was.
    if (document->layerCount() >= maxLayers) {
        tell(alert, localizedString("The design already holds 16 layers; remove one to add "
                                    "another."));
        return false;
    }
    const bool imported = doImportBuffer(*document, bytes);
    if (imported) {
        // The controls are refreshed only when a layer was added.
        refreshControls();
    } else {
        tell(alert, localizedString("The download is not an embroidery design.") + "\n\n" +
                        addressOf(download));
    }
    GUI_LogVerbose("", "OK2");
    return imported;
}

void startGalleryDownload(const std::string& url) {
    gallery::HttpUrl address;
    // A URL that cannot be split is reported with the same text as an unreachable server, and
    // showGalleryMessage serves as the alert.
    if (!gallery::splitHttpUrl(url, address)) {
        tell(showGalleryMessage,
             localizedString("The gallery server cannot be reached.") + "\n\n" + url);
        return;
    }
    GUI_LogVerbose("", "Download %s:%i%s", address.host.c_str(), address.port,
                   address.path.c_str());
    GUI_Downloader::start(address.host, address.port, address.path, [](HttpDownload& d) {
        // theDocument is read when the download finishes, not when it starts.
        importDownloadedDesign(d, theDocument, showGalleryMessage);
    });
}

ImageViewDialog* openGallery(int anchorX) {
    if (GUI_TopView == nullptr)
        return nullptr;
    // A second call returns the open dialog, so the overlay is begun only once.
    if (openDialog != nullptr)
        return openDialog;
    beginMainWindowOverlay();
    const std::string catalogue =
        jsFilePath::join(jsDataPathRoot().string(), gallery::kCatalogueFolder);
    // Fills the space between the top and bottom bars, from the left edge up to the toolbox.
    auto* dialog = new ImageViewDialog(GUI_TopView, kTopBarHeight, toolboxLeft(),
                                       GUI_windowHeight - kTopBarHeight - kBottomBarHeight,
                                       catalogue, galleryAddress(), startGalleryDownload);
    dialog->anchorX = anchorX;
    // Undoes beginMainWindowOverlay and clears openDialog, so the next call builds a fresh dialog.
    dialog->onClosed = [] {
        openDialog = nullptr;
        endMainWindowOverlay();
        refreshControls();
    };
    // Deleted without closing (the window's end): forget it all the same.
    dialog->destroyCallback = [](GUI_View*) { openDialog = nullptr; };
    // As the modal view, the dialog receives the input the main window no longer takes.
    GUI_modalView = dialog;
    openDialog = dialog;
    return dialog;
}
