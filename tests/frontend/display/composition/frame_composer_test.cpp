// One frame drawn from plain data: a layout read from memory, rows of a list and a snapshot path go
// in, pixels come out. No front end, no lists, no display device.
#include "frontend/display/composition/frame_composer.h"
#include "frontend/display/layout/layout_motion.h"
#include "formats/layout/layout_writer.h"
#include "platform/memory_file_system.h"
#include "platform/message_box.h"
#include "support/fake_pictures.h"

#include <gtest/gtest.h>

#include <climits>

namespace quelix {
namespace {

constexpr uint16_t kRed = Rgb565(255, 0, 0);
constexpr uint16_t kGreen = Rgb565(0, 255, 0);
constexpr uint16_t kBlue = Rgb565(0, 0, 255);
constexpr uint16_t kYellow = Rgb565(255, 255, 0);
constexpr uint16_t kWhite = 0xFFFF;

struct ComposerFixture {
    ComposerFixture() {
        source.globals.resolutionx = 64;
        source.globals.resolutiony = 64;
        // Every object is left out unless a test places it.
        for (LayoutRecord& object : source.objects)
            object.visible = 0;
    }
    void WritePicture(const std::string& path, int width, int height, uint16_t colour) {
        files.AddFile(path, test::EncodeFakePicture(test::MakePicture(width, height, colour)));
    }
    LayoutRecord& Place(int kind, int left, int top, int width, int height, const std::string& picture = "",
                        uint16_t colour = 0) {
        LayoutRecord& object = source.objects[kind];
        object.visible = -1;
        object.left = left;
        object.top = top;
        object.width = width;
        object.height = height;
        object.layer = kind == kKindLayout ? 0 : 1;
        if (!picture.empty()) {
            object.imagefilename = picture;
            WritePicture("C:\\skin\\" + picture, width, height, colour);
        }
        return object;
    }
    void Read() {
        std::string error;
        files.AddFolder("C:\\skin");
        ASSERT_TRUE(WriteLayoutFile(files, "C:\\skin\\Layout.cfg", source, &error)) << error;
        ASSERT_TRUE(state.Read("C:\\skin\\Layout.cfg", "C:\\skin"));
        ++generation;
        motion.Start(state.DrawList(), now);
    }
    void Compose(std::span<const FrameRow> rows = {}, std::string_view snapshot = {}) {
        FrameInput input;
        input.layout = &state;
        input.layoutGeneration = generation;
        input.rows = rows;
        input.snapshotPath = snapshot;
        composer.Compose(input, back);
    }
    // One frame at time t: motion, then drawing.
    void FrameAt(uint32_t t) {
        now = t;
        motion.Advance(state.DrawList(), now, nullptr);
        Compose();
    }
    uint32_t MsUntilNextChange() { return composer.MsUntilNextChange(&state, generation, now); }

