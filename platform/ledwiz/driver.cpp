/*
 * Keeps the wanted outputs of each LED-Wiz board and writes them through a Transport, and sends
 * mode reports to GpWiz units. Callers either set whole states (Sba, Pba, AllLed*) or stage single
 * outputs with Pb, Sb, SbOff and Pulse and then send them all with Apply. Every one of these paths
 * ends in SetWanted, which stores the state and marks it dirty. A writer thread per board, or the
 * caller itself in synchronous mode, then sends only the newest dirty state through WriteWanted.
 * RefreshPresence, run at construction and on every hot-plug, opens and drops handles by product
 * id and replays the last state to a board that comes back.
 */
#include "platform/ledwiz/driver.h"

#include <atomic>
#include <condition_variable>
#include <thread>

namespace quelix::ledwiz {

// One LED-Wiz: the state callers want on it, and the writer that puts it there. Shared with the
// writer thread, so a thread stuck in a write never outlives what it touches.
struct Driver::Board {
    uint16_t productId = 0;

    std::mutex stateMutex;
    std::condition_variable wake;
    std::condition_variable idle;
    // levels, banks and speed are the last state asked for; the dirty flags say which part still
    // has to be written.
    Levels levels{};
    Banks banks{};
    int speed = kDefaultSpeed;
    bool pbaDirty = false;
    bool sbaDirty = false;
    // levelsSet and banksSet remember that a part was ever asked for, so that a board that comes
    // back is sent only what was set.
    bool levelsSet = false;
    bool banksSet = false;
    // True while WriteWanted holds a snapshot outside the lock and is writing it; Flush waits for
    // this to turn false.
    bool writing = false;
    // Ends WriterLoop once nothing is dirty.
    bool stop = false;
    std::thread writer;

