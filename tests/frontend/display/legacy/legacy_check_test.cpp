#include "frontend/display/legacy/legacy_check.h"

#include "formats/config/front_end_config.h"
#include "frontend/display/legacy/legacy_texts.h"
#include "platform/memory_file_system.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

struct CheckFixture {
    MemoryFileSystem files;
    FrontEndConfig config;
    LegacyLayout layout;
    RecordingMessageBoxes messages;
    int cursorShown = 0;

    explicit CheckFixture(std::string_view configText = "") {
        ResetConfiguration(config);
        ApplyConfigText(config,
                        "MAMEEXE=/opt/mame-0.261/mame -skip_gameinfo\r\nMETADATADIR=meta\r\nTEMPLATEDIR=skin\r\n"
                        "JUKEBOX=NO\r\nVIDEO=NO\r\nNOEMULATOR=NO\r\nISSELECTIONSCREEN=NO\r\nSCREENSAVER=NO\r\n",
                        ConfigKeyTableKind::Full);
        ApplyConfigText(config, configText, ConfigKeyTableKind::Full);
        files.AddFolder("skin");
        files.AddFolder("meta");
    }
    LegacyCheckContext Context(std::string searchPath = "") { return {&files, std::move(searchPath)}; }
    // Everything a layout with every element on needs.
    void AddEverything() {
        files.AddFile("/opt/mame-0.261/mame", "");
        files.AddFile("meta\\FullList.txt", "");
        for (const char* name : {"Layout.png", "MissingMarquee.png", "Selection.png", "MissingSnapShot.png",
                                 "ListSelection.png", "ListBkGround.png", "MissingCustom1.png", "MissingCustom2.png",
                                 "Custom3.png", "Custom0.png", "Custom4.png", "Layout.cfg"})
            files.AddFile(std::string("skin\\") + name, "x");
    }
    void AllOn() {
        for (LegacyElementValues& element : layout.elements)
            element.visible = "YES";
    }
    bool Check() {
        return CheckLegacyLayout(config, layout, Context(), messages, [this] { ++cursorShown; });
    }
};

TEST(LegacyCheck, OneMessageListsEveryMissingFileInOrder) {
    CheckFixture f("SCREENSAVER=YES\r\nSCREENSAVERDIR=saver\r\nSCREENSAVEREXTENSION=png\r\n");
    f.AllOn();
    EXPECT_FALSE(f.Check());
    ASSERT_EQ(f.messages.messages.size(), 1u);
    EXPECT_EQ(f.messages.messages[0].caption, legacy_texts::kMessageTitle);
    EXPECT_EQ(f.messages.messages[0].text,
              "/opt/mame-0.261/mame does not exist.\r\n"
              "meta\\FullList.txt does not exist.\r\n"
              "skin\\Layout.png does not exist.\r\n"
              "skin\\missingMarquee.png does not exist.\r\n"
              "skin\\Selection.png does not exist.\r\n"
              "skin\\missingSnapShot.png does not exist.\r\n"
              "skin\\ListSelection.png does not exist.\r\n"
              "skin\\ListBkGround.png does not exist.\r\n"
              "skin\\MissingCustom1.png does not exist.\r\n"
              "skin\\MissingCustom2.png does not exist.\r\n"
              "skin\\Custom3.png does not exist.\r\n"
              "skin\\Custom0.png does not exist.\r\n"
              "skin\\Custom4.png does not exist.\r\n"
              "skin\\Layout.Cfg does not exist.\r\n"
              "saver\\ no Picture found.\r\n"
              "Please check your Config File using QuelixManager.exe.");
    EXPECT_EQ(f.cursorShown, 1);
}

TEST(LegacyCheck, PassesWhenEverythingIsThere) {
    CheckFixture f("SCREENSAVER=YES\r\nSCREENSAVERDIR=saver\r\nSCREENSAVEREXTENSION=png\r\n");
    f.AllOn();
    f.AddEverything();
    f.files.AddFile("saver\\ONE.PNG", "x"); // names match without regard to case
    EXPECT_TRUE(f.Check());
    EXPECT_TRUE(f.messages.messages.empty());
    EXPECT_EQ(f.cursorShown, 0);
}

