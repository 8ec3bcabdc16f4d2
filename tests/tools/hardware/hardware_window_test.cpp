#include "tools/hardware/hardware_window.h"

#include "platform/ledwiz/driver.h"
#include "platform/ledwiz/fake_transport.h"
#include "tools/common/scripted_dialogs.h"
#include "tools/hardware/core/hardware_texts.h"
#include "tools/hardware/diagnostic_page.h"
#include "tools/hardware/game_page.h"
#include "tools/hardware/gpwiz_page.h"
#include "tools/hardware/hardware_page.h"
#include "tools/hardware/listing_maker.h"
#include "tools/hardware/sequence_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quelix {
namespace {

namespace ht = hardware_texts;

QString T(const char* text) {
    return QString::fromUtf8(text);
}

class HardwareWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkdir(QStringLiteral("leds"));
        QDir(dir_.path()).mkdir(QStringLiteral("mame"));
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The start folder remembers the settings folder and an emulator in the "mame" folder.
    void Remember() {
        Write(QStringLiteral("quelixhardware.wizcfg"),
              (Path(QStringLiteral("leds")) + "\r\n" + Path(QStringLiteral("mame/mame.exe")) + "\r\n").toUtf8());
    }
    HardwareWindow& Open(bool diagnostic = false) {
        folder_ = std::make_unique<ToolFolder>(dir_.path());
        window_ = std::make_unique<HardwareWindow>(*folder_, dialogs_, driver_, diagnostic);
        window_->Hardware()->SetTestPause(10);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }
    QStringList Messages() const { return dialogs_.MessageTexts(); }

    QTemporaryDir dir_;
    ledwiz::FakeTransport transport_;
    ledwiz::Driver driver_{transport_, {.reportGap = std::chrono::microseconds(0), .synchronous = true}};
    ScriptedDialogs dialogs_;
    std::unique_ptr<ToolFolder> folder_;
    std::unique_ptr<HardwareWindow> window_;
};

TEST_F(HardwareWindowTest, WithoutSettingsTheFieldsAreEmptyAndClosingRemembersWhatWasChosen) {
    auto& window = Open();
    EXPECT_EQ(window.windowTitle(), T(ht::kWindowCaption));
    EXPECT_TRUE(window.FolderField()->text().isEmpty());
    EXPECT_TRUE(window.EmulatorField()->text().isEmpty());
    dialogs_.Expect(Path(QStringLiteral("leds")));
    QTest::mouseClick(window.FolderButton(), Qt::LeftButton);
    EXPECT_EQ(window.FolderField()->text(), Path(QStringLiteral("leds")));
    ASSERT_FALSE(dialogs_.calls.empty());
    EXPECT_EQ(dialogs_.calls.back().caption, T(ht::kChooseFolderCaption));
    window.close();
    EXPECT_EQ(Read(QStringLiteral("quelixhardware.wizcfg")), (Path(QStringLiteral("leds")) + "\r\n\r\n").toUtf8());
}

TEST_F(HardwareWindowTest, WithoutASettingsFolderTheBoardCommandsAreOff) {
    auto& window = Open();
    window.ShowPage(ht::kHardwarePage);
    EXPECT_TRUE(Messages().contains(T(ht::kNoFolder)));
    EXPECT_FALSE(window.Hardware()->SaveButton()->isEnabled());
    EXPECT_FALSE(window.Hardware()->TestButton()->isEnabled());
}

