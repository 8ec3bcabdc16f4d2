#pragma once
// What the pages of the hardware manager share for the life of the window: the start folder, the
// remembered settings folder and emulator, the driver and the dialogs.
#include "tools/common/tool_folder.h"

#include <QString>

#include <memory>

namespace quelix::ledwiz {
class Driver;
}

namespace quelix {

class Dialogs;

struct HardwareSession {
    HardwareSession(ToolFolder& start, Dialogs& dialogs, ledwiz::Driver& driver)
        : start(start), dialogs(dialogs), driver(driver) {}

    ToolFolder& start;
    Dialogs& dialogs;
    ledwiz::Driver& driver;
    QString settingsFolder; // as typed or chosen; a host path
    QString emulatorPath;

    // The emulator's folder + "QuelixMame.Xml"; empty without an emulator.
    QString ListingPath() const;
    bool SettingsFolderExists() const;
    // The settings folder's files (matched without case); null when the folder does not exist.
    ToolFolder* Settings();
    // A file of the settings folder as the host names it, for messages and writes.
    QString SettingsPath(const QString& name) const;

private:
    std::unique_ptr<ToolFolder> settings_;
    QString settingsOpened_;
};

QString Q(const char* text);

} // namespace quelix
