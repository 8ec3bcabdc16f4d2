#pragma once
// Recording a trajectory by clicking on the canvas, and the trajectory helper tools that derive a
// trajectory from another (parallax) or generate one along a line.
#include <string>
#include <vector>

namespace quelix {

enum class RecorderState { Idle, Recording, Stopped };

class TrajectoryRecorder {
public:
    RecorderState State() const { return state_; }
    void Start();                // a new list holding the header line
    void Click(int x, int y);    // while recording or stopped: one point
    void Stop();                 // recording -> stopped (clicks still add points)
    void Finish();               // back to idle ("Save Trajectory" after writing, or "Cancel")
    const std::vector<std::string>& Lines() const { return lines_; }
    std::string Text() const;    // the lines with CR LF ends

    // Which "Trajectory" menu entries are enabled: start, stop, save, cancel.
    struct Menu {
        bool start, stop, save, cancel, helper;
    };
    Menu MenuState() const;

private:
    RecorderState state_ = RecorderState::Idle;
    std::vector<std::string> lines_;
};

struct ParallaxOptions {
    int addX = 0, addY = 0, addW = 0, addH = 0;
    bool addWToX = false, addHToY = false;
    bool yIsYPlusH = false;   // "Y=Y+H"
    bool negativeToZero = false;
};
// The reference lines transformed: comment lines copied, the others "x,y,w,h,-1".
std::vector<std::string> ParallaxTrajectory(const std::vector<std::string>& reference, const ParallaxOptions& options);

struct LineOptions {
    int startX = 0, startY = 0, endX = 0, endY = 0, stepX = 1, stepY = 1, startW = 0, startH = 0;
};
// Points from the start to the end, one step at a time on each axis, the end point last. At most
// 100000 points.
std::vector<std::string> LineTrajectory(const LineOptions& options);

// The list editor's shape generator: x positions (and y in free mode) of the items.
struct ListItem {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ListItem&) const = default;
};
enum class ListShape { SameSize, AlignLeft, AlignRight, AlignCenter, DiagonalBackslash, DiagonalSlash, Sinus };
void ApplyListShape(std::vector<ListItem>& items, size_t selected, ListShape shape, int amplitude, int yOffset,
                    bool freeMode, int resolutionX);
// "x,y,w,h;" per item on one line (free mode), or "x," per item (offset mode).
std::string ListItemsText(const std::vector<ListItem>& items, bool freeMode);

} // namespace quelix
