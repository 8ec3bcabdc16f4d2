#include "frontend/app/menu_frame.h"

#include "frontend/app/front_end.h"
#include "frontend/app/layout_subsystem.h"
#include "frontend/app/legacy_menu_frame.h"
#include "frontend/app/list_subsystem.h"
#include "frontend/app/lists/zone_media.h"
#include "frontend/display/display_device.h"
#include "formats/config/front_end_config.h"
#include "platform/clock.h"
#include "frontend/display/media/media_texts.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace quelix {

namespace {

// The screen counts as idle this long after the last input (list event 5).
constexpr uint32_t kIdleAfterMs = 500;

MediaZone MediaZoneOf(FrameZone zone) {
    switch (zone) {
    case FrameZone::Snap:
        return MediaZone::Snap;
    case FrameZone::Marquee:
        return MediaZone::Marquee;
    case FrameZone::Custom1:
        return MediaZone::Custom1;
    case FrameZone::Custom2:
        return MediaZone::Custom2;
    }
    return MediaZone::Snap;
}

const std::string& ZoneFolderOf(const FrontEndConfig& config, FrameZone zone) {
    switch (zone) {
    case FrameZone::Snap:
        return config.SNAPDIR;
    case FrameZone::Marquee:
        return config.MARQUEEDIR;
    case FrameZone::Custom1:
        return config.CUSTOMDIR1;
    case FrameZone::Custom2:
        return config.CUSTOMDIR2;
    }
    return config.SNAPDIR;
}

const std::string* ZoneVideoFolderOf(const FrontEndConfig& config, FrameZone zone) {
    switch (zone) {
    case FrameZone::Snap:
        return &config.SNAPVIDEODIR;
    case FrameZone::Custom1:
        return &config.CUSTOM1VIDEODIR;
    case FrameZone::Custom2:
        return &config.CUSTOM2VIDEODIR;
    case FrameZone::Marquee:
        break;
    }
    return nullptr;
}

} // namespace

MenuFrame::MenuFrame(Services& services, FrontEndState& state, ListSubsystem& lists, LayoutSubsystem& layout,
                     ViewSource view)
    : services_(services), state_(state), lists_(lists), layout_(layout), view_(std::move(view)),
      information_(services.files), videoSource_(services.video ? *services.video : ownVideos_),
      context_{services.files, services.pictures, services.text, services.log},
      pictures_(services.files, services.pictures, services.log), composer_(context_) {
    composer_.SetPictureCache(&pictures_);
    legacy_ = std::make_unique<LegacyMenuFrame>(services, state, lists, layout, *this, context_, pictures_);
}

MenuFrame::~MenuFrame() = default;

std::string MenuFrame::ZonePicturePath(FrameZone zone, size_t index) const {
    const FrontEndConfig& config = state_.Config();
    const GameLists& lists = lists_.Lists();
    if (index >= lists.Count())
        return {};
    const std::string& rom = lists.gameList[index];
    std::string folder = ZoneFolderOf(config, zone);
    // A multi-emulator entry takes its media from its own configuration file.
    if (config.USEENHANCELIST.Yes() && index < lists.configurationList.size() &&
        !lists.configurationList[index].empty()) {
        GameListSettings settings;
        FileSystem& files = services_.files;
        settings.lookUpConfigKey = [&files](std::string_view path, std::string_view key) {
            return LookUpConfigKey(files, path, key);
        };
        folder = MultiEmulatorZoneFolders(MediaZoneOf(zone), lists.configurationList[index], settings).pictureFolder;
    }
    const std::string base =
        ZonePictureBaseName(services_.files, folder, rom, config.SNAPEXTENSION, lists_.Metadata());
    return folder + base + "." + config.SNAPEXTENSION;
}

std::string MenuFrame::ZoneVideoPath(FrameZone zone, size_t index) const {
    const FrontEndConfig& config = state_.Config();
    const GameLists& lists = lists_.Lists();
    const std::string* configured = ZoneVideoFolderOf(config, zone);
    if (!configured || index >= lists.Count() || config.VIDEOEXTENSION.empty())
        return {};
    std::string folder = *configured;
    if (config.USEENHANCELIST.Yes() && index < lists.configurationList.size() &&
        !lists.configurationList[index].empty()) {
        GameListSettings settings;
        FileSystem& files = services_.files;
        settings.lookUpConfigKey = [&files](std::string_view path, std::string_view key) {
            return LookUpConfigKey(files, path, key);
        };
        folder = MultiEmulatorZoneFolders(MediaZoneOf(zone), lists.configurationList[index], settings).videoFolder;
    }
    if (folder.empty())
        return {};
    return folder + lists.gameList[index] + "." + config.VIDEOEXTENSION;
}

