#pragma once

#include "ads/LoadingPanel.h"
#include "ads/second/Brivex.h"

namespace second {

/// The second facade's loading panel (Brivex::ShowInt).
class LoadingAds : public LoadingPanel<Brivex> {};

}  // namespace second
