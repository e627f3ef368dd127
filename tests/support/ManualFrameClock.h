#pragma once

#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace testsupport {

/// A frame clock that moves only when a frame works or the loop sleeps; it keeps the wake-ups
/// asked for, in milliseconds from the start.
class ManualFrameClock final : public app::FrameClock {
  public:
    TimePoint Now() override { return now_; }
    void SleepUntil(TimePoint wakeUp) override {
        wakeUps.push_back(Milliseconds(wakeUp));
        now_ = std::max(now_, wakeUp);
    }
    void Work(double milliseconds) {
        now_ += std::chrono::duration_cast<TimePoint::duration>(
            std::chrono::duration<double, std::milli>(milliseconds));
    }
    double Milliseconds(TimePoint t) const {
        return std::chrono::duration<double, std::milli>(t - TimePoint{}).count();
    }
    double NowMilliseconds() const { return Milliseconds(now_); }

    std::vector<double> wakeUps;

  private:
    TimePoint now_{};
};

}  // namespace testsupport