void MenuFrame::StartVideo(int kind, const std::string& path, bool withSound) {
    ObjectVideo& video = videos_[kind];
    if (video.player && video.path == path)
        return;
    video.player.reset();
    video.frame = Picture565{};
    video.path = path;
    if (path.empty() || !services_.files.IsFile(path))
        return;
    // The file is opened on the player's own thread: a new selection never waits for it.
    video.player = videoSource_.Start(services_.files.HostPath(path), VideoOptions{true, withSound});
}

void MenuFrame::StopPreviewVideos() {
    for (int kind : {kKindSnap, kKindMarquee, kKindCustom1, kKindCustom2})
        videos_[kind] = ObjectVideo{};
    media_.valid = false;
}

void MenuFrame::StartLayoutVideos() {
    if (videosGeneration_ == layout_.Generation())
        return;
    videosGeneration_ = layout_.Generation();
    for (ObjectVideo& video : videos_)
        video = ObjectVideo{};
    const std::string folder = layout_.Folder();
    if (layout_.HasLegacyLayout()) {
        // Played behind the old kind of layout in its background's place, whether the background
        // picture is shown or not.
        StartVideo(kKindLayout, JoinPath(folder, "Layout.avi"));
        return;
    }
    if (!layout_.HasObjectLayout())
        return;
    auto start = [&](int kind, const std::string& name) {
        if (layout_.Object(kind).visible < 0)
            StartVideo(kind, JoinPath(folder, name));
    };
    start(kKindLayout, "Layout.avi");
    for (int i = 0; i < 7; ++i)
        start(kKindImage1 + i, "image" + std::to_string(i + 1) + ".avi");
    // The selection bar's video serves the text list and the picture list alike; it plays in the
    // text list's place.
    if (layout_.Object(kKindListTxt).visible < 0 || layout_.Object(kKindList).visible < 0)
        StartVideo(kKindListTxt, JoinPath(folder, texts::kSelectionVideo));
}

void MenuFrame::UpdateSelectedMedia(size_t selected, size_t count) {
    const uint32_t generation = layout_.Generation();
    if (media_.valid && media_.index == selected && media_.count == count && media_.layoutGeneration == generation)
        return;
    media_.valid = true;
    media_.index = selected;
    media_.count = count;
    media_.layoutGeneration = generation;
    // Only the zones the layout shows look for their files.
    for (int zone = 0; zone < kFrameZoneCount; ++zone) {
        static constexpr int kKinds[kFrameZoneCount] = {kKindSnap, kKindMarquee, kKindCustom1, kKindCustom2};
        const bool shown = layout_.HasObjectLayout() && layout_.Object(kKinds[zone]).visible < 0;
        media_.zonePaths[zone] =
            shown && count > 0 ? ZonePicturePath(static_cast<FrameZone>(zone), selected) : std::string();
        // The zone's video, when the game has one; otherwise what played there stops. Only the
        // snapshot's video is heard, and only with VIDEOSOUND.
        StartVideo(kKinds[zone],
                   shown && count > 0 ? ZoneVideoPath(static_cast<FrameZone>(zone), selected) : std::string(),
                   zone == static_cast<int>(FrameZone::Snap) && state_.Config().VIDEOSOUND.Yes());
    }
    media_.infoText.clear();
    if (count > 0 && infoSource_) {
        media_.infoText = infoSource_(selected);
    } else if (count > 0 && layout_.HasObjectLayout() && layout_.Object(kKindInfo).visible < 0) {
        const GameLists& lists = lists_.Lists();
        const std::string file = InformationFile();
        if (!file.empty() && selected < lists.Count())
            media_.infoText = information_.For(file, lists.gameList[selected]);
    }
    // The neighbours' pictures are decoded in the background while the player looks at this one, so
    // that a move to either shows its picture in the very next frame.
    if (pictures_.InBackground() && count > 1) {
        for (size_t neighbour : {selected + 1 < count ? selected + 1 : 0, selected > 0 ? selected - 1 : count - 1}) {
            for (int zone = 0; zone < kFrameZoneCount; ++zone) {
                if (!media_.zonePaths[zone].empty())
                    pictures_.Prefetch(ZonePicturePath(static_cast<FrameZone>(zone), neighbour));
            }
        }
    }
}

