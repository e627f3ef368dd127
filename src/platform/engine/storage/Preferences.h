#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The player's stored preferences: 32-bit ints, 32-bit floats and strings by key.
/// Main thread only. Writes are cheap in memory; the store persists itself to one file
/// (written atomically) on Save(), and by itself shortly after any change (see Tick).
class Preferences {
  public:
    /// Seconds of real time after the first unsaved change before Tick writes the file.
    static constexpr double kWriteBehindDelay = 1.0;

    /// An empty path keeps the store in memory only. Otherwise the file is loaded; a
    /// damaged or unreadable one is moved aside (one error line names both paths) and the
    /// store starts empty, with a fresh file to write.
    explicit Preferences(std::filesystem::path file = {});
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file now when anything changed since the last successful write.
    /// A failed write keeps every value in memory and is tried again by Tick.
    void Save();
    /// Called once per frame with real seconds since start: writes when a change has
    /// waited kWriteBehindDelay (or a failed write is due for another try).
    void Tick(double realSeconds);

    const std::filesystem::path& File() const { return file_; }
    /// The file a save writes and syncs first, beside File(), before renaming it over File().
    std::filesystem::path TempFile() const;
    bool HasUnsavedChanges() const { return dirty_; }

  private:
    using Value = std::variant<std::int32_t, float, std::string>;
    template <class T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void MarkChanged();
    void Load();
    void Write();
    std::string Encoded() const;
    bool Decode(std::string_view text);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    // Real time, as last given to Tick, when the next write is due while dirty_.
    double dueAt_ = 0.0;
    double lastTick_ = 0.0;
    bool failureReported_ = false;
};

}  // namespace engine
