#pragma once
// The object every script sees as "ScriptObject": the front end's data, actions and input, and a
// small drawing kit of its own (sprites, scrolling texts, text zones, click rectangles, trajectories,
// variables and string lists). The layout scripts have one instance and each plug-in slot its own,
// so one plug-in's sprites, variables and lists are invisible to the others.
//
// Methods are bound by one table of names (script_method_list.h), sorted when the program is
// compiled and searched without regard to case; each call's arguments are converted by the
// language's own rules.
#include "frontend/display/bitmap_font.h"
#include "frontend/display/sprite.h"
#include "frontend/scripting/script_front_end.h"
#include "vbscript/value.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vbs {
class Context;
}

namespace quelix {

class ScriptObject;

// One call of a script method: the object, the engine's services and the arguments, with the
// conversions a typed automation parameter makes.
struct ScriptCall {
    ScriptObject& self;
    vbs::Context& context;
    std::span<vbs::Value> args;

    int32_t Int(size_t index) const;
    double Float(size_t index) const;
    std::string Text(size_t index) const;
    bool Bool(size_t index) const;
};

using ScriptMethod = vbs::Value (*)(ScriptCall& call);

struct ScriptMethodEntry {
    std::string_view name;
    ScriptMethod call;
    int8_t minArgs;
    int8_t maxArgs;
};

// The method table, in name order without regard to case (for tests and benchmarks).
std::span<const ScriptMethodEntry> ScriptMethodTable();

// The event values the front end fills (ROM, ROMTITLE, ... and the two counts).
struct ScriptEventValues {
    std::string rom;
    std::string romFileName;
    std::string romExtension;
    std::string romTitle;
    std::string configName;
    std::string configFileName;
    std::string emulatorDir;
    std::string emulatorExe;
    std::string translatedRom;
    std::string configTitle;
    int itemCount = 0;
    int selectedIndex = 0;
};

// A bitmap-font text box: a scrolling text or a text zone.
struct ScriptTextBox {
    bool created = false;
    std::unique_ptr<Sprite> font; // the font picture
    std::unique_ptr<Sprite> box;  // what is drawn
    BitmapFontText text;
    int cellWidth = 0;
    int cellHeight = 0;
    int charsPerRow = 0;
    uint16_t background = 0;
    // A cell layout that cannot be drawn (a size or row count below 1): the box stays empty.
    bool Drawable() const { return cellWidth > 0 && cellHeight > 0 && charsPerRow > 0; }
};

struct ScriptTrajectory {
    std::vector<std::pair<int, int>> points;
    int index = 0;
};

struct ScriptZone {
    bool initialised = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class ScriptObject final : public vbs::Object {
public:
    static constexpr int kSpriteCount = 255;
    static constexpr int kScrollTextCount = 20;
    static constexpr int kTextZoneCount = 100;
    static constexpr int kZoneCount = 255;
    static constexpr int kTrajectoryCount = 20;
    static constexpr int kTrajectoryMaxPoints = 32767;
    static constexpr int kVariableCount = 256;
    static constexpr int kStringListCount = 5;

    explicit ScriptObject(ScriptServices& services);
    ~ScriptObject() override;

    int FindMember(std::string_view name) override;
    vbs::Value Invoke(vbs::Context& context, int member, vbs::InvokeKind kind, std::span<vbs::Value> args) override;
    std::string TypeName() const override { return "ScriptObject"; }
    const void* MemberTableKey() const override;

    // Set by the host and the front end.
    void SetPluginIdentity(int slot, std::string fileName);
    void SetEventValues(ScriptEventValues values) { eventValues = std::move(values); }
    void SetLastKey(uint32_t key) { lastKey = key; }
    void SetPointer(int x, int y) {
        pointerX = x;
        pointerY = y;
    }
    void SetButton1(bool down) { button1 = down; }
    void SetButton2(bool down) { button2 = down; }
    void SetActionKey(std::string name) { actionKey = std::move(name); }
    void SetCurrentLayer(int layer) { currentLayer = layer; }
    // True while a complete menu frame is being drawn for this object's script: a DisplayQuelix from
    // inside that frame's own event does not start another.
    bool drawingFrame = false;

    ScriptServices& services;

    // The per-object stores.
    std::array<std::unique_ptr<Sprite>, kSpriteCount> sprites;
    std::array<ScriptTextBox, kScrollTextCount> scrollTexts;
    std::array<ScriptTextBox, kTextZoneCount> textZones;
    std::array<ScriptZone, kZoneCount> zones;
    std::array<ScriptTrajectory, kTrajectoryCount> trajectories;
    std::array<int32_t, kVariableCount> intVars{};
    std::array<float, kVariableCount> floatVars{};
    std::array<std::string, kVariableCount> stringVars;
    std::array<std::vector<std::string>, kStringListCount> stringLists;
    std::vector<int32_t> keyCodes;
    uint32_t textColour = 0;
    uint32_t transparentColour = 0;
    std::string fontName = "Arial";
    int pointerX = 0;
    int pointerY = 0;
    bool button1 = false;
    bool button2 = false;
    uint32_t lastKey = 0;
    std::string actionKey;
    int currentLayer = 0;
    // What CocktailDisplay last asked for (the display is turned for the whole front end).
    bool cocktail = false;
    ScriptEventValues eventValues;
    int slot = -1;
    std::string pluginFileName;

    // Shows a script object message box.
    void Message(std::string_view text);
    void Log(std::string_view text);
    // Sprite n when it exists; otherwise the message for a bad or unknown number and nullptr.
    Sprite* SpriteAt(int n);
    // The one generator of the process, seeded once.
    static std::mt19937& Random();
    // The picture of ImageDrawResize: decoded once and kept by path (and mask) while the file's
    // modification time stays the same; nullptr when it cannot be loaded.
    Sprite* CachedPicture(const std::string& file, const std::string& mask);

private:
    struct CachedPictureEntry {
        std::string file;
        std::string mask;
        std::optional<int64_t> modified;
        std::unique_ptr<Sprite> sprite;
    };
    static constexpr size_t kPictureCacheSize = 16;
    std::vector<CachedPictureEntry> pictureCache_; // most recently used last
};

} // namespace quelix
