#pragma once
// "Trajectory helper tools": a parallax trajectory derived from a reference one, and a trajectory
// generated along a line; both saved as trajectory files.
#include "platform/file_system.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

namespace quelix {

class Dialogs;

class TrajectoryToolDialog : public QDialog {
    Q_OBJECT
public:
    TrajectoryToolDialog(FileSystem& files, Dialogs& dialogs, QWidget* parent = nullptr);

    void LoadReference();
    void ApplyParallax();
    void GenerateLines();
    // Saves lines after asking for a path (and before replacing an existing file).
    void Save(const std::vector<std::string>& lines);
    std::vector<std::string> NewLines() const;
    std::vector<std::string> GeneratedLines() const;
    QSpinBox* Field(const char* name) const;
    QCheckBox* Option(const char* name) const;
    void SetReference(const std::vector<std::string>& lines);

private:
    FileSystem& files_;
    Dialogs& dialogs_;
    QListWidget* reference_;
    QListWidget* result_;
    QPlainTextEdit* generated_;
};

} // namespace quelix
