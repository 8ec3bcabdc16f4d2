// Game list and lists, actions, input, trajectories, sound and lighting.
#include "formats/layout/trajectory_file.h"
#include "frontend/scripting/script_methods.h"
#include "frontend/scripting/script_texts.h"
#include "platform/file_system.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace quelix::script_methods {

namespace {

using vbs::Value;

// A trajectory file of the largest size a script may load (32,767 points of five numbers each).
constexpr size_t kTrajectoryMaxBytes = 8u << 20;

std::string At(int index, size_t count, const std::function<std::string(size_t)>& get) {
    if (index < 0 || static_cast<size_t>(index) >= count)
        return {};
    return get(static_cast<size_t>(index));
}

ScriptTrajectory* TrajectoryAt(ScriptCall& call, int n) {
    if (n < 0 || n >= ScriptObject::kTrajectoryCount) {
        call.self.Message(texts::kInvalidTrajectoryNumber);
        return nullptr;
    }
    return &call.self.trajectories[static_cast<size_t>(n)];
}

// The point at index, or (0, 0) outside the points loaded.
std::pair<int, int> PointAt(const ScriptTrajectory& trajectory, int index) {
    if (index < 0 || static_cast<size_t>(index) >= trajectory.points.size())
        return {0, 0};
    return trajectory.points[static_cast<size_t>(index)];
}

Value Perform(ScriptCall& call, ScriptAction action) {
    call.self.services.actions.Perform(action);
    return {};
}

// The library's unit number for a script's device number.
int32_t Unit(int32_t device) {
    return device < INT32_MIN + 17 ? INT32_MIN : device - 17;
}

int32_t Count(size_t count) {
    return static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
}

} // namespace

// -- Game list and lists --

Value GameListGetSelectedIndex(ScriptCall& call) {
    return Value::Long(Count(call.self.services.lists.SelectedIndex()));
}

Value GameListGetSize(ScriptCall& call) {
    return Value::Long(Count(call.self.services.lists.GameCount()));
}

Value GameListGetSelectedGame(ScriptCall& call) {
    ScriptLists& lists = call.self.services.lists;
    return Value::String(lists.GameName(lists.SelectedIndex()));
}

Value GameListGetGameNameAt(ScriptCall& call) {
    ScriptLists& lists = call.self.services.lists;
    return Value::String(At(call.Int(0), lists.GameCount(), [&](size_t i) { return lists.GameName(i); }));
}

Value GameListGetTitleOf(ScriptCall& call) {
    return Value::String(call.self.services.lists.TitleOf(call.Text(0)));
}

Value GetGameListAt(ScriptCall& call) {
    ScriptLists& lists = call.self.services.lists;
    return Value::String(At(call.Int(0), lists.CurrentCount(), [&](size_t i) { return lists.CurrentName(i); }));
}

Value GetGameExtensionListAt(ScriptCall& call) {
    ScriptLists& lists = call.self.services.lists;
    return Value::String(At(call.Int(0), lists.CurrentCount(), [&](size_t i) { return lists.CurrentExtension(i); }));
}

Value GetGameListSize(ScriptCall& call) {
    return Value::Long(Count(call.self.services.lists.CurrentCount()));
}

Value GetSimilarListAt(ScriptCall& call) {
    ScriptLists& lists = call.self.services.lists;
    return Value::String(At(call.Int(0), lists.SimilarCount(), [&](size_t i) { return lists.SimilarName(i); }));
}

Value GetSimilarListSize(ScriptCall& call) {
    return Value::Long(Count(call.self.services.lists.SimilarCount()));
}

Value ClearCustomList(ScriptCall& call) {
    call.self.services.lists.ClearCustomList();
    return {};
}

Value AddToCustomList(ScriptCall& call) {
    const std::string name = call.Text(0);
    const std::string extension = call.Text(1);
    call.self.services.lists.AddToCustomList(name, extension);
    return {};
}

Value InsertCustomListAt(ScriptCall& call) {
    const int index = call.Int(0);
    const std::string name = call.Text(1);
    const std::string extension = call.Text(2);
    ScriptLists& lists = call.self.services.lists;
    if (index >= 0 && static_cast<size_t>(index) <= lists.CustomCount())
        lists.InsertCustomListAt(static_cast<size_t>(index), name, extension);
    return {};
}