TEST_F(HardwareWindowTest, TheBoardMapIsTriedOnTheBoardSavedAndAutoSaved) {
    Remember();
    transport_.Plug(0xF0);
    driver_.RefreshPresence();
    auto& window = Open();
    window.ShowPage(ht::kHardwarePage);
    auto* page = window.Hardware();
    EXPECT_TRUE(page->SaveButton()->isEnabled());
    EXPECT_FALSE(page->BoardNotice()->isVisible()) << "a board is connected";
    page->Choice(5)->setCurrentText(QStringLiteral("PLAYER 1 BUTTON 1"));
    transport_.ClearWritten();
    page->Intensity(5)->setValue(30);
    EXPECT_FALSE(transport_.WrittenTo(0xF0).empty()) << "an intensity is tried on the board at once";
    EXPECT_TRUE(page->Modified());

    // Cancel on the overwrite question writes nothing and keeps the edits marked as modified.
    Write(QStringLiteral("leds/LedWiz1.conf"), "old");
    dialogs_.Expect(true);
    dialogs_.Expect(false);
    QTest::mouseClick(page->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(Read(QStringLiteral("leds/LedWiz1.conf")), "old");
    EXPECT_TRUE(page->Modified());
    ASSERT_GE(dialogs_.calls.size(), 2u);
    EXPECT_EQ(dialogs_.calls[dialogs_.calls.size() - 2].text,
              T(ht::kConfirmSave) + Path(QStringLiteral("leds/LedWiz1.conf")) + " ?");
    EXPECT_EQ(dialogs_.calls.back().text,
              T(ht::kFilePrefix) + Path(QStringLiteral("leds/LedWiz1.conf")) + T(ht::kConfirmOverwrite));

    // Showing another page saves the board without asking.
    window.ShowPage(ht::kSequencePage);
    EXPECT_TRUE(Messages().contains(T(ht::kSettingSaved) + "1"));
    EXPECT_FALSE(page->Modified());
    const QByteArray saved = Read(QStringLiteral("leds/LedWiz1.conf"));
    EXPECT_TRUE(saved.startsWith("1/1:<Nothing>,48;2\r\n"));
    EXPECT_TRUE(saved.contains("\r\n1/5:PLAYER 1 BUTTON 1,30;2\r\n"));
    EXPECT_EQ(saved.count("\r\n"), 32);

    // Another board starts from its own file; coming back reads board 1 again.
    window.ShowPage(ht::kHardwarePage);
    page->BoardField()->setValue(2);
    EXPECT_EQ(page->Choice(5)->currentText(), QStringLiteral("<Nothing>"));
    page->BoardField()->setValue(1);
    EXPECT_EQ(page->Choice(5)->currentText(), QStringLiteral("PLAYER 1 BUTTON 1"));
    EXPECT_EQ(page->Intensity(5)->value(), 30);
}

TEST_F(HardwareWindowTest, WithNoBoardThePageSaysSoAndTheTestCannotInitialise) {
    Remember();
    auto& window = Open();
    window.ShowPage(ht::kHardwarePage);
    EXPECT_TRUE(window.Hardware()->BoardNotice()->isVisible());
    QTest::mouseClick(window.Hardware()->TestButton(), Qt::LeftButton);
    EXPECT_TRUE(Messages().contains(T(ht::kBoardPrefix) + "1" + T(ht::kCannotInitialise)));
}

TEST_F(HardwareWindowTest, GamesAreLitByHandFromTheCurrentMap) {
    Remember();
    Write(QStringLiteral("leds/LedWiz1.conf"), "1/1:PLAYER 1 BUTTON 1,48;2\r\n1/2:PLAYER 1 JOYUP,20;2\r\n"
                                               "1/3:PLAYER 1 JOYUPLEFT,48;2\r\n");
    Write(QStringLiteral("leds/LedWiz2.conf"), "2/9:PLAYER 1 BUTTON 1,10;2\r\n");
    // The file's own values are old: the lines are always made from the map.
    Write(QStringLiteral("leds/pacman.led"), "PLAYER 1 JOYUP/PB:1,2;48\r\nPLAYER 1 JOYUP/SB:1,2\r\n");
    Write(QStringLiteral("leds/galaga.led"), "");
    Write(QStringLiteral("metadata.txt"), "");
    QDir(dir_.path()).mkdir(QStringLiteral("metadata"));
    Write(QStringLiteral("metadata/fulllist.txt"), "_Default \"x\"\r\npacman \"Pac-Man\"\r\ngalaga \"Galaga\"\r\n");
    auto& window = Open();
    window.ShowPage(ht::kGamePage);
    auto* page = window.Games();
    EXPECT_EQ(page->RomNames(), (QStringList{"_Default", "galaga", "pacman"}));
    EXPECT_TRUE(page->ControlBox("PLAYER 1 JOYUP")->isEnabled());
    EXPECT_FALSE(page->ControlBox("PLAYER 1 JOYUPRIGHT")->isEnabled());
    EXPECT_TRUE(Messages().contains(T(ht::kNoListing)));

    page->SelectGame(QStringLiteral("pacman"));
    EXPECT_TRUE(page->ControlBox("PLAYER 1 JOYUP")->isChecked());
    EXPECT_EQ(page->Lines(), (std::vector<std::string>{"PLAYER 1 JOYUP/PB:1,2;20", "PLAYER 1 JOYUP/SB:1,2"}));
    page->ControlBox("PLAYER 1 JOYUPLEFT")->setChecked(true);
    page->ControlBox("PLAYER 1 BUTTON 1")->setChecked(true);
    page->ControlBox("PLAYER 1 JOYUP")->setChecked(false);
    EXPECT_EQ(page->Lines(), (std::vector<std::string>{"PLAYER 1 JOYUPLEFT/PB:1,3;48", "PLAYER 1 JOYUPLEFT/SB:1,3",
                                                       "PLAYER 1 BUTTON 1/PB:1,1;48", "PLAYER 1 BUTTON 1/SB:1,1",
                                                       "PLAYER 1 BUTTON 1/PB:2,9;10", "PLAYER 1 BUTTON 1/SB:2,9"}));

    // With titles shown, Save still writes each entry's rom name; two selected games, one "Done!".
    page->DisplayTitle()->setChecked(true);
    auto* list = page->GameList();
    QStringList shown;
    for (int row = 0; row < list->count(); ++row) {
        shown << list->item(row)->text();
        list->item(row)->setSelected(list->item(row)->text() != "x");
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Pac-Man")));
    const qsizetype before = Messages().size();
    QTest::mouseClick(page->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Messages().back(), T(ht::kDone));
    const QByteArray expected = "PLAYER 1 JOYUPLEFT/PB:1,3;48\r\nPLAYER 1 JOYUPLEFT/SB:1,3\r\nPLAYER 1 BUTTON 1/PB:1,1;48\r\n"
                                "PLAYER 1 BUTTON 1/SB:1,1\r\nPLAYER 1 BUTTON 1/PB:2,9;10\r\nPLAYER 1 BUTTON 1/SB:2,9\r\n";
    EXPECT_EQ(Read(QStringLiteral("leds/pacman.led")), expected);
    EXPECT_EQ(Read(QStringLiteral("leds/galaga.led")), expected);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("leds/Pac-Man.led"))));

    // Showing the page twice duplicates nothing.
    window.ShowPage(ht::kFolderPage);
    window.ShowPage(ht::kGamePage);
    page->DisplayTitle()->setChecked(false);
    EXPECT_EQ(page->RomNames(), (QStringList{"_Default", "galaga", "pacman"}));
}

