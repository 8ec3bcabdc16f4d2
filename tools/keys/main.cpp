// quelix-keys: the keys manager. Edits "QuelixFe.key" in the front end's folder: the current folder,
// or the one given with --cabinet.
#include "tools/common/desktop_entry.h"
#include "tools/common/dialogs.h"
#include "tools/common/tool_application.h"
#include "tools/common/single_instance.h"
#include "tools/common/tool_folder.h"
#include "tools/keys/keys_texts.h"
#include "tools/keys/keys_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = quelix::MakeToolApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quelix-keys"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quelix Keys Manager: which key does what in the front end"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption cabinet(QStringLiteral("cabinet"),
                                     QStringLiteral("The front end's folder (default: the current folder)."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption desktopEntry(QStringLiteral("desktop-entry"),
                                          QStringLiteral("Print a .desktop file for this program and end."));
    parser.addOption(cabinet);
    parser.addOption(desktopEntry);
    parser.process(*app);

    const QString folder = QFileInfo(parser.isSet(cabinet) ? parser.value(cabinet) : QDir::currentPath())
                               .absoluteFilePath();
    if (parser.isSet(desktopEntry)) {
        // Installed in the front end's folder, as the tools are meant to be, the tool's own folder is
        // the front end's folder; --cabinet names another.
        const QString entryFolder = parser.isSet(cabinet) ? folder : QCoreApplication::applicationDirPath();
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
        const QString text = quelix::FormatDesktopEntry({QString::fromUtf8(quelix::keys_texts::kWindowCaption),
                                                         QStringLiteral("Which key does what in the front end"),
                                                         program,
                                                         {QStringLiteral("--cabinet"), entryFolder},
                                                         entryFolder});
        std::fputs(text.toUtf8().constData(), stdout);
        return 0;
    }
    if (!QFileInfo(folder).isDir()) {
        std::fprintf(stderr, "quelix-keys: %s is not a folder\n", folder.toUtf8().constData());
        return 2;
    }

    quelix::SingleInstance instance(quelix::SingleInstanceName(QStringLiteral("keys")));
    if (!instance.Claim())
        return 0; // the window already open has been brought to the front

    quelix::ToolFolder files(folder);
    quelix::QtDialogs dialogs;
    quelix::KeysWindow window(files, dialogs);
    QObject::connect(&instance, &quelix::SingleInstance::RaiseRequested, &window,
                     [&window] { quelix::BringToFront(&window); });
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.ShowLoadMessages(); });
    return QApplication::exec();
}
