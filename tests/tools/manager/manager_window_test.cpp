#include "tools/manager/manager_window.h"

#include "formats/config/front_end_config.h"
#include "formats/config/password_hash.h"
#include "platform/disk_file_system.h"
#include "tools/common/scripted_dialogs.h"
#include "tools/common/system_text.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/game_list_page.h"
#include "tools/manager/language_dialog.h"
#include "tools/manager/manager_texts.h"
#include "tools/manager/password_dialog.h"
#include "tools/manager/plugins_page.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLayout>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quelix {
namespace {

using namespace manager_texts;

class ManagerWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    bool Exists(const QString& name) const { return QFile::exists(dir_.filePath(name)); }
    // Opens the window and runs its start-up; the language dialog, when it comes, keeps French.
    ManagerWindow& Open(bool startUp = true) {
        folder_ = std::make_unique<ToolFolder>(dir_.path());
        window_ = std::make_unique<ManagerWindow>(*folder_, dialogs_);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        if (startUp) {
            window_->StartUp();
            if (LanguageDialog* language = window_->PendingLanguageDialog())
                language->accept();
        }
        return *window_;
    }
    template <typename T> T* Find(const QString& name) {
        T* widget = window_->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // Check boxes and radio buttons take a click on their box or caption only, not anywhere in a wide row.
    void Click(const QString& name) {
        QAbstractButton* button = Find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    FrontEndConfig FrontEndRead(const char* name) {
        DiskFileSystem files(dir_.path().toStdString());
        FrontEndConfig config;
        ConfigReadContext context{files, nullptr, {}, {}};
        EXPECT_TRUE(LoadConfigFile(config, name, context));
        return config;
    }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<ToolFolder> folder_;
    std::unique_ptr<ManagerWindow> window_;
};

TEST_F(ManagerWindowTest, EveryPageIsReachable) {
    ManagerWindow& window = Open();
    for (const std::string& page : SettingPages()) {
        window.ShowPage(page);
        QWidget* widget = window.Page(page);
        ASSERT_NE(widget, nullptr) << page;
        EXPECT_TRUE(window.PageTabVisible(page)) << page;
        EXPECT_TRUE(widget->isVisible()) << page;
    }
}

TEST_F(ManagerWindowTest, AdvancedPagesStartHiddenAndTheAccessBoxesShowThem) {
    ManagerWindow& window = Open();
    EXPECT_TRUE(window.PageTabVisible("General"));
    EXPECT_FALSE(window.PageTabVisible("Options/Options 1"));
    EXPECT_FALSE(window.PageTabVisible("Exploitation"));
    EXPECT_FALSE(window.PageTabVisible("LED-Wiz /Mode Jeu"));
    Click(QStringLiteral("accessAdvanced"));
    EXPECT_TRUE(window.PageTabVisible("Options/Options 1"));
    EXPECT_FALSE(window.PageTabVisible("Game List")); // the predefined list is not in use
    Click(QStringLiteral("accessLighting"));
    EXPECT_TRUE(window.PageTabVisible("GP49-Wiz"));
}

TEST_F(ManagerWindowTest, StartsOnTheConfigurationTheFrontEndWouldActivate) {
    Write(QStringLiteral("config.quelix"), "// start-up\r\nCONFIGNAME=Jukebox.cfg\r\n");
    Write(QStringLiteral("Jukebox.cfg"), "ROMDIR=C:\\Music\r\nJukeBox=YES\r\nROMEXTENSION=MP3\r\n");
    ManagerWindow& window = Open();
    EXPECT_EQ(window.CurrentPath(), "Jukebox.cfg");
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("setting_ROMDIR"))->text(), QStringLiteral("C:\\Music"));
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("kind_2"))->isChecked());
    EXPECT_EQ(window.Binder().Label("ROMDIR")->text(), QStringLiteral("Repertoire Musics"));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("pathLabel"))->text(), QStringLiteral("Jukebox.cfg"));
    EXPECT_TRUE(dialogs_.calls.empty());
}

TEST_F(ManagerWindowTest, AMissingPointerIsANormalState) {
    ManagerWindow& window = Open();
    EXPECT_EQ(window.CurrentPath(), "Quelix.cfg");
    EXPECT_TRUE(dialogs_.calls.empty());
    // The front end's defaults are shown.
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("setting_ROMDIR"))->text(), QStringLiteral("C:\\Mame\\ROMS"));
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("setting_LAYOUTORIENTATION"))->currentIndex(), 0);
}

TEST_F(ManagerWindowTest, EditSaveAndTheFrontEndReadsTheEdit) {
    Write(QStringLiteral("Quelix.cfg"), "ROMDIR=roms\r\nSORTED=NO\r\nSORTED2=YES\r\npacman=C:\\x.bat\r\n");
    ManagerWindow& window = Open();
    window.ShowPage("Repertoires/Principaux");
    Click(QStringLiteral("editableFolders"));
    QLineEdit* romFolder = Find<QLineEdit>(QStringLiteral("setting_ROMDIR"));
    romFolder->selectAll();
    QTest::keyClicks(romFolder, QStringLiteral("D:\\Roms"));
    Click(QStringLiteral("setting_SHUTDOWN"));
    dialogs_.Expect(Path("Quelix.cfg"));
    dialogs_.Expect(true); // overwrite
    Click(QStringLiteral("btSave"));
    ASSERT_FALSE(dialogs_.AnyUnanswered());
    EXPECT_EQ(dialogs_.MessageTexts().last(), QString::fromUtf8(kOk));
    const FrontEndConfig config = FrontEndRead("Quelix.cfg");
    EXPECT_EQ(config.ROMDIR, "D:\\Roms\\");
    EXPECT_TRUE(config.SHUTDOWN.Yes());
    EXPECT_TRUE(config.SORTED2.Yes());
    EXPECT_EQ(GetCustomValue(config, "pacman"), "C:\\x.bat");
    // A file the manager wrote comes back byte for byte.
    const QByteArray first = Read(QStringLiteral("Quelix.cfg"));
    ASSERT_TRUE(window.LoadConfiguration(Path("Quelix.cfg").toStdString()));
    ASSERT_TRUE(window.SaveConfiguration(Path("Quelix.cfg").toStdString()));
    EXPECT_EQ(Read(QStringLiteral("Quelix.cfg")), first);
}