TEST(LegacyCheck, OnlyTheElementsThatAreOnNeedTheirPictures) {
    CheckFixture f;
    f.AddEverything();
    for (const char* name : {"MissingMarquee.png", "Selection.png", "ListSelection.png", "Custom3.png"})
        ASSERT_TRUE(f.files.Remove(std::string("skin\\") + name));
    // Defaults: list, snap, info and background on; the list needs the marquee and its bar.
    EXPECT_EQ(CollectLegacyLayoutProblems(f.config, f.layout, f.Context()),
              "skin\\missingMarquee.png does not exist.\r\nskin\\Selection.png does not exist.\r\n");
    f.layout[LegacyElement::List].visible = "NO";
    f.layout[LegacyElement::Custom3].visible = "yes"; // only "YES" turns it on
    EXPECT_EQ(CollectLegacyLayoutProblems(f.config, f.layout, f.Context()), "");
}

TEST(LegacyCheck, ScrambledPicturesCountWhereTheyAreAllowed) {
    CheckFixture f;
    f.AllOn();
    f.AddEverything();
    for (const char* name : {"Layout", "MissingCustom1", "MissingCustom2", "Custom3", "Custom0", "Custom4",
                             "ListBkGround", "MissingMarquee"}) {
        ASSERT_TRUE(f.files.Remove(std::string("skin\\") + name + ".png"));
        f.files.AddFile(std::string("skin\\") + name + ".qlx", "x");
    }
    EXPECT_EQ(CollectLegacyLayoutProblems(f.config, f.layout, f.Context()),
              "skin\\missingMarquee.png does not exist.\r\nskin\\ListBkGround.png does not exist.\r\n");
}

TEST(LegacyCheck, EmulatorIsNeededOnlyForAnEmulatorMenu) {
    for (const char* mode : {"JUKEBOX=YES", "VIDEO=YES", "NOEMULATOR=YES", "ISSELECTIONSCREEN=YES"}) {
        CheckFixture f(std::string(mode) + "\r\nMAMEEXE=nothing\r\n");
        f.AddEverything();
        EXPECT_EQ(CollectLegacyLayoutProblems(f.config, f.layout, f.Context()), "") << mode;
    }
}

// Paths with "-" in them are common here: the program is cut only before " -" (its arguments).
TEST(LegacyCheck, FindsTheEmulatorProgram) {
    MemoryFileSystem files;
    files.AddFile("/opt/mame-0.261/mame", "");
    files.AddFile("/usr/games/mame", "");
    files.AddFile("/opt/odd -name/emu", "");
    const LegacyCheckContext context{&files, "/usr/local/bin::/usr/games"};
    const struct {
        const char* value;
        const char* path;
        bool found;
    } cases[] = {
        {"/opt/mame-0.261/mame", "/opt/mame-0.261/mame", true},
        {"/opt/mame-0.261/mame -skip_gameinfo -window", "/opt/mame-0.261/mame", true},
        {"/usr/games/mame -skip_gameinfo", "/usr/games/mame", true},
        {"/opt/odd -name/emu", "/opt/odd -name/emu", true}, // the whole value first
        {"mame", "mame", true},                              // on the search path
        {"mame -rompath roms", "mame", true},
        {"/opt/mame-0.262/mame -x", "/opt/mame-0.262/mame", false},
        {"mame2", "mame2", false},
        {"", "", false},
        {" -x", "", false},
    };
    for (const auto& c : cases) {
        const EmulatorLookup lookup = FindEmulatorProgram(c.value, context);
        EXPECT_EQ(lookup.path, c.path) << c.value;
        EXPECT_EQ(lookup.found, c.found) << c.value;
    }
}

} // namespace
} // namespace quelix
