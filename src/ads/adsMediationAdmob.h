#pragma once

#include <atomic>

/// The game's ad facade over the primary ad network.
class adsMediationAdmob {
  public:
    /// While true, the switchable diagnostic log (Logging) writes nothing. Starts false; the
    /// facade copies its DisableDebugLogs here when its object is created. Atomic because ad
    /// notifications log from the network's threads.
    static std::atomic<bool> Logs;
};
