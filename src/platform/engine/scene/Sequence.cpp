/*
 * Turns each co_await in a sequence into a record on its promise, namely the kind of wait and the
 * frame or absolute time it is measured by, and then suspends.
 */
#include "platform/engine/scene/Sequence.h"

#include "platform/engine/scene/Engine.h"

namespace engine {

std::suspend_always Sequence::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    afterFrame = engine->FrameCount();
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::GameTime;
    until = engine->GameTime() + w.seconds;
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitRealSeconds w) {
    wait = WaitKind::RealTime;
    until = engine->RealTime() + w.seconds;
    return {};
}

}  // namespace engine
