#include "tools/common/desktop_entry.h"
#include "tools/common/dialogs.h"
#include "tools/common/key_codes.h"
#include "tools/common/scripted_dialogs.h"
#include "tools/common/sibling_programs.h"
#include "tools/common/single_instance.h"
#include "tools/common/system_text.h"
#include "tools/common/tool_folder.h"
#include "tools/common/values_writer.h"
#include "wait_until.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quelix {
namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SystemText, Windows1252BytesSurviveTheTripThroughAWidget) {
    std::string all;
    for (int byte = 0x20; byte < 0x100; ++byte) {
        // The five bytes Windows-1252 leaves undefined have no character to come back from.
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
            continue;
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(ToSystemText(FromSystemText(all)), all);
    EXPECT_EQ(FromSystemText("caf\xe9 \x80"), QString::fromUtf8("café €"));
    EXPECT_EQ(ToSystemText(QString::fromUtf8("日本")), "??");
}

TEST(ValuesWriter, LineBreaksInsideAValueNeverStartALine) {
    ValuesWriter writer;
    writer.Add("ROMDIR", "C:\\roms");
    EXPECT_FALSE(writer.StrippedLineBreaks());
    writer.Add("TITLE", "one\r\nSHUTDOWN=YES");
    writer.Add("KEY\n", "v\r");
    writer.AddLine("// note\rX=1");
    EXPECT_TRUE(writer.StrippedLineBreaks());
    EXPECT_EQ(writer.Text(), "ROMDIR=C:\\roms\r\nTITLE=oneSHUTDOWN=YES\r\nKEY=v\r\n// noteX=1\r\n");
}

TEST(ToolFolder, SavesReplaceWholeFilesUnderTheirExistingCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Sub")));
    WriteAll(dir.filePath(QStringLiteral("Sub/Quelixfe.key")), "OLD=1\r\n");
    ToolFolder folder(dir.path());
    const SaveOutcome outcome = folder.Save("sub\\QUELIXFE.KEY", "NEW=2\r\n");
    EXPECT_TRUE(outcome.saved) << outcome.message.toStdString();
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("Sub/Quelixfe.key"))), "NEW=2\r\n");
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Sub"))).entryList(QDir::Files), QStringList{"Quelixfe.key"});
    const FileRead read = folder.Read("SUB/quelixfe.key", 100);
    ASSERT_TRUE(read.bytes);
    EXPECT_EQ(*read.bytes, "NEW=2\r\n");
}