MenuFrame::Shown MenuFrame::Current() const {
    const MenuListView view = view_ ? view_() : MenuListView{};
    return {true, layout_.Generation(), view.count, view.top, view.cursor, view.selected};
}

bool MenuFrame::UsesDisplayEvents() const {
    if (!layout_.HasObjectLayout())
        return false;
    const auto& drawList = layout_.State().DrawList();
    return std::any_of(drawList.begin(), drawList.end(),
                       [](const LayoutObject& object) { return object.displayevent != 0; });
}

void MenuFrame::ComposeMenuFrame() {
    DisplayDevice& device = services_.display;
    if (!device.Initialised())
        return;
    if (onFrame_)
        onFrame_();
    const MenuListView view = view_ ? view_() : MenuListView{};
    if (layout_.HasLegacyLayout()) {
        StartLayoutVideos();
        legacy_->Compose(view);
        shown_ = Current();
        return;
    }
    const size_t count = view.count;
    const std::string rom = count > 0 ? lists_.RomName(view.selected) : std::string();
    layout_.AdvanceMotion(count > 0 ? &rom : nullptr);

    // Without navigation's word, a move of the selection says which way it went.
    if (shown_.composed && count > 0 && shown_.count == count && view.selected != shown_.selected)
        listEvent_ = view.selected > shown_.selected ? kListEventMovedLater : kListEventMovedEarlier;

    const GameLists& lists = lists_.Lists();
    std::unordered_set<std::string_view> queued;
    for (const std::string& entry : lists.playQueue)
        queued.insert(entry);

    // Only the rows that show an entry: never more than the list holds, whatever the layout asks.
    rows_.clear();
    const int32_t rows = std::max(view.rows, 0);
    for (int32_t row = static_cast<int32_t>(std::clamp<int64_t>(-view.top, 0, rows)); row < rows; ++row) {
        const int64_t index = view.top + row;
        if (index < 0 || static_cast<uint64_t>(index) >= count || static_cast<size_t>(index) >= lists.Count())
            break;
        const auto at = static_cast<size_t>(index);
        const std::string& text = at < lists.displayTexts.size() ? lists.displayTexts[at] : lists.gameList[at];
        const bool inQueue = !queued.empty() && queued.count(lists.gameList[at]) != 0;
        rows_.push_back({row, text, at == view.selected, inQueue});
    }

    // The picture list shows the same entries from the same first one, with its own number of rows.
    pictureRows_.clear();
    if (layout_.HasObjectLayout() && layout_.Object(kKindList).visible < 0) {
        // A long browse through a big list does not keep every path it saw.
        if (rowPicturesGeneration_ != layout_.Generation() || rowPicturesCount_ != count || rowPictures_.size() > 4096) {
            rowPictures_.clear();
            rowPicturesGeneration_ = layout_.Generation();
            rowPicturesCount_ = count;
        }
        const int32_t pictureRows = std::clamp(layout_.Object(kKindList).nbitems, 0, 254);
        for (int32_t row = static_cast<int32_t>(std::clamp<int64_t>(-view.top, 0, pictureRows)); row < pictureRows;
             ++row) {
            const int64_t index = view.top + row;
            if (index < 0 || static_cast<uint64_t>(index) >= count || static_cast<size_t>(index) >= lists.Count())
                break;
            const auto at = static_cast<size_t>(index);
            auto found = rowPictures_.find(at);
            if (found == rowPictures_.end())
                found = rowPictures_.emplace(at, ZonePicturePath(FrameZone::Marquee, at)).first;
            const std::string& title = at < lists.displayTexts.size() ? lists.displayTexts[at] : lists.gameList[at];
            pictureRows_.push_back({row, at, found->second, at == view.selected, title});
        }
    }

    StartLayoutVideos();
    UpdateSelectedMedia(view.selected, count);
    const FrontEndConfig& config = state_.Config();
    FrameInput input;
    input.layout = &layout_.State();
    input.layoutGeneration = layout_.Generation();
    input.rows = rows_;
    input.pictureRows = pictureRows_;
    input.snapshotPath = media_.zonePaths[static_cast<int>(FrameZone::Snap)];
    input.marqueePath = media_.zonePaths[static_cast<int>(FrameZone::Marquee)];
    input.custom1Path = media_.zonePaths[static_cast<int>(FrameZone::Custom1)];
    input.custom2Path = media_.zonePaths[static_cast<int>(FrameZone::Custom2)];
    input.infoText = media_.infoText;
    for (int kind = 0; kind < kLayoutObjectCount; ++kind)
        input.videoFrames[kind] = TakeVideoFrame(kind, &input.videoGenerations[kind]);
    input.videoFrames[kKindList] = input.videoFrames[kKindListTxt];
    input.videoGenerations[kKindList] = input.videoGenerations[kKindListTxt];
    input.listEvent = listEvent_;
    input.selectedIsFirst = count > 0 && view.selected == 0;
    input.selectedIsLast = count > 0 && view.selected == count - 1;
    input.now = services_.clock.Ticks();
    input.lastInputTime = state_.stamps.lastInput;
    input.keepRatio = config.KEEPRATIO.Yes();
    input.smartText.on = config.USESMARTTEXT.Yes();
    input.smartText.fontSize = config.SMARTTEXTFONTSIZE;
    input.smartText.fontOffset = config.SMARTTEXTFONTOFFSET;
    input.smartText.ownColour = config.USESMARTTEXTCOLOR.Yes();
    input.smartText.colour = static_cast<uint32_t>(config.SMARTTEXTFONTCOLOR);
    input.smartText.ownFace = config.USESMARTTEXTFONTNAME.Yes();
    input.smartText.face = config.SMARTTEXTFONTNAME;
    input.afterClear = scriptAfterClear_;
    input.missingMarqueeText.on = config.ENABLEMISSINGMARQUEETEXT.Yes();
    input.missingMarqueeText.face = config.MISSINGMARQUEEFONT;
    input.missingMarqueeText.colour = static_cast<uint32_t>(config.MISSINGMARQUEETEXTCOLOR);
    listEvent_ = composer_.Compose(input, device.BackBuffer()).listEvent;
    if (overlay_)
        overlay_(device.BackBuffer());
    shown_ = Current();
}

