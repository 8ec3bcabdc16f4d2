#include "tools/manager/plugin_files.h"
#include "tools/manager/plugin_settings_dialog.h"
#include "tools/manager/plugins_page.h"

#include "tools/common/scripted_dialogs.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/settings_model.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(PluginFiles, NamesOfTheListAndTheSettingsFile) {
    EXPECT_EQ(ActivationListName("Quelix.cfg"), "Quelix.cfg.plugin.load");
    EXPECT_EQ(ActivationListName("C:\\Cab\\Jukebox.cfg"), "Jukebox.cfg.plugin.load");
    EXPECT_EQ(ActivationListName("/cab/mame.cfg"), "mame.cfg.plugin.load");
    // The manager opens the file the front end names to the plug-in (formats/plugins).
    EXPECT_EQ(PluginSettingsFileName("Demo.qlxplug"), "Demo.plugcfg");
    // Only the extension is replaced, not the first "qlxplug" of the name.
    EXPECT_EQ(PluginSettingsFileName("qlxplugTool.qlxplug"), "qlxplugTool.plugcfg");
    EXPECT_EQ(PluginSettingsFileName("a.b.QLXPLUG"), "a.b.plugcfg");
}

TEST(PluginFiles, TheKeyDecidesHowAValueIsEntered) {
    EXPECT_TRUE(PluginKeyEntryOf("KeyCodeStart").keyCode);
    EXPECT_TRUE(PluginKeyEntryOf("ScoreDir").folder);
    EXPECT_FALSE(PluginKeyEntryOf("DirectoryName").folder); // its first "DIR" does not end it
    const PluginKeyEntry logo = PluginKeyEntryOf("LogoFileBMP");
    EXPECT_TRUE(logo.file);
    EXPECT_EQ(logo.fileFilter, "BMP File|*.BMP");
    EXPECT_EQ(PluginKeyEntryOf("File").fileFilter, "* File|*.*");
}

class PluginsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkdir(QStringLiteral("plugins"));
        folder_ = std::make_unique<ToolFolder>(dir_.path());
        settings_.Set("PLUGINDIR", "plugins");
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
    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    ManagerSettings settings_;
    std::unique_ptr<ToolFolder> folder_;
};

TEST_F(PluginsPageTest, ActiveListIsLoadedLimitedAndSaved) {
    for (int i = 0; i < 32; ++i)
        Write(QStringLiteral("plugins/p%1.qlxplug").arg(i, 2, 10, QLatin1Char('0')), "x");
    Write(QStringLiteral("plugins/Quelix.cfg.plugin.load"), "p05.qlxplug\r\n");
    PluginsPage page(*folder_, dialogs_, settings_);
    page.Load("Quelix.cfg");
    ASSERT_EQ(page.Available()->count(), 32);
    EXPECT_EQ(page.Active(), std::vector<std::string>{"p05.qlxplug"});
    page.Activate(5); // already active
    EXPECT_EQ(page.ActiveList()->count(), 1);
    for (int i = 0; i < 32; ++i)
        page.Activate(i);
    EXPECT_EQ(page.ActiveList()->count(), 30); // a 31st is refused
    page.Deactivate(0);
    ASSERT_TRUE(page.Save("Quelix.cfg"));
    EXPECT_TRUE(Read(QStringLiteral("plugins/Quelix.cfg.plugin.load")).startsWith("p00.qlxplug\r\np01.qlxplug\r\n"));
}

TEST_F(PluginsPageTest, SettingsGridCapturesAKeyAndSavesTheLines) {
    Write(QStringLiteral("plugins/Demo.qlxplug"), "x");
    Write(QStringLiteral("plugins/Demo.plugcfg"), "KeyCodeStart=13\r\nScoreDir=C:\\x\r\nName=Demo\r\n");
    Write(QStringLiteral("plugins/Quelix.cfg.plugin.load"), "Demo.qlxplug\r\nNone.qlxplug\r\n");
    PluginsPage page(*folder_, dialogs_, settings_);
    page.Load("Quelix.cfg");
    page.OpenSettings(1);
    EXPECT_EQ(dialogs_.MessageTexts().last(), QStringLiteral("No config file for this Plugin"));
    page.OpenSettings(0);
    PluginSettingsDialog* dialog = page.PendingSettings();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Grid()->rowCount(), 3);
    dialog->Grid()->setCurrentCell(1, 1);
    EXPECT_TRUE(dialog->FolderButton()->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->KeyCodeButton()->isVisibleTo(dialog));
    dialog->Grid()->setCurrentCell(0, 1);
    ASSERT_TRUE(dialog->KeyCodeButton()->isVisibleTo(dialog));
    QTest::mouseClick(dialog->KeyCodeButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->Capturing());
    EXPECT_FALSE(dialog->Grid()->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Space);
    EXPECT_FALSE(dialog->Capturing());
    EXPECT_EQ(dialog->Grid()->item(0, 1)->text(), QStringLiteral("32"));
    ASSERT_TRUE(dialog->Save());
    EXPECT_EQ(Read(QStringLiteral("plugins/Demo.plugcfg")), QByteArray("KeyCodeStart=32\r\nScoreDir=C:\\x\r\nName=Demo\r\n"));
}

} // namespace
} // namespace quelix