TEST_F(ManagerWindowTest, ALongActivePathNeitherWidensTheWindowNorPushesTheButtonsOffIt) {
    // Saved somewhere deep, the active file's full path would otherwise stretch the bottom row, and the
    // window with it, past a cabinet's screen: "Definir comme Configuration de Demarrage" out of reach.
    ManagerWindow& window = Open();
    window.layout()->activate();
    const int width = window.width();
    const QString deep = dir_.filePath(QString(150, QLatin1Char('d')) + QStringLiteral(".cfg"));
    ASSERT_TRUE(window.SaveConfiguration(ToSystemText(deep)));
    QLabel* path = Find<QLabel>(QStringLiteral("pathLabel"));
    EXPECT_EQ(path->text(), deep);
    EXPECT_EQ(path->toolTip(), deep) << "the whole path is still there to read";
    window.layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.width(), width);
    EXPECT_LE(window.minimumSizeHint().width(), width);
    QPushButton* startup = Find<QPushButton>(QStringLiteral("ButtonStartupConf"));
    EXPECT_LE(startup->mapTo(&window, QPoint(startup->width(), 0)).x(), window.width());
}

TEST_F(ManagerWindowTest, AutomaticListNamesFollowTheConfigurationAndLockTheFields) {
    Write(QStringLiteral("Quelix.cfg"), "GAMELIST=Mine.txt\r\nEXCLUDELIST=Ex.txt\r\n");
    ManagerWindow& window = Open();
    window.ShowPage("Avancés/Game List");
    QLineEdit* gameList = Find<QLineEdit>(QStringLiteral("setting_GAMELIST"));
    QLineEdit* excludeList = Find<QLineEdit>(QStringLiteral("setting_EXCLUDELIST"));
    EXPECT_EQ(gameList->text(), QStringLiteral("Mine.txt"));
    EXPECT_FALSE(gameList->isReadOnly());

    Click(QStringLiteral("setting_AUTOLISTNAME"));
    EXPECT_EQ(gameList->text(), QStringLiteral("Quelix.cfg.gamelist.txt"));
    EXPECT_EQ(excludeList->text(), QStringLiteral("Quelix.cfg.Excludelist.txt"));
    EXPECT_TRUE(gameList->isReadOnly());
    EXPECT_TRUE(excludeList->isReadOnly());
    Click(QStringLiteral("setting_USEENHANCELIST"));
    EXPECT_EQ(gameList->text(), QStringLiteral("Quelix.cfg.multiemulist.txt"));

    // A save names the lists after the file it writes; the exclusion list inside the folder is relative.
    ASSERT_TRUE(window.SaveConfiguration(Path("Other.cfg").toStdString()));
    const QByteArray saved = Read(QStringLiteral("Other.cfg"));
    EXPECT_TRUE(saved.contains("\r\nEXCLUDELIST=Other.cfg.Excludelist.txt\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(("GAMELIST=" + Path("Other.cfg") + ".multiemulist.txt\r\n").toUtf8()));
    // A file already named so comes back byte for byte.
    ASSERT_TRUE(window.LoadConfiguration(Path("Other.cfg").toStdString()));
    ASSERT_TRUE(window.SaveConfiguration(Path("Other.cfg").toStdString()));
    EXPECT_EQ(Read(QStringLiteral("Other.cfg")), saved);

    // Off again: the fields are the person's and keep their text.
    Click(QStringLiteral("setting_AUTOLISTNAME"));
    EXPECT_FALSE(gameList->isReadOnly());
    EXPECT_EQ(excludeList->text(), QStringLiteral("Other.cfg.Excludelist.txt"));
}

TEST_F(ManagerWindowTest, GpWizTimeoutAndMaintenanceProgramAreOffered) {
    Write(QStringLiteral("Quelix.cfg"), "ROMDIR=roms\r\n");
    ManagerWindow& window = Open();
    QSpinBox* timeout = Find<QSpinBox>(QStringLiteral("setting_GPWIZTIMEOUT"));
    QLineEdit* program = Find<QLineEdit>(QStringLiteral("setting_MAINTENANCEPROGRAM"));
    ASSERT_TRUE(timeout && program);
    EXPECT_EQ(timeout->value(), 10000);
    timeout->setValue(2500);
    program->setFocus();
    QTest::keyClicks(program, QStringLiteral("tools\\service.sh"));
    ASSERT_TRUE(window.SaveConfiguration(Path("Quelix.cfg").toStdString()));
    const FrontEndConfig config = FrontEndRead("Quelix.cfg");
    EXPECT_EQ(config.GPWIZTIMEOUT, 2500);
    EXPECT_EQ(config.MAINTENANCEPROGRAM, "tools\\service.sh");
}

TEST_F(ManagerWindowTest, FolderFieldsTakeTypingOnlyWhileEditableIsChecked) {
    Write(QStringLiteral("Quelix.cfg"), "ROMDIR=roms\r\nSNAPDIR=snap\r\n");
    ManagerWindow& window = Open();
    window.ShowPage("Repertoires/Principaux");
    QLineEdit* romFolder = Find<QLineEdit>(QStringLiteral("setting_ROMDIR"));
    ASSERT_NE(romFolder, nullptr);
    EXPECT_TRUE(romFolder->isReadOnly());
    romFolder->setFocus();
    QTest::keyClicks(romFolder, QStringLiteral("X"));
    EXPECT_EQ(window.Settings().Value("ROMDIR"), "roms");
    Click(QStringLiteral("editableFolders"));
    EXPECT_FALSE(romFolder->isReadOnly());
    EXPECT_FALSE(Find<QLineEdit>(QStringLiteral("setting_PICTURELISTDIR"))->isReadOnly());
    romFolder->end(false);
    QTest::keyClicks(romFolder, QStringLiteral("2"));
    EXPECT_EQ(window.Settings().Value("ROMDIR"), "roms2");
    Click(QStringLiteral("editableFolders"));
    EXPECT_TRUE(romFolder->isReadOnly());
}

TEST_F(ManagerWindowTest, AFileThatCannotBeReadLeavesTheWindowAsItWas) {
    Write(QStringLiteral("Quelix.cfg"), "ROMDIR=roms\r\n");
    ManagerWindow& window = Open();
    QDir(dir_.path()).mkdir(QStringLiteral("folder.cfg"));
    dialogs_.Expect(Path("folder.cfg"));
    Click(QStringLiteral("Button1"));
    EXPECT_EQ(window.CurrentPath(), "Quelix.cfg");
    EXPECT_EQ(window.Settings().Value("ROMDIR"), "roms");
    ASSERT_EQ(dialogs_.MessageTexts().size(), 1);
    EXPECT_TRUE(dialogs_.MessageTexts().first().startsWith(QString::fromUtf8(kUnreadableFile)));
    EXPECT_TRUE(dialogs_.MessageTexts().first().contains(QStringLiteral("folder.cfg")));
}

TEST_F(ManagerWindowTest, OutOfRangeValuesAreShownClampedKeptAndExplained) {
    Write(QStringLiteral("Quelix.cfg"), "SCREENSAVER=YES\r\nSCREENSAVERDELAY=180\r\n");
    ManagerWindow& window = Open();
    EXPECT_EQ(Find<QSpinBox>(QStringLiteral("setting_SCREENSAVERDELAY"))->value(), 1000);
    EXPECT_EQ(window.Settings().Value("SCREENSAVERDELAY"), "180");
    ASSERT_EQ(dialogs_.MessageTexts().size(), 1);
    EXPECT_TRUE(dialogs_.MessageTexts().first().startsWith(QStringLiteral("SCREENSAVERDELAY=180")));
}

// The notes mix the file's Windows-1252 bytes with this program's accented French: neither garbled.
TEST_F(ManagerWindowTest, LoadNotesKeepTheAccentsOfBothTheFileAndTheProgram) {
    struct Case {
        const char* file;
        QString message;
    };
    const Case cases[] = {
        {"\x01\xfe garbage\r\n\x80\x81\r\n", QString::fromUtf8(kNoSettingNote)},
        {"SCREENSAVER=YES\r\nSCREENSAVERDELAY=18\xe9\r\n",
         QStringLiteral("SCREENSAVERDELAY=18\u00e9") + QString::fromUtf8(kKeptValueNote)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const qsizetype before = dialogs_.MessageTexts().size();
        Write(QStringLiteral("Quelix.cfg"), c.file);
        Open();
        ASSERT_EQ(dialogs_.MessageTexts().size(), before + 1);
        EXPECT_EQ(dialogs_.MessageTexts().last(), c.message);
    }
}

TEST_F(ManagerWindowTest, ChoosingAKindRelabelsAndSetsTheExtension) {
    ManagerWindow& window = Open();
    Click(QStringLiteral("kind_2"));
    EXPECT_TRUE(window.Settings().IsOn("JUKEBOX"));
    EXPECT_FALSE(window.Settings().Present("VIDEO")); // not invented
    EXPECT_EQ(window.Settings().Value("ROMEXTENSION"), "MP3");
    EXPECT_EQ(window.Binder().Label("ROMDIR")->text(), QStringLiteral("Repertoire Musics"));
    EXPECT_FALSE(window.Binder().Control("MAMEEXE")->isVisibleTo(window.Page("Repertoires/Principaux")));
    Click(QStringLiteral("kind_0"));
    EXPECT_EQ(window.Settings().Value("JUKEBOX"), "NO");
    EXPECT_EQ(window.Settings().Value("ROMEXTENSION"), "ZIP");
    // "no" is not "YES": the menu kind is not chosen by it.
    Write(QStringLiteral("menu.cfg"), "IsSelectionScreen=no\r\n");
    ASSERT_TRUE(window.LoadConfiguration("menu.cfg"));
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("kind_0"))->isChecked());
}

TEST_F(ManagerWindowTest, EnableRulesFollowTheirSwitch) {
    ManagerWindow& window = Open();
    window.ShowPage("Screen Saver");
    QWidget* delay = Find<QWidget>(QStringLiteral("setting_SCREENSAVERDELAY"));
    EXPECT_FALSE(delay->isEnabled());
    Click(QStringLiteral("setting_SCREENSAVER"));
    EXPECT_TRUE(delay->isEnabled());
    // The two sort boxes go opposite ways.
    window.ShowPage("General");
    Click(QStringLiteral("setting_SORTED2"));
    EXPECT_TRUE(window.Settings().IsOn("SORTED2"));
    EXPECT_FALSE(window.Settings().IsOn("SORTED"));
    EXPECT_FALSE(Find<QCheckBox>(QStringLiteral("setting_SORTED"))->isChecked());
}

TEST_F(ManagerWindowTest, StartupPointerAndCachePurge) {
    Write(QStringLiteral("Quelix.cfg"), "ROMDIR=roms\r\n");
    Write(QStringLiteral("Quelix.cfg.dynagamelst"), "x");
    Write(QStringLiteral("Quelix.cfg.dynaextlst"), "x");
    Open();
    Click(QStringLiteral("ButtonStartupConf"));
    EXPECT_EQ(Read(QStringLiteral("Config.Quelix")), QByteArray("ConfigName=Quelix.cfg\r\n"));
    Click(QStringLiteral("btPurgeGameList"));
    EXPECT_FALSE(Exists(QStringLiteral("Quelix.cfg.dynagamelst")));
    EXPECT_FALSE(Exists(QStringLiteral("Quelix.cfg.dynaextlst")));
    EXPECT_EQ(dialogs_.MessageTexts().last(), QString::fromUtf8(kDoneMessage));
}

TEST_F(ManagerWindowTest, RelativePathsStripOnlyTheFolderPrefix) {
    ManagerWindow& window = Open();
    const std::string folder = dir_.path().toStdString();
    const std::string text = "ROMDIR=" + folder + "/roms\r\nSNAPDIR=" + folder + "\r\nMARQUEEDIR=" + folder +
                             "2/marquees\r\nTEMPLATEDIR=/elsewhere" + folder + "/layout\r\n";
    Write(QStringLiteral("rel.cfg"), QByteArray::fromStdString(text));
    ASSERT_TRUE(window.LoadConfiguration("rel.cfg"));
    window.ShowPage("Outils");
    Click(QStringLiteral("ButtonRelativepath"));
    EXPECT_EQ(window.Settings().Value("ROMDIR"), "roms");
    EXPECT_EQ(window.Settings().Value("RELATIVEROMDIR"), folder + "/roms");
    EXPECT_EQ(window.Settings().Value("SNAPDIR"), ".");
    EXPECT_EQ(window.Settings().Value("MARQUEEDIR"), folder + "2/marquees");
    EXPECT_EQ(window.Settings().Value("TEMPLATEDIR"), "/elsewhere" + folder + "/layout");
    EXPECT_TRUE(window.Settings().IsOn("USERELATIVEROMDIR"));
}

TEST_F(ManagerWindowTest, LanguageDialogListsBothAndRemembersTheChoice) {
    Write(QStringLiteral("QENGLISH.LANG"), "btSave=Save\r\nQuitMessage=Really quit?\r\nLabel3=<b>Snap</b> folder\r\n");
    ManagerWindow& window = Open(false);
    window.StartUp();
    LanguageDialog* dialog = window.PendingLanguageDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->List()->count(), 2);
    EXPECT_EQ(dialog->List()->item(1)->text(), QStringLiteral("QENGLISH.LANG"));
    dialog->List()->setCurrentRow(1);
    dialog->SaveBox()->setChecked(true);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("languageOk")), Qt::LeftButton);
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("btSave"))->text(), QStringLiteral("Save"));
    EXPECT_EQ(window.MessageText("QuitMessage"), QStringLiteral("Really quit?"));
    QLabel* label = window.Binder().Label("SNAPDIR");
    EXPECT_EQ(label->text(), QStringLiteral("<b>Snap</b> folder"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(Read(QStringLiteral("QUELIXMANAGER.LANG")).endsWith("QENGLISH.LANG\r\n"));

    // The next start takes the remembered language without asking.
    window_.reset();
    ManagerWindow& again = Open(false);
    again.StartUp();
    EXPECT_EQ(again.PendingLanguageDialog(), nullptr);
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("btSave"))->text(), QStringLiteral("Save"));
}

