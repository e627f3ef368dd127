/*
 * Turns successive frame start times into bounded step lengths.
 */
#include "platform/engine/events/FrameSteps.h"

#include <algorithm>

namespace engine {

double FrameSteps::Next(double seconds) {
    // A clock running backwards steps 0.
    const double step = started_ ? std::clamp(seconds - last_, 0.0, kMaxStep) : kFrameSeconds;
    started_ = true;
    last_ = seconds;
    return step;
}

}  // namespace engine
