#include "platform/engine/storage/Preferences.h"

#include <fmt/format.h>

#include <bit>
#include <system_error>

#include "platform/engine/storage/Log.h"

namespace engine {

using preferences_file::Quoted;

Preferences::Preferences(std::filesystem::path file, preferences_file::OpenFunction open)
    : file_(std::move(file)), open_(std::move(open)) {
    if (!file_.empty()) {
        writer_ = std::make_unique<PreferencesWriter>(file_, TempFile());
        fileRead_ = false;
        TryRead();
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

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        Erase(it);
    }
    // The unread file may hold the key even though this run never saw it.
    if (!fileRead_) {
        changes_.insert_or_assign(std::string(key), std::nullopt);
    }
    if (it != values_.end() || !fileRead_) {
        MarkChanged();
    }
}

void Preferences::DeleteAll() {
    if (!fileRead_) {
        changes_.clear();
        deletedAll_ = true;
    } else if (values_.empty()) {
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
    if (writer_ && !writer_->WaitUntilIdle(kQuitWait)) {
        Log::Error(fmt::format(
            "Gave up after {} ms waiting for the preferences to reach {}; the last changes may "
            "be lost",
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
    if (!fileRead_) {
        changes_.insert_or_assign(std::string(key), value);
    }
    recordsSize_ -= it->second.record.size();
    it->second.record = preferences_file::Record(key, value);
    recordsSize_ += it->second.record.size();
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

void Preferences::TryRead() {
    using preferences_file::ReadStatus;
    preferences_file::ReadResult read = preferences_file::Read(file_, open_);
    if (read.status == ReadStatus::Absent) {
        AdoptFileValues({});
    } else if (read.status != ReadStatus::Read) {
        ReportFailure("Preferences file " + Quoted(file_) + " " + read.problem +
                      "; it is left as it is, and this run's changes are kept in memory and "
                      "saved over it once it can be read");
    } else if (auto values = preferences_file::Decode(read.text)) {
        AdoptFileValues(std::move(*values));
    } else {
        SetAsideDamaged();
    }
}

void Preferences::AdoptFileValues(PreferenceValues values) {
    if (deletedAll_) {
        values.clear();
    }
    for (auto& [key, change] : changes_) {
        if (change) {
            values.insert_or_assign(key, std::move(*change));
        } else {
            values.erase(key);
        }
    }
    values_.clear();
    recordsSize_ = 0;
    for (auto& [key, value] : values) {
        std::string record = preferences_file::Record(key, value);
        recordsSize_ += record.size();
        values_.emplace(key, Entry{std::move(value), std::move(record)});
    }
    changes_.clear();
    deletedAll_ = false;
    fileRead_ = true;
}

void Preferences::SetAsideDamaged() {
    std::filesystem::path aside = preferences_file::FreeDamagedName(file_);
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        Log::Error("Preferences file " + Quoted(file_) + " is damaged and cannot be moved to " +
                   Quoted(aside) + ": " + error.message() + ". Starting with empty preferences");
    } else {
        Log::Error("Preferences file " + Quoted(file_) + " is damaged, moved it to " +
                   Quoted(aside) + " and started with empty preferences");
    }
    // What this run changed so far stays; a fresh file takes the damaged one's place.
    AdoptFileValues({});
    MarkChanged();
}

void Preferences::Write() {
    if (!fileRead_) {
        TryRead();
        if (!fileRead_) {
            dueAt_ = lastTick_ + kWriteBehindDelay;
            return;
        }
    }
    std::string records;
    records.reserve(recordsSize_);
    for (const auto& [key, entry] : values_) {
        records += entry.record;
    }
    submitted_ = writer_->Submit(values_.size(), std::move(records));
    submittedAt_ = lastTick_;
    dirty_ = false;
}

void Preferences::TakeOutcome() {
    std::optional<PreferencesWriter::Outcome> outcome;
    if (writer_) {
        outcome = writer_->TakeOutcome();
    }
    // An older snapshot's outcome no longer matters: a newer one is on its way.
    if (!outcome || outcome->snapshot != submitted_) {
        return;
    }
    if (!outcome->problem) {
        failureReported_ = false;
        return;
    }
    // Counted from the failed save, not from when its outcome came in.
    dirty_ = true;
    dueAt_ = submittedAt_ + kWriteBehindDelay;
    ReportFailure("Cannot save preferences to " + Quoted(file_) + ": " + *outcome->problem +
                  ". They are kept in memory and saved again shortly");
}

void Preferences::ReportFailure(const std::string& problem) {
    // One line per run of failures: retries every second must not flood the log.
    if (!failureReported_) {
        failureReported_ = true;
        Log::Error(problem);
    }
}

}  // namespace engine