TEST(ToolFolder, AFailedSaveSaysWhyAndLeavesTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where the file should be: nothing can replace it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.cfg")));
    WriteAll(dir.filePath(QStringLiteral("blocked.cfg/keep.txt")), "kept");
    ToolFolder folder(dir.path());
    SaveOutcome outcome = folder.Save("blocked.cfg", "x");
    EXPECT_FALSE(outcome.saved);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("blocked.cfg"))) << outcome.message.toStdString();
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("blocked.cfg/keep.txt"))), "kept");
    // A folder that does not exist.
    outcome = folder.Save("missing\\x.cfg", "x");
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(outcome.message.isEmpty());
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(Dialogs, SystemFiltersBecomeQtFilters) {
    EXPECT_EQ(QtFilter("Animated Sequence|*.Seq"), QStringLiteral("Animated Sequence (*.Seq)"));
    EXPECT_EQ(QtFilter("Images et Video |*.png;*.bmp;*.jpg;*.avi"),
              QStringLiteral("Images et Video (*.png *.bmp *.jpg *.avi)"));
    EXPECT_EQ(QtFilter("(*.cfg)|*.cfg|All|*.*"), QStringLiteral("(*.cfg) (*.cfg);;All (*.*)"));
    EXPECT_EQ(QtFilter(""), QString());
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryCall) {
    ScriptedDialogs dialogs;
    dialogs.Expect(true);
    dialogs.Expect(QStringLiteral("/tmp/a.cfg"));
    dialogs.Expect(ScriptedDialogs::Cancel{});
    dialogs.Expect(QColor(1, 2, 3));
    dialogs.Message(nullptr, MessageKind::Warning, QStringLiteral("C"), QStringLiteral("careful"));
    EXPECT_TRUE(dialogs.Confirm(nullptr, QStringLiteral("C"), QStringLiteral("sure?")));
    EXPECT_EQ(dialogs.OpenFile(nullptr, QStringLiteral("Open"), QStringLiteral("/tmp"), QStringLiteral("*.cfg")),
              QStringLiteral("/tmp/a.cfg"));
    EXPECT_EQ(dialogs.ChooseFolder(nullptr, QStringLiteral("Please specify a directory"), QStringLiteral("/")),
              std::nullopt);
    EXPECT_EQ(dialogs.ChooseColour(nullptr, Qt::white), QColor(1, 2, 3));
    EXPECT_FALSE(dialogs.AnyUnanswered());
    // Nothing more scripted: a question is cancelled, and marked.
    EXPECT_FALSE(dialogs.Confirm(nullptr, QStringLiteral("C"), QStringLiteral("again?")));
    EXPECT_TRUE(dialogs.AnyUnanswered());
    ASSERT_EQ(dialogs.calls.size(), 6u);
    EXPECT_EQ(dialogs.calls[0].messageKind, MessageKind::Warning);
    EXPECT_EQ(dialogs.calls[2].filter, QStringLiteral("*.cfg"));
    EXPECT_EQ(dialogs.MessageTexts(), QStringList{QStringLiteral("careful")});
}

TEST(SiblingPrograms, FoundInTheFirstFolderThatHasThemAndStartedWithoutAShell) {
    QTemporaryDir first, second, work;
    ASSERT_TRUE(first.isValid() && second.isValid() && work.isValid());
    const QString out = work.filePath(QStringLiteral("out.txt"));
    const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > " + out.toUtf8() + ".tmp\nmv " +
                              out.toUtf8() + ".tmp " + out.toUtf8() + "\n";
    for (const QString& folder : {first.path(), second.path()}) {
        WriteAll(folder + QStringLiteral("/sibling"), script);
        QFile::setPermissions(folder + QStringLiteral("/sibling"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    WriteAll(first.filePath(QStringLiteral("not-executable")), "x");
    EXPECT_EQ(FindProgram(QStringLiteral("sibling"), {second.path(), first.path()}), second.filePath("sibling"));
    EXPECT_EQ(FindProgram(QStringLiteral("not-executable"), {first.path()}), QString());
    EXPECT_EQ(FindProgram(QStringLiteral("../sibling"), {first.path()}), QString());
    EXPECT_FALSE(StartProgramFrom({first.path()}, QStringLiteral("absent"), {}, work.path()).started);

    // Arguments a shell would expand or split reach the program as they are.
    const QStringList arguments{QStringLiteral("a b"), QStringLiteral("$HOME;rm -rf x"), QStringLiteral("*")};
    const SiblingStart start = StartProgramFrom({first.path()}, QStringLiteral("sibling"), arguments, work.path());
    ASSERT_TRUE(start.started) << start.message.toStdString();
    EXPECT_EQ(start.program, first.filePath("sibling"));
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return QFile::exists(out); }, 10000));
    EXPECT_EQ(ReadAll(out), QDir(work.path()).canonicalPath().toUtf8() + "\na b\n$HOME;rm -rf x\n*\n");
}

TEST(SingleInstance, ASecondStartRaisesTheFirst) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("test.socket"));
    SingleInstance first(name);
    QSignalSpy raised(&first, &SingleInstance::RaiseRequested);
    ASSERT_TRUE(first.Claim());
    SingleInstance second(name);
    EXPECT_FALSE(second.Claim());
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return raised.count() == 1; }, 5000)) << "raised.count()";
}