TEST_F(ManagerWindowTest, TheShippedEnglishFileNamesOnlyKnownCaptions) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUELIX_SOURCE_DIR "/demo/QENGLISH.LANG"), Path("QENGLISH.LANG")));
    ManagerWindow& window = Open();
    EXPECT_EQ(window.ApplyLanguage("QENGLISH.LANG"), std::vector<std::string>{});
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("Button1"))->text(), QStringLiteral("Load a config"));
    EXPECT_EQ(window.Tabs()->tabText(1), QStringLiteral("Folders"));
    window.ShowPage("Options/Option 3");
    Click(QStringLiteral("setting_PASSWORDENABLED"));
    Click(QStringLiteral("ButtonDefinePassword"));
    ASSERT_NE(window.PendingPasswordDialog(), nullptr);
    EXPECT_EQ(window.PendingPasswordDialog()->Prompt()->text(), QStringLiteral("Type a sequence of 6 characters"));
    // Back to the built-in French.
    window.ApplyLanguage("");
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("Button1"))->text(), QString::fromUtf8(kLoadButton));
}

TEST_F(ManagerWindowTest, SubPageCaptionsComeFromTheLanguageFile) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUELIX_SOURCE_DIR "/demo/QENGLISH.LANG"), Path("QENGLISH.LANG")));
    ManagerWindow& window = Open();
    auto* folders = Find<QTabWidget>(QStringLiteral("subpages_Repertoires"));
    auto* lighting = Find<QTabWidget>(QStringLiteral("subpages_LED-Wiz "));
    ASSERT_TRUE(folders && lighting);
    EXPECT_EQ(folders->tabText(0), QStringLiteral("Principaux"));
    EXPECT_EQ(window.ApplyLanguage("QENGLISH.LANG"), std::vector<std::string>{});
    EXPECT_EQ(folders->tabText(0), QStringLiteral("Main"));
    EXPECT_EQ(folders->tabText(2), QStringLiteral("Technical"));
    EXPECT_EQ(lighting->tabText(3), QStringLiteral("Event mode"));
    window.ApplyLanguage("");
    EXPECT_EQ(folders->tabText(0), QStringLiteral("Principaux"));
    EXPECT_EQ(lighting->tabText(3), QStringLiteral("Mode Evenement"));
}

