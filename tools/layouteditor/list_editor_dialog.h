#pragma once
// "List Editor": the rows of a list object placed with the mouse or by the shape generator; its
// result goes into the palette's positions box or row offsets field.
#include "tools/layouteditor/document/list_editor_model.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace quelix {

class ListEditorDialog : public QDialog {
    Q_OBJECT
public:
    // apply: writes the result text (and runs the palette's Apply when autoApply).
    ListEditorDialog(const LayoutRecord& record, bool freeMode, int resolutionX, int resolutionY,
                     std::function<void(const std::string&, bool runApply)> apply, QWidget* parent = nullptr);
    ListEditorModel& Model() { return model_; }
    void Perform();
    void AutoApply();
    void ApplyAndClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Draw();
    ListEditorModel model_;
    int resolutionX_, resolutionY_;
    std::function<void(const std::string&, bool)> apply_;
    QLabel* area_;
    QLabel* info_;
    QCheckBox* autoApply_;
    QComboBox* shape_;
    QSpinBox* amplitude_;
    QSpinBox* yOffset_;
};

} // namespace quelix
