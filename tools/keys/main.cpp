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
    QString folder;
    if (const std::optional<int> end = quelix::StartTool(
            parser, *app,
            {QStringLiteral("quelix-keys"), QString::fromUtf8(quelix::keys_texts::kWindowCaption),
             QStringLiteral("Which key does what in the front end"), {}},
            folder))
        return *end;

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
