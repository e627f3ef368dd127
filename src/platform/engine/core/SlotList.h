#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

/// An ordered list whose items each carry a key (`Target::*Key`) that finds their slot, so
/// that one is taken out in O(1): its slot is left empty, and the empty slots are closed up
/// once they outnumber the items, or when the list is read by position. Closing up touches
/// the list alone, never the items. The order never changes.
/// While a Hold lives, slots stay where they are, so the list can be walked by slot while
/// steps that run during the walk add and take out items.
template <class Item, class Target, std::uint32_t Target::*Key>
class SlotList {
  public:
    class Hold {
      public:
        explicit Hold(const SlotList& list) : list_(list) { ++list_.holds_; }
        ~Hold() { --list_.holds_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        const SlotList& list_;
    };

    void Append(Item item) {
        std::uint32_t key = freeKey_;
        if (key == kNone) {
            key = static_cast<std::uint32_t>(where_.size());
            where_.push_back(0);
        } else {
            freeKey_ = where_[key];
        }
        where_[key] = static_cast<std::uint32_t>(slots_.size());
        (*item).*Key = key;
        slots_.push_back(std::move(item));
        keys_.push_back(key);
    }
    /// Takes out `target`, which must be in this list.
    Item Take(const Target& target) {
        Item item = TakeOut(target);
        Tidy();
        return item;
    }
    /// Takes out `target` and leaves its slot empty until the next Tidy, or a read by
    /// position: for taking out many items, then closing up once.
    Item TakeOut(const Target& target) {
        const std::uint32_t key = target.*Key;
        Item item = std::exchange(slots_[where_[key]], Item{});
        where_[key] = freeKey_;
        freeKey_ = key;
        ++holes_;
        return item;
    }
    /// Closes up the empty slots once they outnumber the items (not while held).
    void Tidy() const {
        if (holes_ * 2 > slots_.size()) {
            Close();
        }
    }

    /// Items, not counting empty slots.
    std::size_t Size() const { return slots_.size() - holes_; }
    bool Empty() const { return Size() == 0; }
    /// Where `target` stands: a larger place is later in the list, until the list closes up.
    std::size_t PlaceOf(const Target& target) const { return where_[target.*Key]; }
    /// The item at `index` among the items (empty slots not counted).
    const Item& At(std::size_t index) const {
        Close();
        if (holes_ == 0) {
            return slots_.at(index);
        }
        for (const Item& item : slots_) {  // held: walked instead
            if (item && index-- == 0) {
                return item;
            }
        }
        throw std::out_of_range("SlotList::At");
    }
    /// Every item in order, with no empty slots (closed up first, unless held).
    const std::vector<Item>& Items() const {
        Close();
        return slots_;
    }

    /// Slots, for a walk under a Hold; an empty slot reads as an empty item.
    std::size_t SlotCount() const { return slots_.size(); }
    const Item& SlotAt(std::size_t slot) const { return slots_[slot]; }

    /// Calls `visit` with each target present when the walk begins and still there at its
    /// turn. Steps that run meanwhile may add items or take them out; a target taken out
    /// lives on elsewhere, or among what a removal keeps to the next frame.
    template <class Visit>
    void ForEach(Visit visit) const {
        Hold hold(*this);
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (slots_[i]) {
                visit(*slots_[i]);
            }
        }
    }

    /// Like ForEach, for walks that run no steps.
    template <class Visit>
    void Scan(Visit visit) const {
        for (const Item& item : slots_) {
            if (item) {
                visit(*item);
            }
        }
    }

  private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Closing moves items to lower slots; it is const because order and content stay as they
    // are to every reader.
    void Close() const {
        if (holes_ == 0 || holds_ > 0) {
            return;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i]) {
                if (kept != i) {
                    slots_[kept] = std::move(slots_[i]);
                    keys_[kept] = keys_[i];
                }
                where_[keys_[kept]] = static_cast<std::uint32_t>(kept);
                ++kept;
            }
        }
        slots_.resize(kept);
        keys_.resize(kept);
        holes_ = 0;
    }

    mutable std::vector<Item> slots_;
    mutable std::vector<std::uint32_t> keys_;   // of the item in each slot
    mutable std::vector<std::uint32_t> where_;  // by key: its slot, or else the next free key
    std::uint32_t freeKey_ = kNone;
    mutable std::uint32_t holes_ = 0;
    mutable std::uint32_t holds_ = 0;
};

}  // namespace engine