TEST_F(ManagerWindowTest, SaverModeRadiosChooseOneModeAtATime) {
    Write(QStringLiteral("Quelix.cfg"), "SNAPDIR=C:\\Snap\r\nSNAPEXTENSION=JPG\r\nSCREENSAVER=YES\r\n"
                                        "SCREENSAVERDIR=C:\\Pictures\r\nAUTORUN=YES\r\n");
    ManagerWindow& window = Open();
    window.ShowPage("Screen Saver");
    auto* snapshots = Find<QRadioButton>(QStringLiteral("setting_SAVERSNAPSHOTS"));
    auto* folder = Find<QRadioButton>(QStringLiteral("setting_SAVERFOLDER"));
    auto* random = Find<QRadioButton>(QStringLiteral("setting_AUTORUN"));
    auto* video = Find<QRadioButton>(QStringLiteral("setting_SCREENSAVERUSEVIDEO"));
    ASSERT_TRUE(snapshots && folder && random && video);
    EXPECT_TRUE(random->isChecked());
    EXPECT_TRUE(Find<QWidget>(QStringLiteral("setting_GAMEDEMODELAY"))->isEnabled());

    Click(QStringLiteral("setting_SCREENSAVERUSEVIDEO"));
    EXPECT_TRUE(video->isChecked());
    EXPECT_FALSE(random->isChecked());
    EXPECT_FALSE(window.Settings().IsOn("AUTORUN"));
    EXPECT_TRUE(window.Settings().IsOn("SCREENSAVERUSEVIDEO"));
    EXPECT_FALSE(Find<QWidget>(QStringLiteral("setting_GAMEDEMODELAY"))->isEnabled());

    Click(QStringLiteral("setting_SAVERSNAPSHOTS"));
    EXPECT_TRUE(snapshots->isChecked());
    EXPECT_FALSE(window.Settings().IsOn("SCREENSAVERUSEVIDEO"));
    EXPECT_EQ(window.Settings().Value("SCREENSAVERDIR"), "C:\\Snap");
    EXPECT_EQ(window.Settings().Value("SCREENSAVEREXTENSION"), "JPG");
    ASSERT_TRUE(window.SaveConfiguration(Path("Quelix.cfg").toStdString()));
    const FrontEndConfig config = FrontEndRead("Quelix.cfg");
    EXPECT_FALSE(config.AUTORUN.Yes());
    EXPECT_FALSE(config.SCREENSAVERUSEVIDEO.Yes());

    // Reloaded: the saver's folder is the snapshots', so that radio is the one chosen.
    ASSERT_TRUE(window.LoadConfiguration(Path("Quelix.cfg").toStdString()));
    EXPECT_TRUE(snapshots->isChecked());
    // The mode radios other than the video one wait for "Actif ".
    Click(QStringLiteral("setting_SCREENSAVER"));
    EXPECT_FALSE(snapshots->isEnabled());
    EXPECT_FALSE(folder->isEnabled());
    EXPECT_FALSE(random->isEnabled());
    EXPECT_TRUE(video->isEnabled());
}

