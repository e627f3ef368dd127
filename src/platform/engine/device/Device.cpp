#include "platform/engine/device/Device.h"

#include "platform/engine/storage/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <thread>

namespace engine {

namespace {

// ASCII only, on purpose: the C library's character classes follow the locale.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsControl(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

/// The address as it can be shown in one log line: control characters become '?'.
std::string Printable(std::string_view url) {
    std::string shown(url);
    std::replace_if(shown.begin(), shown.end(), IsControl, '?');
    return shown;
}

#ifdef __EMSCRIPTEN__
// In a page: a new tab. Elsewhere (tests under node) nothing opens.
EM_JS(int, OpenInNewTab, (const char* url), {
    if (typeof window == 'undefined') {
        return 0;
    }
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
});

bool LaunchDesktopOpener(const std::string& url) {
    return OpenInNewTab(url.c_str()) != 0;
}
#else
bool LaunchDesktopOpener(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    // The opener may take a while (it can start a browser); reap it on the side so the game
    // never waits for it and it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
#endif

}  // namespace

Device::Device() : totalMemoryMB_(ReadTotalMemoryMB()), launcher_(LaunchDesktopOpener) {}

int Device::ReadTotalMemoryMB(const std::filesystem::path& meminfo) {
    std::ifstream in(meminfo);
    constexpr std::string_view kKey = "MemTotal:";
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(kKey)) {
            continue;
        }
        std::size_t start = line.find_first_not_of(" \t", kKey.size());
        long long kilobytes = 0;
        const char* first = line.data() + std::min(start, line.size());
        auto [end, error] = std::from_chars(first, line.data() + line.size(), kilobytes);
        if (error != std::errc{} || end == first || kilobytes <= 0) {
            break;
        }
        return static_cast<int>(std::min<long long>(kilobytes / 1024, INT_MAX));
    }
    return kFallbackMemoryMB;
}

bool Device::IsOpenableUrl(std::string_view url) {
    std::size_t schemeLength = StartsWithNoCase(url, "http://")    ? 7
                               : StartsWithNoCase(url, "https://") ? 8
                                                                   : 0;
    return schemeLength != 0 && url.size() > schemeLength &&
           std::none_of(url.begin(), url.end(), [](char c) { return c == ' ' || IsControl(c); });
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Refused to open \"" + Printable(url) +
                   "\": only http and https addresses are opened");
        return false;
    }
    std::string address(url);
    if (!launcher_ || !launcher_(address)) {
        Log::Error("Could not start a program to open \"" + address + "\"");
        return false;
    }
    return true;
}

}  // namespace engine
