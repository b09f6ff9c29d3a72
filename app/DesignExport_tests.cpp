// "Export Design...": the merged design written in another machine's format, after the sewing
// check, the document's own path and title untouched.

#include "app/DesignExport.h"

#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/LayerSection.h"
#include "app/Settings.h"
#include "app/ShellTestFixture.h"
#include "design/DocumentTestLayers.h"
#include "formats/FormatRegistry.h"

namespace {

using testlayers::line;

// A run of stitches 3 mm apart, short enough for every format's plain stitch record.
PESData run(int y, uint8_t palette) {
    PESData l;
    std::vector<Stitch> s;
    for (int x = -200; x <= 200; x += 30)
        s.push_back(testlayers::stitch(x, y));
    l.blocks.push_back(testlayers::block(palette, s));
    l.computeBounds();
    l.properties.type = kLayerPES;
    return l;
}

class DesignExport : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        fileChooser = &chooser;
        settings.hoopWidth = 100;
        settings.hoopHeight = 100;
    }
    AnsweringChooser chooser;
};

TEST_F(DesignExport, EveryWritableFormatGetsTheMergedStitches) {
    document->appendLayer(run(-100, 5), "a");
    document->appendLayer(run(50, 9), "b");
    currentOpenFile = "/somewhere/Rose.mpes";
    for (const FormatEntry& f : formatRegistry()) {
        if (!f.write)
            continue;
        const std::string file = path("out." + f.extensions[0]);
        ASSERT_TRUE(exportDesignTo(file)) << f.name;
        const std::vector<uint8_t> bytes = readFile(file);
        const DesignRead back = readDesign(bytes.data(), bytes.size(), file);
        ASSERT_TRUE(back.ok()) << f.name << ": " << back.error;
        int plain = 0;
        for (const StitchBlock& b : back.blocks)
            for (const Stitch& s : b.stitches)
                plain += s.type == pec::kNormal && !s.longForm;
        EXPECT_GE(plain, 2 * 13 - 2) << f.name;  // every stitch but where each run starts
    }
    EXPECT_EQ(currentOpenFile, "/somewhere/Rose.mpes");  // the project stays the document's file
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DesignExport, TheDialogOffersTheWritableFormatsNamedAfterTheProject) {
    currentOpenFile = "/somewhere/Rose.mpes";
    const FileRequest r = exportDesignRequest();
    ASSERT_GE(r.filters.size(), 8u);
    EXPECT_EQ(r.filters[0].pattern, "*.pes");
    EXPECT_EQ(r.mode, FileRequest::Save);
    EXPECT_TRUE(r.confirmOverwrite);
    EXPECT_NE(r.initialPath.find("Rose.pes"), std::string::npos) << r.initialPath;
}

TEST_F(DesignExport, FailuresAreToldAndWriteNothing) {
    EXPECT_FALSE(exportDesignTo(path("empty.dst")));  // no layers, no stitches
    document->appendLayer(line(-20, 0, 20, 0, 5), "a");
    EXPECT_FALSE(exportDesignTo(path("notes.txt")));  // no such format
    EXPECT_FALSE(exportDesignTo(path("star.hus")));   // read, never written
    EXPECT_FALSE(exportDesignTo(path("no/such/folder/x.dst")));
    EXPECT_EQ(boxes.size(), 4u);
    EXPECT_FALSE(boost::filesystem::exists(path("notes.txt")));
}

TEST_F(DesignExport, ADesignLargerThanTheHoopGoesOnlyAfterExportAnyway) {
    document->appendLayer(line(-1500, 0, 1500, 0, 5), "wide");  // 300 mm in a 100 mm hoop
    questionAnswer = false;
    EXPECT_FALSE(exportDesignTo(path("wide.dst")));
    EXPECT_FALSE(boost::filesystem::exists(path("wide.dst")));
    questionAnswer = true;
    EXPECT_TRUE(exportDesignTo(path("wide.dst")));
    EXPECT_EQ(questions.size(), 2u);
}

}  // namespace
