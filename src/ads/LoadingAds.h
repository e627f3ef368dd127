#pragma once

#include "ads/LoadingPanel.h"
#include "ads/adCallingData.h"

/// The live facade's loading panel (adCallingData::ShowInt).
class LoadingAds : public LoadingPanel<adCallingData> {};
