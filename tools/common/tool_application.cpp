#include "tools/common/tool_application.h"

#include <QApplication>

#include <cstring>

#include "quelix_version.h"

namespace quelix {

namespace {

// The options QCommandLineParser's help and version options answer to, and the tools' --desktop-entry
// (printed over ssh as well, to install the entry on the cabinet).
bool AsksOnlyForInformation(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"--help", "-h", "-?", "--help-all", "--version", "-v", "--desktop-entry"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<QCoreApplication> MakeToolApplication(int& argc, char** argv) {
    std::unique_ptr<QCoreApplication> application;
    if (AsksOnlyForInformation(argc, argv))
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kQuelixVersion));
    return application;
}

} // namespace quelix
