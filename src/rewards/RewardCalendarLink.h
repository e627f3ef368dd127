#pragma once

#include "platform/calendar/RewardCalendar.h"

/// Binds the platform's reward calendar to the game: a claim pays through the player's
/// profile and refreshes the top bar; its video button asks the live ad facade for a
/// rewarded video, and the payout's claim is confirmed in the info pop-up.
void ConnectRewardCalendar(calendar::RewardCalendar& rewardCalendar);
