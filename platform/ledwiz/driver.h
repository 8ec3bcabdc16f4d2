#pragma once
// The LED-Wiz / GP-Wiz49 driver: the plain operations the front end and the hardware manager call,
// over a Transport. No call waits on USB: each board has a writer thread that sends the latest
// wanted state (states queued while it was busy collapse into the newest one), with a short gap
// between reports and one lock per board held across the four PBA reports and the SBA that follows.
// Presence is cached: the devices are enumerated at start, at InitLedWizards and after a hot-plug
// notice, never per call; handles are kept open across activations and closed when a board vanishes.
//
// Boards are addressed by their device id, 239 + board number (240 to 255); GP-Wiz49 units by 7 to
// 10. Out-of-range ids and outputs are ignored; speeds, banks and intensities are clamped on the wire.
#include "platform/ledwiz/protocol.h"
#include "platform/ledwiz/transport.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace quelix::ledwiz {

struct DriverOptions {
    // Pause after each report: the boards drop reports that follow each other too closely.
    std::chrono::microseconds reportGap{1000};
    // Write on the calling thread, nothing collapsed: every call's reports in order, for tests that
    // read the wire as a table. Never for a program (a slow board would hold its caller).
    bool synchronous = false;
};

enum class GpWizResult { Taken, Absent, Failed, TimedOut };

class Driver {
public:
    explicit Driver(Transport& transport, DriverOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Enumerates once and opens every present board and unit (handles already open are kept).
    void InitLedWizards();
    // True when the board or unit is present and open.
    bool Init(int id);
    // Closes every handle; the next InitLedWizards or Init opens them again.
    void FreeAll();

    void AllLedOn();
    void AllLedOff();
    // Pattern 1 to 4: every output on with flashing profile 48 + pattern.
    void AllLedBlinkMode(int pattern);

    // The pending values, sent by Apply.
    void PbClear();
    void SbClear();
    void Pb(int id, int output, int intensity);
    void Sb(int id, int output);
    void SbOff(int id, int output);
    void Pulse(int id, int speed);
    void Apply();

    // Immediate states.
    void Sba(int id, const Banks& banks, int speed);
    void Pba(int id, const Levels& levels);

    // Nonzero when the board or unit was present at the last enumeration.
    uint8_t GetDeviceStatus(int id) const;
    int PresentBoardCount() const;
    int PresentGpWizCount() const;

    // Sends the mode report to a GP-Wiz49 unit and waits at most `limit` for the board to take it.
    GpWizResult GpWizSetMode(int id, int mode, std::chrono::milliseconds limit);

    // Enumerates again and opens, keeps or closes handles to match; what a hot-plug notice runs.
    void RefreshPresence();
    // Waits until every wanted state has been written (or dropped for an absent board); false when
    // `limit` passed first (a board that does not take its reports).
    bool Flush(std::chrono::milliseconds limit = std::chrono::milliseconds(10000));

private:
    struct Board;
    struct Unit;
    struct Pending {
        Levels levels{};
        Banks banks{};
        int speed = kDefaultSpeed;
    };

    void SetWanted(int index, const Levels* levels, const Banks* banks, int speed);
    static void WriterLoop(std::shared_ptr<Board> board, std::chrono::microseconds gap);
    // Takes the board's wanted state (its state lock held by `lock`), writes it and marks it written.
    static void WriteWanted(Board& board, std::unique_lock<std::mutex>& lock, std::chrono::microseconds gap);

    Transport& transport_;
    DriverOptions options_;
    std::array<std::shared_ptr<Board>, kBoardCount> boards_;
    std::array<std::shared_ptr<Unit>, kGpWizCount> units_;
    // Mode writes still under way (one may outlive its caller's time limit); the destructor waits
    // for them a while.
    struct Outstanding;
    std::shared_ptr<Outstanding> outstanding_;
    std::mutex presenceMutex_;
    std::mutex pendingMutex_;
    std::array<Pending, kBoardCount> pending_;
};

} // namespace quelix::ledwiz
