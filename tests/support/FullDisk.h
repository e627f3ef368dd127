#pragma once

#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/engine/storage/AppendFile.h"

namespace testsupport {

/// A disk that fills up and frees space on command, for the writers of appended files.
class FullDisk {
  public:
    /// While full, writes fail with ENOSPC; the first failing write of a run lets half of
    /// its bytes through first when `cutsLinesShort`, as a disk filling mid-line does.
    void Full(bool full, bool cutsLinesShort = false) {
        state_->full = full;
        state_->cutShortOnce = cutsLinesShort;
    }

    engine::AppendFile::WriteFunction Writer() const {
        return [state = state_](int fd, const void* data, std::size_t size) -> ssize_t {
            if (!state->full) {
                return ::write(fd, data, size);
            }
            if (state->cutShortOnce && size > 1) {
                state->cutShortOnce = false;
                return ::write(fd, data, size / 2);
            }
            errno = ENOSPC;
            return -1;
        };
    }

  private:
    struct State {
        bool full = false;
        bool cutShortOnce = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace testsupport
