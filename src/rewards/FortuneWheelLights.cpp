// The prize wheel's ring of lights and its tick players.
#include "rewards/FortuneWheel.h"

#include <utility>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "rewards/FortuneWheelConfig.h"

namespace {

constexpr double kChaserStepSeconds = 0.05;
constexpr double kChaserLitSeconds = 0.1;
constexpr double kBlinkSeconds = 0.2;
constexpr double kSweepLitSeconds = 0.05;
/// The idle show sweeps after a random 10 to 29 blink steps.
constexpr int kFewestBlinks = 10;
constexpr int kMostBlinks = 29;
constexpr std::size_t kChaserStarts[] = {0, 10, 20};

void CollectLights(const engine::SceneObject& parent, std::vector<engine::Handle<DotLight>>& out) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::SceneObject& child = parent.Child(i);
        if (auto* light = child.GetBehaviour<DotLight>()) {
            out.emplace_back(*light);
        }
        CollectLights(child, out);
    }
}

}  // namespace

void FortuneWheel::SetUpLights() {
    if (auto* parent = engine::Require(*this, lightsParent, "lightsParent")) {
        CollectLights(*parent, lightObjs);
    }
    const std::size_t n = lightObjs.size();
    anglePerLight = n > 0 ? static_cast<float>(360 / static_cast<int>(n)) : 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        engine::SceneObject& bulb = lightObjs[i]->Object();
        // The first three bulbs and the last one sit behind the wheel's frame.
        if (i <= 2 || i == n - 1) {
            bulb.SetSwitchedOn(false);
        }
        bulb.GetTransform().LocalEuler({0, 0, -static_cast<float>(i) * anglePerLight});
    }
    for (std::size_t i = 0; i < kTickPlayers; ++i) {
        auto& player = Object().AddBehaviour<engine::AudioSource>();
        player.loop = false;
        audSource.emplace_back(player);
    }
    AnimateWheel(true);
}

void FortuneWheel::AnimateWheel(bool playAnim) {
    StopAllSequences();
    SetAllBulbs(dots[0]);
    if (playAnim) {
        StartSequence(IdleShow());
    } else {
        for (std::size_t bulb : kChaserStarts) {
            StartSequence(Chaser(bulb));
        }
    }
}

void FortuneWheel::SetBulb(std::size_t index, const engine::Sprite& sprite) {
    if (index >= lightObjs.size()) {
        return;
    }
    if (DotLight* light = lightObjs[index].Get()) {
        if (engine::SpriteRenderer* renderer = light->spRend.Get()) {
            renderer->sprite = sprite;
        } else {
            engine::ReportUnsetReference(*this, engine::ListField("lightObjs", index) + ".spRend");
        }
    }
}

void FortuneWheel::SetAllBulbs(const engine::Sprite& sprite) {
    for (std::size_t i = 0; i < lightObjs.size(); ++i) {
        SetBulb(i, sprite);
    }
}

// A pair of bulbs lit for 0.1 s, moving on by two every 0.15 s and wrapping at the ring's end.
engine::Sequence FortuneWheel::Chaser(std::size_t bulb) {
    for (;;) {
        co_await engine::WaitSeconds{kChaserStepSeconds};
        if (bulb + 1 < lightObjs.size()) {
            SetBulb(bulb, dots[1]);
            SetBulb(bulb + 1, dots[1]);
            co_await engine::WaitSeconds{kChaserLitSeconds};
            SetBulb(bulb, dots[0]);
            SetBulb(bulb + 1, dots[0]);
            bulb += 2;
        } else {
            bulb = 0;
        }
    }
}

// Odd and even bulbs swap every 0.2 s; after a random number of steps one sweep runs round
// the ring. `count` is reset only by a sweep, so an idle period cut short goes on counting.
engine::Sequence FortuneWheel::IdleShow() {
    engine::Sprite a = dots[0];
    engine::Sprite b = dots[1];
    for (;;) {
        co_await engine::WaitSeconds{kBlinkSeconds};
        ++count;
        for (std::size_t i = 0; i < lightObjs.size(); ++i) {
            SetBulb(i, i % 2 == 1 ? b : a);
        }
        if (count < GetEngine().GetRandom().Between(kFewestBlinks, kMostBlinks + 1)) {
            std::swap(a, b);
            continue;
        }
        for (std::size_t i = 0; i < lightObjs.size(); ++i) {
            SetBulb(i, dots[1]);
            co_await engine::WaitSeconds{kSweepLitSeconds};
            SetBulb(i, dots[0]);
            co_await engine::NextFrame{};
        }
        count = 0;
        a = dots[0];
        b = dots[1];
    }
}

void FortuneWheel::PlayHitClip() {
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    if (config == nullptr || !config->tingSound) {
        engine::ReportUnsetReference(*this, "FortuneWheelConfig.tingSound");
        return;
    }
    for (const auto& handle : audSource) {
        engine::AudioSource* player = handle.Get();
        if (player != nullptr && !player->IsPlaying()) {
            player->clip = config->tingSound;
            player->Play();
            return;
        }
    }
}

void FortuneWheel::HitStart(engine::SpriteRenderer& /*renderer*/) {
    PlayHitClip();
}
