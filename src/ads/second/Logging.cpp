/*
 * Passes a message to the engine's info log while AdmobController::Logs reads false, checked anew
 * on each call.
 */
#include "ads/second/Logging.h"

#include "ads/second/AdmobController.h"
#include "platform/engine/storage/Log.h"

namespace second {

void Logging::Log(std::string_view message) {
    if (!AdmobController::Logs.load()) {
        engine::Log::Info(message);
    }
}

}  // namespace second
