/*
 * Holds the state shared by the hardware pages: the listing path derived from the emulator path, a
 * check that the settings folder exists, a cached folder object for it, and host paths inside it.
 */
#include "tools/hardware/hardware_session.h"

#include "tools/hardware/core/hardware_texts.h"

#include <QDir>
#include <QFileInfo>

namespace quelix {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

QString HardwareSession::ListingPath() const {
    if (emulatorPath.isEmpty())
        return {};
    // Example: an emulator in a folder D gives D joined with the listing file name; an empty
    // emulator path gives an empty path.
    return QFileInfo(emulatorPath).absoluteDir().filePath(Q(hardware_texts::kListingFile));
}

bool HardwareSession::SettingsFolderExists() const {
    return !settingsFolder.isEmpty() && QFileInfo(settingsFolder).isDir();
}

ToolFolder* HardwareSession::Settings() {
    if (!SettingsFolderExists())
        return nullptr;
    // The folder object is rebuilt whenever the settings folder text differs from the one it was
    // opened with, so a changed choice takes effect on the next call.
    if (!settings_ || settingsOpened_ != settingsFolder) {
        settings_ = std::make_unique<ToolFolder>(QFileInfo(settingsFolder).absoluteFilePath());
        settingsOpened_ = settingsFolder;
    }
    return settings_.get();
}

QString HardwareSession::SettingsPath(const QString& name) const {
    return QDir(settingsFolder).filePath(name);
}

} // namespace quelix
