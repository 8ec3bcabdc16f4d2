#pragma once
// What scripts reach in the rest of the front end. Scripting declares these interfaces and the
// application implements them, so that scripting never includes the application. Lists, actions,
// media and lighting are separate interfaces with recording stand-ins (recording_script_services.h)
// for the subsystems that are not wired yet.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class Clock;
class DebugOutput;
class FileSystem;
class MessageBoxes;
class ProcessRunner;
class Surface;
struct FrontEndConfig;
struct SpriteContext;

// Where a script error can be shown.
enum class ErrorDisplay {
    Window,  // the front end's display is up: the dialog is drawn inside it
    Desktop, // a display exists but the front end's is not active: a desktop message box
    None,    // no display at all: standard error
};

// The front end as a script sees it: settings, the selection, the screen and the keyboard.
class ScriptFrontEnd {
public:
    virtual ~ScriptFrontEnd() = default;
    virtual FrontEndConfig& Config() = 0;
    virtual ErrorDisplay ErrorDisplayKind() const = 0;
    // The surface frames are composed into; nullptr while there is no display.
    virtual Surface* BackBuffer() = 0;
    virtual void Present() = 0;
    virtual void ClearScreen() = 0;
    // Draws a complete menu frame into the back buffer.
    virtual void DrawMenuFrame() = 0;
    // Text with the display's text drawing (face, cell width and height, 0x00BBGGRR colour).
    virtual void DrawText(int x, int y, std::string_view text, std::string_view face, int width, int height,
                          uint32_t colour) = 0;
    virtual void DrawTextInRect(int left, int top, int right, int bottom, std::string_view text,
                                std::string_view face, int width, int height, uint32_t colour) = 0;
    // The layout's size (640 by 480 when the layout gives none).
    virtual int LayoutWidth() const = 0;
    virtual int LayoutHeight() const = 0;
    // Legacy layout settings by their canonical name; nothing for a name the layout does not keep.
    virtual std::optional<int> LayoutProperty(std::string_view name) const = 0;
    virtual void SetLayoutProperty(std::string_view name, int value) = 0;
    virtual void SetLayoutPropertyText(std::string_view name, std::string_view text) = 0;
    virtual bool IsKeyDown(int virtualKey) const = 0;
    // The current key was handled by a script: the front end does not act on it.
    virtual void ConsumeKey() = 0;
    virtual void ShowCursor(bool visible) = 0;
    // Ends the front end (after a script error's dialog).
    virtual void RequestQuit() = 0;
    // The cocktail table's turn: frames are shown turned by 180 degrees for the player across the
    // table, as the display turns them (a left-right mirror wins over it; a window shows them as
    // composed).
    virtual void SetCocktail(bool on) = 0;
};

// The game list, the list in use and the side lists.
class ScriptLists {
public:
    virtual ~ScriptLists() = default;
    virtual size_t GameCount() const = 0;
    virtual std::string GameName(size_t index) const = 0;
    virtual size_t SelectedIndex() const = 0;
    // The title of a game name ("NOT_FOUND" when the title list has none).
    virtual std::string TitleOf(std::string_view name) const = 0;
    virtual std::string ParentOf(std::string_view name) const = 0;
    // The list in use (game, favourites, custom or filtered).
    virtual size_t CurrentCount() const = 0;
    virtual std::string CurrentName(size_t index) const = 0;
    virtual std::string CurrentExtension(size_t index) const = 0;
    virtual size_t SimilarCount() const = 0;
    virtual std::string SimilarName(size_t index) const = 0;
    virtual void ClearCustomList() = 0;
    virtual void AddToCustomList(std::string_view name, std::string_view extension) = 0;
    // index is at most the custom list's size.
    virtual void InsertCustomListAt(size_t index, std::string_view name, std::string_view extension) = 0;
    virtual size_t CustomCount() const = 0;
    enum class Kind { Game, Favourites, Custom, Filtered };
    virtual void SwitchTo(Kind kind) = 0;
    virtual void Filter(std::string_view text, bool startsWith) = 0;
    // The translation of a rom name ("NOT_FOUND" when missing).
    virtual std::string Translate(std::string_view rom) const = 0;
};

// The menu's own operations.
enum class ScriptAction {
    Next,
    Previous,
    PageDown,
    PageUp,
    Back,
    Run,
    UserListAdd,
    UserListRemove,
    Credit1,
    Credit2,
};

class ScriptActions {
public:
    virtual ~ScriptActions() = default;
    virtual void Perform(ScriptAction action) = 0;
    virtual void RunGame(std::string_view name) = 0;
};

class ScriptMedia {
public:
    virtual ~ScriptMedia() = default;
    virtual void PlaySound(std::string_view name) = 0;
    virtual void PlayMusic(std::string_view file) = 0;
    virtual void StopMusic() = 0;
    virtual bool MusicPlaying() const = 0;
};

// The LED-Wiz library calls, with the numbers as the library takes them.
class ScriptLighting {
public:
    virtual ~ScriptLighting() = default;
    virtual void Init(int unit) = 0;
    virtual void SetState(int unit, int output, bool on) = 0;
    virtual void SetIntensity(int unit, int output, int level) = 0;
    virtual void ClearStates() = 0;
    virtual void ClearProfiles() = 0;
    virtual void Send() = 0;
};

// Everything a script host and its script objects are built with.
struct ScriptServices {
    FileSystem& files;
    DebugOutput& log;
    MessageBoxes& messages;
    Clock& clock;
    ProcessRunner& processes;
    const SpriteContext& sprites;
    ScriptFrontEnd& frontEnd;
    ScriptLists& lists;
    ScriptActions& actions;
    ScriptMedia& media;
    ScriptLighting& lighting;
};

} // namespace quelix