TEST_F(ManagerWindowTest, BothSaverFlagsOnShowTheVideoSaverAndSaveAsWritten) {
    const QByteArray text = "SCREENSAVER=YES\r\nAUTORUN=YES\r\nSCREENSAVERUSEVIDEO=YES\r\n";
    Write(QStringLiteral("Quelix.cfg"), text);
    ManagerWindow& window = Open();
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("setting_SCREENSAVERUSEVIDEO"))->isChecked());
    ASSERT_TRUE(window.SaveConfiguration(Path("Saved.cfg").toStdString()));
    const QByteArray saved = Read(QStringLiteral("Saved.cfg"));
    EXPECT_TRUE(saved.contains("\r\nAUTORUN=YES\r\n"));
    EXPECT_TRUE(saved.contains("\r\nSCREENSAVERUSEVIDEO=YES\r\n"));
}

TEST_F(ManagerWindowTest, AHugeLanguageFileIsRefusedWithAMessage) {
    Write(QStringLiteral("QHUGE.LANG"), QByteArray(5 << 20, 'x'));
    Write(QStringLiteral("QUELIXMANAGER.LANG"), "QHUGE.LANG\r\n");
    Open();
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("btSave"))->text(), QString::fromUtf8(kSaveButton));
    ASSERT_EQ(dialogs_.MessageTexts().size(), 1);
}

TEST_F(ManagerWindowTest, PasswordDialogTakesSixKeysAndStoresTheHash) {
    ManagerWindow& window = Open();
    window.ShowPage("Options/Option 3");
    EXPECT_FALSE(Find<QPushButton>(QStringLiteral("ButtonDefinePassword"))->isEnabled());
    Click(QStringLiteral("setting_PASSWORDENABLED"));
    Click(QStringLiteral("ButtonDefinePassword"));
    PasswordDialog* dialog = window.PendingPasswordDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->SequenceLabel()->text(), QStringLiteral("XXXXXX"));
    QTest::keyClicks(dialog, QStringLiteral("a-b"));
    EXPECT_EQ(dialog->SequenceLabel()->text(), QStringLiteral("**XXXX")); // "-" is no key the front end matches
    QTest::keyClicks(dialog, QStringLiteral("c12"));
    QTest::keyClicks(dialog, QStringLiteral("3"));
    EXPECT_FALSE(dialog->isVisible());
    const std::string stored = window.Settings().Value("PASSWORD");
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(PasswordMatches(stored, "ABC123"));
}

TEST_F(ManagerWindowTest, ExceptionPageOffersTheRomsOfTheFolderAndTheList) {
    QDir(dir_.path()).mkdir(QStringLiteral("roms"));
    for (const char* name : {"roms/pacman.zip", "roms/Galaga.zip", "roms/readme.txt"})
        Write(QString::fromLatin1(name), "x");
    Write(QStringLiteral("GameList.txt"), "galaga.zip\r\ndkong.zip\r\n");
    Write(QStringLiteral("Quelix.cfg"),
          "ROMDIR=roms\r\nROMEXTENSION=zip\r\nGAMELIST=GameList.txt\r\nUseGameList=YES\r\n");
    Open();
    auto* rom = Find<QComboBox>(QStringLiteral("exceptionRom"));
    ASSERT_NE(rom, nullptr);
    rom->setEditText(QStringLiteral("typed"));
    window_->ShowPage("Avancés/Exception");
    QStringList names;
    for (int i = 0; i < rom->count(); ++i)
        names << rom->itemText(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("dkong"), QStringLiteral("galaga"), QStringLiteral("pacman")}));
    EXPECT_EQ(rom->currentText(), QStringLiteral("typed")); // what was typed stays
}

