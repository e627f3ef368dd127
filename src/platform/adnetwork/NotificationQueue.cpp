/*
 * Holds timed notifications until the clock passed to Tick reaches them. ScheduleIn adds to
 * pending_; Tick takes out what is due, sorts it, and either moves it to handedOver_ for the
 * worker or runs it on the calling thread. One mutex guards both containers, the clock and the
 * flags, and it is released while a notification runs, so a notification may schedule another.
 */
#include "platform/adnetwork/NotificationQueue.h"

#include "platform/compat/Platform.h"
#include "platform/engine/timing/Scheduler.h"

#include <algorithm>
#include <utility>

namespace adnetwork {

void NotificationQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Both conditions test stop_, so the worker leaves its loop and a blocked WaitIdle returns
    // even with notifications still undelivered.
    wake_.notify_all();
    idle_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void NotificationQueue::SetDelivery(DeliveryThread delivery) {
    std::lock_guard lock(mutex_);
    delivery_ = delivery;
}

DeliveryThread NotificationQueue::Delivery() const {
    std::lock_guard lock(mutex_);
    return delivery_;
}

void NotificationQueue::ScheduleIn(double delaySeconds, Notification notification) {
    std::lock_guard lock(mutex_);
    // A negative delay counts as zero. With the clock at 10.0, a delay of 0.2 is due at 10.2,
    // however long ago the last tick was.
    pending_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(notification)});
}

double NotificationQueue::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void NotificationQueue::MoveClock(double now) {
    std::lock_guard lock(mutex_);
    now_ = std::max(now_, now);
}

void NotificationQueue::Tick(double now) {
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex_);
        if (stop_) {
            return;
        }
        // The clock never runs backwards: a tick at 4.0 after one at 5.0 leaves it at 5.0.
        now_ = std::max(now_, now);
        const double dueBy = now_ + engine::kTimeEpsilon;
        // Entries still waiting move to the front and due ones to the tail, which is then cut off
        // in one piece.
        auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                           [dueBy](const Pending& p) { return p.due > dueBy; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
        pending_.erase(split, pending_.end());
        std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (delivery_ == DeliveryThread::Worker) {
            for (Pending& p : due) {
                handedOver_.push_back(std::move(p.notification));
            }
            // The worker starts with the first due batch, so a queue that delivers inline from the
            // start never creates a thread.
            if (compat::kThreads && !due.empty() && !worker_.joinable() && !stop_) {
                worker_ = std::thread([this] { WorkerLoop(); });
            }
            due.clear();
        }
    }
    if constexpr (compat::kThreads) {
        wake_.notify_one();
    } else {
        // No worker in a single-threaded build: what was handed over runs here, after the
        // tick, as the worker would have run it.
        std::unique_lock lock(mutex_);
        while (!stop_ && !handedOver_.empty()) {
            RunNext(lock);
        }
    }
    // Only inline delivery leaves anything in due. What these notifications schedule, even with no
    // delay, waits for the next tick.
    for (Pending& p : due) {
        p.notification();
    }
}

void NotificationQueue::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (handedOver_.empty() && !busy_); });
}

void NotificationQueue::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !handedOver_.empty(); });
        if (stop_) {
            return;
        }
        RunNext(lock);
    }
}

void NotificationQueue::RunNext(std::unique_lock<std::mutex>& lock) {
    Notification next = std::move(handedOver_.front());
    handedOver_.pop_front();
    // The last notification has left handedOver_ but has not finished, so busy_ keeps WaitIdle
    // from returning too early.
    busy_ = true;
    lock.unlock();
    next();
    next = nullptr;  // what it captured goes with it, outside the lock
    lock.lock();
    busy_ = false;
    if (handedOver_.empty()) {
        idle_.notify_all();
    }
}

}  // namespace adnetwork
