#pragma once
// The menu frame of the running front end: gathers what one frame shows (the list view's rows, the
// selected game's pictures and information text, the list event, the configuration's drawing
// settings) as plain data and hands it to the frame composer, which draws it into the display's back
// buffer. It also says when the next frame is due.
#include "frontend/app/game_information_text.h"
#include "frontend/app/hooks.h"
#include "frontend/display/composition/frame_composer.h"
#include "frontend/display/sprite.h"
#include "platform/video_source.h"

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quelix {

class LayoutSubsystem;
class LegacyMenuFrame;
class ListSubsystem;
struct FrontEndState;
struct Services;

// The list view as navigation holds it: the first visible entry (negative when a fixed selection
// bar has entries only below it), the cursor row, the number of rows and the selected entry.
struct MenuListView {
    int64_t top = 0;
    int32_t cursor = 0;
    int32_t rows = 1;
    size_t selected = 0;
    size_t count = 0;
};

class MenuFrame final : public FrameHooks {
public:
    using ViewSource = std::function<MenuListView()>;
    MenuFrame(Services& services, FrontEndState& state, ListSubsystem& lists, LayoutSubsystem& layout,
              ViewSource view);
    ~MenuFrame() override;

    void ComposeMenuFrame() override;
    uint32_t MsUntilNextChange(uint32_t now) override;

    // Navigation's word on what the selection did (1 later, 2 earlier); without it the frame finds out
    // itself from the selected entry's move.
    void SetListEvent(int32_t event) { listEvent_ = event; }
    int32_t ListEvent() const { return listEvent_; }

    // The selected game's information text for the info object. Without a source of its own the frame
    // reads the game's entry of the information file (SetInformationFile; by default the first .dat
    // file of the front end's folder), and shows nothing when there is none.
    using InfoTextSource = std::function<std::string(size_t index)>;
    void SetInfoTextSource(InfoTextSource source) {
        infoSource_ = std::move(source);
        media_.valid = false;
    }
    // The file the info object reads now: the chosen one, else the first .dat of the front end's folder
    // (the list holds names without their ".dat"); empty when there is none.
    std::string InformationFile() const;

    // The .dat file the info object reads (the one chosen in the information selector).
    void SetInformationFile(std::string path) {
        informationFile_ = std::move(path);
        media_.valid = false;
    }

    // The picture file each per-game zone shows for the entry at index: the zone's folder (the entry's
    // own configuration's in a multi-emulator list), the rom name or, for a clone without a picture,
    // its parent's, and the snapshot extension.
    std::string ZonePicturePath(FrameZone zone, size_t index) const;

    // The video file a zone (snap, custom1, custom2) plays for the entry at index: the zone's video
    // folder, the rom name and VIDEOEXTENSION; empty for the marquee.
    std::string ZoneVideoPath(FrameZone zone, size_t index) const;

    // Scripts' part of every frame: what runs after the clear and before the objects, and whether
    // scripts draw on every frame (then a frame is always due).
    void SetScriptFrame(std::function<void()> afterClear, std::function<bool()> everyFrame) {
        scriptAfterClear_ = std::move(afterClear);
        scriptEveryFrame_ = std::move(everyFrame);
    }
    // Drawn over each composed frame (the filter dialog while it is open).
    void SetOverlay(std::function<void(Surface&)> overlay) { overlay_ = std::move(overlay); }
    // Called at each menu frame, before it is composed.
    void SetOnMenuFrame(std::function<void()> onFrame) { onFrame_ = std::move(onFrame); }

    FrameComposer& Composer() { return composer_; }
    // Where videos come from when the services bring no video source (tests, the test driver).
    MemoryVideoSource& OwnVideos() { return ownVideos_; }
    // Whether a video plays in the object of that kind.
    bool VideoPlaying(int kind) const { return videos_[kind].player != nullptr; }
    // The media zones' videos stop (their sound with them); the next composed frame finds the
    // selected entry's media again and starts them from their beginning.
    void StopPreviewVideos();
    PictureCache& Pictures() { return pictures_; }
    // The layout's own videos ("Layout.avi", "image1.avi"..., "selection.avi"), started once per
    // layout; a layout of the old kind has only "Layout.avi".
    void StartLayoutVideos();
    // The newest frame of the video in the object of that kind, taken from its player when a new one
    // came (null while none has), and its generation (a number that changes with each new frame).
    // A video that never opened is dropped here, and the log says why.
    const Picture565* TakeVideoFrame(int kind, uint64_t* generation);

private:
    // What a composed frame showed of the menu's own state; a frame is due when it differs.
    struct Shown {
        bool composed = false;
        uint32_t layoutGeneration = 0;
        size_t count = 0;
        int64_t top = 0;
        int32_t cursor = 0;
        size_t selected = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown Current() const;
    // The zone paths and information text of the selected entry, found again when it changes.
    void UpdateSelectedMedia(size_t selected, size_t count);
    bool UsesDisplayEvents() const;
    // Opens the video in the object of that kind (or stops what plays there when path is empty).
    void StartVideo(int kind, const std::string& path, bool withSound = false);

    Services& services_;
    FrontEndState& state_;
    ListSubsystem& lists_;
    LayoutSubsystem& layout_;
    ViewSource view_;
    Shown shown_;
    int32_t listEvent_ = 0;

    struct SelectedMedia {
        bool valid = false;
        size_t index = 0;
        size_t count = 0;
        uint32_t layoutGeneration = 0;
        std::array<std::string, kFrameZoneCount> zonePaths;
        std::string infoText;
    };
    SelectedMedia media_;
    InfoTextSource infoSource_;
    std::function<void()> scriptAfterClear_;
    std::function<bool()> scriptEveryFrame_;
    std::function<void(Surface&)> overlay_;
    std::string informationFile_;
    GameInformationText information_;
    std::function<void()> onFrame_;
    std::vector<FrameRow> rows_;
    std::vector<FramePictureRow> pictureRows_;
    // The picture-list rows' marquee paths by entry, found once per list and layout.
    std::unordered_map<size_t, std::string> rowPictures_;
    size_t rowPicturesCount_ = 0;
    uint32_t rowPicturesGeneration_ = UINT32_MAX;

    struct ObjectVideo {
        std::unique_ptr<VideoPlayer> player;
        std::string path;
        Picture565 frame; // the newest frame taken; empty until the first arrives
        uint64_t generation = 0; // which frame that is: new with each frame taken, 0 before the first
    };
    uint64_t videoFramesTaken_ = 0; // numbers the frames taken, never reused across players
    MemoryVideoSource ownVideos_;
    VideoSource& videoSource_;
    std::array<ObjectVideo, kLayoutObjectCount> videos_;
    uint32_t videosGeneration_ = UINT32_MAX;

    SpriteContext context_;
    PictureCache pictures_;
    FrameComposer composer_; // after context_ and pictures_, which it keeps references to
    // Draws the frame instead of the composer when the layout is of the old fixed-element kind.
    std::unique_ptr<LegacyMenuFrame> legacy_;
};

} // namespace quelix
