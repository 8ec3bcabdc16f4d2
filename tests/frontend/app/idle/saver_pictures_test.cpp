// Where the slide show draws a picture, and which pictures its folder gives.
#include "frontend/app/idle/idle_texts.h"
#include "frontend/app/idle/saver_pictures.h"
#include "platform/log.h"
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(SaverPicturesTest, StretchesOrFitsAsTheSaverAlwaysDid) {
    struct Case {
        const char* name;
        int pictureWidth, pictureHeight, x, y, boxWidth, boxHeight;
        bool keepRatio;
        Rect expected;
    };
    const Case cases[] = {
        {"stretched at its place", 800, 400, 5, 7, 640, 480, false, Rect::FromSize(5, 7, 640, 480)},
        // Wide: the box height divided by the ratio (2), centred as if the box stood at (0, 0).
        {"wide", 800, 400, 5, 7, 640, 480, true, Rect::FromSize(0, 120, 640, 240)},
        // Tall: the box width times the ratio (0.5).
        {"tall", 300, 600, 0, 0, 640, 480, true, Rect::FromSize(160, 0, 320, 480)},
        // A ratio of exactly 1 takes the tall branch: the whole box.
        {"square", 100, 100, 0, 0, 640, 480, true, Rect::FromSize(0, 0, 640, 480)},
        // Truncation everywhere: 640 * (3 / 7) = 274.28 wide.
        {"truncated", 3, 7, 0, 0, 640, 480, true, Rect::FromSize(183, 0, 274, 480)},
        // A sliver is still one pixel wide, and an empty box one pixel.
        {"sliver", 1, 5000, 0, 0, 640, 480, true, Rect::FromSize(320, 0, 1, 480)},
        {"empty box", 10, 10, 0, 0, 0, -3, false, Rect::FromSize(0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        const Rect got =
            SaverPictureRect(c.pictureWidth, c.pictureHeight, c.x, c.y, c.boxWidth, c.boxHeight, c.keepRatio);
        EXPECT_EQ(got.X(), c.expected.X()) << c.name;
        EXPECT_EQ(got.Y(), c.expected.Y()) << c.name;
        EXPECT_EQ(got.Width(), c.expected.Width()) << c.name;
        EXPECT_EQ(got.Height(), c.expected.Height()) << c.name;
    }
}

TEST(SaverPicturesTest, CollectsMatchingNamesAndKeepsTheOldListWhenNoneMatch) {
    MemoryFileSystem files;
    RecordingDebugOutput log;
    files.AddFile("saver\\one.PNG", "x");
    files.AddFile("saver\\two.png", "x");
    files.AddFile("saver\\notes.txt", "x");
    files.AddFolder("saver\\sub.png");
    std::vector<std::string> names;
    CollectSaverNames(files, log, "saver\\", "png", names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one.PNG", "two.png"}));
    EXPECT_EQ(log.Text(), "");

    // A folder with nothing that matches (or no folder at all) leaves the names as they were.
    files.AddFolder("empty");
    CollectSaverNames(files, log, "empty\\", "png", names);
    CollectSaverNames(files, log, "missing\\", "png", names);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(log.Text(), std::string(texts::kNoImageFound) + std::string(texts::kNoImageFound));

    // The video list says nothing when it finds nothing.
    RecordingDebugOutput quiet;
    CollectSaverNames(files, quiet, "empty\\", "AVI", names, false);
    EXPECT_EQ(quiet.Text(), "");
}

} // namespace
} // namespace quelix
