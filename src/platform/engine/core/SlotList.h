#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

/// An ordered list whose items each keep their place in it (`Target::*Slot`), so that one is
/// taken out in O(1): its slot is left empty, and the empty slots are closed up once they
/// outnumber the items, or when the list is read by position. The order never changes.
/// While a Hold lives, slots stay where they are, so the list can be walked by slot while
/// steps that run during the walk add and take out items.
template <class Item, class Target, std::size_t Target::*Slot>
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
        (*item).*Slot = slots_.size();
        slots_.push_back(std::move(item));
    }
    /// Takes out the item of `target`, which must be in this list.
    Item Take(const Target& target) {
        Item item = std::exchange(slots_[target.*Slot], Item{});
        ++holes_;
        if (holes_ * 2 > slots_.size()) {
            Close();
        }
        return item;
    }

    /// Items, not counting empty slots.
    std::size_t Size() const { return slots_.size() - holes_; }
    bool Empty() const { return Size() == 0; }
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

    /// Calls `visit` for each item present when the walk begins and still there at its turn.
    template <class Visit>
    void ForEach(Visit visit) const {
        Hold hold(*this);
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: the step may add to the list, or take the item out of it.
            if (Item item = slots_[i]) {
                visit(item);
            }
        }
    }

  private:
    // Closing moves items to lower slots; it is const because order and content stay as they
    // are to every reader.
    void Close() const {
        if (holes_ == 0 || holds_ > 0) {
            return;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i]) {
                (*slots_[i]).*Slot = kept;
                if (kept != i) {
                    slots_[kept] = std::move(slots_[i]);
                }
                ++kept;
            }
        }
        slots_.resize(kept);
        holes_ = 0;
    }

    mutable std::vector<Item> slots_;
    mutable std::size_t holes_ = 0;
    mutable int holds_ = 0;
};

}  // namespace engine
