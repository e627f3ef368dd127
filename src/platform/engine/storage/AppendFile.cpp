/*
 * Opens a regular file for appending and writes each line straight to its descriptor, carrying on
 * after partial writes. Append turns the result of WriteAll into a change of state, so a run of
 * failures is announced once when it begins and once when it ends. The cutShort_ flag links one
 * call to the next: while it is set, a line end must go out before a new line may.
 */
#include "platform/engine/storage/AppendFile.h"

#include "platform/compat/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

namespace {
constexpr const char* kNotRegular = "is not a regular file";
}  // namespace

AppendFile::AppendFile(const std::filesystem::path& file, WriteFunction write)
    : write_(std::move(write)) {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    // Non-blocking, so a FIFO without a reader fails at once instead of waiting for one; only
    // a regular file is kept.
    fd_ = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                 0644);
    if (fd_ < 0) {
        openProblem_ = errno == ENXIO ? kNotRegular : std::generic_category().message(errno);
        return;
    }
    // A FIFO that has a reader, or a device, opens without error, so the type is checked on the
    // descriptor itself.
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        openProblem_ = kNotRegular;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    ::fcntl(fd_, F_SETFL, O_APPEND);
}

AppendFile::~AppendFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

AppendFile::Change AppendFile::Append(std::string_view line) {
    if (fd_ < 0) {
        return Change::None;
    }
    // If even this byte fails, cutShort_ stays set and the new line is dropped without being
    // tried.
    if (cutShort_ && WriteAll("\n")) {
        cutShort_ = false;
    }
    if (cutShort_ || !WriteAll(line)) {
        if (std::exchange(failing_, true)) {
            ++dropped_;
            return Change::None;
        }
        dropped_ = 1;
        return Change::FailuresBegan;
    }
    compat::FilesChanged();
    return std::exchange(failing_, false) ? Change::WritingResumed : Change::None;
}

bool AppendFile::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write_ ? write_(fd_, bytes.data(), bytes.size())
                                 : ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 sets no errno, so it is reported as a full disk; retrying it could loop
        // forever.
        if (n <= 0) {
            problem_ = std::generic_category().message(n < 0 ? errno : ENOSPC);
            return false;
        }
        // Part of a line in the file until a line end closes it.
        cutShort_ = bytes.back() != '\n' || static_cast<std::size_t>(n) < bytes.size();
        // If 2 bytes of "abc\n" are written, "c\n" remains and cutShort_ is true; writing those
        // clears it.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace engine
