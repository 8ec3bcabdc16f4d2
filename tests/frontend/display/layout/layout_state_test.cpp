#include "formats/layout/layout_dump.h"
#include "formats/layout/layout_writer.h"
#include "frontend/display/composition/credits_line.h"
#include "frontend/display/layout/demo_layout.h"
#include "frontend/display/layout/layout_dump_command.h"
#include "frontend/display/layout/layout_motion.h"
#include "frontend/display/layout/layout_state.h"
#include "frontend/display/layout/object_motion.h"
#include "platform/clock.h"
#include "platform/memory_file_system.h"
#include "platform/text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace quelix {
namespace {

struct Fixture {
    MemoryFileSystem files;
    RecordingDebugOutput log;
    RecordingMessageBoxes messages{&log};
    LayoutState state{files, messages, log};

    LayoutObject* Drawn(int kind) {
        for (LayoutObject& object : state.DrawList())
            if (object.kindIndex == kind)
                return &object;
        return nullptr;
    }
};

TEST(LayoutState, MissingFileShowsTheMessageAndFails) {
    Fixture f;
    EXPECT_FALSE(f.state.Read("C:\\fe\\skins\\none\\Layout.cfg", "C:\\fe\\skins\\none"));
    ASSERT_EQ(f.messages.messages.size(), 1u);
    EXPECT_EQ(f.messages.messages[0].text,
              "C:\\fe\\skins\\none\\Layout.cfg does not exist. \r\n Use QuelixManager.exe.");
    EXPECT_FALSE(f.state.IsObjectFormat());
}

TEST(LayoutState, AFileOfNeitherKindShowsAMessageAndFails) {
    for (const std::string& bytes : {std::string(), std::string("\xFF\xFEZ\0V\0K\0", 8), std::string("hello\r\n")}) {
        Fixture f;
        f.files.AddFile("C:\\skin\\Layout.cfg", bytes);
        EXPECT_FALSE(f.state.Read("C:\\skin\\Layout.cfg", "C:\\skin"));
        ASSERT_EQ(f.messages.messages.size(), 1u);
        EXPECT_EQ(f.messages.messages[0].text,
                  "C:\\skin\\Layout.cfg is not a layout file. \r\n Use QuelixLayoutEditor.exe.");
        EXPECT_NE(f.log.Text().find("C:\\skin\\Layout.cfg: "), std::string::npos);
        EXPECT_FALSE(f.state.IsObjectFormat());
    }
}

TEST(LayoutState, ReadsTableAndDrawListCopiesAndKeepsLegacyLines) {
    Fixture f;
    LayoutSource source = DefaultLayoutSource();
    for (LayoutRecord& object : source.objects)
        object.visible = 0;
    source.objects[kKindSnap].visible = -1;
    source.objects[kKindSnap].layer = 4;
    source.objects[kKindImage1].visible = -1;
    source.objects[kKindImage1].usetrajectory = -1;
    source.objects[kKindImage1].trajectoryfile = "path.trj";
    source.globals.resolutionx = 800;
    std::string error;
    f.files.AddFolder("C:\\skin");
    ASSERT_TRUE(WriteLayoutFile(f.files, "C:\\skin\\Layout.cfg", source, &error)) << error;
    f.files.AddFile("C:\\skin\\path.trj", "1,2,3,4,5;\r\n6,7,8,9,10;\r\n");

    f.state.Globals().resolutiony = 1; // the configuration reader resets these, not the layout reader
    ASSERT_TRUE(f.state.Read("C:\\skin\\Layout.cfg", "C:\\skin"));
    EXPECT_TRUE(f.state.IsObjectFormat());
    EXPECT_EQ(f.state.Globals().resolutionx, 800);
    EXPECT_EQ(f.state.Globals().resolutiony, 480);
    ASSERT_EQ(f.state.DrawList().size(), 2u);
    EXPECT_EQ(f.state.DrawList()[0].kindIndex, kKindImage1);
    EXPECT_EQ(f.state.DrawList()[0].trajectoryPoints.size(), 2u);

    // Motion state lives in the draw list, never in the table.
    f.Drawn(kKindImage1)->trajectoryIndex = 1;
    EXPECT_EQ(f.state.Objects()[kKindImage1].trajectoryIndex, 0);

    EXPECT_TRUE(f.state.SetProperty(kKindSnap, "LAYER", "9"));
    EXPECT_EQ(f.state.Objects()[kKindSnap].layer, 9);
    EXPECT_FALSE(f.state.SetProperty(kKindSnap, "nosuchkey", "1"));
    EXPECT_FALSE(f.state.SetProperty(39, "layer", "1"));
    f.state.Objects()[kKindMarquee].visible = 0;
    f.state.SetProperty(kKindMarquee, "layer", "0");
    f.state.Objects()[kKindMarquee].visible = -1;
    f.state.RebuildDrawList();
    ASSERT_EQ(f.state.DrawList().size(), 3u);
    EXPECT_EQ(f.state.DrawList()[0].kindIndex, kKindMarquee);
    f.state.ResetObject(kKindMarquee);
    EXPECT_EQ(f.state.Objects()[kKindMarquee].kindIndex, -1);

    f.files.AddFile("C:\\old\\Layout.cfg", "SNAP_TOP=10\r\nSNAP_LEFT=5\r\n");
    ASSERT_TRUE(f.state.Read("C:\\old\\Layout.cfg", "C:\\old"));
    EXPECT_EQ(f.state.Kind(), LayoutFileKind::LegacyPlain);
    EXPECT_FALSE(f.state.IsObjectFormat());
    EXPECT_TRUE(f.state.DrawList().empty());
    EXPECT_EQ(f.state.Text().lines, (std::vector<std::string>{"SNAP_TOP=10", "SNAP_LEFT=5"}));
    EXPECT_EQ(LayoutState::PreviewFolder("C:\\fe\\skins\\mine\\tmplayout.cfg"), "C:\\fe\\skins\\mine\\");
}

// The demo cabinet's layout, read back and run: the motion state at given times.
TEST(DemoLayout, ObjectsMoveBlinkAndScroll) {
    Fixture f;
    std::string error;
    f.files.AddFolder("C:\\demo");
    ASSERT_TRUE(WriteDemoLayout(f.files, "C:\\demo", &error)) << error;
    ASSERT_TRUE(f.state.Read("C:\\demo\\Layout.cfg", "C:\\demo"));
    EXPECT_EQ(f.state.Globals().transparentKey, 63519);
    for (const DemoPicture& picture : DemoLayoutPictures()) {
        bool named = false;
        for (const LayoutObject& object : f.state.DrawList())
            named = named || EqualsIgnoreCase1252(object.imagefilename, picture.name) ||
                    EqualsIgnoreCase1252(object.selectionfilename, picture.name);
        EXPECT_TRUE(named) << picture.name;
    }
    // The credits line is written over the screen's bottom rows: nothing but the background may be
    // drawn there, or the two texts run through each other.
    const int creditsTop = f.state.Globals().resolutiony - CreditsLine::kFontHeight;
    for (const LayoutObject& object : f.state.DrawList()) {
        if (object.kindIndex != kKindLayout) {
            EXPECT_LE(object.top + object.height, creditsTop) << "object kind " << object.kindIndex;
        }
    }

    LayoutMotion motion(f.files);
    VirtualClock clock(100000);
    motion.Start(f.state.DrawList(), clock.Ticks());
    const std::string entry = "pacman";
    LayoutObject* star = f.Drawn(kKindImage1);
    LayoutObject* logo = f.Drawn(kKindImage1 + 1);
    LayoutObject* stripes = f.Drawn(kKindCustom0);
    LayoutObject* ticker = f.Drawn(kKindScrollText1);
    ASSERT_TRUE(star && logo && stripes && ticker);
    ASSERT_EQ(star->trajectoryPoints.size(), 61u);

    int stripeShift = 0;
    int64_t textMoved = 0;
    std::vector<bool> logoShown;
    for (int frame = 0; frame < 100; ++frame) { // 100 frames of 10 ms
        clock.Advance(10);
        motion.Advance(f.state.DrawList(), clock.Ticks(), &entry);
        stripeShift += stripes->scrollStepX;
        textMoved += ticker->textStepPixels;
        logoShown.push_back(logo->blinkShown);
    }
    // 1000 ms: the star steps every 50 ms (more than 40), the stripe every 40 ms (more than 30), the
    // text every 30 ms (more than 20).
    EXPECT_EQ(star->trajectoryIndex, 20);
    EXPECT_EQ(CurrentPlacement(*star), Rect::FromSize(608, 145, 24, 24));
    EXPECT_EQ(CopyPlacements(*star).size(), 2u);
    EXPECT_EQ(stripeShift, -25);
    EXPECT_EQ(stripes->scrollStepY, 0);
    EXPECT_EQ(textMoved, 2 * 33);
    EXPECT_EQ(ticker->scrollText, "Welcome to the Quelix demo cabinet. Insert coin.");
    EXPECT_TRUE(logoShown[69]); // shown until more than 700 ms
    EXPECT_FALSE(logoShown[70]);
    EXPECT_FALSE(logoShown[99]);
}

TEST(LayoutDumpCommand, PrintsTheLayoutAsRead) {
    const std::filesystem::path folder =
        std::filesystem::path(QUELIX_BINARY_DIR) / "layout_dump_test" / std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    {
        MemoryFileSystem memory;
        LayoutSource source = DefaultLayoutSource();
        source.objects[kKindSnap].layer = 2;
        source.objects[kKindSnap].imagefilename = "Snap\xE9.png";
        source.objects[kKindInfo].visible = 0;
        source.globals.transparent = 16711935;
        ASSERT_TRUE(WriteLayoutFile(memory, "Layout.cfg", source, nullptr));
        std::ofstream(folder / "Layout.cfg", std::ios::binary) << *memory.ReadFile("Layout.cfg");
    }
    std::string out, err;
    ASSERT_EQ(RunLayoutDump({(folder / "Layout.cfg").string()}, out, err), 0) << err;
    const std::vector<std::string> expected = {
        "scrambling=addend 78 modulus 19",
        "resolutionx=640",
        "resolutiony=480",
        "transparent=16711935 key565=63519",
        "control=1",
        "[snap] kindindex=0",
        "snap_imagefilename=Snap\xC3\xA9.png",
        "snap_layer=2",
        "info_visible=0",
        "drawlist=38",
        "37 snap layer=2 alpha=255",
    };
    for (const std::string& line : expected)
        EXPECT_NE(out.find("\n" + line + "\n"), std::string::npos) << line;
    EXPECT_EQ(out.rfind("kind=object\n", 0), 0u);
    std::filesystem::remove_all(folder);

    out.clear();
    err.clear();
    EXPECT_EQ(RunLayoutDump({(folder / "Layout.cfg").string()}, out, err), 1);
    EXPECT_NE(err.find("does not exist"), std::string::npos);
    EXPECT_EQ(RunLayoutDump({}, out, err), 2);
}

} // namespace
} // namespace quelix
