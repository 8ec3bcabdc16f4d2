#include "tools/manager/settings_binder.h"

#include "platform/text.h"
#include "tools/common/system_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace quelix {

namespace {

QString ObjectName(const char* prefix, const std::string& upperKey) {
    return QString::fromLatin1(prefix) + QString::fromStdString(upperKey);
}

// The item whose value is the text exactly; else, for numbers, the item of the same number as the
// front end reads it; else none.
int ChoiceIndex(const SettingInfo& info, const std::string& value) {
    for (size_t i = 0; i < info.choices.size(); ++i) {
        if (value == info.choices[i].value)
            return static_cast<int>(i);
    }
    const bool numeric = !info.choices.empty() && std::all_of(info.choices.begin(), info.choices.end(), [](auto& c) {
        return std::string_view(c.value).find_first_not_of("-0123456789") == std::string_view::npos;
    });
    if (numeric) {
        const int32_t number = ParseLeadingInt(value);
        for (size_t i = 0; i < info.choices.size(); ++i) {
            if (ParseLeadingInt(info.choices[i].value) == number)
                return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void SettingsBinder::Edited(const std::string& upperKey, std::string value) {
    if (showing_)
        return;
    settings_.Set(upperKey, value);
    if (edited)
        edited(upperKey);
}

void SettingsBinder::AddControl(const SettingInfo& info, QFormLayout* form, QWidget* page) {
    const std::string key = info.upperKey;
    const QString caption = QString::fromStdString(info.caption);
    Bound bound{&info, nullptr, nullptr, {}, nullptr, {}};
    auto labelled = [&](QWidget* control) {
        bound.placed = control;
        bound.label = PlainLabel(caption, page);
        bound.label->setObjectName(ObjectName("label_", key));
        form->addRow(bound.label, control);
        QLabel* label = bound.label;
        bound.caption = [label](const QString& text) { label->setText(text); };
    };
    switch (info.control) {
    case SettingControl::Text: {
        auto* edit = new QLineEdit(page);
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [this, key](const QString& text) { Edited(key, ToSystemText(text)); });
        bound.show = [this, edit, key] { edit->setText(FromSystemText(settings_.Value(key))); };
        bound.control = edit;
        // A folder key ends in "DIR", or in "DIR" and a digit ("CUSTOMDIR1").
        const std::string_view stem = std::string_view(key).substr(
            0, !key.empty() && key.back() >= '0' && key.back() <= '9' ? key.size() - 1 : key.size());
        const bool folderField = stem.size() > 3 && stem.substr(stem.size() - 3) == "DIR";
        if (folderField || !info.fileFilter.empty()) {
            // Typed, or chosen with the folder browser or the open dialog.
            auto* row = new QWidget(page);
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            edit->setParent(row);
            auto* choose = new QPushButton(QStringLiteral("..."), row);
            choose->setObjectName(ObjectName("choose_", key));
            layout->addWidget(edit, 1);
            layout->addWidget(choose);
            const SettingInfo* entry = &info;
            QObject::connect(choose, &QPushButton::clicked, choose, [this, key, entry, folderField] {
                std::optional<std::string> chosen;
                if (folderField && chooseFolder)
                    chosen = chooseFolder(key);
                else if (!folderField && chooseFile)
                    chosen = chooseFile(key, entry->fileFilter);
                if (chosen)
                    Edited(key, std::move(*chosen));
            });
            labelled(row);
        } else {
            labelled(edit);
        }
        if (info.typing != Typing::Free)
            SetTyping(edit, false);
        break;
    }
    case SettingControl::Flag:
    case SettingControl::InverseFlag: {
        const bool inverse = info.control == SettingControl::InverseFlag;
        auto* box = new QCheckBox(caption, page);
        QObject::connect(box, &QCheckBox::clicked, box,
                         [this, key, inverse](bool checked) { Edited(key, checked != inverse ? "YES" : "NO"); });
        bound.show = [this, box, key, inverse] { box->setChecked(settings_.IsOn(key) != inverse); };
        bound.caption = [box](const QString& text) { box->setText(text); };
        bound.control = box;
        form->addRow(box);
        break;
    }
    case SettingControl::Number: {
        auto* spin = new QSpinBox(page);
        spin->setRange(info.Bounded() ? info.minimum : INT_MIN, info.Bounded() ? info.maximum : INT_MAX);
        spin->setSingleStep(info.step);
        spin->setMinimumWidth(120);
        QObject::connect(spin, &QSpinBox::valueChanged, spin,
                         [this, key](int value) { Edited(key, std::to_string(value)); });
        bound.show = [this, spin, key] { spin->setValue(settings_.Number(key)); };
        bound.control = spin;
        labelled(spin);
        break;
    }
    case SettingControl::Slider: {
        auto* row = new QWidget(page);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* slider = new QSlider(Qt::Horizontal, row);
        slider->setRange(info.minimum, info.maximum);
        auto* value = PlainLabel(QString(), row);
        value->setObjectName(ObjectName("value_", key));
        value->setMinimumWidth(60);
        layout->addWidget(slider, 1);
        layout->addWidget(value);
        // A value outside the range stays shown and saved until the slider is moved.
        QObject::connect(slider, &QSlider::valueChanged, slider, [this, key, value](int number) {
            if (showing_)
                return;
            value->setText(QString::number(number));
            Edited(key, std::to_string(number));
        });
        bound.show = [this, slider, value, key] {
            slider->setValue(settings_.Number(key));
            value->setText(FromSystemText(settings_.Value(key)));
        };
        bound.control = slider;
        labelled(row);
        break;
    }
    case SettingControl::Choice:
    case SettingControl::EditableChoice: {
        auto* combo = new QComboBox(page);
        const SettingInfo* entry = &info;
        if (info.control == SettingControl::EditableChoice) {
            combo->setEditable(true);
            // Only the person's choices and typing count: filling the list changes no setting.
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                             [this, key](const QString& text) { Edited(key, ToSystemText(text)); });
            QObject::connect(combo, &QComboBox::textActivated, combo,
                             [this, key](const QString& text) { Edited(key, ToSystemText(text)); });
            bound.show = [this, combo, key] { combo->setCurrentText(FromSystemText(settings_.Value(key))); };
        } else {
            for (const SettingChoice& choice : info.choices)
                combo->addItem(QString::fromUtf8(choice.caption));
            QObject::connect(combo, &QComboBox::activated, combo, [this, key, entry](int index) {
                if (index >= 0 && index < static_cast<int>(entry->choices.size()))
                    Edited(key, entry->choices[index].value);
            });
            bound.show = [this, combo, key, entry] { combo->setCurrentIndex(ChoiceIndex(*entry, settings_.Value(key))); };
        }
        bound.control = combo;
        labelled(combo);
        break;
    }
    case SettingControl::Radios:
    case SettingControl::FlagRadios: {
        auto* group = new QGroupBox(caption, page);
        auto* layout = new QVBoxLayout(group);
        auto* buttons = new QButtonGroup(group);
        const SettingInfo* entry = &info;
        for (size_t i = 0; i < info.choices.size(); ++i) {
            auto* radio = new QRadioButton(QString::fromUtf8(info.choices[i].caption), group);
            radio->setObjectName(ObjectName("radio_", key) + QStringLiteral("_") + QString::number(i));
            buttons->addButton(radio, static_cast<int>(i));
            layout->addWidget(radio);
        }
        QObject::connect(buttons, &QButtonGroup::idClicked, group, [this, key, entry](int id) {
            Edited(key, entry->choices[static_cast<size_t>(id)].value);
        });
        const bool flagRadios = info.control == SettingControl::FlagRadios;
        bound.show = [this, buttons, key, entry, flagRadios] {
            const int index = flagRadios ? (settings_.IsOn(key) ? 0 : 1) : ChoiceIndex(*entry, settings_.Value(key));
            buttons->setExclusive(false);
            for (QAbstractButton* button : buttons->buttons())
                button->setChecked(buttons->id(button) == index);
            buttons->setExclusive(true);
        };
        bound.caption = [group](const QString& text) { group->setTitle(text); };
        bound.control = group;
        form->addRow(group);
        break;
    }
    case SettingControl::Custom:
        return;
    }
    bound.control->setObjectName(ObjectName("setting_", key));
    if (!info.languageName.empty())
        byLanguageName_[info.languageName] = key;
    bound_[key] = std::move(bound);
}

void SettingsBinder::SetTyping(QLineEdit* field, bool typed) {
    field->setReadOnly(!typed);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, typed ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0));
    field->setPalette(palette);
}

