#pragma once
// "Layout Properties": resolution, transparent colour and list control type ("General"), and the
// eight layout sounds ("Sound").
#include "tools/layouteditor/document/editor_controller.h"

#include <QDialog>

#include <functional>

class QLabel;
class QRadioButton;
class QSpinBox;

namespace quelix {

class Dialogs;

class LayoutPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    LayoutPropertiesDialog(EditorController& controller, Dialogs& dialogs, std::function<void()> changed,
                           QWidget* parent = nullptr);
    void Apply();
    void ChangeColour();
    void ChooseSound(size_t sound);

private:
    void ShowSwatch();
    EditorController& controller_;
    Dialogs& dialogs_;
    std::function<void()> changed_;
    QSpinBox* x_;
    QSpinBox* y_;
    QRadioButton* upDown_;
    QRadioButton* leftRight_;
    QLabel* swatch_;
};

} // namespace quelix