    MemoryFileSystem files;
    RecordingMessageBoxes messages;
    RecordingDebugOutput log;
    test::FakePictureDecoder decoder;
    BlockTextRenderer text;
    SpriteContext context{files, decoder, text, log};
    LayoutState state{files, messages, log};
    LayoutMotion motion{files};
    FrameComposer composer{context};
    LayoutSource source = DefaultLayoutSource();
    Surface back{64, 64};
    uint32_t generation = 0;
    uint32_t now = 1000;
};

TEST(FrameComposerTest, WithoutAnObjectLayoutTheFrameIsOnlyCleared) {
    ComposerFixture f;
    f.back.Fill(kRed);
    FrameInput none;
    f.composer.Compose(none, f.back);
    EXPECT_EQ(f.back.At(10, 10), 0);

    f.files.AddFile("C:\\old\\Layout.cfg", "SNAP_TOP=10\r\n");
    ASSERT_TRUE(f.state.Read("C:\\old\\Layout.cfg", "C:\\old"));
    f.back.Fill(kRed);
    f.Compose();
    EXPECT_EQ(f.back.At(10, 10), 0);
    EXPECT_EQ(f.composer.MsUntilNextChange(&f.state, f.generation, 0), UINT32_MAX);
}

TEST(FrameComposerTest, PicturesAreDrawnByLayerAndOpacity) {
    ComposerFixture f;
    f.Place(kKindLayout, 0, 0, 64, 64, "background.png", kBlue);
    f.Place(kKindImage1, 0, 0, 8, 8, "hidden.png", kRed).alpha = 0;
    f.Place(kKindImage1 + 1, 10, 0, 8, 8, "opaque.png", kRed).alpha = 255;
    f.Place(kKindImage1 + 2, 20, 0, 8, 8, "half.png", kRed).alpha = 128;
    ASSERT_NO_FATAL_FAILURE(f.Read());
    f.Compose();
    EXPECT_EQ(f.back.At(4, 4), kBlue);
    EXPECT_EQ(f.back.At(14, 4), kRed);
    const uint16_t half = f.back.At(24, 4);
    EXPECT_NE(half, kRed);
    EXPECT_NE(half, kBlue);
    EXPECT_EQ(f.back.At(40, 40), kBlue);
}

TEST(FrameComposerTest, TheTextListDrawsTheRowsItIsGivenWithTheBarOnTheSelectedOne) {
    for (const int foreground : {0, -1}) {
        SCOPED_TRACE(foreground ? "bar over the text" : "text over the bar");
        ComposerFixture f;
        // Rows 12 pixels apart from y 10; the block renderer fills 5 by 10 cells but for a margin.
        LayoutRecord& list = f.Place(kKindListTxt, 0, 10, 60, 10);
        list.nbitems = 4;
        list.font_sizey = 10;
        list.offset = 2;
        list.font_color = 0xFFFFFF;
        list.selectionfilename = "bar.png";
        list.selectionforeground = foreground;
        f.WritePicture("C:\\skin\\bar.png", 60, 10, kRed);
        ASSERT_NO_FATAL_FAILURE(f.Read());

        const FrameRow rows[] = {{0, "A", false}, {2, "B", true}, {7, "past the rows", false}};
        f.Compose(rows);
        EXPECT_EQ(f.back.At(2, 15), kWhite);                            // row 0's text
        EXPECT_EQ(f.back.At(2, 27), 0);                                 // row 1 shows no entry
        EXPECT_EQ(f.back.At(30, 39), kRed);                             // the bar on row 2
        EXPECT_EQ(f.back.At(2, 39), foreground ? kRed : kWhite);        // and its text
        EXPECT_EQ(f.back.At(30, 15), 0);                                // no bar on row 0
        for (int y = 46; y < 64; ++y)
            EXPECT_EQ(f.back.At(2, y), 0) << y;                         // nothing past row 3
        ASSERT_FALSE(f.text.calls.empty());
        EXPECT_EQ(f.text.calls[0].font.face, "Arial");
        EXPECT_EQ(f.text.calls[0].font.height, 10);
    }
}

TEST(FrameComposerTest, TheSnapshotFollowsItsPathWithTheObjectsPictureAsFallback) {
    ComposerFixture f;
    f.Place(kKindSnap, 0, 0, 32, 32, "snap.png", kGreen);
    f.WritePicture("C:\\snap\\pong.png", 4, 3, kYellow);
    f.WritePicture("C:\\snap\\broken.png", 4, 3, kYellow);
    f.files.AddFile("C:\\snap\\broken.png", "not a picture");
    ASSERT_NO_FATAL_FAILURE(f.Read());
    struct Step {
        std::string_view path;
        uint16_t expected;
    } steps[] = {{"", kGreen},
                 {"C:\\snap\\pong.png", kYellow},
                 {"C:\\snap\\none.png", kGreen},
                 {"C:\\snap\\broken.png", kGreen},
                 {"C:\\snap\\pong.png", kYellow}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.path));
        f.Compose({}, step.path);
        EXPECT_EQ(f.back.At(1, 1), step.expected);
        EXPECT_EQ(f.back.At(30, 30), step.expected); // stretched over the whole zone
    }
}

