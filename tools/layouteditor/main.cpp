// quelix-layouteditor: the layout editor. Draws layouts (skins) and previews them in the front end,
// started from the current folder (or the one given with --cabinet).
#include "platform/disk_file_system.h"
#include "tools/common/desktop_entry.h"
#include "tools/common/dialogs.h"
#include "tools/common/tool_application.h"
#include "tools/layouteditor/editor_window.h"
#include "tools/layouteditor/palette.h"
#include "tools/layouteditor/window_placement.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = quelix::MakeToolApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quelix-layouteditor"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quelix Layout Editor: draws layouts and previews them"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption frontEnd(QStringLiteral("front-end"),
                                      QStringLiteral("The front end program for previews (default: quelix beside "
                                                     "the editor, then on PATH)."),
                                      QStringLiteral("PROGRAM"));
    parser.addOption(frontEnd);
    parser.addPositionalArgument(QStringLiteral("layout"), QStringLiteral("A layout file to open."));
    QString start;
    if (const std::optional<int> end = quelix::StartTool(
            parser, *app,
            {QStringLiteral("quelix-layouteditor"), QStringLiteral("Quelix Layout Editor"),
             QStringLiteral("Draw the menu's layouts and preview them"), {}},
            start))
        return *end;

    quelix::DiskFileSystem files(start.toStdString());
    quelix::QtDialogs dialogs;
    quelix::EditorWindow window(files, dialogs, start);
    if (parser.isSet(frontEnd))
        window.frontEndProgram = QFileInfo(parser.value(frontEnd)).absoluteFilePath();
    window.resize(1180, 860);
    window.show();
    quelix::PlaceEditorWindows(window, QSize(1180, 860), QSize(400, 600));
    window.PaletteWindow()->show();
    if (!parser.positionalArguments().isEmpty())
        window.LoadLayoutFile(QFileInfo(parser.positionalArguments().first()).absoluteFilePath());
    return QApplication::exec();
}
