#include "tools/keys/keys_window.h"

#include "tools/common/scripted_dialogs.h"
#include "tools/common/tool_folder.h"
#include "tools/keys/key_capture_dialog.h"
#include "tools/keys/keys_texts.h"
#include "tools/keys/wizard_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quelix {
namespace {

using namespace keys_texts;

class KeysWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    void WriteKeys(const QByteArray& bytes) {
        QFile file(dir_.filePath(QStringLiteral("QuelixFe.key")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Keys() const {
        QFile file(dir_.filePath(QStringLiteral("QuelixFe.key")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    KeysWindow& Open() {
        folder_ = std::make_unique<ToolFolder>(dir_.path());
        window_ = std::make_unique<KeysWindow>(*folder_, dialogs_);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }
    template <typename T> T* Find(const char* name) {
        T* widget = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QTableWidget* List() { return Find<QTableWidget>("keyList"); }
    QPoint RowPoint(int row) { return List()->visualItemRect(List()->item(row, 0)).center(); }
    void ClickRow(int row) { QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, RowPoint(row)); }
    // A real double-click: a click, then the second press that the system reports as a double-click.
    void DoubleClickRow(int row) {
        ClickRow(row);
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, RowPoint(row));
    }
    // Double-clicks a line and presses a key in the capture dialog that opens.
    void CaptureKey(int row, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        DoubleClickRow(row);
        KeyCaptureDialog* dialog = window_->CaptureDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        QTest::keyClick(dialog, key, modifiers);
        EXPECT_EQ(window_->CaptureDialog(), nullptr);
    }
    QString Text(int row, int column) { return List()->item(row, column)->text(); }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<ToolFolder> folder_;
    std::unique_ptr<KeysWindow> window_;
};

TEST_F(KeysWindowTest, OpensWithTheFileInTheListAndTheEnglishCaptions) {
    WriteKeys("UP=38\r\nDOWN=40\r\nF11=122\r\n");
    KeysWindow& window = Open();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(kWindowCaption));
    ASSERT_EQ(List()->rowCount(), 3);
    EXPECT_EQ(List()->horizontalHeaderItem(0)->text(), QStringLiteral("Commmand"));
    EXPECT_EQ(List()->horizontalHeaderItem(1)->text(), QStringLiteral("Key Code"));
    EXPECT_EQ(Text(2, 0), QStringLiteral("F11"));
    EXPECT_EQ(Text(2, 1), QStringLiteral("122"));
    EXPECT_EQ(Find<QPushButton>("saveList")->text(), QStringLiteral("Save and Exit"));
    EXPECT_EQ(Find<QPushButton>("quitList")->text(), QStringLiteral("Quit without Saving"));
    EXPECT_EQ(Find<QLabel>("instruction")->text(), QStringLiteral("Double-Click on a row to affect a new key"));
    window.ShowLoadMessages();
    EXPECT_TRUE(dialogs_.calls.empty());
}

TEST_F(KeysWindowTest, FrenchSwitchesCaptionsAndDescriptions) {
    WriteKeys("UP=38\r\nESCAPE=27\r\n");
    KeysWindow& window = Open();
    auto* tabs = window.findChild<QTabWidget*>();
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("New method"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Old method"));
    EXPECT_EQ(window.Description(), QStringLiteral("Move list selection up"));
    QTest::mouseClick(Find<QCheckBox>("frenchBox"), Qt::LeftButton);
    EXPECT_EQ(tabs->tabText(0), QString::fromUtf8("Nouvelle Méthode"));
    EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("Ancienne Méthode"));
    EXPECT_EQ(Find<QPushButton>("saveList")->text(), QStringLiteral("Sauvegarder et Quitter"));
    EXPECT_EQ(Find<QPushButton>("quitList")->text(), QStringLiteral("Quitter sans sauvegarder"));
    // The selected line's description again, in French.
    EXPECT_EQ(Find<QLabel>("description")->text(), QStringLiteral("Bouger la selection vers le haut"));
    ClickRow(1);
    EXPECT_EQ(Find<QLabel>("description")->text(), QStringLiteral("Sortie du Front End"));
    EXPECT_EQ(List()->toolTip(), QStringLiteral("Sortie du Front End"));
    // Back to English: the captions after a click, not the first ones.
    QTest::mouseClick(Find<QCheckBox>("frenchBox"), Qt::LeftButton);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("New Method"));
    EXPECT_EQ(Find<QPushButton>("quitList")->text(), QStringLiteral("Quit without saving"));
    EXPECT_EQ(Find<QLabel>("description")->text(), QStringLiteral("Front End Exit"));
}

TEST_F(KeysWindowTest, ALineThatIsNoFunctionKeepsThePreviousDescription) {
    WriteKeys("LEFT=37\r\nVOLUME=3\r\n");
    Open();
    ClickRow(1);
    EXPECT_EQ(Find<QLabel>("description")->text(), QStringLiteral("Page Up"));
}

TEST_F(KeysWindowTest, CapturedKeysAreWrittenAndOtherLinesKept) {
    WriteKeys("UP=38\r\nDOWN=40\r\nF11=122\r\n// my note\r\nno equals here\r\nESCAPE=27\r\n");
    KeysWindow& window = Open();
    CaptureKey(0, Qt::Key_W);
    CaptureKey(5, Qt::Key_Control);
    EXPECT_EQ(Text(0, 1), QStringLiteral("87"));
    EXPECT_TRUE(dialogs_.calls.empty());
    QTest::mouseClick(Find<QPushButton>("saveList"), Qt::LeftButton);
    EXPECT_EQ(Keys(), "UP=87\r\nDOWN=40\r\nF11=122\r\n// my note\r\nno equals here\r\nESCAPE=17\r\n");
    EXPECT_EQ(dialogs_.MessageTexts(), QStringList{QStringLiteral("Ok")});
    EXPECT_TRUE(window.Ended());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(KeysWindowTest, ADuplicateIsReportedWithEachNameAfterLineFeedAndCarriageReturnAndKept) {
    WriteKeys("UP=38\r\nDOWN=40\r\nFILTER_KEY=40\r\n");
    Open();
    CaptureKey(0, Qt::Key_Down);
    ASSERT_EQ(dialogs_.calls.size(), 1u);
    EXPECT_EQ(dialogs_.calls[0].messageKind, MessageKind::Warning);
    EXPECT_EQ(dialogs_.calls[0].text,
              QStringLiteral("WARNING:Key already affected to at least one function :\n\rDOWN\n\rFILTER_KEY"));
    EXPECT_EQ(Text(0, 1), QStringLiteral("40"));
    EXPECT_EQ(Text(1, 1), QStringLiteral("40"));
}

TEST_F(KeysWindowTest, TheFrenchWarningAndNoneForTheLineItself) {
    WriteKeys("UP=38\r\nDOWN=40\r\n");
    Open();
    QTest::mouseClick(Find<QCheckBox>("frenchBox"), Qt::LeftButton);
    CaptureKey(0, Qt::Key_Up); // the code it already has: not compared with itself
    EXPECT_TRUE(dialogs_.calls.empty());
    CaptureKey(0, Qt::Key_Down);
    EXPECT_EQ(dialogs_.MessageTexts(),
              QStringList{QString::fromUtf8("ATTENTION:Touche deja affectée a au moins une fonction :\n\rDOWN")});
}

TEST_F(KeysWindowTest, TheCaptureDialogTakesEscapeTabAndModifiersAsKeys) {
    WriteKeys("ESCAPE=1\r\nUP=2\r\nDOWN=3\r\nLEFT=4\r\n");
    Open();
    QTest::mouseClick(Find<QCheckBox>("frenchBox"), Qt::LeftButton);
    DoubleClickRow(0);
    KeyCaptureDialog* dialog = window_->CaptureDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quelix Keys"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("capturePrompt"))->text(),
              QString::fromUtf8("Presser la touche que vous voulez affecter à la fonction"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("captureDescription"))->text(),
              QStringLiteral("Sortie du Front End"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    CaptureKey(1, Qt::Key_Tab);
    CaptureKey(2, Qt::Key_Alt);
    CaptureKey(3, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window_->Document().Text(), "ESCAPE=27\r\nUP=9\r\nDOWN=18\r\nLEFT=13\r\n");
}

TEST_F(KeysWindowTest, EnterOnALineCapturesLikeADoubleClick) {
    WriteKeys("UP=38\r\nDOWN=40\r\n");
    Open();
    List()->setFocus();
    List()->setCurrentCell(1, 0);
    QTest::keyClick(List(), Qt::Key_Return);
    ASSERT_NE(window_->CaptureDialog(), nullptr);
    QTest::keyClick(window_->CaptureDialog(), Qt::Key_S);
    EXPECT_EQ(Text(1, 1), QStringLiteral("83"));
}

TEST_F(KeysWindowTest, TabLeavesTheListForSaveAndSpaceThereSaves) {
    // The keyboard alone, as on a cabinet: a line, its key, then Tab to "Save and Exit" and Space.
    WriteKeys("UP=38\r\nDOWN=40\r\n");
    KeysWindow& window = Open();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    List()->setFocus();
    List()->setCurrentCell(1, 0);
    QTest::keyClick(List(), Qt::Key_Return);
    ASSERT_NE(window_->CaptureDialog(), nullptr);
    QTest::keyClick(window_->CaptureDialog(), Qt::Key_W);
    QTest::keyClick(List(), Qt::Key_Tab);
    QPushButton* save = Find<QPushButton>("saveList");
    ASSERT_EQ(QApplication::focusWidget(), save) << "Tab stayed in the list";
    QTest::keyClick(save, Qt::Key_Space);
    EXPECT_EQ(Keys(), "UP=38\r\nDOWN=87\r\n");
    EXPECT_TRUE(window.Ended());
}

TEST_F(KeysWindowTest, QuitWritesNothing) {
    WriteKeys("UP=38\r\n");
    KeysWindow& window = Open();
    CaptureKey(0, Qt::Key_W);
    QTest::mouseClick(Find<QPushButton>("quitList"), Qt::LeftButton);
    EXPECT_TRUE(window.Ended());
    EXPECT_EQ(Keys(), "UP=38\r\n");
}

TEST_F(KeysWindowTest, AMissingFileIsSaidAndSavingWritesAnEmptyFile) {
    KeysWindow& window = Open();
    window.ShowLoadMessages();
    EXPECT_EQ(dialogs_.MessageTexts(), QStringList{QStringLiteral("QuelixFe.key does not exist")});
    QTest::mouseClick(Find<QPushButton>("saveList"), Qt::LeftButton);
    EXPECT_EQ(Keys(), "");
    EXPECT_TRUE(window.Ended());
}

TEST_F(KeysWindowTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A folder of that name stands for any file that exists but cannot be read (and works as root).
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("quelixfe.KEY")));
    KeysWindow& window = Open();
    window.ShowLoadMessages();
    ASSERT_EQ(dialogs_.calls.size(), 1u);
    EXPECT_TRUE(dialogs_.calls[0].text.startsWith(QStringLiteral("QuelixFe.key is not a regular file")));
    auto* save = Find<QPushButton>("saveList");
    EXPECT_FALSE(save->isEnabled());
    auto* notice = Find<QLabel>("notice");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("Saving is disabled")));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(window.Ended());
    EXPECT_TRUE(QFileInfo(dir_.filePath(QStringLiteral("quelixfe.KEY"))).isDir());
}

TEST_F(KeysWindowTest, AHugeFileIsNotLoadedAndNotReplaced) {
    WriteKeys(QByteArray(5 << 20, 'A'));
    Open();
    EXPECT_FALSE(Find<QPushButton>("saveList")->isEnabled());
    EXPECT_EQ(List()->rowCount(), 0);
    EXPECT_EQ(Keys().size(), 5 << 20);
}

TEST_F(KeysWindowTest, AFailedSaveSaysWhyAndTheWindowStays) {
    WriteKeys("UP=38\r\n");
    KeysWindow& window = Open();
    // The folder goes away under the window: nothing can be written there.
    ASSERT_TRUE(QDir(dir_.path()).removeRecursively());
    QTest::mouseClick(Find<QPushButton>("saveList"), Qt::LeftButton);
    ASSERT_EQ(dialogs_.calls.size(), 1u);
    EXPECT_EQ(dialogs_.calls[0].messageKind, MessageKind::Error);
    EXPECT_FALSE(window.Ended());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(KeysWindowTest, BadLinesAreNamedKeptAndWrittenBackUnchanged) {
    const QByteArray original("UP=300\r\nUP=38\r\nbin\x01\x02=\xff\r\nDOWN=zz\r\n\r\nLEFT=37\r\n", 44);
    WriteKeys(original);
    KeysWindow& window = Open();
    window.ShowLoadMessages();
    ASSERT_EQ(dialogs_.calls.size(), 1u);
    const QString text = dialogs_.calls[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("1: UP=300 (the code is not 0 to 255; no key sends it)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2: UP=38 (given again; the front end uses the last one)")));
    EXPECT_TRUE(text.contains(QStringLiteral("3: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("4: DOWN=zz (the code is no number; the front end reads 0)")));
    EXPECT_TRUE(text.contains(QStringLiteral("5:  (kept as written, not a key line)")));
    // A line kept as written takes no key.
    DoubleClickRow(2);
    EXPECT_EQ(window.CaptureDialog(), nullptr);
    CaptureKey(5, Qt::Key_A);
    QTest::mouseClick(Find<QPushButton>("saveList"), Qt::LeftButton);
    EXPECT_EQ(Keys(), QByteArray("UP=300\r\nUP=38\r\nbin\x01\x02=\xff\r\nDOWN=zz\r\n\r\nLEFT=65\r\n", 44));
}

// Presses and releases each key in the window, as a person answering the wizard does.
void AnswerWizard(QWidget* target, const std::vector<Qt::Key>& keys) {
    for (Qt::Key key : keys)
        QTest::keyClick(target, key);
}

TEST_F(KeysWindowTest, TheWizardAsksInItsOrderAndWritesSeventeenLinesInTheFileOrder) {
    WriteKeys("F11=122\r\nUP=1\r\n");
    KeysWindow& window = Open();
    auto* tabs = window.findChild<QTabWidget*>();
    tabs->setCurrentIndex(1);
    auto* page = Find<WizardPage>("wizardPage");
    auto* function = Find<QLabel>("wizardFunction");
    auto* save = Find<QPushButton>("wizardSave");
    auto* start = Find<QPushButton>("wizardStart");
    EXPECT_EQ(function->text(), QStringLiteral("Presser Start / Press Start"));
    EXPECT_EQ(Find<QLabel>("wizardEnglish")->text(), QStringLiteral("Function"));
    EXPECT_EQ(Find<QLabel>("wizardFrench")->text(), QStringLiteral("Fonction"));
    EXPECT_FALSE(Find<QLabel>("wizardPrompt")->isVisible());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(start->toolTip(), QStringLiteral("Demarrer"));

    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(Find<QLabel>("wizardPrompt")->isVisible());
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(function->text(), QStringLiteral("PLAYER1 BUTTON 1"));
    EXPECT_EQ(Find<QLabel>("wizardFrench")->text(),
              QStringLiteral("Ajouter un jeu aux favoris ou un MP3 a la playList"));
    // Steps 1 to 7, then UP (step 8) before DOWN (step 9).
    AnswerWizard(Find<QPushButton>("wizardQuit"), {Qt::Key_Control, Qt::Key_Alt, Qt::Key_Space, Qt::Key_A,
                                                   Qt::Key_S, Qt::Key_Q, Qt::Key_Escape});
    EXPECT_FALSE(window.Ended()); // keys never reach the focused button
    EXPECT_EQ(function->text(), QStringLiteral("UP / HAUT"));
    AnswerWizard(page, {Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_1});
    EXPECT_EQ(function->text(), QStringLiteral("PLAYER2 START"));
    AnswerWizard(page, {Qt::Key_2, Qt::Key_F1, Qt::Key_F7, Qt::Key_F8});
    EXPECT_EQ(function->text(), QStringLiteral("CUSTOM KEY 3"));
    EXPECT_FALSE(save->isEnabled());
    AnswerWizard(page, {Qt::Key_F9});
    EXPECT_EQ(function->text(), QStringLiteral("Completed!"));
    EXPECT_EQ(Find<QLabel>("wizardEnglish")->text(), QStringLiteral("Run the custom command #3"));
    EXPECT_FALSE(page->Active());
    EXPECT_FALSE(Find<QLabel>("wizardPrompt")->isVisible());
    EXPECT_TRUE(start->isEnabled());
    ASSERT_TRUE(save->isEnabled());

    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(Keys(), "PLAYER1_BT1=17\r\nPLAYER1_BT2=18\r\nPLAYER1_BT3=32\r\nPLAYER2_BT1=65\r\nPLAYER2_BT2=83\r\n"
                      "PLAYER2_BT3=81\r\nESCAPE=27\r\nDOWN=40\r\nUP=38\r\nRIGHT=39\r\nLEFT=37\r\n"
                      "PLAYER2_START=50\r\nPLAYER1_START=49\r\nCUSTOM_KEY1=118\r\nCUSTOM_KEY2=119\r\n"
                      "CUSTOM_KEY3=120\r\nFILTER_KEY=112\r\n");
    EXPECT_TRUE(dialogs_.calls.empty()); // no message after the wizard's save
    EXPECT_TRUE(window.Ended());
}

TEST_F(KeysWindowTest, AHeldKeyRepeatedByTheServerAnswersOnceAndTurnsTheLabelGreen) {
    WriteKeys("");
    KeysWindow& window = Open();
    window.findChild<QTabWidget*>()->setCurrentIndex(1);
    auto* page = Find<WizardPage>("wizardPage");
    auto* function = Find<QLabel>("wizardFunction");
    QTest::mouseClick(Find<QPushButton>("wizardStart"), Qt::LeftButton);
    QTest::keyPress(page, Qt::Key_A);
    EXPECT_EQ(function->palette().color(QPalette::Window), QColor(Qt::green));
    // X11 repeats a held key as release and press pairs marked as repeats.
    for (int i = 0; i < 5; ++i) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
        QApplication::sendEvent(page, &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
        QApplication::sendEvent(page, &press);
    }
    EXPECT_EQ(page->Step(), 0);
    QTest::keyRelease(page, Qt::Key_A);
    EXPECT_EQ(page->Step(), 1);
    EXPECT_NE(function->palette().color(QPalette::Window), QColor(Qt::green));
}

} // namespace
} // namespace quelix