TEST_F(HardwareWindowTest, AUserGameListLosesItsZipEndings) {
    Remember();
    Write(QStringLiteral("mine.GAMELIST"), "pacman.ZIP\r\ndkong\r\n");
    auto& window = Open();
    window.ShowPage(ht::kGamePage);
    dialogs_.Expect(Path(QStringLiteral("mine.GAMELIST")));
    QTest::mouseClick(window.Games()->LoadListButton(), Qt::LeftButton);
    EXPECT_EQ(window.Games()->RomNames(), (QStringList{"_Default", "dkong", "pacman"}));
}

constexpr char kListing[] = R"(<?xml version="1.0"?>
<mame build="test">
	<machine name="joust"><input players="2" coins="1"><control type="joy" player="1" buttons="1" ways="2"/></input></machine>
	<machine name="../escape"><input players="1" coins="1" buttons="1"/></machine>
	<machine name="bad"><input players="two" coins="1"/></machine>
	<machine name="qbert"><input players="1" coins="1"><control type="joy" player="1" ways="4"/></input></machine>
</mame>
)";

TEST_F(HardwareWindowTest, AutogenerationWritesEveryGameAndNamesWhatItLeftOut) {
    Remember();
    Write(QStringLiteral("leds/LedWiz1.conf"), "1/1:PLAYER 1 BUTTON 1,48;2\r\n1/2:PLAYER 1 JOYLEFT,20;2\r\n");
    Write(QStringLiteral("mame/QuelixMame.Xml"), kListing);
    auto& window = Open();
    window.ShowPage(ht::kGamePage);
    auto* page = window.Games();
    ASSERT_TRUE(page->AutogenerateButton()->isEnabled());
    dialogs_.Expect(true);
    QTest::mouseClick(page->AutogenerateButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.calls[dialogs_.calls.size() - 2].text,
              T(ht::kConfirmAutogeneration) + Path(QStringLiteral("mame/QuelixMame.Xml")) + " ?");
    const QString summary = Messages().back();
    EXPECT_TRUE(summary.startsWith(T(ht::kAllDone))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(T(ht::kSkippedNames) + "1 (../escape)"));
    EXPECT_TRUE(summary.contains(T(ht::kSkippedNumbers) + "1 (bad)"));
    EXPECT_EQ(Read(QStringLiteral("leds/joust.led")),
              "PLAYER 1 BUTTON 1/PB:1,1;48\r\nPLAYER 1 BUTTON 1/SB:1,1\r\nPLAYER 1 JOYLEFT/PB:1,2;20\r\nPLAYER 1 JOYLEFT/SB:1,2\r\n");
    EXPECT_EQ(Read(QStringLiteral("leds/qbert.led")), "PLAYER 1 JOYLEFT/PB:1,2;20\r\nPLAYER 1 JOYLEFT/SB:1,2\r\n");
    EXPECT_EQ(page->RomNames(), (QStringList{"_Default", "joust", "qbert"}));

    // A listing that is not XML: a clear message, and the files made before stay.
    Write(QStringLiteral("mame/QuelixMame.Xml"), "garbage");
    dialogs_.Expect(true);
    QTest::mouseClick(page->AutogenerateButton(), Qt::LeftButton);
    EXPECT_TRUE(Messages().back().startsWith(T(ht::kListingNotXml))) << Messages().back().toStdString();
    EXPECT_NE(Read(QStringLiteral("leds/joust.led")), "<missing>");
}

