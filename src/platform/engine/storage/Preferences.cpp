#include "platform/engine/storage/Preferences.h"

#include <fmt/format.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/engine/storage/Log.h"

namespace engine {

using preferences_file::Quoted;

Preferences::Preferences(std::filesystem::path file, preferences_file::OpenFunction open)
    : file_(std::move(file)), open_(std::move(open)) {
    if (!file_.empty()) {
        writer_ = std::make_unique<PreferencesWriter>(file_, TempFile(), open_);
        fileRead_ = false;
        preferences_file::Loaded loaded = preferences_file::Load(file_, open_);
        // An error that may pass (no free descriptor, a busy disk) gets a few more tries.
        for (std::chrono::milliseconds wait : kStartReadRetries) {
            if (loaded.status != preferences_file::ReadStatus::Failed) {
                break;
            }
            std::this_thread::sleep_for(wait);
            loaded = preferences_file::Load(file_, open_);
        }
        if (!loaded.values) {
            ReportFailure(loaded.problem, kUnreadableNotice);
            return;
        }
        AdoptFileValues(std::move(*loaded.values));
        if (loaded.setAside) {
            // A fresh file takes the damaged one's place.
            Tell(kSetAsideNotice);
            MarkChanged();
        }
    }
}

Preferences::~Preferences() {
    SaveBeforeQuit();
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second.value);
}

std::int32_t Preferences::ReadInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float Preferences::ReadFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string Preferences::ReadText(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void Preferences::WriteInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void Preferences::WriteFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::WriteText(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Preferences::Holds(std::string_view key) const {
    return values_.contains(key);
}

void Preferences::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        Erase(it);
        MarkChanged();
    }
}

void Preferences::DeleteAll() {
    if (values_.empty()) {
        return;
    }
    values_.clear();
    recordsSize_ = 0;
    MarkChanged();
}

void Preferences::Save() {
    TakeOutcome();
    if (dirty_) {
        Write();
    }
}

void Preferences::Tick(double realSeconds) {
    lastTick_ = realSeconds;
    TakeOutcome();
    if (dirty_ && realSeconds >= dueAt_) {
        Write();
    }
}

void Preferences::SaveBeforeQuit() {
    Save();
    if (!writer_ || gaveUpOn_ == submitted_) {
        return;  // nothing to wait for, or a wait already given up on the same write
    }
    if (!writer_->WaitUntilIdle(kQuitWait)) {
        gaveUpOn_ = submitted_;
        Log::FileFault(LogLevel::Error,
                       fmt::format("Gave up after {} ms waiting for the preferences to reach {}; "
                                   "the last changes may be lost",
                                   kQuitWait.count(), Quoted(file_)));
        return;
    }
    TakeOutcome();
}

bool Preferences::WaitForWrites(std::chrono::milliseconds limit) {
    if (writer_) {
        writer_->WaitUntilIdle(limit);
    }
    TakeOutcome();
    return !HasUnsavedChanges();
}

bool Preferences::HasUnsavedChanges() const {
    return dirty_ || (writer_ && !writer_->AllWritten());
}

std::filesystem::path Preferences::TempFile() const {
    std::filesystem::path temp = file_;
    temp += ".tmp";
    return temp;
}

void Preferences::Set(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{}).first;
    } else {
        // Floats compare by bit pattern: -0 replaces +0, and a NaN is no change from itself.
        const auto* oldFloat = std::get_if<float>(&it->second.value);
        const auto* newFloat = std::get_if<float>(&value);
        bool same =
            oldFloat != nullptr && newFloat != nullptr
                ? std::bit_cast<std::uint32_t>(*oldFloat) == std::bit_cast<std::uint32_t>(*newFloat)
                : it->second.value == value;
        if (same) {
            return;
        }
    }
    // The record is written again by the next save: a value written many times between two
    // saves costs what a map write costs.
    recordsSize_ -= it->second.record.size();
    it->second.record.clear();
    it->second.value = std::move(value);
    MarkChanged();
}

void Preferences::Erase(std::map<std::string, Entry, std::less<>>::iterator it) {
    recordsSize_ -= it->second.record.size();
    values_.erase(it);
}

void Preferences::MarkChanged() {
    // The delay counts from the first unsaved change: a steady stream of changes still
    // reaches the disk every kWriteBehindDelay.
    if (!file_.empty() && !dirty_) {
        dirty_ = true;
        dueAt_ = lastTick_ + kWriteBehindDelay;
    }
}

void Preferences::AdoptFileValues(PreferenceValues held) {
    // What the file holds stays; this run's values join it for the keys it does not hold,
    // also those set after the merge was handed to the writer.
    PreferenceValues values = std::move(held);
    for (const auto& [key, entry] : values_) {
        values.try_emplace(key, entry.value);
    }
    values_.clear();
    recordsSize_ = 0;
    for (auto& [key, value] : values) {
        std::string record = preferences_file::Record(key, value);
        recordsSize_ += record.size();
        values_.emplace(key, Entry{std::move(value), std::move(record)});
    }
    fileRead_ = true;
}

void Preferences::Write() {
    if (fileRead_) {
        for (auto& [key, entry] : values_) {
            if (entry.record.empty()) {
                entry.record = preferences_file::Record(key, entry.value);
                recordsSize_ += entry.record.size();
            }
        }
        std::string records;
        records.reserve(recordsSize_);
        for (const auto& [key, entry] : values_) {
            records += entry.record;
        }
        submitted_ = writer_->Submit(values_.size(), std::move(records));
    } else {
        PreferenceValues ours;
        for (const auto& [key, entry] : values_) {
            ours.emplace_hint(ours.end(), key, entry.value);
        }
        submitted_ = writer_->SubmitMerge(std::move(ours));
    }
    submittedAt_ = lastTick_;
    dirty_ = false;
}

void Preferences::TakeOutcome() {
    std::optional<PreferencesWriter::Outcome> outcome;
    if (writer_) {
        outcome = writer_->TakeOutcome();
    }
    // An older job's outcome no longer matters: a newer one is on its way.
    if (!outcome || outcome->job != submitted_) {
        return;
    }
    if (outcome->held && !fileRead_) {
        AdoptFileValues(std::move(*outcome->held));
    }
    if (outcome->setAside) {
        Tell(kSetAsideNotice);
    }
    if (!outcome->problem) {
        failureReported_ = false;
        return;
    }
    // Counted from the failed save, not from when its outcome came in.
    dirty_ = true;
    dueAt_ = submittedAt_ + kWriteBehindDelay;
    if (outcome->writeError == 0) {
        ReportFailure(*outcome->problem, kUnreadableNotice);
        return;
    }
    std::string why = outcome->writeError == ENOSPC || outcome->writeError == EDQUOT
                          ? "the disk is full"
                          : std::generic_category().message(outcome->writeError);
    why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    ReportFailure(*outcome->problem, "Progress cannot be saved: " + why);
}

void Preferences::ReportFailure(const std::string& problem, std::string_view notice) {
    // One line per run of failures: retries every second must not flood the log or the screen.
    if (!failureReported_) {
        failureReported_ = true;
        Log::FileFault(LogLevel::Error, problem);
        Tell(notice);
    }
}

void Preferences::Tell(std::string_view notice) {
    notice_ = Notice{std::string(notice), lastTick_};
}

}  // namespace engine