Value Switch_To_GameList(ScriptCall& call) {
    call.self.services.lists.SwitchTo(ScriptLists::Kind::Game);
    return {};
}

Value Switch_To_FavoryList(ScriptCall& call) {
    call.self.services.lists.SwitchTo(ScriptLists::Kind::Favourites);
    return {};
}

Value Switch_To_CustomList(ScriptCall& call) {
    call.self.services.lists.SwitchTo(ScriptLists::Kind::Custom);
    return {};
}

Value Switch_To_FilteredList(ScriptCall& call) {
    call.self.services.lists.SwitchTo(ScriptLists::Kind::Filtered);
    return {};
}

Value FilterList(ScriptCall& call) {
    const std::string text = call.Text(0);
    const int32_t mode = call.Int(1);
    call.self.services.lists.Filter(text, mode != 0);
    return {};
}

Value Find_ParentRom(ScriptCall& call) {
    return Value::String(call.self.services.lists.ParentOf(call.Text(0)));
}

// -- Actions --

Value ActionGameListNext(ScriptCall& call) {
    return Perform(call, ScriptAction::Next);
}

Value ActionGameListPrevious(ScriptCall& call) {
    return Perform(call, ScriptAction::Previous);
}

Value ActionGameListPageDown(ScriptCall& call) {
    return Perform(call, ScriptAction::PageDown);
}

Value ActionGameListPageUp(ScriptCall& call) {
    return Perform(call, ScriptAction::PageUp);
}

Value ActionBack(ScriptCall& call) {
    return Perform(call, ScriptAction::Back);
}

Value ActionRun(ScriptCall& call) {
    return Perform(call, ScriptAction::Run);
}

Value ActionRunGame(ScriptCall& call) {
    call.self.services.actions.RunGame(call.Text(0));
    return {};
}

Value ActionUserListAdd(ScriptCall& call) {
    return Perform(call, ScriptAction::UserListAdd);
}

Value ActionUserListRemove(ScriptCall& call) {
    return Perform(call, ScriptAction::UserListRemove);
}

Value ActionInsertCredit1(ScriptCall& call) {
    return Perform(call, ScriptAction::Credit1);
}

Value ActionInsertCredit2(ScriptCall& call) {
    return Perform(call, ScriptAction::Credit2);
}

// -- Input --

Value PointerGetX(ScriptCall& call) {
    return Value::Long(call.self.pointerX);
}

Value PointerGetY(ScriptCall& call) {
    return Value::Long(call.self.pointerY);
}

Value PointerIsButton1Pressed(ScriptCall& call) {
    return Value::Boolean(call.self.button1);
}

Value PointerIsButton2Pressed(ScriptCall& call) {
    return Value::Boolean(call.self.button2);
}

Value IsKeyPressed(ScriptCall& call) {
    return Value::Boolean(call.self.services.frontEnd.IsKeyDown(call.Int(0)));
}

Value GetKeyCode(ScriptCall& call) {
    return Value::Long(static_cast<int32_t>(call.self.lastKey));
}

Value RegisterKeyCode(ScriptCall& call) {
    const int32_t code = call.Int(0);
    // Registered codes do not filter key events; a script registering in every event must not grow
    // the list without end.
    if (std::find(call.self.keyCodes.begin(), call.self.keyCodes.end(), code) == call.self.keyCodes.end())
        call.self.keyCodes.push_back(code);
    return {};
}

Value GetActionKeyPressed(ScriptCall& call) {
    return Value::String(call.self.actionKey);
}

Value SetOverrideKeyPressed(ScriptCall& call) {
    call.self.services.frontEnd.ConsumeKey();
    return {};
}

// -- Trajectories --

