#pragma once
// The settings the configuration manager edits, as data: for each key the page and control that show
// it, its caption, its kind and bounds, and when a save writes it. The table is in the order a save
// writes the keys; the window builds its generic controls from it and the model loads and saves
// through it, so a key's behaviour is decided in one place.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quelix {

// How a setting is shown. Custom settings have controls of their own in the window (the kind
// radios, the resolution, the fonts, the password, the loading screen, the extension list).
enum class SettingControl {
    Text,        // a line field
    Flag,        // a check box: "YES" checked, "NO" not
    InverseFlag, // a check box: "NO" checked, "YES" not
    Number,      // a number field with bounds (minimum > maximum: unbounded)
    Slider,      // a slider with bounds; a value outside them is kept until the slider is moved
    Choice,      // a drop-down list of items, each with the value written
    Radios,      // a group of radio buttons, each with the value written
    FlagRadios,  // two radio buttons: the first writes "YES", the second "NO"
    EditableChoice, // a drop-down list whose items come from the folder (TRANSFILE)
    Custom,      // no generic control
};

// When a save writes the line. A line that came from the loaded file (or that the user set) is
// always written back, so nothing the file said is lost; these rules only decide whether a setting
// the file did not have is written with its default.
enum class WriteRule {
    Always,        // written with the front end's default when the file lacked it
    WhenOn,        // only while the flag `condition` is on
    WhenEquals,    // only while `condition` holds `conditionValue`
    IfPresent,     // never invented: the front end has no default the line could restate
};

// Whether the person may type into a text field. Fields that are not typed into change only through
// their "..." chooser (and, for the emulator's rom folder, the rom-folder chooser and the relative-path
// button).
enum class Typing {
    Free,         // always typed into
    WhenEditable, // only while "Champs editables" is checked
    Never,        // never: only the chooser sets it
};

// How the front end tests a flag: most ask for exactly "YES"; a few count anything but "NO" as on.
enum class FlagReading { YesOnly, AnythingButNo };

struct SettingChoice {
    const char* caption; // UTF-8
    const char* value;   // as written
};

struct SettingInfo {
    std::string key;        // as the manager spells it in the file ("UseUserList")
    std::string upperKey;   // as compared
    std::string page;       // page path: "Options/Options 1"
    std::string caption;    // French caption, UTF-8
    std::string languageName; // the name a language file uses for the caption, or empty
    SettingControl control = SettingControl::Text;
    int minimum = 1, maximum = 0, step = 1; // Number, Slider (minimum > maximum: unbounded)
    std::vector<SettingChoice> choices;     // Choice, Radios, FlagRadios (two captions)
    WriteRule rule = WriteRule::Always;
    std::string condition;      // WhenOn, WhenEquals: the upper-cased key of the condition
    std::string conditionValue; // WhenEquals
    FlagReading reading = FlagReading::YesOnly;
    // The value shown and written when the file lacks the key: the front end's default as a file
    // writes it, or the manager's own default for keys the front end keeps only as custom entries.
    std::string defaultValue;
    bool hasDefault = false; // false: the line is written only when present (WriteRule::IfPresent)
    Typing typing = Typing::Free; // Text
    // Text: a "..." button opens a file dialog with this filter ("Seq files(*.seq)|*.seq"); keys ending
    // in "DIR" get the folder browser instead.
    std::string fileFilter;

    bool Bounded() const { return minimum <= maximum; }
};

std::span<const SettingInfo> SettingsTable();

// A control enabled (or shown) only while a flag is on (or off): the window's enable rules.
// A condition is the upper-cased key of a flag of the model, or the name of a choice of the window that
// is no setting (the saver's mode radios: "SAVERSNAPSHOTS", "SAVERFOLDER").
struct EnableRule {
    const char* target;    // upper-cased key of the control
    const char* condition; // upper-cased key of the flag
    bool whenOn;           // true: while the flag is on; false: while it is off
    bool visibility;       // true: shown or hidden; false: enabled or disabled
    const char* orCondition = nullptr; // also while this one is on (whenOn rules only)
};
std::span<const EnableRule> EnableRules();

// What the rules decide for one control: shown and enabled unless a rule says otherwise.
struct ControlState {
    bool visible = true;
    bool enabled = true;
    bool decidesVisible = false; // some rule shows or hides it
    bool decidesEnabled = false; // some rule enables or disables it
};
// Runs every rule: isOn answers whether a condition holds. Targets without a rule are not listed.
std::vector<std::pair<std::string, ControlState>> EvaluateEnableRules(
    const std::function<bool(std::string_view condition)>& isOn);
// The entry of a key (any case), or nullptr.
const SettingInfo* FindSetting(std::string_view key);

// The pages of the window, in tab order ("Top" or "Top/Sub").
std::span<const std::string> SettingPages();

} // namespace quelix
