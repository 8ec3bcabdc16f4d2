#pragma once
// "New Layout": the folder (chosen with the folder browser, read-only) and the design resolution.
#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace quelix {

class Dialogs;

class NewLayoutDialog : public QDialog {
    Q_OBJECT
public:
    NewLayoutDialog(Dialogs& dialogs, QWidget* parent = nullptr);

    QString Folder() const;
    int ResolutionX() const;
    int ResolutionY() const;
    // For the folder browser's answer (and tests).
    void SetFolder(const QString& folder);
    void SetResolution(int x, int y);
    void Browse();

private:
    Dialogs& dialogs_;
    QLineEdit* folder_;
    QSpinBox* x_;
    QSpinBox* y_;
};

} // namespace quelix
