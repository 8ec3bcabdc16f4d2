// One frame drawn from plain data: a layout read from memory, rows of a list and a snapshot path go
// in, pixels come out. No front end, no lists, no display device.
#include "frontend/display/composition/frame_composer.h"
#include "frontend/display/layout/layout_motion.h"
#include "formats/layout/layout_writer.h"
#include "platform/memory_file_system.h"
#include "platform/message_box.h"
#include "frontend/display/media/media_texts.h"
#include "support/fake_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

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
    // A frame from a whole input (its layout and generation filled in here).
    FrameResult Compose(FrameInput input) {
        input.layout = &state;
        input.layoutGeneration = generation;
        return composer.Compose(input, back);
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

TEST(FrameComposerTest, DisplayEventsShowObjectsOnlyDuringTheirEvent) {
    // Rows: displayevent 0 to 8; columns: current event 0 to 5.
    const bool expected[9][6] = {
        {1, 1, 1, 1, 1, 1}, // 0 always
        {0, 1, 0, 0, 0, 0}, // 1 to 4: only during that event
        {0, 0, 1, 0, 0, 0},
        {0, 0, 0, 1, 0, 0},
        {0, 0, 0, 0, 1, 0},
        {1, 0, 0, 1, 1, 1}, // 5: unless the selection moves
        {1, 1, 1, 0, 1, 1}, // 6: unless at the last entry
        {1, 1, 1, 1, 0, 1}, // 7: unless at the first entry
        {0, 0, 0, 0, 0, 0}, // any other: only during an event of that number
    };
    for (int d = 0; d < 9; ++d) {
        for (int e = 0; e < 6; ++e)
            EXPECT_EQ(ShownByDisplayEvent(d, e), expected[d][e]) << "displayevent " << d << " event " << e;
    }
    EXPECT_TRUE(ShownByDisplayEvent(8, 8));
    EXPECT_FALSE(ShownByDisplayEvent(-1, 0));
}

TEST(FrameComposerTest, TheListEventIsSetAtTheEdgesAndWhenInputGrowsOld) {
    ComposerFixture f;
    f.Place(kKindImage1, 0, 0, 8, 8, "moving.png", kRed).displayevent = 5;
    f.Place(kKindImage1 + 1, 10, 0, 8, 8, "notfirst.png", kGreen).displayevent = 7;
    f.Place(kKindImage1 + 2, 20, 0, 8, 8, "first.png", kBlue).displayevent = 4;
    f.Place(kKindImage1 + 3, 30, 0, 8, 8, "last.png", kYellow).displayevent = 3;
    ASSERT_NO_FATAL_FAILURE(f.Read());
    struct Case {
        const char* what;
        int32_t event;
        bool first, last;
        uint32_t sinceInput;
        int32_t after;
        bool moving, notFirst, firstShown, lastShown;
    } cases[] = {
        // A one-entry list is at its first entry (tested after the last).
        {"one entry", kListEventNone, true, true, 100, kListEventFirstEntry, true, false, true, false},
        {"last entry", kListEventMovedLater, false, true, 100, kListEventLastEntry, true, true, false, true},
        {"moving in the middle", kListEventMovedLater, false, false, 100, kListEventMovedLater, false, true, false,
         false},
        // Exactly 500 ms is not more than 500 ms.
        {"500 ms after input", kListEventMovedEarlier, false, false, 500, kListEventMovedEarlier, false, true,
         false, false},
        // The idle event is set at the end of the frame: this frame still hides the moving object.
        {"501 ms after input", kListEventMovedEarlier, false, false, 501, kListEventIdle, false, true, false,
         false},
        {"idle", kListEventIdle, false, false, 900, kListEventIdle, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameInput input;
        input.listEvent = c.event;
        input.selectedIsFirst = c.first;
        input.selectedIsLast = c.last;
        input.lastInputTime = 5000;
        input.now = 5000 + c.sinceInput;
        EXPECT_EQ(f.Compose(input).listEvent, c.after);
        EXPECT_EQ(f.back.At(2, 2) == kRed, c.moving);
        EXPECT_EQ(f.back.At(12, 2) == kGreen, c.notFirst);
        EXPECT_EQ(f.back.At(22, 2) == kBlue, c.firstShown);
        EXPECT_EQ(f.back.At(32, 2) == kYellow, c.lastShown);
    }
}

TEST(FrameComposerTest, KeepRatioFitsThePicturesProportionsCentred) {
    struct Case {
        Rect zone;
        int width, height;
        Rect expected;
    } cases[] = {
        {Rect::FromSize(0, 0, 640, 480), 320, 240, Rect::FromSize(0, 0, 640, 480)},    // 4:3 fills a 4:3 zone
        {Rect::FromSize(0, 0, 640, 480), 1920, 1080, Rect::FromSize(0, 60, 640, 360)}, // wider: bars above and below
        {Rect::FromSize(10, 20, 640, 480), 240, 320, Rect::FromSize(150, 20, 360, 480)}, // taller: bars at the sides
        {Rect::FromSize(0, 0, 100, 100), 1, 1000, Rect::FromSize(49, 0, 1, 100)},     // never below one pixel
        {Rect::FromSize(0, 0, 100, 50), 0, 0, Rect::FromSize(0, 0, 100, 50)},         // no size: the zone
    };
    for (const Case& c : cases) {
        const Rect got = KeepRatioRect(c.zone, c.width, c.height);
        EXPECT_EQ(got, c.expected) << c.width << "x" << c.height << " got " << got.Left() << "," << got.Top()
                                   << " " << got.Width() << "x" << got.Height();
    }

    ComposerFixture f;
    f.Place(kKindSnap, 0, 0, 32, 32, "snap.png", kGreen);
    f.WritePicture("C:\\snap\\wide.png", 40, 20, kYellow);
    ASSERT_NO_FATAL_FAILURE(f.Read());
    FrameInput input;
    input.snapshotPath = "C:\\snap\\wide.png";
    input.keepRatio = true;
    f.Compose(input);
    EXPECT_EQ(f.back.At(16, 7), 0);
    EXPECT_EQ(f.back.At(16, 8), kYellow);
    EXPECT_EQ(f.back.At(16, 23), kYellow);
    EXPECT_EQ(f.back.At(16, 24), 0);
    input.keepRatio = false;
    f.Compose(input);
    EXPECT_EQ(f.back.At(16, 2), kYellow);
}

TEST(FrameComposerTest, EveryPerGameZoneFollowsItsPathWithItsObjectsPictureAsFallback) {
    ComposerFixture f;
    f.Place(kKindSnap, 0, 0, 16, 16, "snap.png", kGreen);
    f.Place(kKindMarquee, 16, 0, 16, 16, "marquee.png", kGreen);
    f.Place(kKindCustom1, 32, 0, 16, 16, "custom1.png", kGreen);
    f.Place(kKindCustom2, 48, 0, 16, 16, "custom2.png", kGreen);
    f.WritePicture("C:\\media\\pong.png", 4, 4, kYellow);
    f.files.AddFile("C:\\media\\truncated.png", "P565");
    ASSERT_NO_FATAL_FAILURE(f.Read());
    const std::string_view paths[] = {"C:\\media\\pong.png", "", "C:\\media\\missing.png", "C:\\media\\truncated.png"};
    for (int shift = 0; shift < 4; ++shift) {
        FrameInput input;
        input.snapshotPath = paths[shift % 4];
        input.marqueePath = paths[(shift + 1) % 4];
        input.custom1Path = paths[(shift + 2) % 4];
        input.custom2Path = paths[(shift + 3) % 4];
        f.Compose(input);
        for (int zone = 0; zone < 4; ++zone) {
            const bool own = (shift + zone) % 4 == 0;
            EXPECT_EQ(f.back.At(zone * 16 + 8, 8), own ? kYellow : kGreen) << "shift " << shift << " zone " << zone;
        }
    }
}

TEST(FrameComposerTest, TheInfoTextIsDrawnLineByLineAlignedByTheExactWord) {
    struct Case {
        std::string align;
        int firstX;
    } cases[] = {{"LEFT", 4}, {"CENTER", 4 + (40 - 20) / 2}, {"RIGHT", 44 - 20}, {"center", 4}, {"Right", 4},
                 {"", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        ComposerFixture f;
        LayoutRecord& info = f.Place(kKindInfo, 4, 10, 40, 20);
        info.font_sizex = 5;
        info.font_sizey = 8;
        info.font_color = 0x00FF00;
        info.fontname = "Info Face";
        info.textalign = c.align;
        ASSERT_NO_FATAL_FAILURE(f.Read());
        FrameInput input;
        input.infoText = "ABCD\r\nEF\nGHIJ\nKLMN";
        f.Compose(input);
        ASSERT_EQ(f.text.calls.size(), 3u);
        EXPECT_EQ(f.text.calls[0].text, "ABCD");
        EXPECT_EQ(f.text.calls[0].x, c.firstX);
        EXPECT_EQ(f.text.calls[0].y, 10);
        EXPECT_EQ(f.text.calls[0].font.face, "Info Face");
        EXPECT_EQ(f.text.calls[0].font.width, 5);
        EXPECT_EQ(f.text.calls[0].font.height, 8);
        EXPECT_EQ(f.text.calls[0].colour, 0x00FF00u);
        EXPECT_EQ(f.text.calls[1].text, "EF");
        EXPECT_EQ(f.text.calls[1].y, 18);
        // The third line starts at 26, inside the box, and is cut at its bottom (30); the fourth would
        // start below it.
        EXPECT_EQ(f.back.At(c.firstX + 1, 29), Rgb565(0, 255, 0));
        EXPECT_EQ(f.back.At(c.firstX + 1, 30), 0);
    }
}

// A text list whose rows are 10 pixels high, 12 apart, from (0, 10), 60 wide.
LayoutRecord& PlaceTextList(ComposerFixture& f) {
    LayoutRecord& list = f.Place(kKindListTxt, 0, 10, 60, 10);
    list.nbitems = 4;
    list.font_sizey = 10;
    list.offset = 2;
    list.font_color = 0xFFFFFF;
    list.fontname = "Row Face";
    return list;
}

TEST(FrameComposerTest, SmartTextDrawsThePartInParenthesesSmallerAfterTheTitle) {
    ComposerFixture f;
    PlaceTextList(f);
    ASSERT_NO_FATAL_FAILURE(f.Read());
    const FrameRow rows[] = {{0, "Pong (Atari)", false}, {1, "(Parenthesis first)", false}, {2, "Plain", false}};
    struct Case {
        const char* what;
        SmartTextStyle style;
        int tailHeight;
        uint32_t tailColour;
        std::string tailFace;
    } cases[] = {
        {"half height, row colour and face", {true, 0, 3, false, 0x0000FF, false, "Small"}, 5, 0xFFFFFF, "Row Face"},
        {"own size, colour and face", {true, 6, 3, true, 0x0000FF, true, "Small"}, 6, 0x0000FF, "Small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.text.calls.clear();
        FrameInput input;
        input.rows = rows;
        input.smartText = c.style;
        f.Compose(input);
        ASSERT_EQ(f.text.calls.size(), 4u);
        EXPECT_EQ(f.text.calls[0].text, "Pong ");
        EXPECT_EQ(f.text.calls[1].text, "(Atari)");
        EXPECT_EQ(f.text.calls[1].x, 5 * 5); // right after "Pong " at 5 pixels a character
        EXPECT_EQ(f.text.calls[1].y, 10 + 3);
        EXPECT_EQ(f.text.calls[1].font.height, c.tailHeight);
        EXPECT_EQ(f.text.calls[1].font.face, c.tailFace);
        EXPECT_EQ(f.text.calls[1].colour, c.tailColour);
        // A "(" at the very start is no smart part.
        EXPECT_EQ(f.text.calls[2].text, "(Parenthesis first)");
        EXPECT_EQ(f.text.calls[3].text, "Plain");
    }
    f.text.calls.clear();
    FrameInput off;
    off.rows = rows;
    f.Compose(off);
    ASSERT_EQ(f.text.calls.size(), 3u);
    EXPECT_EQ(f.text.calls[0].text, "Pong (Atari)");
}

TEST(FrameComposerTest, FreeRowsAndRowFontsPlaceAndDrawEachRowTheirOwnWay) {
    ComposerFixture f;
    LayoutRecord& list = PlaceTextList(f);
    list.listfreemode = -1;
    list.listitemspositions = "5,40,0,0;20,50,0,0;";
    list.listfontdef = -1;
    list.listfontdefinitions = "4,8,255,Big;0,0,65280,;";
    list.selectionfilename = "bar.png";
    list.listhseloffset = -1;
    f.WritePicture("C:\\skin\\bar.png", 60, 10, kRed);
    ASSERT_NO_FATAL_FAILURE(f.Read());
    ASSERT_EQ(f.state.DrawList().size(), 1u);
    ASSERT_EQ(f.state.DrawList()[0].rowPositions.size(), 2u) << "the layout reader keeps free positions";
    ASSERT_EQ(f.state.DrawList()[0].rowFonts.size(), 2u);
    const FrameRow rows[] = {{0, "A", false}, {1, "B", true}, {2, "C", false}};
    FrameInput input;
    input.rows = rows;
    f.Compose(input);
    ASSERT_EQ(f.text.calls.size(), 3u);
    EXPECT_EQ(f.text.calls[0].x, 5);
    EXPECT_EQ(f.text.calls[0].y, 40);
    EXPECT_EQ(f.text.calls[0].font.face, "Big");
    EXPECT_EQ(f.text.calls[0].font.height, 8);
    EXPECT_EQ(f.text.calls[0].font.width, 4);
    EXPECT_EQ(f.text.calls[0].colour, 255u);
    EXPECT_EQ(f.text.calls[1].x, 20);
    EXPECT_EQ(f.text.calls[1].y, 50);
    EXPECT_EQ(f.text.calls[1].font.face, "Row Face"); // an empty face keeps the list's
    EXPECT_EQ(f.text.calls[1].font.height, 10);       // and a size of 0 the list's height
    EXPECT_EQ(f.text.calls[1].colour, 65280u);
    // A row past the free positions keeps its place in the column.
    EXPECT_EQ(f.text.calls[2].x, 0);
    EXPECT_EQ(f.text.calls[2].y, 10 + 2 * 12);
    // The bar follows the free row, with its offsets.
    EXPECT_EQ(f.back.At(19, 55), kRed);
    EXPECT_EQ(f.back.At(18, 55), 0);
}

TEST(FrameComposerTest, QueuedRowsCarryTheBarAtHalfItsOpacity) {
    for (const int alphaselection : {200, 255}) {
        SCOPED_TRACE(alphaselection);
        ComposerFixture f;
        LayoutRecord& list = PlaceTextList(f);
        list.selectionfilename = "bar.png";
        list.alphaselection = alphaselection;
        f.WritePicture("C:\\skin\\bar.png", 60, 10, kWhite);
        ASSERT_NO_FATAL_FAILURE(f.Read());
        FrameRow rows[] = {{0, "", true}, {1, "", false, true}, {2, "", false}};
        FrameInput input;
        input.rows = rows;
        f.Compose(input);
        const int selected = f.back.At(30, 15) >> 11; // red channel, 0 to 31
        const int queued = f.back.At(30, 27) >> 11;
        EXPECT_EQ(f.back.At(30, 39), 0);
        if (alphaselection == 255) {
            EXPECT_EQ(selected, 31);
            EXPECT_EQ(queued, 31);
        } else {
            EXPECT_NEAR(selected, 31 * 200 / 256, 1);
            EXPECT_NEAR(queued, 31 * 100 / 256, 1);
        }
    }
}

TEST(FrameComposerTest, WithAPictureCacheZonePicturesAreDecodedOncePerFile) {
    ComposerFixture f;
    PictureCache cache(f.files, f.decoder, f.log);
    f.composer.SetPictureCache(&cache);
    f.Place(kKindSnap, 0, 0, 32, 32, "snap.png", kGreen);
    f.WritePicture("C:\\snap\\a.png", 4, 4, kYellow);
    f.WritePicture("C:\\snap\\b.png", 4, 4, kRed);
    f.files.AddFile("C:\\snap\\bad.png", "not a picture");
    ASSERT_NO_FATAL_FAILURE(f.Read());
    const int before = f.decoder.decodeCount;
    for (int pass = 0; pass < 5; ++pass) {
        f.Compose({}, "C:\\snap\\a.png");
        EXPECT_EQ(f.back.At(16, 16), kYellow);
        f.Compose({}, "C:\\snap\\b.png");
        EXPECT_EQ(f.back.At(16, 16), kRed);
        f.Compose({}, "C:\\snap\\bad.png");
        EXPECT_EQ(f.back.At(16, 16), kGreen); // the object's own picture stands in
    }
    // The snap object's own picture, loaded with the layout, and each snapshot once.
    EXPECT_EQ(f.decoder.decodeCount - before, 1 + 3);
}

TEST(FrameComposerTest, AZonePictureDecodedInTheBackgroundReplacesWhatTheZoneShowedOnceItIsReady) {
    ComposerFixture f;
    PictureCache cache(f.files, f.decoder, f.log);
    cache.DecodeInBackground();
    f.composer.SetPictureCache(&cache);
    f.Place(kKindSnap, 0, 0, 32, 32, "snap.png", kGreen);
    f.WritePicture("C:\\snap\\a.png", 4, 4, kYellow);
    f.WritePicture("C:\\snap\\b.png", 4, 4, kRed);
    ASSERT_NO_FATAL_FAILURE(f.Read());
    f.Compose({}, "C:\\snap\\a.png");
    EXPECT_EQ(f.back.At(16, 16), kGreen); // not decoded yet: the object's own picture
    EXPECT_LT(f.MsUntilNextChange(), 10u); // the frame looks again soon (at once if it is ready)
    cache.WaitForDecoding();
    f.Compose({}, "C:\\snap\\a.png");
    EXPECT_EQ(f.back.At(16, 16), kYellow);
    EXPECT_EQ(f.MsUntilNextChange(), UINT32_MAX);

    f.Compose({}, "C:\\snap\\b.png");
    EXPECT_EQ(f.back.At(16, 16), kYellow); // the last game's picture stays until the new one is ready
    // Once the decoder has it, the next frame is due at once and shows it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!cache.Finished() && std::chrono::steady_clock::now() < end)
        std::this_thread::yield();
    EXPECT_EQ(f.MsUntilNextChange(), 0u);
    f.Compose({}, "C:\\snap\\b.png");
    EXPECT_EQ(f.back.At(16, 16), kRed);
}

TEST(FrameComposerTest, VideoFramesReplaceZonePicturesAndFillObjectPictures) {
    ComposerFixture f;
    f.Place(kKindSnap, 0, 0, 32, 32, "snap.png", kGreen).flipped = -1;
    f.Place(kKindImage1, 32, 0, 32, 32, "image.png", kGreen);
    ASSERT_NO_FATAL_FAILURE(f.Read());
    // A frame with a red top row and a blue rest, of another size than the image's picture.
    Picture565 frame = test::MakePicture(8, 4, kBlue);
    for (int x = 0; x < 8; ++x)
        frame.pixels[x] = kRed;
    FrameInput input;
    input.snapshotPath = "";
    input.videoFrames[kKindSnap] = &frame;
    input.videoFrames[kKindImage1] = &frame;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        f.Compose(input);
        // The snap zone shows the video turned upside down, as its picture would be.
        EXPECT_EQ(f.back.At(16, 31), kRed);
        EXPECT_EQ(f.back.At(16, 1), kBlue);
        // The image's picture takes the frame stretched, upright.
        EXPECT_EQ(f.back.At(48, 1), kRed);
        EXPECT_EQ(f.back.At(48, 31), kBlue);
    }
    // No frame: the still pictures again for the zone.
    input.videoFrames = {};
    f.Compose(input);
    EXPECT_EQ(f.back.At(16, 16), kGreen);
}

// A video frame is copied into its picture only when the player has a new one: composing again with
// the same generation neither copies the frame nor turns the picture back.
TEST(FrameComposerTest, AVideoFrameIsTakenOncePerGeneration) {
    ComposerFixture f;
    f.Place(kKindSnap, 0, 0, 32, 32, "snap.png", kGreen).mirrored = -1;
    f.Place(kKindImage1, 32, 0, 32, 32, "image.png", kGreen).mirrored = -1;
    ASSERT_NO_FATAL_FAILURE(f.Read());
    // A red left column on blue: mirrored, the red is on the right.
    Picture565 frame = test::MakePicture(8, 4, kBlue);
    for (int y = 0; y < 4; ++y)
        frame.pixels[static_cast<size_t>(y) * 8] = kRed;
    FrameInput input;
    input.videoFrames[kKindSnap] = &frame;
    input.videoFrames[kKindImage1] = &frame;
    auto expectRedOnTheRight = [&] {
        EXPECT_EQ(f.back.At(30, 16), kRed);
        EXPECT_EQ(f.back.At(2, 16), kBlue);
        EXPECT_EQ(f.back.At(62, 16), kRed);
        EXPECT_EQ(f.back.At(34, 16), kBlue);
    };
    const struct {
        uint64_t generation;
        uint16_t newPixels; // what the frame holds at this compose
        bool taken;
    } steps[] = {{1, kRed, true}, {1, kYellow, false}, {1, kYellow, false}, {2, kYellow, true}, {0, kWhite, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.generation);
        if (step.newPixels != kRed) {
            std::fill(frame.pixels.begin(), frame.pixels.end(), step.newPixels);
        }
        input.videoGenerations[kKindSnap] = input.videoGenerations[kKindImage1] = step.generation;
        f.Compose(input);
        if (step.taken && step.newPixels == kRed) {
            expectRedOnTheRight();
        } else if (step.taken) {
            EXPECT_EQ(f.back.At(16, 16), step.newPixels);
            EXPECT_EQ(f.back.At(48, 16), step.newPixels);
        } else {
            expectRedOnTheRight(); // the frame already held, still turned once
        }
    }
}

TEST(FrameComposerTest, ThePictureListDrawsRowPicturesWithTheMissingMarqueeAndTheBar) {
    ComposerFixture f;
    LayoutRecord& list = f.Place(kKindList, 0, 0, 16, 8);
    list.nbitems = 4;
    list.offset = 2;
    list.selectionfilename = "bar.png";
    list.listhseloffset = 16; // the bar beside the selected row
    list.listalphadef = -1;
    list.listalphadefinitions = "255;0;255;255;";
    f.WritePicture("C:\\skin\\bar.png", 4, 4, kWhite);
    f.WritePicture("C:\\skin\\MissingMarquee.png", 4, 4, kBlue);
    f.WritePicture("C:\\marquee\\a.png", 4, 4, kRed);
    f.WritePicture("C:\\marquee\\b.png", 4, 4, kYellow);
    ASSERT_NO_FATAL_FAILURE(f.Read());
    const FramePictureRow rows[] = {{0, 10, "C:\\marquee\\a.png", false, {}},
                                    {1, 11, "C:\\marquee\\b.png", false, {}}, // opacity 0 on row 1
                                    {2, 12, "C:\\marquee\\none.png", true, {}},
                                    {3, 13, "", false, {}}};
    FrameInput input;
    input.pictureRows = rows;
    f.Compose(input);
    EXPECT_EQ(f.back.At(8, 4), kRed);
    EXPECT_EQ(f.back.At(8, 14), 0);
    EXPECT_EQ(f.back.At(8, 24), kBlue); // missing: the layout's MissingMarquee.png
    EXPECT_EQ(f.back.At(8, 34), kBlue);
    EXPECT_EQ(f.back.At(20, 24), kWhite); // the bar on the selected row
    EXPECT_EQ(f.back.At(20, 4), 0);
}

TEST(FrameComposerTest, WhatTheBackgroundDoesNotCoverOpaquelyStartsBlack) {
    struct Case {
        const char* name;
        int left, width;
        int32_t transparent;
        int32_t displayEvent;
        bool coversAll;
    } cases[] = {
        {"whole frame", 0, 64, 0, 0, true},
        {"larger than the frame", -8, 80, 0, 0, true},
        {"a strip short", 4, 60, 0, 0, false},
        {"colour-keyed", 0, 64, -1, 0, false},
        {"hidden by its event", 0, 64, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComposerFixture f;
        LayoutRecord& background = f.Place(kKindLayout, c.left, 0, c.width, 64, "bg.png", kYellow);
        background.usetransparentcolor = c.transparent;
        background.displayevent = c.displayEvent;
        ASSERT_NO_FATAL_FAILURE(f.Read());
        f.back.Fill(kRed); // what the last frame left
        f.Compose();
        EXPECT_EQ(f.back.At(63, 63), c.displayEvent == 0 ? kYellow : 0);
        EXPECT_EQ(f.back.At(1, 1), c.coversAll ? kYellow : c.left > 1 || c.displayEvent != 0 ? 0 : kYellow);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_NE(f.back.At(x, y), kRed) << x << "," << y;
    }
}

TEST(FrameComposerTest, TheTitleIsWrittenOverTheMissingMarqueeOnlyWhenAskedFor) {
    ComposerFixture f;
    LayoutRecord& list = f.Place(kKindList, 0, 0, 40, 10);
    list.nbitems = 3;
    list.offset = 2;
    list.listalphadef = -1;
    list.listalphadefinitions = "255;255;0;";
    f.WritePicture("C:\\skin\\MissingMarquee.png", 4, 4, kBlue);
    f.WritePicture("C:\\marquee\\a.png", 4, 4, kRed);
    ASSERT_NO_FATAL_FAILURE(f.Read());
    const FramePictureRow rows[] = {{0, 0, "C:\\marquee\\a.png", false, "Has A Marquee"},
                                    {1, 1, "C:\\marquee\\none.png", false, "Pong"},
                                    {2, 2, "", false, "Hidden Row"}}; // opacity 0: nothing
    FrameInput input;
    input.pictureRows = rows;
    f.Compose(input);
    EXPECT_TRUE(f.text.calls.empty()); // ENABLEMISSINGMARQUEETEXT not "YES"
    input.missingMarqueeText = {true, "Quelix Sans", 0x00FF00};
    f.Compose(input);
    ASSERT_EQ(f.text.calls.size(), 1u);
    const BlockTextRenderer::Call& call = f.text.calls[0];
    EXPECT_EQ(call.text, "Pong");
    EXPECT_EQ(call.font.face, "Quelix Sans");
    EXPECT_EQ(call.font.height, 5); // half the row
    EXPECT_EQ(call.colour, 0x00FF00u);
    // Centred in row 1 (from y 12, 10 high): across by the measured width, down by the font's height.
    const int width = f.text.Measure("Pong", call.font).width;
    EXPECT_EQ(call.x, (40 - width) / 2);
    EXPECT_EQ(call.y, 12 + (10 - 5) / 2);
    EXPECT_EQ(f.back.At(1, 13), kBlue); // over the stand-in picture
}

TEST(FrameComposerTest, ThePictureListsRowCacheHoldsTwiceTheRowsAndSaysWhenItReloads) {
    ComposerFixture f;
    LayoutRecord& list = f.Place(kKindList, 0, 0, 2, 2);
    list.nbitems = 30; // more than the 20 a smaller cache would hold
    f.WritePicture("C:\\marquee\\game.png", 2, 2, kRed);
    ASSERT_NO_FATAL_FAILURE(f.Read());
    auto frameAt = [&](size_t top) {
        std::vector<FramePictureRow> rows;
        for (int row = 0; row < 30; ++row)
            rows.push_back({row, top + row, "C:\\marquee\\game.png", row == 0, {}});
        FrameInput input;
        input.pictureRows = rows;
        f.Compose(input);
    };
    auto preloads = [&] {
        const std::string text = f.log.Text();
        size_t count = 0;
        for (size_t at = text.find(texts::kPreloadDone); at != std::string::npos;
             at = text.find(texts::kPreloadDone, at + 1))
            ++count;
        return count;
    };
    frameAt(0);
    EXPECT_EQ(preloads(), 0u); // the first window
    for (size_t top = 0; top <= 40; ++top)
        frameAt(top); // scrolling down one entry a frame
    // One reload on the way, never one per frame and never twice in a frame.
    EXPECT_EQ(preloads(), 1u);
    frameAt(1000);
    EXPECT_EQ(preloads(), 2u);
}

} // namespace
} // namespace quelix