TEST(FrameComposerTest, ExtremeLayoutNumbersDrawNothingWrongAndDoNotOverflow) {
    ComposerFixture f;
    f.Place(kKindLayout, 0, 0, 64, 64, "background.png", kBlue);
    LayoutRecord& list = f.Place(kKindListTxt, 0, 0, 8, 8, "list.png", kRed);
    list.left = INT32_MIN;
    list.top = INT32_MAX;
    list.width = INT32_MAX;
    list.height = INT32_MAX;
    list.nbitems = INT32_MAX;
    list.font_sizey = INT32_MAX;
    list.offset = INT32_MAX;
    list.font_color = 0xFFFFFF;
    list.selectionfilename = "bar.png";
    list.listhseloffset = INT32_MIN;
    list.listvseloffset = INT32_MIN;
    list.listrseloffset = INT32_MAX;
    list.listbseloffset = INT32_MAX;
    list.includeoffset = -1;
    f.WritePicture("C:\\skin\\bar.png", 8, 8, kRed);
    LayoutRecord& reflection = f.Place(kKindReflection1, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX);
    reflection.srcleft = INT32_MAX;
    reflection.srcwidth = INT32_MAX;
    reflection.srcheight = INT32_MAX;
    ASSERT_NO_FATAL_FAILURE(f.Read());
    const std::string longTitle(1 << 20, 'W');
    const FrameRow rows[] = {{0, longTitle, true}, {INT32_MAX - 1, "last", false}, {-5, "before", false}};
    f.Compose(rows);
    EXPECT_EQ(f.back.At(32, 32), kBlue);
    // A title of a megabyte is cut before it is measured.
    for (const BlockTextRenderer::Call& call : f.text.calls)
        EXPECT_LE(call.text.size(), 1024u);
}

TEST(FrameComposerTest, TheNextChangeComesFromWhatMovesOnScreen) {
    ComposerFixture f;
    f.Place(kKindLayout, 0, 0, 64, 64, "background.png", kBlue);
    ASSERT_NO_FATAL_FAILURE(f.Read());
    EXPECT_EQ(f.MsUntilNextChange(), 0u); // the pictures are not loaded yet
    f.FrameAt(1000);
    EXPECT_EQ(f.MsUntilNextChange(), UINT32_MAX);

    // A logo shown 500 ms and hidden 250 ms; an object without a picture blinks unseen.
    ComposerFixture blink;
    LayoutRecord& logo = blink.Place(kKindImage1, 0, 0, 8, 8, "logo.png", kRed);
    logo.blink = -1;
    logo.visibleblink = 500;
    logo.hiddenblink = 250;
    LayoutRecord& unseen = blink.Place(kKindImage1 + 1, 0, 0, 8, 8);
    unseen.blink = -1;
    unseen.visibleblink = 10;
    unseen.hiddenblink = 10;
    ASSERT_NO_FATAL_FAILURE(blink.Read());
    blink.FrameAt(1000);
    EXPECT_EQ(blink.MsUntilNextChange(), 501u);
    blink.now = 1200;
    EXPECT_EQ(blink.MsUntilNextChange(), 301u);
    blink.now = 1501;
    EXPECT_EQ(blink.MsUntilNextChange(), 0u);
    blink.FrameAt(1501);
    EXPECT_EQ(blink.back.At(2, 2), 0); // hidden now
    EXPECT_EQ(blink.MsUntilNextChange(), 251u);

    // A stripe that scrolls every 40 ms and a trajectory that steps every 100 ms: the sooner wins.
    ComposerFixture moving;
    LayoutRecord& stripe = moving.Place(kKindImage1, 0, 0, 8, 8, "stripe.png", kRed);
    stripe.scroll = 2;
    stripe.speed = 2;
    stripe.scrolldelay = 40;
    LayoutRecord& star = moving.Place(kKindCustom0, 0, 0, 8, 8, "star.png", kGreen);
    star.usetrajectory = -1;
    star.trajectoryfile = "star.trj";
    star.trajectorydelay = 100;
    moving.files.AddFile("C:\\skin\\star.trj", "0,0,8,8,0;\r\n10,0,8,8,0;\r\n20,0,8,8,0;\r\n");
    ASSERT_NO_FATAL_FAILURE(moving.Read());
    moving.FrameAt(1000);
    EXPECT_EQ(moving.MsUntilNextChange(), 41u);
    moving.source.objects[kKindImage1].speed = 0; // a stripe that does not move
    ASSERT_NO_FATAL_FAILURE(moving.Read());
    moving.FrameAt(2000);
    EXPECT_EQ(moving.MsUntilNextChange(), 101u);
    // A one-pass trajectory at its last point moves no more.
    moving.source.objects[kKindCustom0].trajectoryonepass = -1;
    moving.source.objects[kKindCustom0].trajectorystartindex = 2;
    ASSERT_NO_FATAL_FAILURE(moving.Read());
    moving.FrameAt(3000);
    EXPECT_EQ(moving.MsUntilNextChange(), UINT32_MAX);
    // Another layout read: a frame is due at once.
    ASSERT_NO_FATAL_FAILURE(moving.Read());
    EXPECT_EQ(moving.MsUntilNextChange(), 0u);
}

} // namespace
} // namespace quelix
