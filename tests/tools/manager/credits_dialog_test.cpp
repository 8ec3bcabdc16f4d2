#include "tools/manager/credits_dialog.h"

#include "tools/common/scripted_dialogs.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/language_dialog.h"
#include "tools/manager/manager_window.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quelix {
namespace {

class CreditsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkdir(QStringLiteral("roms"));
        QDir(dir_.path()).mkdir(QStringLiteral("credits"));
        for (const char* rom : {"roms/pacman.zip", "roms/a.b.zip", "roms/notes.txt"})
            Write(QString::fromLatin1(rom), "x");
        folder_ = std::make_unique<ToolFolder>(dir_.path());
    }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    CreditsDialog& Open() {
        dialog_ = std::make_unique<CreditsDialog>(*folder_, dialogs_, "credits", "roms");
        return *dialog_;
    }
    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<ToolFolder> folder_;
    std::unique_ptr<CreditsDialog> dialog_;
};

TEST_F(CreditsDialogTest, ListsTheZipFilesAndShowsTheDefaultsWithoutAnyFile) {
    CreditsDialog& dialog = Open();
    ASSERT_EQ(dialog.Games()->count(), 2);
    EXPECT_EQ(dialog.Games()->item(0)->text(), QStringLiteral("a.b.zip"));
    dialog.ChooseGame(0);
    EXPECT_EQ(dialog.Shown(), CreditsSettings{});
    // The name is cut at its last ".".
    EXPECT_EQ(dialog.CurrentFile(), "credits\\a.b.$$$");
}

TEST_F(CreditsDialogTest, OnlyAChangedGameIsSaved) {
    Write(QStringLiteral("credits/pacman.$$$"), "CLICKDELAY=1500\r\nCREDITCOINCOUNTER1=3\r\n");
    CreditsDialog& dialog = Open();
    dialog.ChooseGame(1);
    EXPECT_EQ(dialog.Shown().clickDelaySeconds, 1);
    EXPECT_EQ(dialog.Shown().coinCounter1, 3);
    dialog.ChooseGame(0); // nothing changed: nothing written, nothing asked
    EXPECT_TRUE(dialogs_.calls.empty());
    EXPECT_EQ(Read(QStringLiteral("credits/pacman.$$$")), QByteArray("CLICKDELAY=1500\r\nCREDITCOINCOUNTER1=3\r\n"));
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("credits/a.b.$$$"))));

    dialog.findChild<QSpinBox*>(QStringLiteral("coin2"))->setValue(4);
    dialogs_.Expect(true);
    dialog.CloseSaving();
    EXPECT_EQ(Read(QStringLiteral("credits/a.b.$$$")),
              QByteArray("DELAYBEFOREINSERT=10000\r\nCLICKDELAY=1000\r\nINACTIVITYTIME=60000\r\nSTART2CREDITS=0\r\n"
                         "CREDITCOINCOUNTER1=1\r\nCREDITCOINCOUNTER2=4\r\n"));
}

TEST_F(CreditsDialogTest, DefaultsComeFromDefaultFileAndAreSavedThere) {
    Write(QStringLiteral("credits/DEFAULT.$$$"), "INACTIVITYTIME=120000\r\n");
    CreditsDialog& dialog = Open();
    dialog.ChooseGame(1);
    EXPECT_EQ(dialog.Shown().inactivitySeconds, 120);
    dialog.findChild<QSpinBox*>(QStringLiteral("coin1"))->setValue(2);
    dialogs_.Expect(true);
    dialog.SaveAsDefault();
    EXPECT_TRUE(Read(QStringLiteral("credits/DEFAULT.$$$")).contains("CREDITCOINCOUNTER1=2\r\n"));
}

TEST_F(CreditsDialogTest, TheWindowOpensItOnlyForAnExistingFolder) {
    Write(QStringLiteral("Quelix.cfg"), "CREDITSDIR=nowhere\r\nROMDIR=roms\r\n");
    ManagerWindow window(*folder_, dialogs_);
    window.StartUp();
    ASSERT_NE(window.PendingLanguageDialog(), nullptr);
    window.PendingLanguageDialog()->accept();
    window.ShowPage("Exploitation");
    QTest::mouseClick(window.findChild<QAbstractButton*>(QStringLiteral("creditsManager")), Qt::LeftButton);
    EXPECT_EQ(window.PendingCreditsDialog(), nullptr);
    EXPECT_EQ(dialogs_.MessageTexts().last(), window.MessageText("sCreditDirError"));
    ASSERT_TRUE(window.SaveConfiguration("Quelix.cfg"));
    Write(QStringLiteral("Quelix.cfg"), "CREDITSDIR=credits\r\nROMDIR=roms\r\n");
    ASSERT_TRUE(window.LoadConfiguration("Quelix.cfg"));
    QTest::mouseClick(window.findChild<QAbstractButton*>(QStringLiteral("creditsManager")), Qt::LeftButton);
    ASSERT_NE(window.PendingCreditsDialog(), nullptr);
    EXPECT_EQ(window.PendingCreditsDialog()->Games()->count(), 2);
}

} // namespace
} // namespace quelix
