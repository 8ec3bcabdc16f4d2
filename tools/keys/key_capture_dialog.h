#pragma once
// "Quelix Keys": waits for one key and closes with its code. Every key counts, Escape, Tab and the
// modifiers included, so none of them may do its usual job in here.
#include <QDialog>

#include <cstdint>
#include <optional>

class QLabel;

namespace quelix {

class KeyCaptureDialog : public QDialog {
    Q_OBJECT
public:
    KeyCaptureDialog(QWidget* parent, const QString& prompt, const QString& description);
    // The code of the key pressed; nothing when the dialog was closed otherwise.
    std::optional<int32_t> Code() const { return code_; }

protected:
    bool event(QEvent* event) override;

private:
    std::optional<int32_t> code_;
};

} // namespace quelix