TEST_F(ManagerWindowTest, VerticalGameListOpensTheOwnersFileInATextEditor) {
    QDir(dir_.path()).mkdir(QStringLiteral("MetaData"));
    Write(QStringLiteral("MetaData/Vertical_List.txt"), "1942\r\n");
    ManagerWindow& window = Open();
    QStringList opened;
    bool opens = true;
    window.openTextFile = [&](const QString& path) {
        opened << path;
        return opens;
    };
    window.ShowPage("Options/Options 2");
    Click(QStringLiteral("btVerticalList"));
    // The file as the disk spells it.
    EXPECT_EQ(opened, QStringList{Path("MetaData/Vertical_List.txt")});
    const int messages = dialogs_.MessageTexts().size();
    opens = false;
    Click(QStringLiteral("btVerticalList"));
    ASSERT_EQ(dialogs_.MessageTexts().size(), messages + 1);
    EXPECT_TRUE(dialogs_.MessageTexts().last().startsWith(QString::fromUtf8(kCannotOpenFile)));
}

TEST_F(ManagerWindowTest, ExceptionAndExtensionListsEditTheFile) {
    Write(QStringLiteral("Quelix.cfg"), "CHECKGAME=NO\r\n");
    ManagerWindow& window = Open();
    window.ShowPage("Avancés/Exception");
    EXPECT_EQ(Find<QListWidget>(QStringLiteral("exceptionList"))->count(), 1);
    Find<QComboBox>(QStringLiteral("exceptionRom"))->setEditText(QStringLiteral(" pacman "));
    QLineEdit* command = Find<QLineEdit>(QStringLiteral("exceptionCommand"));
    QTest::keyClicks(command, QStringLiteral("a.ba"));
    Click(QStringLiteral("exceptionAdd"));
    EXPECT_EQ(window.Settings().otherLines.size(), 1u); // four characters: no command
    QTest::keyClicks(command, QStringLiteral("t"));
    Click(QStringLiteral("exceptionAdd"));
    ASSERT_EQ(window.Settings().otherLines.size(), 2u);
    EXPECT_EQ(window.Settings().otherLines[1], "pacman=a.bat");

    window.ShowPage("Avancés/Options emulateurs");
    QTest::keyClicks(Find<QLineEdit>(QStringLiteral("extensionField")), QStringLiteral("7Z"));
    Click(QStringLiteral("extensionAdd"));
    ASSERT_TRUE(window.SaveConfiguration("Quelix.cfg"));
    const FrontEndConfig config = FrontEndRead("Quelix.cfg");
    EXPECT_TRUE(config.MULTIEXTENSION.Yes());
    EXPECT_EQ(config.EXT, std::vector<std::string>{"7Z"});
    EXPECT_EQ(GetCustomValue(config, "PACMAN"), "a.bat");
    EXPECT_TRUE(config.CHECKGAME.No());
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

TEST_F(ManagerWindowTest, GameListPageLoadsMovesAndIsSavedWithTheConfiguration) {
    QDir(dir_.path()).mkdir(QStringLiteral("roms"));
    for (const char* rom : {"roms/pacman.zip", "roms/galaga.zip", "roms/readme.txt"})
        Write(QString::fromLatin1(rom), "x");
    Write(QStringLiteral("games.txt"), "pacman.zip\r\n");
    Write(QStringLiteral("Quelix.cfg"), "ROMDIR=roms\r\nUseGameList=YES\r\nGAMELIST=games.txt\r\n");
    ManagerWindow& window = Open();
    window.ShowPage("Game List");
    EXPECT_TRUE(window.PageTabVisible("Game List"));
    GameListPage* page = window.GameList();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GameListView()->model()->rowCount(), 1);
    ASSERT_EQ(page->NotSelectedView()->model()->rowCount(), 1);
    page->NotSelectedView()->selectAll();
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("gameAdd")), Qt::LeftButton);
    EXPECT_EQ(page->GameListView()->model()->rowCount(), 2);
    ASSERT_TRUE(window.SaveConfiguration("Quelix.cfg"));
    EXPECT_EQ(Read(QStringLiteral("games.txt")), QByteArray("pacman.zip\r\ngalaga.zip\r\n"));
    // An emptied list is written as "<NO FILE>".
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("gameRemoveAll")), Qt::LeftButton);
    ASSERT_TRUE(window.SaveConfiguration("Quelix.cfg"));
    EXPECT_EQ(Read(QStringLiteral("games.txt")), QByteArray("<NO FILE>\r\n"));
}

TEST_F(ManagerWindowTest, GameListPageProgressBarFollowsTheRomFolderAndTheCategory) {
    QDir(dir_.path()).mkpath(QStringLiteral("roms"));
    QDir(dir_.path()).mkpath(QStringLiteral("metadata"));
    for (int i = 0; i < 2500; ++i)
        Write(QStringLiteral("roms/g%1.zip").arg(i), "x");
    Write(QStringLiteral("metadata/genre.ini"), "[Shooter]\r\ng1\r\ng2\r\nnone\r\n");
    Write(QStringLiteral("Quelix.cfg"), "ROMDIR=roms\r\nMETADATADIR=metadata\r\nUseGameList=YES\r\n");
    ManagerWindow& window = Open();
    GameListPage* page = window.GameList();
    ASSERT_NE(page, nullptr);
    // Every value the bar takes on the way.
    std::vector<std::pair<int, int>> seen;
    QObject::connect(page->Progress(), &QProgressBar::valueChanged, page->Progress(),
                     [&](int value) { seen.emplace_back(value, page->Progress()->maximum()); });
    window.ShowPage("Game List");
    ASSERT_TRUE(page->Progress()->isVisible());
    EXPECT_EQ(page->Progress()->maximum(), 2500);
    EXPECT_EQ(page->Progress()->value(), 2500);
    EXPECT_GT(seen.size(), 2u); // it moved on the way, not only at the end
    EXPECT_EQ(page->NotSelectedView()->model()->rowCount(), 2500);

    // A category transfer follows the category's lines, then the refresh the files again.
    seen.clear();
    page->CategoryNames()->setCurrentText(QStringLiteral("Shooter"));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("ButtonAutoSort")), Qt::LeftButton);
    EXPECT_EQ(page->GameListView()->model()->rowCount(), 2);
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), std::make_pair(4, 4)) != seen.end());
    EXPECT_EQ(page->Progress()->value(), page->Progress()->maximum());
    EXPECT_EQ(dialogs_.MessageTexts().last(), QStringLiteral("Shooter->Total:3 Trouvé:2"));
}

