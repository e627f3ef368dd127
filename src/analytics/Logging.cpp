#include "analytics/Logging.h"

#include "ads/adsMediationAdmob.h"
#include "platform/engine/storage/Log.h"

void Logging::Log(std::string_view message) {
    if (!adsMediationAdmob::Logs.load()) {
        engine::Log::Info(message);
    }
}
