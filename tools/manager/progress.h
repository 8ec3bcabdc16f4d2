#pragma once
// How far a long walk over a list has come, for the progress bar of the page that started it. The
// list code reports through a plain function and knows no widget.
#include <cstddef>
#include <functional>

namespace quelix {

// done of total items; called with 0 first and with total last.
using ProgressFunction = std::function<void(size_t done, size_t total)>;

// Reports a walk of total items: at the start, every `every` items and at the end, so a bar moves
// without costing a call per item of a 45,000-game list. An empty function reports nothing.
class ProgressSteps {
public:
    ProgressSteps(ProgressFunction report, size_t total, size_t every = 1024);
    ~ProgressSteps();
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;

    // One more item done.
    void Step();
    // Every item done (at most once; the destructor calls it too).
    void Finish();

private:
    // A copy: a caller may pass a temporary function, which a reference would outlive.
    ProgressFunction report_;
    size_t total_;
    size_t every_;
    size_t done_ = 0;
    bool finished_ = false;
};

} // namespace quelix