TEST(SingleInstance, ALeftOverSocketFileDoesNotStopTheFirst) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("stale.socket"));
    WriteAll(name, ""); // what a crashed instance leaves
    SingleInstance first(name);
    EXPECT_TRUE(first.Claim());
    EXPECT_FALSE(SingleInstance(name).Claim());
}

TEST(DesktopEntry, NamesTheWorkingFolderAndQuotesWhatNeedsIt) {
    const QString text = FormatDesktopEntry({QStringLiteral("Quelix Keys Manager"), QStringLiteral("Keys"),
                                             QStringLiteral("/opt/quelix fe/quelix-keys"),
                                             {QStringLiteral("--cabinet"), QStringLiteral("/home/a/100%")},
                                             QStringLiteral("/opt/quelix fe")});
    EXPECT_EQ(text, QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=Quelix Keys Manager\n"
                                   "Comment=Keys\nExec=\"/opt/quelix fe/quelix-keys\" --cabinet \"/home/a/100%%\"\n"
                                   "Path=/opt/quelix fe\nTerminal=false\nCategories=Game;Settings;\n"));
}

TEST(DesktopEntry, AMissingCabinetFolderIsSaidInAMessageBoxAndOnStderr) {
    QTemporaryDir dir;
    const ToolIdentity tool{QStringLiteral("quelix-keys"), QStringLiteral("Quelix Keys Manager"), {}, {}};
    const struct {
        QString folder;
        bool there;
    } cases[] = {
        {dir.path(), true},
        {dir.filePath(QStringLiteral("cabinet")), false},
        {dir.filePath(QStringLiteral("file.txt")), false}, // a file is no folder
    };
    WriteAll(dir.filePath(QStringLiteral("file.txt")), "x");
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        std::FILE* errors = std::tmpfile();
        ASSERT_NE(errors, nullptr);
        const std::optional<int> end = CheckCabinetFolder(c.folder, tool, dialogs, errors);
        std::rewind(errors);
        char line[1024] = {};
        const bool wrote = std::fgets(line, sizeof line, errors) != nullptr;
        std::fclose(errors);
        if (c.there) {
            EXPECT_FALSE(end.has_value());
            EXPECT_TRUE(dialogs.calls.empty());
            EXPECT_FALSE(wrote);
            continue;
        }
        EXPECT_EQ(end, std::optional<int>(2)) << c.folder.toStdString();
        ASSERT_EQ(dialogs.calls.size(), 1u);
        EXPECT_EQ(dialogs.calls[0].kind, ScriptedDialogs::Kind::Message);
        EXPECT_EQ(dialogs.calls[0].messageKind, MessageKind::Error);
        EXPECT_EQ(dialogs.calls[0].caption, tool.menuName);
        EXPECT_EQ(dialogs.calls[0].text, MissingCabinetMessage(c.folder));
        EXPECT_TRUE(dialogs.calls[0].text.contains(c.folder));
        EXPECT_TRUE(QString::fromUtf8(line).startsWith(QStringLiteral("quelix-keys: The cabinet folder ") + c.folder))
            << line;
    }
}

TEST(KeyCodes, QtKeysOfSyntheticEvents) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int32_t code;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65},      {Qt::Key_W, Qt::ShiftModifier, 87},
        {Qt::Key_1, Qt::NoModifier, 49},      {Qt::Key_1, Qt::KeypadModifier, 97},
        {Qt::Key_Control, Qt::NoModifier, 17}, {Qt::Key_Alt, Qt::NoModifier, 18},
        {Qt::Key_Shift, Qt::NoModifier, 16},  {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13}, {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Up, Qt::NoModifier, 38},     {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_F11, Qt::NoModifier, 122},   {Qt::Key_Space, Qt::NoModifier, 32},
        {Qt::Key_Minus, Qt::NoModifier, 189}, {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Backspace, Qt::NoModifier, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(VirtualKeyFromQtKey(c.key, c.modifiers), c.code);
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(VirtualKeyOfEvent(event), c.code);
    }
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_unknown, Qt::NoModifier), std::nullopt);
}

} // namespace
} // namespace quelix
