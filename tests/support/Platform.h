#pragma once

#include "platform/compat/Platform.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

/// Skips the current test in a build without threads (the browser build); only tests that
/// start threads of their own use it.
#define SKIP_WITHOUT_THREADS()                               \
    do {                                                     \
        if (!compat::kThreads) {                             \
            GTEST_SKIP() << "this build is single-threaded"; \
        }                                                    \
    } while (false)

/// Skips the current test in the browser build, for what its runtime does not have: files
/// that are FIFOs, the process's own stderr to redirect, a time zone set by the process.
#define SKIP_IN_BROWSER_BUILD(missing)                                \
    do {                                                              \
        if (compat::kBrowser) {                                       \
            GTEST_SKIP() << "the browser build has no " << (missing); \
        }                                                             \
    } while (false)

namespace testsupport {

/// Threads that are joined when the group goes out of scope.
class JoinedThreads {
  public:
    JoinedThreads() = default;
    JoinedThreads(const JoinedThreads&) = delete;
    JoinedThreads& operator=(const JoinedThreads&) = delete;
    ~JoinedThreads() {
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }
    template <class Work>
    void emplace_back(Work&& work) {
        threads_.emplace_back(std::forward<Work>(work));
    }

  private:
    std::vector<std::thread> threads_;
};

}  // namespace testsupport
