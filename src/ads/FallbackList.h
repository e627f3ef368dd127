#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

/// Load requests armed to run when a slot's ad fails: arming appends one entry, disarming
/// takes the last one out (harmless when there is none), firing calls every entry once in
/// the order armed and keeps them. Each change swaps in a new list, so firing runs on a
/// snapshot that entries may change while it runs. Any thread.
template <class Entry>
class FallbackList {
  public:
    void Arm(Entry entry) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<std::vector<Entry>>(*entries_);
        next->push_back(std::move(entry));
        entries_ = std::move(next);
    }
    void Disarm() {
        std::lock_guard lock(mutex_);
        if (!entries_->empty()) {
            auto next = std::make_shared<std::vector<Entry>>(*entries_);
            next->pop_back();
            entries_ = std::move(next);
        }
    }
    void Fire() const {
        std::shared_ptr<const std::vector<Entry>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        for (const Entry& entry : *snapshot) {
            entry();
        }
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_->size();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_ = std::make_shared<const std::vector<Entry>>();
    }

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
};
