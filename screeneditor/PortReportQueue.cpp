/*
 * Add feeds the queue, TakeToShow moves its oldest report to the screen slot, and Closed frees
 * that slot.
 */
#include "screeneditor/PortReportQueue.h"

#include <algorithm>
#include <utility>

namespace vyra {

void PortReportQueue::Opened()
{
    failed_ = false;
}

void PortReportQueue::Add(const std::string& report)
{
    // The flag is set even if the report is then dropped as a duplicate, so later failures stay
    // silent until Opened.
    if (std::exchange(failed_, true))
        return;
    if (onScreen_ == report || std::find(waiting_.begin(), waiting_.end(), report) != waiting_.end())
        return;
    waiting_.push_back(report);
}

std::optional<std::string> PortReportQueue::TakeToShow()
{
    if (onScreen_ || waiting_.empty())
        return std::nullopt;
    onScreen_ = std::move(waiting_.front());
    waiting_.pop_front();
    return onScreen_;
}

void PortReportQueue::Closed()
{
    onScreen_.reset();
}

} // namespace vyra
