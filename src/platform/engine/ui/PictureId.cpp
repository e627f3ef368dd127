/*
 * Keeps one table for the whole process that gives each distinct picture name a small index and
 * leads back from index to name. Access goes through one mutex, and entries are never removed, so
 * an index and the reference returned by Name stay valid after the lock is released.
 */
#include "platform/engine/ui/PictureId.h"

#include <deque>
#include <mutex>
#include <ostream>
#include <unordered_map>

namespace engine {

namespace {

// Names are given on the main thread as scenes are built, but nothing forbids another.
struct Names {
    std::mutex mutex;
    std::deque<std::string> byIndex{std::string()};  // a deque keeps the names in place
    // The keys are views into the deque's strings, so byIndex must be declared, and thus built,
    // before this map.
    std::unordered_map<std::string_view, std::uint32_t> indexes{{byIndex.front(), 0}};
};

Names& AllNames() {
    // Built on first use, so an id made during static initialisation finds the table ready.
    static Names names;
    return names;
}

}  // namespace

PictureId::PictureId(std::string_view name) {
    Names& names = AllNames();
    const std::lock_guard lock(names.mutex);
    if (const auto found = names.indexes.find(name); found != names.indexes.end()) {
        index_ = found->second;
        return;
    }
    index_ = static_cast<std::uint32_t>(names.byIndex.size());
    names.byIndex.emplace_back(name);
    // The key views the stored copy, not the caller's text, which may be gone after this call.
    names.indexes.emplace(names.byIndex.back(), index_);
}

const std::string& PictureId::Name() const {
    Names& names = AllNames();
    const std::lock_guard lock(names.mutex);
    return names.byIndex[index_];
}

std::uint32_t PictureId::Count() {
    Names& names = AllNames();
    const std::lock_guard lock(names.mutex);
    return static_cast<std::uint32_t>(names.byIndex.size());
}

PictureId PictureId::OfIndex(std::uint32_t index) {
    PictureId id;
    // Count takes the mutex itself, and a std::mutex cannot be locked twice by one thread, so no
    // lock may be held here.
    id.index_ = index < Count() ? index : 0;
    return id;
}

std::ostream& operator<<(std::ostream& out, PictureId id) {
    return out << '"' << id.Name() << '"';
}

}  // namespace engine