TEST_F(HardwareWindowTest, TheListingScriptMakesTheListingAndItsFailureIsSaid) {
    auto& window = Open();
    window.SetListingScript(QStringLiteral(QUELIX_MAKE_LISTING));
    // A stand-in emulator: prints a listing for -listxml, fails for the name "broken".
    Write(QStringLiteral("mame/mame.exe"),
          "#!/bin/sh\ncase \"$0\" in *broken*) echo 'no listing here' >&2; exit 3;; esac\n"
          "[ \"$1\" = -listxml ] && printf '<mame><machine name=\"a\"><input players=\"1\"/></machine></mame>\\n'\n");
    QFile::setPermissions(Path(QStringLiteral("mame/mame.exe")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::copy(Path(QStringLiteral("mame/mame.exe")), Path(QStringLiteral("mame/broken.exe")));

    QSignalSpy finished(window.Maker(), &ListingMaker::Finished);
    dialogs_.Expect(Path(QStringLiteral("mame/mame.exe")));
    QTest::mouseClick(window.EmulatorButton(), Qt::LeftButton);
    EXPECT_TRUE(window.CancelListingButton()->isVisible());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_EQ(Messages().back(), T(ht::kListingDone));
    EXPECT_TRUE(Read(QStringLiteral("mame/QuelixMame.Xml")).startsWith("<mame>"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("completed.ledwiz")))) << "the marker is removed";
    EXPECT_EQ(window.Session().ListingPath(), Path(QStringLiteral("mame/QuelixMame.Xml")));

    dialogs_.Expect(Path(QStringLiteral("mame/broken.exe")));
    QTest::mouseClick(window.EmulatorButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(finished.at(1).at(0).toBool());
    EXPECT_TRUE(Messages().back().startsWith(T(ht::kListingFailed))) << Messages().back().toStdString();
    EXPECT_TRUE(Messages().back().contains(QStringLiteral("no listing here")));
}

TEST_F(HardwareWindowTest, CancelEndsTheListingScriptAndItsEmulator) {
    auto& window = Open();
    window.SetListingScript(QStringLiteral(QUELIX_MAKE_LISTING));
    Write(QStringLiteral("mame/slow.exe"), "#!/bin/sh\nexec sleep 30\n");
    QFile::setPermissions(Path(QStringLiteral("mame/slow.exe")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSignalSpy finished(window.Maker(), &ListingMaker::Finished);
    dialogs_.Expect(Path(QStringLiteral("mame/slow.exe")));
    QTest::mouseClick(window.EmulatorButton(), Qt::LeftButton);
    QTest::mouseClick(window.CancelListingButton(), Qt::LeftButton);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(Messages().back(), T(ht::kListingCancelled));
    EXPECT_FALSE(window.CancelListingButton()->isVisible());
}

TEST_F(HardwareWindowTest, TheSequenceEditorComposesPlaysSavesAndReloadsByteForByte) {
    transport_.Plug(0xF0);
    driver_.RefreshPresence();
    auto& window = Open();
    window.ShowPage(ht::kSequencePage);
    auto* page = window.Sequences();
    std::vector<uint32_t> pauses;
    page->SetSleep([&](uint32_t ms) { pauses.push_back(ms); });
    page->StateBox(1)->setChecked(true);
    page->StateBox(9)->setChecked(true);
    QTest::mouseClick(page->Button(ht::kAddSb), Qt::LeftButton);
    page->TimeField()->setValue(250);
    QTest::mouseClick(page->Button(ht::kAddWait), Qt::LeftButton);
    page->Level(1)->setValue(12);
    QTest::mouseClick(page->Button(ht::kAllAsFirst), Qt::LeftButton);
    QTest::mouseClick(page->Button(ht::kAddFade), Qt::LeftButton);
    QTest::mouseClick(page->Button(ht::kAllOff), Qt::LeftButton);
    QTest::mouseClick(page->Button(ht::kInvert), Qt::LeftButton);
    EXPECT_TRUE(page->StateBox(32)->isChecked()) << "Invert after All off turns every output on";
    std::string fade = "FAD:1";
    for (int i = 0; i < 32; ++i)
        fade += ",12";
    EXPECT_EQ(page->Lines(), (std::vector<std::string>{"SBA:1,1,1,0,0,2", "WAIT:250", fade}));
    EXPECT_EQ(page->List()->currentRow(), 2);
    EXPECT_EQ(page->List()->item(1)->foreground().color(), QColor(255, 0, 0));

    transport_.ClearWritten();
    QTest::mouseClick(page->Button(ht::kTestAnim), Qt::LeftButton);
    EXPECT_EQ(pauses.front(), 250u);
    EXPECT_EQ(page->State().levels[31], 12);
    EXPECT_FALSE(transport_.WrittenTo(0xF0).empty());

    dialogs_.Expect(Path(QStringLiteral("demo")));
    QTest::mouseClick(page->Button(ht::kSave), Qt::LeftButton);
    const QByteArray saved = Read(QStringLiteral("demo.seq"));
    EXPECT_EQ(saved, QByteArray("SBA:1,1,1,0,0,2\r\nWAIT:250\r\n") + fade.c_str() + "\r\n");
    dialogs_.Expect(Path(QStringLiteral("Demo.SEQ")));
    QTest::mouseClick(page->Button(ht::kSave), Qt::LeftButton);
    EXPECT_EQ(Read(QStringLiteral("Demo.SEQ")), saved) << "a name with .seq keeps its name";

    page->SetLines({});
    dialogs_.Expect(Path(QStringLiteral("demo.seq")));
    QTest::mouseClick(page->Button(ht::kLoad), Qt::LeftButton);
    dialogs_.Expect(Path(QStringLiteral("again.seq")));
    QTest::mouseClick(page->Button(ht::kSave), Qt::LeftButton);
    EXPECT_EQ(Read(QStringLiteral("again.seq")), saved);

    // Edited as text, then applied.
    page->EditorMode()->setChecked(true);
    EXPECT_FALSE(page->Button(ht::kRemove)->isEnabled());
    page->Editor()->setPlainText(QStringLiteral("WAIT:5\nFDEL:7"));
    EXPECT_TRUE(page->Button(ht::kApplyEditor)->isEnabled());
    QTest::mouseClick(page->Button(ht::kApplyEditor), Qt::LeftButton);
    EXPECT_EQ(page->Lines(), (std::vector<std::string>{"WAIT:5", "FDEL:7"}));
}

TEST_F(HardwareWindowTest, ABoardThatVanishesWhileASequencePlaysIsReported) {
    transport_.Plug(0xF0);
    driver_.RefreshPresence();
    auto& window = Open();
    auto* page = window.Sequences();
    page->SetSleep([&](uint32_t) { transport_.Unplug(0xF0); });
    page->SetLines({"SBA:1,255,0,0,0,2", "WAIT:100", "SBA:1,0,0,0,0,2"});
    QTest::mouseClick(page->Button(ht::kTestAnim), Qt::LeftButton);
    EXPECT_EQ(Messages().back(), T(ht::kBoardGone));
}

TEST_F(HardwareWindowTest, TheGpWizPageWritesEveryGamesModeAndSavesEdits) {
    Remember();
    Write(QStringLiteral("mame/QuelixMame.Xml"), kListing);
    auto& window = Open();
    window.ShowPage(ht::kGpWizPage);
    auto* page = window.GpWiz();
    ASSERT_TRUE(page->GenerateButton()->isEnabled());
    page->Williams()->setChecked(true);
    dialogs_.Expect(true);
    QTest::mouseClick(page->GenerateButton(), Qt::LeftButton);
    EXPECT_EQ(Read(QStringLiteral("control.gpwiz")), "joust=16\r\nqbert=14\r\n");
    EXPECT_FALSE(page->SaveButton()->isEnabled());
    page->Text()->setPlainText(QStringLiteral("joust=11\nqbert=14"));
    ASSERT_TRUE(page->SaveButton()->isEnabled());
    dialogs_.Expect(true);
    QTest::mouseClick(page->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.calls.back().text, T(ht::kConfirmGpWizSave));
    EXPECT_EQ(Read(QStringLiteral("control.gpwiz")), "joust=11\r\nqbert=14\r\n");
}

TEST_F(HardwareWindowTest, TheGpWizPageWithoutAListingSaysTheEmulatorIsMissing) {
    auto& window = Open();
    window.ShowPage(ht::kGpWizPage);
    EXPECT_TRUE(Messages().contains(T(ht::kNoEmulator)));
    EXPECT_FALSE(window.GpWiz()->GenerateButton()->isEnabled());
}

TEST_F(HardwareWindowTest, TheDiagnosticPageIsHiddenUnlessAskedForAndOpensTheUnits) {
    Open();
    EXPECT_EQ(window_->Diagnostic(), nullptr);
    window_.reset();
    transport_.Plug(7);
    driver_.RefreshPresence();
    auto& window = Open(true);
    auto* page = window.Diagnostic();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->Button(QStringLiteral("Init 0x07")), Qt::LeftButton);
    EXPECT_EQ(Messages().back(), T(ht::kInitOk));
    QTest::mouseClick(page->Button(QStringLiteral("Init 0x0A")), Qt::LeftButton);
    EXPECT_EQ(Messages().back(), T(ht::kInitFailed));
    std::vector<int> pauses;
    page->SetSleep([&](int ms) { pauses.push_back(ms); });
    QTest::mouseClick(page->Button(T(ht::kSetModeAllDelay)), Qt::LeftButton);
    EXPECT_EQ(Messages().back(), T(ht::kAtLeastOne));
    EXPECT_EQ(pauses, (std::vector<int>{100, 100, 100})) << "a pause before units 8, 9 and 10";
}

} // namespace
} // namespace quelix
