#include "tools/manager/multi_emu_editor.h"
#include "tools/manager/multi_emu_page.h"

#include "formats/lists/game_list_files.h"
#include "tools/common/scripted_dialogs.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/settings_model.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(MultiEmuEditor, LinesFromTheOriginWithTitlesAndText) {
    MultiEmuEditor editor;
    editor.SetOrigin("C:\\Cab\\mame.cfg", {"pacman.zip", "a.b.zip", "galaga.zip"},
                     "pacman \"Pac-Man\"\r\nPACMAN \"Other\"\r\na.b \"Dotted\"\r\n");
    editor.Add({0}, false, ""); // the available files are sorted: a.b.zip first
    editor.AddAll(true, "MAME");
    ASSERT_EQ(editor.Lines().size(), 4u);
    // The rom name is cut at the last ".".
    EXPECT_EQ(editor.Lines()[0], "Dotted[:]C:\\Cab\\mame.cfg[/]futureuse[;]a.b.zip");
    EXPECT_EQ(editor.Lines()[1], "Dotted(MAME)[:]C:\\Cab\\mame.cfg[/]futureuse[;]a.b.zip");
    EXPECT_EQ(editor.Lines()[2], "galaga(MAME)[:]C:\\Cab\\mame.cfg[/]futureuse[;]galaga.zip");
    EXPECT_EQ(editor.Lines()[3], "Pac-Man(MAME)[:]C:\\Cab\\mame.cfg[/]futureuse[;]pacman.zip");
    // An equal line (ignoring case) is not added twice.
    editor.AddAll(true, "mame");
    EXPECT_EQ(editor.Lines().size(), 4u);
}

TEST(MultiEmuEditor, FortyFiveThousandGamesTakeTheirTitlesThroughOneIndex) {
    std::vector<std::string> roms;
    std::string titles;
    for (int i = 0; i < 45000; ++i) {
        roms.push_back("g" + std::to_string(i) + ".zip");
        titles += "g" + std::to_string(i) + " \"Game " + std::to_string(i) + "\"\r\n";
    }
    titles += "g7 \"Later line\"\r\nG8 \"Other case\"\r\n"; // the first line of a code wins; case counts
    MultiEmuEditor editor;
    editor.SetOrigin("mame.cfg", roms, titles);
    editor.AddAll(false, "");
    ASSERT_EQ(editor.Lines().size(), 45000u);
    EXPECT_EQ(editor.TitleOf("g7"), "Game 7");
    EXPECT_EQ(editor.TitleOf("g8"), "Game 8");
    EXPECT_EQ(editor.TitleOf("G8"), "Other case");
    EXPECT_EQ(editor.TitleOf("g45000"), "g45000");
    for (const std::string& line : editor.Lines()) {
        const EnhancedListEntry entry = ParseEnhancedListLine(line);
        ASSERT_EQ("Game " + entry.fileName.substr(1, entry.fileName.size() - 5), entry.title) << line;
    }
}

TEST(MultiEmuEditor, SeparatorsInTitlesAndTextCannotMoveTheFields) {
    EXPECT_EQ(WithoutListSeparators("a[:]b[/]c[;]d[[:]:]e"), "abcde");
    MultiEmuEditor editor;
    editor.SetOrigin("mame.cfg", {"pacman.zip"}, "pacman \"Pac[;]Man[:]\"\r\n");
    editor.AddAll(true, "x[/]y");
    ASSERT_EQ(editor.Lines().size(), 1u);
    const EnhancedListEntry entry = ParseEnhancedListLine(editor.Lines()[0]);
    EXPECT_EQ(entry.title, "PacMan(xy)");
    EXPECT_EQ(entry.configuration, "mame.cfg");
    EXPECT_EQ(entry.fileName, "pacman.zip");
    editor.SetTitle(0, "  New[:]Title ");
    EXPECT_EQ(editor.Lines()[0], "NewTitle[:]mame.cfg[/]futureuse[;]pacman.zip");
}

TEST(MultiEmuPage, OriginConfigurationFillsTheAvailableGames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("mameroms"));
    QDir(dir.path()).mkpath(QStringLiteral("mamemeta"));
    auto write = [&](const char* name, const char* bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("mameroms/pacman.zip", "x");
    write("mameroms/galaga.zip", "x");
    write("mamemeta/FullList.txt", "pacman \"Pac-Man\"\r\n");
    write("mame.cfg", "ROMDIR=mameroms\r\nMETADATADIR=mamemeta\r\n");
    ToolFolder folder(dir.path());
    ScriptedDialogs dialogs;
    ManagerSettings settings;
    MultiEmuPage page(folder, dialogs, settings);
    page.ChooseOrigin("mame.cfg");
    ASSERT_EQ(page.AvailableList()->count(), 2);
    page.AvailableList()->item(1)->setSelected(true);
    page.AddSelected();
    ASSERT_EQ(page.List()->count(), 1);
    EXPECT_EQ(page.List()->item(0)->text(), QStringLiteral("Pac-Man"));
    EXPECT_EQ(page.ListText(), "Pac-Man[:]mame.cfg[/]futureuse[;]pacman.zip\r\n");
    page.List()->setCurrentRow(0);
    page.ShowDetails();
    ASSERT_NE(page.PendingDetails(), nullptr);
    page.PendingDetails()->TitleField()->setText(QStringLiteral("Puck Man"));
    page.PendingDetails()->accept();
    EXPECT_EQ(page.ListText(), "Puck Man[:]mame.cfg[/]futureuse[;]pacman.zip\r\n");
}

} // namespace
} // namespace quelix
