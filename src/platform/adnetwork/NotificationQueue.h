#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace adnetwork {

/// Where a network hands its notifications over: its own worker thread (as the real kind
/// does), or inline on the thread that ticks it (the main thread), for simple tests. A
/// single-threaded build runs the worker's share on the ticking thread, right after the tick.
enum class DeliveryThread { Worker, Inline };

/// Notifications of a network stand-in waiting for their moment. Anything may schedule;
/// the main thread ticks the queue with the network's clock and hands over what is due, in
/// due order and then in the order scheduled.
class NotificationQueue {
  public:
    using Notification = std::function<void()>;

    NotificationQueue() = default;
    /// Stops the worker; notifications not yet delivered are dropped.
    ~NotificationQueue() { Stop(); }
    NotificationQueue(const NotificationQueue&) = delete;
    NotificationQueue& operator=(const NotificationQueue&) = delete;

    void SetDelivery(DeliveryThread delivery);
    DeliveryThread Delivery() const;
    /// Delivers `notification` `delaySeconds` after the last tick's time. Any thread.
    void ScheduleIn(double delaySeconds, Notification notification);
    /// The time of the last tick, in seconds of the network's clock. Any thread.
    double Now() const;
    /// Moves the clock to `now` and hands over nothing yet. Main thread.
    void MoveClock(double now);
    /// Moves the clock to `now` and hands over everything due: due within the engine's time
    /// tolerance counts, as a clock summed from frame lengths drifts in its last bits. Main
    /// thread.
    void Tick(double now);
    /// Blocks until the worker has delivered everything handed to it. Tests call it after a
    /// frame so that what the worker posted is there for the next frame.
    void WaitIdle();
    /// Stops the worker for good once it has finished the notification it is running; what
    /// has not been delivered is dropped. Owners call it before what notifications use goes.
    void Stop();

  private:
    struct Pending {
        double due;
        std::uint64_t order;
        Notification notification;
    };
    void WorkerLoop();
    /// Runs the first notification handed over, outside `lock` (held on entry and return).
    void RunNext(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Pending> pending_;
    std::deque<Notification> handedOver_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0.0;
    bool busy_ = false;
    bool stop_ = false;
    DeliveryThread delivery_ = DeliveryThread::Worker;
    std::thread worker_;
};

}  // namespace adnetwork