void SettingsBinder::SetFoldersEditable(bool editable) {
    for (auto& [key, bound] : bound_) {
        auto* field = qobject_cast<QLineEdit*>(bound.control);
        if (!field)
            continue;
        if (bound.info->typing == Typing::WhenEditable)
            SetTyping(field, editable);
        else if (bound.info->typing == Typing::Never)
            SetTyping(field, false);
    }
}

void SettingsBinder::Show() {
    showing_ = true;
    for (auto& [key, bound] : bound_)
        bound.show();
    showing_ = false;
}

QWidget* SettingsBinder::Control(const std::string& upperKey) const {
    const auto found = bound_.find(upperKey);
    return found == bound_.end() ? nullptr : found->second.control;
}

QWidget* SettingsBinder::Placed(const std::string& upperKey) const {
    const auto found = bound_.find(upperKey);
    if (found == bound_.end())
        return nullptr;
    return found->second.placed ? found->second.placed : found->second.control;
}

QLabel* SettingsBinder::Label(const std::string& upperKey) const {
    const auto found = bound_.find(upperKey);
    return found == bound_.end() ? nullptr : found->second.label;
}

bool SettingsBinder::SetCaption(const std::string& languageName, const QString& text) {
    const auto name = byLanguageName_.find(languageName);
    if (name == byLanguageName_.end())
        return false;
    const Bound& bound = bound_.at(name->second);
    if (bound.caption)
        bound.caption(text);
    return true;
}

void SettingsBinder::RestoreCaptions() {
    for (auto& [key, bound] : bound_) {
        if (bound.caption)
            bound.caption(QString::fromStdString(bound.info->caption));
    }
}

} // namespace quelix
