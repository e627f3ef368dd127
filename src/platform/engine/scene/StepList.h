#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/scene/Behaviour.h"

namespace engine {

/// The behaviours that take one kind of step (fixed, frame or late), in order of creation:
/// started ones join when they start or become active again, and leave at their turn once
/// they are found inactive or without that step (their type does not override it). A pass
/// costs what it steps. Joins wait beside the list until the next pass; one that comes
/// during a pass and falls after the behaviour stepping now still gets its turn in it.
class StepList {
  public:
    /// `step` is one of Behaviour's step bits; `index` tells the lists apart (0 to 2).
    StepList(std::uint8_t step, int index) : step_(step), index_(index) {}

    void Join(Behaviour& b) {
        if ((b.listedSteps_ | b.missingSteps_) & step_) {
            return;
        }
        b.listedSteps_ |= step_;
        if (running_ && b.creation_ > turn_) {
            ahead_.push_back(&b);
            std::push_heap(ahead_.begin(), ahead_.end(), Later);
        } else {
            Wait(b);
        }
    }
    /// Takes a removed behaviour out before its memory goes.
    void Forget(Behaviour& b) {
        if ((b.listedSteps_ & step_) == 0) {
            return;
        }
        b.listedSteps_ &= static_cast<std::uint8_t>(~step_);
        std::uint32_t place = b.stepPlaces_[index_];
        (place & kWaiting ? joining_[place & ~kWaiting] : list_[place]) = nullptr;
    }

    /// Steps each live behaviour in the list, in order of creation.
    template <class Step>
    void Run(Step step) {
        // Places are written only where they change: after a merge, or behind a leaver.
        bool moved = Merge();
        running_ = true;
        const std::size_t count = list_.size();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = list_[i];
            if (b == nullptr) {
                moved = true;
                continue;
            }
            if (!ahead_.empty()) {
                RunAhead(b->creation_, step);
            }
            Visit(*b, step);
            if (Keeps(*b)) {
                if (moved) {
                    b->stepPlaces_[index_] = static_cast<std::uint32_t>(kept);
                    list_[kept] = b;
                }
                ++kept;
            } else {
                b->listedSteps_ &= static_cast<std::uint8_t>(~step_);
                moved = true;
            }
        }
        list_.resize(kept);
        RunAhead(UINT64_MAX, step);
        running_ = false;
    }

  private:
    static constexpr std::uint32_t kWaiting = 1u << 31;  // a place among the joins

    static bool Later(const Behaviour* a, const Behaviour* b) {
        return a->creation_ > b->creation_;
    }
    // Read without branches: the flags share a cache line with the vtable pointer.
    static bool Live(const Behaviour& b) { return b.active_ & b.started_ & !b.removed_; }
    bool Keeps(const Behaviour& b) const { return Live(b) & ((b.missingSteps_ & step_) == 0); }

    template <class Step>
    void Visit(Behaviour& b, Step step) {
        if (Live(b)) {
            turn_ = b.creation_;
            step(b);
        }
    }
    // Joins made during this pass that come before `limit`, at their turn.
    template <class Step>
    void RunAhead(std::uint64_t limit, Step step) {
        while (!ahead_.empty() && ahead_.front()->creation_ < limit) {
            std::pop_heap(ahead_.begin(), ahead_.end(), Later);
            Behaviour* b = ahead_.back();
            ahead_.pop_back();
            Visit(*b, step);
            Wait(*b);
        }
    }
    void Wait(Behaviour& b) {
        b.stepPlaces_[index_] = static_cast<std::uint32_t>(joining_.size()) | kWaiting;
        joining_.push_back(&b);
    }
    // Costs what the pass that follows costs; true when it moved the list.
    bool Merge() {
        if (joining_.empty()) {
            return false;
        }
        auto byCreation = [](const Behaviour* a, const Behaviour* b) {
            return a->creation_ < b->creation_;
        };
        std::erase(list_, nullptr);
        std::erase(joining_, nullptr);
        std::sort(joining_.begin(), joining_.end(), byCreation);
        const auto middle = static_cast<std::ptrdiff_t>(list_.size());
        list_.insert(list_.end(), joining_.begin(), joining_.end());
        joining_.clear();
        std::inplace_merge(list_.begin(), list_.begin() + middle, list_.end(), byCreation);
        return true;
    }

    std::vector<Behaviour*> list_;
    std::vector<Behaviour*> joining_;
    std::vector<Behaviour*> ahead_;  // a heap: the earliest created on top
    std::uint64_t turn_ = 0;         // creation order of the behaviour stepping now
    std::uint8_t step_;
    int index_;
    bool running_ = false;
};

}  // namespace engine
