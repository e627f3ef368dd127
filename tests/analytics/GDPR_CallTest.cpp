/*
 * Runs the consent flow inside a small engine and counts what it asks of the ad network's consent
 * service: updates, forms loaded and forms shown. A test scripts the service's answers where
 * needed, adds the flow as a behaviour, steps frames and then reads the counters. Frames and
 * answers alternate strictly, because the network is left to become idle after every step.
 */
#include "analytics/GDPR_Call.h"

#include <gtest/gtest.h>

#include "analytics/GDPR_Manager.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

namespace {

using adnetwork::ConsentError;
using adnetwork::ConsentStatus;

/// The consent flow against the network's consent service, answers on its worker thread.
class Consent : public ::testing::Test {
  protected:
    template <class Flow = GDPR_Call>
    Flow& AddFlow() {
        return engine.CreateObject("Consent").AddBehaviour<Flow>();
    }

    void Run(double seconds) {
        // The small margin absorbs the rounding that builds up from adding 0.05, which could
        // otherwise cause one frame too many. Run(3.0) makes 60 frames and Run(1.55) makes 31.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.05) {
            engine.StepFrame(0.05);
            // Answers come from a worker thread, so without this wait their arrival would depend
            // on timing and the counts could vary.
            network.WaitIdle();
        }
    }

    engine::Engine engine;
    engine::LogCapture log;
    // Both references lead into the engine, so it has to be declared before them.
    adnetwork::AdNetwork& network = engine.Module<adnetwork::AdNetwork>();
    adnetwork::ConsentService& service = network.Consent();
};

TEST_F(Consent, RequiredConsentShowsTheFormOnceAndLoadsAFreshOneAfterTheChoice) {
    GDPR_Call& flow = AddFlow();
    Run(3.0);
    EXPECT_EQ(service.UpdatesRequested(), 1);
    EXPECT_EQ(service.FormsShown(), 1);
    // One form was shown, and the second was loaded after the choice. It is the one the flow still
    // holds.
    EXPECT_EQ(service.FormsLoaded(), 2);
    EXPECT_EQ(service.Status(), ConsentStatus::Obtained);
    EXPECT_NE(flow._consentForm, nullptr);
}

TEST_F(Consent, DismissedWithoutConsentTheFormComesBack) {
    adnetwork::ConsentScript script;
    script.choice = ConsentStatus::Required;
    service.Script(script);
    AddFlow();
    Run(1.55);
    // A lower bound, since the point is that the form returns, not how often it does so in 31
    // frames.
    EXPECT_GE(service.FormsShown(), 2);
}

TEST(ConsentBranches, FlowStopsWhereTheServiceSaysSo) {
    struct Case {
        const char* name;
        adnetwork::ConsentScript script;
        ConsentStatus remembered;
        int loaded;
        int shown;
        bool keepsForm;
    };
    // With no form available nothing is loaded. With consent already obtained a form is loaded and
    // kept, but not shown.
    adnetwork::ConsentScript noForm;
    noForm.formAvailable = false;
    const Case cases[] = {
        {"no form available", noForm, ConsentStatus::Unknown, 0, 0, false},
        {"consent not required", {}, ConsentStatus::Obtained, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps counters and remembered status from carrying over.
        engine::Engine local;
        auto& net = local.Module<adnetwork::AdNetwork>();
        net.Consent().Script(c.script);
        net.Consent().SetStatus(c.remembered);
        GDPR_Call& flow = local.CreateObject("Consent").AddBehaviour<GDPR_Call>();
        for (int frame = 0; frame < 60; ++frame) {
            local.StepFrame(0.05);
            net.WaitIdle();
        }
        EXPECT_EQ(net.Consent().FormsLoaded(), c.loaded);
        EXPECT_EQ(net.Consent().FormsShown(), c.shown);
        EXPECT_EQ(flow._consentForm != nullptr, c.keepsForm);
    }
}

TEST(ConsentBranches, EveryServiceErrorEndsTheFlowWithOneErrorLine) {
    const ConsentError error{2, "No network."};
    struct Case {
        const char* name;
        adnetwork::ConsentScript script;
        int shown;
    };
    adnetwork::ConsentScript update, load, show;
    update.updateError = error;
    load.loadError = error;
    show.showError = error;
    // A form that fails to show does not count as shown, so the last case expects 0 as well.
    const Case cases[] = {{"update", update, 0}, {"load", load, 0}, {"show", show, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine local;
        engine::LogCapture captured;
        auto& net = local.Module<adnetwork::AdNetwork>();
        net.Consent().Script(c.script);
        local.CreateObject("Consent").AddBehaviour<GDPR_Call>();
        for (int frame = 0; frame < 60; ++frame) {
            local.StepFrame(0.05);
            net.WaitIdle();
        }
        int errors = 0;
        for (const auto& line : captured.Sink().Lines()) {
            // The comparison adds 1 for a matching line and 0 otherwise. A flow that retried and
            // failed again would push the count past 1.
            errors += line.level == engine::LogLevel::Error && line.text == "No network.";
        }
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(net.Consent().FormsShown(), c.shown);
    }
}

TEST_F(Consent, BothFlowsInOneSceneRunIndependently) {
    AddFlow<GDPR_Call>();
    AddFlow<GDPR_Manager>();
    Run(3.0);
    EXPECT_EQ(service.UpdatesRequested(), 2);
    // Both flows share one service, so a choice made in one may spare the other its form; one or
    // two are both accepted.
    EXPECT_GE(service.FormsShown(), 1);
    EXPECT_EQ(service.Status(), ConsentStatus::Obtained);
}

}  // namespace