TEST_F(ManagerWindowTest, GameListPageSaysSoWhenTheRomFolderHasNoRoms) {
    QDir(dir_.path()).mkpath(QStringLiteral("roms"));
    Write(QStringLiteral("roms/readme.txt"), "x");
    Write(QStringLiteral("Quelix.cfg"), "ROMDIR=roms\r\nUseGameList=YES\r\n");
    ManagerWindow& window = Open();
    window.ShowPage("Game List");
    ASSERT_FALSE(dialogs_.MessageTexts().isEmpty());
    EXPECT_EQ(dialogs_.MessageTexts().last(), QString::fromUtf8(kNoRomsFound));
    EXPECT_EQ(window.GameList()->NotSelectedView()->model()->rowCount(), 0);
}

} // namespace
} // namespace quelix

#include "tools/manager/meta_data_page.h"

namespace quelix {
namespace {

TEST_F(ManagerWindowTest, ChoosersOfTheRomMetadataAndPluginFoldersCarryTheirLists) {
    QDir(dir_.path()).mkpath(QStringLiteral("roms2"));
    QDir(dir_.path()).mkpath(QStringLiteral("meta2"));
    QDir(dir_.path()).mkpath(QStringLiteral("plugins"));
    QDir(dir_.path()).mkpath(QStringLiteral("plugins2"));
    Write(QStringLiteral("meta2/FullList.txt"), "pacman \"Pac-Man\"\r\n");
    Write(QStringLiteral("plugins/A.qlxplug"), "x");
    Write(QStringLiteral("plugins/Quelix.cfg.plugin.load"), "A.qlxplug\r\n");
    Write(QStringLiteral("plugins2/B.qlxplug"), "x");
    Write(QStringLiteral("Quelix.cfg"), "ROMDIR=roms\r\nUseGameList=YES\r\nPLUGINDIR=plugins\r\n");
    ManagerWindow& window = Open();
    window.ShowPage("Game List");
    ASSERT_TRUE(window.PageTabVisible("Game List"));
    ASSERT_EQ(window.Plugins()->ActiveList()->count(), 1);

    // Another rom folder: the predefined list no longer fits it, and the person is told so.
    window.ShowPage("Repertoires/Principaux");
    dialogs_.Expect(Path("roms2"));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("choose_ROMDIR")), Qt::LeftButton);
    EXPECT_FALSE(window.Settings().IsOn("USEGAMELIST"));
    EXPECT_FALSE(window.PageTabVisible("Game List"));
    EXPECT_EQ(dialogs_.MessageTexts().last(), window.MessageText("sGAMELISTHIDDEN"));

    // Another metadata folder: its titles come with it.
    window.ShowPage("Repertoires/Techniques");
    dialogs_.Expect(Path("meta2"));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("choose_METADATADIR")), Qt::LeftButton);
    EXPECT_TRUE(window.MetaData()->Editor().Find("pacman").has_value());
    EXPECT_FALSE(window.MetaData()->Changed());

    // The same plug-in folder again keeps the active list; another one empties it.
    window.ShowPage("Avancés/Plug'ins");
    dialogs_.Expect(QStringLiteral("plugins"));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("choose_PLUGINDIR")), Qt::LeftButton);
    EXPECT_EQ(window.Plugins()->ActiveList()->count(), 1);
    dialogs_.Expect(Path("plugins2"));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("choose_PLUGINDIR")), Qt::LeftButton);
    EXPECT_EQ(window.Plugins()->ActiveList()->count(), 0);
    ASSERT_EQ(window.Plugins()->Available()->count(), 1);
    EXPECT_EQ(window.Plugins()->Available()->item(0)->text(), QStringLiteral("B.qlxplug"));
}

TEST_F(ManagerWindowTest, MetaDataPageEditsTheTitlesAndTheSaveWritesThem) {
    QDir(dir_.path()).mkdir(QStringLiteral("metadata"));
    Write(QStringLiteral("metadata/FullList.txt"), "pacman \"Pac-Man\"\r\n1942 \"1942\"\r\n");
    Write(QStringLiteral("Quelix.cfg"), "METADATADIR=metadata\r\n");
    ManagerWindow& window = Open();
    window.ShowPage("Meta Data");
    MetaDataPage* page = window.MetaData();
    ASSERT_EQ(page->View()->model()->rowCount(), 2);
    QTest::keyClicks(Find<QLineEdit>(QStringLiteral("titleCode")), QStringLiteral("galaga"));
    QTest::keyClicks(Find<QLineEdit>(QStringLiteral("titleText")), QStringLiteral("Galaga"));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("ButtonMdAdd")), Qt::LeftButton);
    EXPECT_TRUE(Find<QPushButton>(QStringLiteral("btSaveMeta"))->isEnabled());
    ASSERT_TRUE(window.SaveConfiguration("Quelix.cfg"));
    EXPECT_EQ(Read(QStringLiteral("metadata/FullList.txt")),
              QByteArray("1942 \"1942\"\r\nGALAGA \"Galaga\"\r\nPACMAN \"Pac-Man\"\r\n"));
    EXPECT_FALSE(page->Changed());
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

TEST_F(ManagerWindowTest, FolderChooserFillsTheFieldAndTheEmulatorsRomFolder) {
    ManagerWindow& window = Open();
    window.ShowPage("Repertoires/Principaux");
    dialogs_.Expect(QStringLiteral("/cabinet/roms"));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("choose_ROMDIR")), Qt::LeftButton);
    EXPECT_EQ(window.Settings().Value("ROMDIR"), "/cabinet/roms");
    EXPECT_EQ(window.Settings().Value("RELATIVEROMDIR"), "/cabinet/roms");
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("setting_ROMDIR"))->text(), QStringLiteral("/cabinet/roms"));
    // Cancelled: nothing changes.
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("choose_SNAPDIR")), Qt::LeftButton);
    EXPECT_FALSE(window.Settings().Present("SNAPDIR"));
}

