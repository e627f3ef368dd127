#pragma once

namespace compat {

/// Says that the game's files changed (a save, a line appended). The browser build keeps
/// them in memory and copies them to the browser's storage soon after; natively the disk
/// has them already and this does nothing.
void FilesChanged();

}  // namespace compat
