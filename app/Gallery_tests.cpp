// Downloads from the gallery: the downloader on the main loop's heartbeat against a loopback
// server while frames keep being drawn, and what the import callback makes of each kind of reply.

#include "app/Gallery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/Downloader.h"
#include "app/MessageBox.h"
#include "design/Document.h"
#include "design/PESExport.h"
#include "design/ShapeLayer.h"
#include "gui/Button.h"
#include "gui/Toolkit.h"
#include "gui/ToolkitTestFixture.h"
#include "net/ScriptedServer_tests.h"

using namespace nettest;

namespace {

// Builds a complete HTTP/1.1 reply whose Content-Length is the body's byte count. For example,
// reply(404, "abc") gives the status line, then Content-Length: 3, then a blank line and abc. The
// reason phrase is the same for every status.
std::string reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Copies the bytes one for one into a std::string, the form a scripted send takes.
std::string bytesOf(const std::vector<uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// A small design as the gallery server would hold it: a rectangle written as a PES file.
const PESData& rectangle() {
    // Built once on first use; every test compares stitch counts against this same object.
    static const PESData layer =
        shapes::buildShapeLayer(shapes::shapeProperties(2, 3.0f, 2.0f, 0.3f, 0.4f, 5));
    return layer;
}

// The "#MIVO" buffer with colour 5 and two stitches, of which the first is kept.
const std::string kMivo("#MIVO\x00\x05\x0A\x0A\x05\x05\xFF\x00", 13);

// A download run to its end against a scripted reply; the callback is not used.
std::unique_ptr<HttpDownload> finished(std::vector<Step> script) {
    // The server lives only inside this function, so the download is pumped to its end before the
    // server goes away.
    ScriptedServer server(std::move(script));
    auto d = std::make_unique<HttpDownload>();
    d->setTraceSink(nullptr);
    d->setTimeouts({2000, 2000, 2000});
    // When download() returns false, the pump is skipped; the returned object then keeps whatever
    // result the failed start left.
    if (d->download("127.0.0.1", server.port(), "/Shapes/box.pes", nullptr)) {
        // pump() returns true while the transfer is still going, so this loop polls about once a
        // millisecond.
        while (d->pump())
            SDL_Delay(1);
    }
    return d;
}

// Collects each alert text in order. The sink captures this, so the Alerts object must outlive
// every call through the sink.
struct Alerts {
    std::vector<std::string> texts;
    GalleryAlert sink() {
        return [this](const std::string& t) { texts.push_back(t); };
    }
};

TEST(GalleryImport, APesDesignBecomesALayerWithItsStitches) {
    Document doc;
    Alerts alerts;
    const auto d = finished({send(reply(200, bytesOf(writePES(rectangle(), 5, 100, 100))))});
    ASSERT_EQ(d->result(), HttpDownload::Result::Complete);
    EXPECT_TRUE(importDownloadedDesign(*d, &doc, alerts.sink()));
    ASSERT_EQ(doc.layerCount(), 1);
    EXPECT_EQ(doc.layers[0].stitchCount, rectangle().stitchCount);
    // A successful import leaves exactly one undo step and raises no alert.
    EXPECT_EQ(doc.history.undoStack.size(), 1u);
    EXPECT_TRUE(alerts.texts.empty());
}

TEST(GalleryImport, AMivoBufferBecomesALayer) {
    Document doc;
    Alerts alerts;
    const auto d = finished({send(reply(200, kMivo))});
    EXPECT_TRUE(importDownloadedDesign(*d, &doc, alerts.sink()));
    ASSERT_EQ(doc.layerCount(), 1);
    EXPECT_EQ(doc.layers[0].stitchCount, 1);
    EXPECT_TRUE(alerts.texts.empty());
}

// Each case pairs a scripted reply with a fragment that the single alert must contain; every alert
// must also name the requested path.
TEST(GalleryImport, FailuresAreToldAndImportNothing) {
    struct Case {
        std::vector<Step> script;
        std::string told;
    } cases[] = {
        // Three bytes arrive and are offered to the import, which finds no design in them.
        {{send(reply(200, "abc"))}, "not an embroidery design"},
        {{send(reply(200, ""))}, "empty file"},
        {{send(reply(404, "<html>Not Found</html>"))}, "not on the gallery server"},
        {{send(reply(500, "oops"))}, "HTTP 500"},
        {{send("HTTP/1.1 200 OK\r\nContent-Length: 4000001\r\n\r\n"), silence()}, "larger"},
        {{send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n#PES"), closeNow()}, "broke off"},
    };
    // A fresh document and alert list per case keeps all the counts starting at zero.
    for (auto& c : cases) {
        Document doc;
        Alerts alerts;
        const auto d = finished(c.script);
        EXPECT_FALSE(importDownloadedDesign(*d, &doc, alerts.sink())) << c.told;
        EXPECT_EQ(doc.layerCount(), 0) << c.told;
        EXPECT_EQ(doc.history.undoStack.size(), 0u) << c.told;
        ASSERT_EQ(alerts.texts.size(), 1u) << c.told;
        EXPECT_NE(alerts.texts[0].find(c.told), std::string::npos) << alerts.texts[0];
        EXPECT_NE(alerts.texts[0].find("/Shapes/box.pes"), std::string::npos) << alerts.texts[0];
    }
}

// The document is filled to maxLayers first, so the import must refuse and say why rather than add
// a seventeenth layer.
TEST(GalleryImport, ADesignWithSixteenLayersTakesNoMore) {
    Document doc;
    for (int i = 0; i < maxLayers; ++i)
        doc.appendLayer(rectangle(), "Shape");
    Alerts alerts;
    const auto d = finished({send(reply(200, bytesOf(writePES(rectangle(), 5, 100, 100))))});
    EXPECT_FALSE(importDownloadedDesign(*d, &doc, alerts.sink()));
    EXPECT_EQ(doc.layerCount(), maxLayers);
    ASSERT_EQ(alerts.texts.size(), 1u);
    EXPECT_NE(alerts.texts[0].find("16 layers"), std::string::npos);
}

// ---- the downloader on the main loop ----

class GalleryDownloader : public ToolkitFixture {
protected:
    // Heartbeats are cleared so that the counts checked later start from zero. The counter view
    // increments framesDrawn each time it is drawn.
    void SetUp() override {
        ToolkitFixture::SetUp();
        GUI_heartbeats.clear();
        // A view that counts the frames drawn.
        counter = new GUI_View(GUI_TopView, "Counter", 0, 0, 10, 10, GUI_Black,
                               [this](GUI_View*) { ++framesDrawn; });
    }
    void TearDown() override {
        // Deletes any heartbeat still registered, for example when a test stops before its
        // download ends, before the toolkit goes away.
        for (GUI_Heartbeat* h : GUI_heartbeats)
            delete h;
        GUI_heartbeats.clear();
        ToolkitFixture::TearDown();
    }
    // One pass of the main loop as GUI_Run makes it.
    static void frame() {
        GUI_RunFrame();
        GUI_PumpHeartbeats();
        SDL_Delay(2);
    }

    GUI_View* counter = nullptr;
    int framesDrawn = 0;
};

// A downloader that reports its destruction.
struct WatchedDownloader : GUI_Downloader {
    // The destructor sets *gone, so a test learns when the main loop deleted the downloader. The
    // flag must outlive the object.
    explicit WatchedDownloader(bool* gone) : gone(gone) { setTraceSink(nullptr); }
    ~WatchedDownloader() override { *gone = true; }
    bool* gone;
};

TEST_F(GalleryDownloader, TrickledDesignArrivesWhileFramesKeepBeingDrawn) {
    const std::string pes = bytesOf(writePES(rectangle(), 5, 100, 100));
    std::vector<Step> script = {nettest::send(
        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(pes.size()) + "\r\n\r\n")};
    // The body goes out in pieces of size/5 + 1 bytes, each 30 ms after the last. With 1000 bytes
    // the pieces start at 0, 201, 402, 603 and 804, the last holding 196 bytes.
    for (size_t at = 0; at < pes.size(); at += pes.size() / 5 + 1) {
        script.push_back(pause(30));
        script.push_back(nettest::send(pes.substr(at, pes.size() / 5 + 1)));
    }
    ScriptedServer server(script);
    Document doc;
    bool gone = false;
    int calls = 0;
    auto* d = new WatchedDownloader(&gone);
    ASSERT_TRUE(
        d->download("127.0.0.1", server.port(), "/Shapes/box%201.pes", [&](HttpDownload& x) {
            ++calls;
            importDownloadedDesign(x, &doc, nullptr);
        }));
    // A started download joins the loop as exactly one heartbeat and leaves it when it finishes.
    ASSERT_EQ(GUI_heartbeats.size(), 1u);
    int frames = 0;
    // The 2000-frame cap stops the test if the downloader is never deleted.
    while (!gone && frames < 2000) {
        frame();
        ++frames;
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(GUI_heartbeats.empty());
    // The loop kept drawing while the pieces came 30 ms apart.
    EXPECT_GT(framesDrawn, 20);
    // Equal counts show that every pass of the loop drew a frame.
    EXPECT_EQ(framesDrawn, frames);
    ASSERT_EQ(doc.layerCount(), 1);
    EXPECT_EQ(doc.layers[0].stitchCount, rectangle().stitchCount);
    EXPECT_NE(server.received().find("GET /Shapes/box%201.pes HTTP/1.1"), std::string::npos);
}

TEST_F(GalleryDownloader, NotFoundRunsTheCallbackOnceAndLeavesTheLoop) {
    ScriptedServer server({nettest::send(reply(404, "<html>Not Found</html>"))});
    bool gone = false;
    int calls = 0;
    auto* d = new WatchedDownloader(&gone);
    ASSERT_TRUE(d->download("127.0.0.1", server.port(), "/x.pes", [&](HttpDownload& x) {
        ++calls;
        EXPECT_EQ(x.result(), HttpDownload::Result::NotFound);
    }));
    for (int i = 0; i < 500 && !gone; ++i)
        frame();
    // Five more passes after deletion check that the callback is not run again.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_TRUE(gone);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(GUI_heartbeats.empty());
}

TEST_F(GalleryDownloader, ServerDownNeverJoinsTheLoop) {
    const int port = closedPort();
    int calls = 0;
    HttpDownload::Result seen = HttpDownload::Result::Running;
    // Against a closed port, start() fails at once: the callback has already run once with
    // Unreachable, and no heartbeat was added.
    EXPECT_FALSE(GUI_Downloader::start("127.0.0.1", port, "/x.pes", [&](HttpDownload& x) {
        ++calls;
        seen = x.result();
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, HttpDownload::Result::Unreachable);
    EXPECT_TRUE(GUI_heartbeats.empty());
}

TEST_F(GalleryDownloader, MessageInTheWindowShowsEveryLineUntilOk) {
    GUI_View* box = showMessageInWindow("Embroidery on Cloud", "Not found.\n\nhttp://h/x.pes");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GUI_modalView, box);
    std::vector<std::string> lines;
    GUI_Button* ok = nullptr;
    // The button is found by its type; every other child is taken as one line of text, with blank
    // lines kept as empty titles.
    for (GUI_View* child : box->children) {
        if (auto* b = dynamic_cast<GUI_Button*>(child))
            ok = b;
        else
            lines.push_back(child->title);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Embroidery on Cloud", "", "Not found.", "",
                                               "http://h/x.pes"}));
    ASSERT_NE(ok, nullptr);
    drawFrame();
    // click() takes points, so the button's pixel centre is divided by GUI_scale.
    click((ok->x + ok->w / 2) / GUI_scale, (ok->y + ok->h / 2) / GUI_scale);
    EXPECT_TRUE(box->closeRequested);
    drawFrame();
    EXPECT_EQ(GUI_modalView, nullptr);
}

}  // namespace
