#pragma once

#include <filesystem>

namespace app {

/// The stored preferences in the player's data folder.
std::filesystem::path PreferencesFile(const std::filesystem::path& dataDir);
/// Every event the game records, one JSON line each, for the publisher to audit.
std::filesystem::path EventsFile(const std::filesystem::path& dataDir);
/// Sends the log to stderr and to the debug log in the data folder, and the analytics events
/// to their file there.
void OpenLogAndEvents(const std::filesystem::path& dataDir);

}  // namespace app
