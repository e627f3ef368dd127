/*
 * Passes an empty payout callback, so watching the ad credits nothing.
 */
#include "menus/showRew.h"

#include "menus/SceneFlow.h"

void showRew::show() {
    menus::RequestRewarded(GetEngine(), [] {});
}