const Picture565* MenuFrame::TakeVideoFrame(int kind, uint64_t* generation) {
    if (kind < 0 || kind >= kLayoutObjectCount)
        return nullptr;
    ObjectVideo& video = videos_[kind];
    if (!video.player)
        return nullptr;
    // A video that did not open leaves the object's still picture, and the log says why.
    if (video.player->Finished() && video.frame.width == 0) {
        if (std::string why = video.player->Failure(); !why.empty()) {
            services_.log.Write(std::string(texts::kVideoFailedPrefix) + video.path + ": " + why + "\r\n");
            video.player.reset();
            return nullptr;
        }
    }
    if (video.player->TakeFrame(video.frame))
        video.generation = ++videoFramesTaken_;
    if (video.frame.width <= 0)
        return nullptr;
    if (generation)
        *generation = video.generation;
    return &video.frame;
}

uint32_t MenuFrame::MsUntilNextChange(uint32_t now) {
    if (!services_.display.Initialised())
        return UINT32_MAX;
    if (Current() != shown_)
        return 0;
    if (scriptEveryFrame_ && scriptEveryFrame_())
        return 0;
    const bool legacy = layout_.HasLegacyLayout();
    uint32_t soonest =
        legacy ? legacy_->MsUntilNextChange() : composer_.MsUntilNextChange(&layout_.State(), layout_.Generation(), now);
    // A playing video changes the frame at its own rate: draw when a frame has arrived, and look
    // again within half a frame.
    for (const ObjectVideo& video : videos_) {
        if (!video.player || video.player->Finished())
            continue;
        if (video.player->HasNewFrame())
            return 0;
        const double period = 1000.0 / video.player->FrameRate();
        soonest = std::min(soonest, std::max<uint32_t>(1, static_cast<uint32_t>(period / 2)));
    }
    // Objects shown or hidden by the idle event change when the last input grows old.
    if (listEvent_ != kListEventIdle && UsesDisplayEvents()) {
        const uint32_t idleFor = TicksSince(now, state_.stamps.lastInput);
        soonest = std::min(soonest, idleFor > kIdleAfterMs ? 0 : kIdleAfterMs - idleFor + 1);
    }
    return soonest;
}

std::string MenuFrame::InformationFile() const {
    if (!informationFile_.empty())
        return informationFile_;
    const GameLists& lists = lists_.Lists();
    return lists.datList.empty() ? std::string() : lists.datList[0] + ".dat";
}

} // namespace quelix
