#pragma once

#include "analytics/GDPR_Call.h"

/// The same consent flow as GDPR_Call, step for step, with a frame step that does nothing.
class GDPR_Manager : public GDPR_Call {
  protected:
    void OnFrameStep() override {}
};
