// quelix-manager: the configuration manager. Edits the configuration files of the front end's folder:
// the current folder, or the one given with --cabinet.
#include "tools/common/desktop_entry.h"
#include "tools/common/dialogs.h"
#include "tools/common/tool_application.h"
#include "tools/common/single_instance.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/manager_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = quelix::MakeToolApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quelix-manager"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quelix FE configuration manager"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
                                         QStringLiteral("Save a picture of every page in DIR and end."),
                                         QStringLiteral("DIR"));
    parser.addOption(screenshots);
    QString folder;
    if (const std::optional<int> end = quelix::StartTool(
            parser, *app,
            {QStringLiteral("quelix-manager"), QStringLiteral("Quelix Configuration Manager"),
             QStringLiteral("Configuration, game lists and settings of the cabinet"), {}},
            folder))
        return *end;
    // Relative paths in the files are relative to the front end's folder, as the front end reads them.
    QDir::setCurrent(folder);

    if (parser.isSet(screenshots)) {
        // Pictures of the pages as a person would see them, without a display server of its own.
        const QDir out(QFileInfo(parser.value(screenshots)).absoluteFilePath());
        out.mkpath(QStringLiteral("."));
        quelix::ToolFolder files(folder);
        quelix::QtDialogs dialogs;
        quelix::ManagerWindow window(files, dialogs);
        window.show();
        window.StartUp();
        if (QDialog* language = window.findChild<QDialog*>(QStringLiteral("languageDialog")))
            language->accept();
        int n = 0;
        for (const std::string& page : quelix::SettingPages()) {
            window.ShowPage(page);
            QApplication::processEvents();
            QString name = QString::fromStdString(page);
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
            window.grab().save(out.filePath(QStringLiteral("%1-%2.png").arg(n++, 2, 10, QLatin1Char('0')).arg(name)));
        }
        return 0;
    }

    quelix::SingleInstance instance(quelix::SingleInstanceName(QStringLiteral("manager")));
    if (!instance.Claim())
        return 0; // the window already open has been brought to the front

    quelix::ToolFolder files(folder);
    quelix::QtDialogs dialogs;
    quelix::ManagerWindow window(files, dialogs);
    QObject::connect(&instance, &quelix::SingleInstance::RaiseRequested, &window,
                     [&window] { quelix::BringToFront(&window); });
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.StartUp(); });
    return QApplication::exec();
}
