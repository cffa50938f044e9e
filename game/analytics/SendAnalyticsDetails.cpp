/*
 * Hooks the button on its own object at start and, on a press, hands the configured texts to the
 * ad facade. The facade is looked up at each press, so it may be registered after this component
 * starts. A missing button or facade is logged and nothing is sent.
 */
#include "game/analytics/SendAnalyticsDetails.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager_ZL.h"

namespace ts {

void SendAnalyticsDetails::onStart() {
    CurrentButton = Ref<Button>(object().get<Button>());
    if (Button* button = CurrentButton.get())
        button->onClick.addListener(*this, [this] { ReportClickedEvent(); });
    else
        engine().log().info("SendAnalyticsDetails: no Button on \"" + object().path() + "\"");
}

void SendAnalyticsDetails::ReportClickedEvent() {
    // A kind added to the enum sends nothing until it is handled here.
    if (eventType != EventType::RewardedAd) return;
    if (AdsManager_ZL* facade = AdsManager_ZL::instance(engine()).get())
        facade->SendAnalytics("RewardedAd", SceneName, ReasonForCallingAd);
    else
        engine().log().info(
            "SendAnalyticsDetails.ReportClickedEvent: no AdsManager_ZL is registered");
}

namespace {
const Registration<SendAnalyticsDetails> sendAnalyticsDetailsRegistration{
    "SendAnalyticsDetails", [](TypeBuilder<SendAnalyticsDetails>& t) {
        using S = SendAnalyticsDetails;
        // CurrentButton is not registered as a field, since onStart overwrites whatever it holds.
        t.field("eventType", &S::eventType)
            .field("SceneName", &S::SceneName)
            .field("ReasonForCallingAd", &S::ReasonForCallingAd)
            .op("ReportClickedEvent", &S::ReportClickedEvent);
    }};
}  // namespace

}  // namespace ts
