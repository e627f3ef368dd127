#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// What the game asks of the device it runs on. Settable values stand in for the real
/// device in tests.
class Device {
  public:
    /// Starts a program for an address; returns false when it could not be started.
    using UrlLauncher = std::function<bool(const std::string& url)>;
    static constexpr int kScreenAlwaysOn = -1;
    static constexpr int kScreenSleepsAsSystem = -2;
    /// The figure assumed when the machine does not tell its memory.
    static constexpr int kFallbackMemoryMB = 4096;

    /// Reads the machine's memory and uses the desktop's opener for addresses.
    Device();

    /// MemTotal of a meminfo file in MB (kB / 1024); kFallbackMemoryMB when unreadable.
    static int ReadTotalMemoryMB(const std::filesystem::path& meminfo = "/proc/meminfo");
    /// Whether OpenUrl passes `url` on: http:// or https:// (any case), something after
    /// it, and no space or ASCII control character (tabs, line breaks, ...) anywhere.
    static bool IsOpenableUrl(std::string_view url);

    /// Total memory in MB: the machine's, unless a test set another figure.
    int TotalMemoryMB() const { return totalMemoryMB_; }
    void SetTotalMemoryMB(int mb) { totalMemoryMB_ = mb; }
    bool IsNetworkReachable() const { return networkReachable_; }
    void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }
    /// Seconds, or kScreenAlwaysOn, or kScreenSleepsAsSystem (the default).
    int ScreenSleepTimeout() const { return screenSleepTimeout_; }
    void SetScreenSleepTimeout(int timeout) { screenSleepTimeout_ = timeout; }

    /// Opens an http or https address with the launcher (default: the desktop's opener,
    /// started directly without a shell). Anything else is refused with an error line;
    /// false when refused or when the launcher could not start.
    bool OpenUrl(std::string_view url);
    void SetUrlLauncher(UrlLauncher launcher) { launcher_ = std::move(launcher); }

    /// Asks the runner to stop after this frame; it then runs the quit steps.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

  private:
    int totalMemoryMB_;
    bool networkReachable_ = true;
    int screenSleepTimeout_ = kScreenSleepsAsSystem;
    bool quitRequested_ = false;
    UrlLauncher launcher_;
};

}  // namespace engine
