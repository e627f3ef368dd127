#include "ads/adsMediationAdmob.h"

std::atomic<bool> adsMediationAdmob::Logs{false};
