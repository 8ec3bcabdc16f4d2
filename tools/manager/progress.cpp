#include "tools/manager/progress.h"

#include <algorithm>
#include <utility>

namespace quelix {

ProgressSteps::ProgressSteps(ProgressFunction report, size_t total, size_t every)
    : report_(std::move(report)), total_(total), every_(std::max<size_t>(every, 1)) {
    if (report_)
        report_(0, total_);
}

ProgressSteps::~ProgressSteps() {
    Finish();
}

void ProgressSteps::Step() {
    if (done_ < total_)
        ++done_;
    if (report_ && done_ % every_ == 0 && done_ < total_)
        report_(done_, total_);
}

void ProgressSteps::Finish() {
    if (finished_)
        return;
    finished_ = true;
    done_ = total_;
    if (report_)
        report_(total_, total_);
}

} // namespace quelix
