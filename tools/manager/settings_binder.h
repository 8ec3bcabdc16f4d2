#pragma once
// Builds the generic control of each setting of the table on its page and keeps it and the model in
// step: Show() puts the model's values into the controls, and every edit by the person sets the
// model's value at once. A value is shown through the front end's reading of it (a flag "yes" shows
// unchecked) but stays as it was written until the control is changed.
#include "tools/manager/settings_model.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace quelix {

class SettingsBinder {
public:
    explicit SettingsBinder(ManagerSettings& settings) : settings_(settings) {}

    // Adds the control of a setting (not Custom) to a page's form.
    void AddControl(const SettingInfo& info, QFormLayout* form, QWidget* page);
    // Puts every value of the model into the controls, without counting as an edit.
    void Show();
    // The control of a key (its upper-cased key) and its caption label (nullptr for check boxes).
    QWidget* Control(const std::string& upperKey) const;
    QLabel* Label(const std::string& upperKey) const;
    // What stands beside the caption: the control, or the row of a field and its "..." button.
    QWidget* Placed(const std::string& upperKey) const;
    // Asked for a folder by the "..." button of a folder field (keys ending in "DIR", or "DIR" and a digit); nothing: cancelled.
    std::function<std::optional<std::string>(const std::string&)> chooseFolder;
    // Asked for a file by the "..." button of a field with a file filter; nothing: cancelled.
    std::function<std::optional<std::string>(const std::string& upperKey, const std::string& filter)> chooseFile;
    // "Champs editables": the fields typed into only while it is checked become typed into (white) or
    // read-only (silver); fields never typed into stay read-only whatever it says.
    void SetFoldersEditable(bool editable);
    // Called after every edit by the person, with the upper-cased key.
    std::function<void(const std::string&)> edited;
    // Sets the caption of the control named by a language file; false when no control has that name.
    bool SetCaption(const std::string& languageName, const QString& text);
    // Puts every caption back to the built-in French.
    void RestoreCaptions();
    bool Showing() const { return showing_; }

private:
    static void SetTyping(QLineEdit* field, bool typed);
    void Edited(const std::string& upperKey, std::string value);
    struct Bound {
        const SettingInfo* info;
        QWidget* control;
        QLabel* label;
        std::function<void()> show;
        QWidget* placed = nullptr;
        std::function<void(const QString&)> caption;
    };
    ManagerSettings& settings_;
    std::map<std::string, Bound> bound_;
    std::map<std::string, std::string> byLanguageName_;
    bool showing_ = false;
};

// A QLabel that never reads its text as markup (a language file may hold "<b>").
QLabel* PlainLabel(const QString& text, QWidget* parent);

} // namespace quelix
