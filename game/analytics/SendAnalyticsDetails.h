#pragma once
// Reports a press of its button as an engine custom event through the ad facade: for a rewarded
// ad, "RewardedAd" with the data SceneName -> ReasonForCallingAd. It adds its handler once,
// when it first runs.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {

class Button;

class SendAnalyticsDetails : public Component {
  public:
    /// The kind of report.
    enum class EventType { RewardedAd = 0 };

    /// Sends the report of this button's kind.
    void ReportClickedEvent();

    EventType eventType = EventType::RewardedAd;
    /// The data key of the report.
    std::string SceneName = "MainMenu";
    /// The data value of a rewarded-ad report.
    std::string ReasonForCallingAd = "Get Coins";
    /// The button on this component's own object, found when it first runs.
    Ref<Button> CurrentButton;

  protected:
    void onStart() override;
};

template <class E>
struct EnumNames;

template <>
struct EnumNames<SendAnalyticsDetails::EventType> {
    static constexpr std::array<const char*, 1> names{"RewardedAd"};
};

}  // namespace ts
