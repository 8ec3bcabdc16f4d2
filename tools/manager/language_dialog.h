#pragma once
// "Select Language": the built-in French captions and the language files ("Q*.LANG") of the
// manager's folder. OK hands the chosen file's path (empty for the built-in French) to the window;
// with "Save / Sauvegarde" checked the choice is remembered in "QUELIXMANAGER.LANG".
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QListWidget;

namespace quelix {

class LanguageDialog : public QDialog {
    Q_OBJECT
public:
    // files: the language files' names; folder: where they are.
    LanguageDialog(const QStringList& files, QWidget* parent = nullptr);
    QListWidget* List() const { return list_; }
    QCheckBox* SaveBox() const { return save_; }
    // The chosen file's name, empty for the built-in French.
    QString Chosen() const;

private:
    QListWidget* list_;
    QCheckBox* save_;
};

} // namespace quelix
