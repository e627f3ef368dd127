/*
 * Wires the bar's buttons and animates its coin counter. Click handlers are added on activation
 * and removed on deactivation. PayGold changes the stored balance first and then has the reachable
 * bar restart its count, so the label ends on the new total. A balance changed by other means
 * shows only after another UpdateCoins.
 */
#include "menus/TopBar.h"

#include "platform/engine/core/NumberText.h"

#include <cmath>

#include "menus/SceneFlow.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/storage/Log.h"
#include "profile/UserData.h"

engine::Handle<TopBar> TopBar::instance;

void TopBar::OnCreated() {
    // A later bar does not replace one that is still reachable, so PayGold keeps refreshing the
    // first.
    if (!instance) {
        instance = *this;
    }
    UpdateCoins();
}

void TopBar::OnActivated() {
    engine::Button* back = engine::Require(*this, btnBack, "btnBack");
    if (back != nullptr) {
        if (engine::Image* picture = back->faceImage.Get()) {
            picture->sprite = btnBackSprite;
        }
    }
    if (engine::Text* title = engine::Require(*this, txtMenuName, "txtMenuName")) {
        title->Content(menuName);
    }
    // The handlers hold a handle and look the bar up at each click, so a click that outlives the
    // bar does nothing.
    const engine::Handle<TopBar> self(*this);
    if (engine::Button* store = engine::Require(*this, btnStore, "btnStore")) {
        store->clicked.Subscribe([self] {
            if (TopBar* bar = self.Get()) {
                bar->OpenStore();
            }
        });
    }
    if (back != nullptr) {
        back->clicked.Subscribe([self] {
            if (TopBar* bar = self.Get()) {
                for (const auto& action : bar->OnbackPressed) {
                    action();
                }
            }
        });
    }
}

// Undoes the subscriptions of OnActivated; without this, each reopening would add another handler
// and one press would run the back actions several times.
void TopBar::OnDeactivated() {
    if (engine::Button* store = btnStore.Get()) {
        store->clicked.UnsubscribeAll();
    }
    if (engine::Button* back = btnBack.Get()) {
        back->clicked.UnsubscribeAll();
    }
}

void TopBar::UpdateCoins() {
    engine::Text* label = engine::Require(*this, txtCoin, "txtCoin");
    if (label == nullptr) {
        return;
    }
    engine::Tweens& tweens = engine::Tweens::Of(GetEngine());
    // An unfinished count would go on writing to the same label, so it is ended before the new one
    // starts.
    tweens.Kill(countTween_);
    // The running value is fractional and is rounded before grouping: 1234.6 shows as 1,235.
    countTween_ = tweens.Count(*label, 0.0, UserData::GetUserData().GetUserGold(), kCountSeconds,
                               engine::Ease::Linear,
                               [](double value) { return GroupedThousands(std::llround(value)); });
}

void TopBar::OpenStore() {
    if (engine::SceneObject* store = Store.Get()) {
        store->SetSwitchedOn(true);
    }
}

void TopBar::ChangeScene(std::string_view sceneName) {
    engine::Log::Info("Back calling......");
    menus::OpenThroughLoading(GetEngine(), sceneName);
}

void TopBar::ExitApp() {
    GetEngine().QuitApplication();
}

// The credit does not depend on a bar: with none reachable the balance still grows, and the next
// bar reads it when created.
void TopBar::PayGold(std::int32_t coins) {
    UserData::GetUserData().AddGold(coins);
    if (TopBar* bar = GetInstance()) {
        bar->UpdateCoins();
    }
}

void TopBar::OnPressWatchVideo() {
    menus::RequestRewarded(GetEngine(), [] { PayGold(kVideoCoins); });
}

std::string TopBar::GroupedThousands(std::int64_t value) {
    return engine::GroupedThousands(value);
}
