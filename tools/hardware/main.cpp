// quelix-hardware: the hardware manager. Wires the LED-Wiz boards' outputs to the cabinet's controls,
// makes each game's lighting file (by hand or from the emulator's listing), composes lighting
// sequences and the GP-Wiz49 mode file. Works in the current folder, or the one given with --cabinet.
#include "platform/ledwiz/driver.h"
#include "platform/ledwiz/hid/hidapi_transport.h"
#include "tools/common/desktop_entry.h"
#include "tools/common/dialogs.h"
#include "tools/common/tool_application.h"
#include "tools/common/single_instance.h"
#include "tools/common/tool_folder.h"
#include "tools/hardware/core/hardware_texts.h"
#include "tools/hardware/hardware_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = quelix::MakeToolApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quelix-hardware"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Quelix Hardware Manager: lamp wiring, game lighting, lighting sequences, GP-Wiz49 modes"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption diagnostic(QStringLiteral("diagnostic"),
                                        QStringLiteral("Show the GP-Wiz49 diagnostic page."));
    parser.addOption(diagnostic);
    QString folder;
    if (const std::optional<int> end = quelix::StartTool(
            parser, *app,
            {QStringLiteral("quelix-hardware"), QString::fromUtf8(quelix::hardware_texts::kWindowCaption),
             QStringLiteral("Lamp wiring and game lighting"),
             QStringLiteral("The start folder (default: the current folder).")},
            folder))
        return *end;
    // The marker of the listing script is looked for in the current folder: the start folder.
    QDir::setCurrent(folder);

    quelix::SingleInstance instance(quelix::SingleInstanceName(QStringLiteral("hardware")));
    if (!instance.Claim())
        return 0;

    quelix::ledwiz::HidapiTransport transport;
    quelix::ledwiz::Driver driver(transport);
    quelix::ToolFolder files(folder);
    quelix::QtDialogs dialogs;
    quelix::HardwareWindow window(files, dialogs, driver, parser.isSet(diagnostic));
    QObject::connect(&instance, &quelix::SingleInstance::RaiseRequested, &window,
                     [&window] { quelix::BringToFront(&window); });
    window.show();
    return QApplication::exec();
}