Value TrajectoryLoad(ScriptCall& call) {
    const int n = call.Int(0);
    const std::string path = call.Text(1);
    ScriptTrajectory* trajectory = TrajectoryAt(call, n);
    if (!trajectory)
        return Value::Long(0);
    trajectory->points.clear();
    trajectory->index = 0;
    const FileRead read = call.self.services.files.Read(path, kTrajectoryMaxBytes);
    if (!read.bytes)
        return Value::Long(0);
    for (const TrajectoryEntry& entry : ParseTrajectory(*read.bytes)) {
        if (trajectory->points.size() >= static_cast<size_t>(ScriptObject::kTrajectoryMaxPoints))
            break;
        trajectory->points.emplace_back(entry.x, entry.y);
    }
    return Value::Long(static_cast<int32_t>(trajectory->points.size()));
}

Value TrajectoryReset(ScriptCall& call) {
    if (ScriptTrajectory* trajectory = TrajectoryAt(call, call.Int(0)))
        trajectory->index = 0;
    return {};
}

Value TrajectoryNext(ScriptCall& call) {
    ScriptTrajectory* trajectory = TrajectoryAt(call, call.Int(0));
    if (!trajectory)
        return Value::Long(-1);
    // Past the last point loaded the trajectory starts again.
    ++trajectory->index;
    if (static_cast<size_t>(trajectory->index) >= trajectory->points.size())
        trajectory->index = 0;
    return Value::Long(trajectory->index);
}

Value TrajectoryGetX(ScriptCall& call) {
    const ScriptTrajectory* trajectory = TrajectoryAt(call, call.Int(0));
    return Value::Long(trajectory ? PointAt(*trajectory, trajectory->index).first : 0);
}

Value TrajectoryGetY(ScriptCall& call) {
    const ScriptTrajectory* trajectory = TrajectoryAt(call, call.Int(0));
    return Value::Long(trajectory ? PointAt(*trajectory, trajectory->index).second : 0);
}

Value TrajectoryGetIndex(ScriptCall& call) {
    const ScriptTrajectory* trajectory = TrajectoryAt(call, call.Int(0));
    return Value::Long(trajectory ? trajectory->index : -1);
}

Value TrajectoryGetXAt(ScriptCall& call) {
    const int n = call.Int(0);
    const int index = call.Int(1);
    const ScriptTrajectory* trajectory = TrajectoryAt(call, n);
    return Value::Long(trajectory ? PointAt(*trajectory, index).first : 0);
}

Value TrajectoryGetYAt(ScriptCall& call) {
    const int n = call.Int(0);
    const int index = call.Int(1);
    const ScriptTrajectory* trajectory = TrajectoryAt(call, n);
    return Value::Long(trajectory ? PointAt(*trajectory, index).second : 0);
}

// -- Sound and music --

Value PlaySound(ScriptCall& call) {
    call.self.services.media.PlaySound(call.Text(0));
    return {};
}

Value Play_MP3(ScriptCall& call) {
    call.self.services.media.PlayMusic(call.Text(0));
    return {};
}

Value Stop_MP3(ScriptCall& call) {
    call.self.services.media.StopMusic();
    return {};
}

Value Is_MP3Playing(ScriptCall& call) {
    return Value::Long(call.self.services.media.MusicPlaying() ? 1 : -1);
}

// -- Lighting: the library numbers units from 239 + board, scripts from 256 + board --

Value LEDWIZ_Init(ScriptCall& call) {
    call.self.services.lighting.Init(Unit(call.Int(0)));
    return {};
}

Value LEDWIZ_SetState(ScriptCall& call) {
    const int32_t device = call.Int(0);
    const int32_t output = call.Int(1);
    const bool on = call.Bool(2);
    // Off goes to the same unit as on (passing the number unchanged reaches the joystick units).
    call.self.services.lighting.SetState(Unit(device), output, on);
    return {};
}

Value LEDWIZ_SetIntensity(ScriptCall& call) {
    const int32_t device = call.Int(0);
    const int32_t output = call.Int(1);
    const int32_t level = call.Int(2);
    call.self.services.lighting.SetIntensity(Unit(device), output, level);
    return {};
}

Value LEDWIZ_ClearStates(ScriptCall& call) {
    call.self.services.lighting.ClearStates();
    return {};
}

Value LEDWIZ_ClearProfiles(ScriptCall& call) {
    call.self.services.lighting.ClearProfiles();
    return {};
}

Value LEDWIZ_Send(ScriptCall& call) {
    call.self.services.lighting.Send();
    return {};
}

} // namespace quelix::script_methods