    // Held across every report of one state, and by whatever opens or closes the handle.
    std::mutex ioMutex;
    std::unique_ptr<Device> device;
    // Whether the last enumeration listed the board; status queries read it without a lock. It can
    // be true while device is null, when opening failed.
    std::atomic<bool> attached{false};
};

struct Driver::Unit {
    uint16_t productId = 0;
    // A GpWiz unit keeps no wanted state, only a handle that is written once per mode change.
    std::mutex ioMutex;
    std::unique_ptr<Device> device;
    std::atomic<bool> attached{false};
};

struct Driver::Outstanding {
    std::mutex mutex;
    std::condition_variable done;
    // The number of GpWiz writes still running on detached threads; the destructor waits for it to
    // reach zero.
    int count = 0;
};

namespace {

Levels Filled(int level) {
    Levels levels;
    levels.fill(level);
    return levels;
}

void Pause(std::chrono::microseconds gap) {
    if (gap.count() > 0)
        std::this_thread::sleep_for(gap);
}

} // namespace

Driver::Driver(Transport& transport, DriverOptions options)
    : transport_(transport), options_(options), outstanding_(std::make_shared<Outstanding>()) {
    for (int i = 0; i < kBoardCount; ++i) {
        boards_[i] = std::make_shared<Board>();
        boards_[i]->productId = static_cast<uint16_t>(kFirstLedWizProduct + i);
        // Staged levels start at full brightness, so an output never set with Pb is at that level
        // after Apply.
        pending_[i].levels = Filled(kFullBrightness);
    }
    for (int i = 0; i < kGpWizCount; ++i) {
        units_[i] = std::make_shared<Unit>();
        units_[i]->productId = static_cast<uint16_t>(kFirstGpWizId + i);
    }
    // Hot-plug calls come from the transport; the first refresh opens whatever is already plugged
    // in.
    transport_.WatchHotPlug([this] { RefreshPresence(); });
    RefreshPresence();
}

Driver::~Driver() {
    // The hot-plug callback is removed first so that it cannot run RefreshPresence on a driver
    // being torn down.
    transport_.WatchHotPlug(nullptr);
    // The last state (all off, at exit) still reaches the boards; a board that takes nothing for two
    // seconds is left to its thread rather than holding the program.
    const bool flushed = Flush(std::chrono::milliseconds(2000));
    {
        std::unique_lock lock(outstanding_->mutex);
        // Waits up to two more seconds for GpWiz writes; writes still running hold their own
        // shared pointers to their unit and to the counter.
        outstanding_->done.wait_for(lock, std::chrono::milliseconds(2000), [&] { return outstanding_->count == 0; });
    }
    // Held so that a concurrent refresh cannot start a writer thread while the writers are being
    // stopped.
    std::lock_guard presence(presenceMutex_);
    for (auto& board : boards_) {
        {
            std::lock_guard lock(board->stateMutex);
            board->stop = true;
        }
        board->wake.notify_all();
        if (board->writer.joinable()) {
            // Writers are joined only when every board flushed; otherwise each is detached, and
            // its shared_ptr keeps its Board alive.
            if (flushed)
                board->writer.join();
            else
                board->writer.detach();
        }
    }
}

void Driver::RefreshPresence() {
    std::lock_guard presence(presenceMutex_);
    // The list is taken once, and each board and unit is matched against it by product id.
    const std::vector<DeviceInfo> devices = transport_.Enumerate();
    auto find = [&](uint16_t productId) -> const DeviceInfo* {
        for (const auto& device : devices)
            if (device.productId == productId)
                return &device;
        return nullptr;
    };
    for (auto& board : boards_) {
        const DeviceInfo* info = find(board->productId);
        bool opened = false;
        bool open = false;
        {
            std::lock_guard io(board->ioMutex);
            // A board missing from the list loses its handle, a listed board that is not open is
            // opened, and an open one is kept.
            if (!info) {
                board->device.reset();
            } else if (!board->device) {
                board->device = transport_.Open(*info);
                opened = board->device != nullptr;
            }
            open = board->device != nullptr;
        }
        board->attached = info != nullptr;
        if (!open)
            continue;
        if (opened) {
            // A board that comes back shows what was last asked of it.
            std::lock_guard lock(board->stateMutex);
            // Only parts that were set before are sent again; a board that was never told anything
            // is not written when it returns.
            board->pbaDirty = board->levelsSet;
            board->sbaDirty = board->banksSet;
            board->wake.notify_all();
        }
        // In synchronous mode the replay is written here, on the calling thread; otherwise the
        // writer thread picks it up, because its wait checks the dirty flags before sleeping.
        if (options_.synchronous) {
            std::unique_lock lock(board->stateMutex);
            if (board->pbaDirty || board->sbaDirty)
                WriteWanted(*board, lock, options_.reportGap);
        } else if (!board->writer.joinable()) {
            // Started the first time the board is open and kept after it is unplugged; a write
            // with no handle simply drops that snapshot.
            board->writer = std::thread(WriterLoop, board, options_.reportGap);
        }
    }
    for (auto& unit : units_) {
        const DeviceInfo* info = find(unit->productId);
        std::lock_guard io(unit->ioMutex);
        if (!info)
            unit->device.reset();
        else if (!unit->device)
            unit->device = transport_.Open(*info);
        unit->attached = info != nullptr;
    }
}

void Driver::InitLedWizards() {
    RefreshPresence();
}

bool Driver::Init(int id) {
    if (!IsBoardId(id) && !IsGpWizId(id))
        return false;
    RefreshPresence();
    if (IsBoardId(id)) {
        Board& board = *boards_[BoardIndex(id)];
        std::lock_guard io(board.ioMutex);
        // True only when a handle is open, not merely when the device was listed.
        return board.device != nullptr;
    }
    Unit& unit = *units_[GpWizIndex(id)];
    std::lock_guard io(unit.ioMutex);
    return unit.device != nullptr;
}

// Handles are dropped, but attached and the writers stay; the next RefreshPresence reopens listed
// boards and replays their last state.
void Driver::FreeAll() {
    std::lock_guard presence(presenceMutex_);
    for (auto& board : boards_) {
        std::lock_guard io(board->ioMutex);
        board->device.reset();
    }
    for (auto& unit : units_) {
        std::lock_guard io(unit->ioMutex);
        unit->device.reset();
    }
}

void Driver::SetWanted(int index, const Levels* levels, const Banks* banks, int speed) {
    Board& board = *boards_[index];
    {
        // A null levels or banks leaves that part as it was; speed is only taken together with
        // banks.
        std::unique_lock lock(board.stateMutex);
        if (levels) {
            board.levels = *levels;
            board.pbaDirty = true;
            board.levelsSet = true;
        }
        if (banks) {
            board.banks = *banks;
            board.speed = speed;
            board.sbaDirty = true;
            board.banksSet = true;
        }
        if (options_.synchronous) {
            // WriteWanted unlocks for the I/O and locks again, so leaving this scope releases the
            // lock normally.
            WriteWanted(board, lock, options_.reportGap);
            return;
        }
    }
    // The writer is notified after the lock is released, so it can take the state at once.
    board.wake.notify_all();
}

void Driver::AllLedOn() {
    const Levels full = Filled(kFullBrightness);
    for (int i = 0; i < kBoardCount; ++i)
        SetWanted(i, &full, &kAllOnBanks, kDefaultSpeed);
}

void Driver::AllLedOff() {
    for (int i = 0; i < kBoardCount; ++i)
        SetWanted(i, nullptr, &kAllOffBanks, kDefaultSpeed);
}

void Driver::AllLedBlinkMode(int pattern) {
    if (pattern < 1 || pattern > 4)
        return;
    const Levels flashing = Filled(kFullBrightness + pattern);
    for (int i = 0; i < kBoardCount; ++i)
        SetWanted(i, &flashing, &kAllOnBanks, kDefaultSpeed);
}

void Driver::PbClear() {
    std::lock_guard lock(pendingMutex_);
    for (auto& pending : pending_)
        pending.levels = Filled(kFullBrightness);
}

void Driver::SbClear() {
    std::lock_guard lock(pendingMutex_);
    for (auto& pending : pending_)
        pending.banks = kAllOffBanks;
}

void Driver::Pb(int id, int output, int intensity) {
    if (!IsBoardId(id) || output < 1 || output > kOutputCount)
        return;
    std::lock_guard lock(pendingMutex_);
    // Outputs are numbered from 1; the intensity is stored as given.
    pending_[BoardIndex(id)].levels[output - 1] = intensity;
}

void Driver::Sb(int id, int output) {
    if (!IsBoardId(id) || output < 1 || output > kOutputCount)
        return;
    std::lock_guard lock(pendingMutex_);
    // Output n sits in bank (n-1)/8 at bit (n-1)%8; for example, output 10 sets bit 1 of banks[1].
    pending_[BoardIndex(id)].banks[(output - 1) / 8] |= 1 << ((output - 1) % 8);
}

void Driver::SbOff(int id, int output) {
    if (!IsBoardId(id) || output < 1 || output > kOutputCount)
        return;
    std::lock_guard lock(pendingMutex_);
    pending_[BoardIndex(id)].banks[(output - 1) / 8] &= ~(1 << ((output - 1) % 8));
}

void Driver::Pulse(int id, int speed) {
    if (!IsBoardId(id))
        return;
    std::lock_guard lock(pendingMutex_);
    // Only staged; it reaches the board together with the banks at the next Apply.
    pending_[BoardIndex(id)].speed = speed;
}

void Driver::Apply() {
    std::array<Pending, kBoardCount> pending;
    {
        std::lock_guard lock(pendingMutex_);
        // Copied under the lock and sent outside it, so staging calls are not held up by a
        // synchronous write; every board is sent its staged state.
        pending = pending_;
    }
    for (int i = 0; i < kBoardCount; ++i)
        SetWanted(i, &pending[i].levels, &pending[i].banks, pending[i].speed);
}

void Driver::Sba(int id, const Banks& banks, int speed) {
    if (IsBoardId(id))
        SetWanted(BoardIndex(id), nullptr, &banks, speed);
}

void Driver::Pba(int id, const Levels& levels) {
    // The speed 0 is not used, since no banks are passed.
    if (IsBoardId(id))
        SetWanted(BoardIndex(id), &levels, nullptr, 0);
}

uint8_t Driver::GetDeviceStatus(int id) const {
    if (IsBoardId(id))
        return boards_[BoardIndex(id)]->attached ? 1 : 0;
    if (IsGpWizId(id))
        return units_[GpWizIndex(id)]->attached ? 1 : 0;
    return 0;
}

int Driver::PresentBoardCount() const {
    int count = 0;
    for (const auto& board : boards_)
        count += board->attached ? 1 : 0;
    return count;
}

int Driver::PresentGpWizCount() const {
    int count = 0;
    for (const auto& unit : units_)
        count += unit->attached ? 1 : 0;
    return count;
}

GpWizResult Driver::GpWizSetMode(int id, int mode, std::chrono::milliseconds limit) {
    if (!IsGpWizId(id))
        return GpWizResult::Absent;
    // A copy of the shared_ptr, so that the write thread keeps the unit alive after this call
    // returns.
    std::shared_ptr<Unit> unit = units_[GpWizIndex(id)];
    if (!unit->attached)
        return GpWizResult::Absent;
    struct Outcome {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool taken = false;
    };
    auto outcome = std::make_shared<Outcome>();
    const Report report = EncodeGpWizMode(mode);
    // The write runs apart so that a unit that never answers costs the caller the limit, not forever.
    {
        std::lock_guard lock(outstanding_->mutex);
        // Counted before the thread starts, so the destructor cannot miss this write.
        ++outstanding_->count;
    }
    std::thread([unit, outcome, report, outstanding = outstanding_]() mutable {
        bool taken = false;
        {
            std::lock_guard io(unit->ioMutex);
            if (unit->device) {
                taken = unit->device->Write(report);
                // A refused write drops the handle; RefreshPresence opens it again if the unit is
                // still listed.
                if (!taken)
                    unit->device.reset();
            }
        }
        {
            std::lock_guard lock(outcome->mutex);
            outcome->finished = true;
            outcome->taken = taken;
            outcome->done.notify_all();
        }
        // The unit (and with it perhaps the last handle) goes before the driver may.
        unit.reset();
        std::lock_guard lock(outstanding->mutex);
        --outstanding->count;
        outstanding->done.notify_all();
    }).detach();
    std::unique_lock lock(outcome->mutex);
    // On a timeout the write may still finish later; it then records its outcome in the shared
    // Outcome, which is no longer read.
    if (!outcome->done.wait_for(lock, limit, [&] { return outcome->finished; }))
        return GpWizResult::TimedOut;
    return outcome->taken ? GpWizResult::Taken : GpWizResult::Failed;
}

bool Driver::Flush(std::chrono::milliseconds limit) {
    // One deadline serves all boards, so the limit bounds the whole flush, not each board.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (auto& board : boards_) {
        std::unique_lock lock(board->stateMutex);
        // Boards with no writer thread (synchronous mode, or never opened) have nothing to wait
        // for.
        if (!board->writer.joinable())
            continue;
        if (!board->idle.wait_until(lock, deadline,
                                    [&] { return !board->writing && !board->pbaDirty && !board->sbaDirty; }))
            return false;
    }
    return true;
}

