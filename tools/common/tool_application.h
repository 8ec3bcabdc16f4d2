#pragma once
// The application object of a desktop tool. Asked only for --help, --version or --desktop-entry, a tool
// answers without a display: QApplication cannot start without a window system, and those answers
// need none (an owner reads them over ssh, a package's tests run them on a build machine).
#include <QCoreApplication>

#include <memory>

namespace quelix {

// A QApplication, or a QCoreApplication when the arguments ask for help, the version or the menu entry.
// Either way the application's version is the project's. argc must outlive the object.
std::unique_ptr<QCoreApplication> MakeToolApplication(int& argc, char** argv);

} // namespace quelix