TEST_F(ManagerWindowTest, EditableFieldsNeverUnlockTheFieldsSetOnlyByTheirChooser) {
    ManagerWindow& window = Open();
    Click(QStringLiteral("editableFolders"));
    ASSERT_TRUE(Find<QCheckBox>(QStringLiteral("editableFolders"))->isChecked());
    const struct {
        const char* key;
        bool typedWhileEditable;
    } cases[] = {
        {"ROMDIR", true},           {"SNAPDIR", true},          {"SNAPVIDEODIR", true},
        {"TEMPLATEDIR", true},      {"MARQUEEDIR", true},       {"CUSTOMDIR1", true},
        {"CUSTOMDIR2", true},       {"METADATADIR", true},      {"PICTURELISTDIR", true},
        {"CUSTOM1VIDEODIR", false}, {"CUSTOM2VIDEODIR", false}, {"RELATIVEROMDIR", false},
        {"PLUGINDIR", false},       {"SCREENSAVERDIR", false},  {"CREDITSDIR", false},
        {"LEDWIZDIR", false},       {"LEDWIZMODESCREENSAVERSCRIPT", false},
        {"LEDWIZEVENT1SCRIPT", false}, {"LEDWIZEVENT5SCRIPT", false},
    };
    for (const auto& c : cases) {
        auto* field = Find<QLineEdit>(QStringLiteral("setting_") + QLatin1String(c.key));
        ASSERT_NE(field, nullptr) << c.key;
        EXPECT_EQ(field->isReadOnly(), !c.typedWhileEditable) << c.key;
        // Each still has its chooser.
        EXPECT_NE(window.findChild<QPushButton*>(QStringLiteral("choose_") + QLatin1String(c.key)), nullptr) << c.key;
    }
    EXPECT_TRUE(Find<QLineEdit>(QStringLiteral("passwordField"))->isReadOnly());
    // Typing into a locked field changes nothing; its chooser does.
    window.ShowPage("LED-Wiz /Mode Evenement");
    auto* script = Find<QLineEdit>(QStringLiteral("setting_LEDWIZEVENT2SCRIPT"));
    Click(QStringLiteral("setting_LEDWIZEVENT2"));
    script->setFocus();
    QTest::keyClicks(script, QStringLiteral("x"));
    EXPECT_FALSE(window.Settings().Present("LEDWIZEVENT2SCRIPT"));
    dialogs_.Expect(QStringLiteral("/cabinet/seq/credit.seq"));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("choose_LEDWIZEVENT2SCRIPT")), Qt::LeftButton);
    EXPECT_EQ(window.Settings().Value("LEDWIZEVENT2SCRIPT"), "/cabinet/seq/credit.seq");
    ASSERT_FALSE(dialogs_.calls.empty());
    EXPECT_EQ(dialogs_.calls.back().kind, ScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(dialogs_.calls.back().filter, QtFilter("Seq files(*.seq)|*.seq"));
    // Unchecked again: the folder fields lock too.
    Click(QStringLiteral("editableFolders"));
    EXPECT_TRUE(Find<QLineEdit>(QStringLiteral("setting_ROMDIR"))->isReadOnly());
}

TEST_F(ManagerWindowTest, SaverModeShowsThePictureFolderOnlyWhenItIsUsed) {
    // Folders equal at load: the snapshots are the saver's pictures, so no folder of its own shows.
    Write(QStringLiteral("Quelix.cfg"), "SNAPDIR=C:\\Snap\r\nSCREENSAVER=YES\r\nSCREENSAVERDIR=c:\\snap \r\n");
    ManagerWindow& window = Open();
    window.ShowPage("Screen Saver");
    auto* folder = Find<QLineEdit>(QStringLiteral("setting_SCREENSAVERDIR"));
    auto* extension = Find<QLineEdit>(QStringLiteral("setting_SCREENSAVEREXTENSION"));
    auto* chooser = Find<QPushButton>(QStringLiteral("choose_SCREENSAVERDIR"));
    auto* label = Find<QLabel>(QStringLiteral("label_SCREENSAVERDIR"));
    ASSERT_TRUE(folder && extension && chooser && label);
    auto shown = [&] {
        const bool all = folder->isVisible() && extension->isVisible() && chooser->isVisible() && label->isVisible();
        const bool none = !folder->isVisible() && !extension->isVisible() && !chooser->isVisible() && !label->isVisible();
        EXPECT_TRUE(all || none) << "the field, its button, the extension and the label go together";
        return all;
    };
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("setting_SAVERSNAPSHOTS"))->isChecked());
    EXPECT_FALSE(shown());
    // Chosen by the person, the folder mode stays chosen though the folders are still equal.
    Click(QStringLiteral("setting_SAVERFOLDER"));
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("setting_SAVERFOLDER"))->isChecked());
    EXPECT_TRUE(shown());
    Click(QStringLiteral("setting_SCREENSAVERUSEVIDEO"));
    EXPECT_FALSE(shown());
    Click(QStringLiteral("setting_AUTORUN"));
    EXPECT_FALSE(shown());
    // A jukebox's slide show while a random song plays shows the pictures of that folder.
    window.ShowPage("General");
    Click(QStringLiteral("kind_2"));
    window.ShowPage("Screen Saver");
    auto* slideShow = Find<QCheckBox>(QStringLiteral("setting_SCREENSAVERMUSIC"));
    ASSERT_TRUE(slideShow->isVisible());
    ASSERT_TRUE(slideShow->isEnabled());
    Click(QStringLiteral("setting_SCREENSAVERMUSIC"));
    EXPECT_TRUE(window.Settings().IsOn("SCREENSAVERMUSIC"));
    EXPECT_TRUE(shown());
    // Leaving the random song unchecks the slide show with it.
    Click(QStringLiteral("setting_SAVERSNAPSHOTS"));
    EXPECT_FALSE(window.Settings().IsOn("SCREENSAVERMUSIC"));
    EXPECT_FALSE(slideShow->isEnabled());
    EXPECT_FALSE(shown());
}

} // namespace
} // namespace quelix