void Driver::WriterLoop(std::shared_ptr<Board> board, std::chrono::microseconds gap) {
    std::unique_lock lock(board->stateMutex);
    for (;;) {
        board->wake.wait(lock, [&] { return board->stop || board->pbaDirty || board->sbaDirty; });
        // A stop that comes while state is still dirty writes that state first, which is how the
        // final state at destruction reaches the board.
        if (board->stop && !board->pbaDirty && !board->sbaDirty)
            return;
        WriteWanted(*board, lock, gap);
    }
}

void Driver::WriteWanted(Board& board, std::unique_lock<std::mutex>& lock, std::chrono::microseconds gap) {
    // Only the newest state is sent: whatever was asked while the last one was written is gone.
    const bool sendPba = board.pbaDirty;
    const bool sendSba = board.sbaDirty;
    const Levels levels = board.levels;
    const Banks banks = board.banks;
    const int speed = board.speed;
    // The flags are cleared before the unlock, so a SetWanted during the write marks the state
    // dirty again and the loop writes it next.
    board.pbaDirty = board.sbaDirty = false;
    board.writing = true;
    // The I/O runs without stateMutex, so callers of SetWanted never wait on a slow board.
    lock.unlock();
    {
        std::lock_guard io(board.ioMutex);
        // With no handle the snapshot is dropped; levelsSet and banksSet let RefreshPresence send
        // the state again once the board is reopened.
        if (board.device) {
            bool ok = true;
            if (sendPba) {
                // The level reports go in order with the gap after each one, and the first failure
                // stops the rest and the bank report as well.
                for (const Report& report : EncodePba(levels)) {
                    ok = board.device->Write(report);
                    Pause(gap);
                    if (!ok)
                        break;
                }
            }
            if (ok && sendSba) {
                ok = board.device->Write(EncodeSba(banks, speed));
                Pause(gap);
            }
            // A board that stops taking reports was unplugged: its handle goes, the next
            // enumeration opens it again if it comes back.
            if (!ok)
                board.device.reset();
        }
    }
    lock.lock();
    board.writing = false;
    // Wakes Flush, which waits for writing to turn false.
    board.idle.notify_all();
}

} // namespace quelix::ledwiz
