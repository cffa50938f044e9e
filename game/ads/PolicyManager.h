#pragma once
// The privacy-policy consent: shows the consent panel until the player accepts, and fires the
// acceptance event at the moment of acceptance and again every time it is created with the
// acceptance stored. The scene binds to that event what must wait for consent (the ad
// initialiser's CallAdsNow()). On iPhone it takes its own object out of the scene instead.
// Acceptance is "PrivacyPolicy" equal to 1; any other value counts as not accepted.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace ts {

class SceneObject;

class PolicyManager : public Component {
  public:
    /// Accepted: fires the acceptance event, then hides the panel. Otherwise shows the panel.
    void ShowPolicy();
    /// Opens the privacy page: `url`, or the run's /urls/privacy setting when `url` is empty.
    void VisitWebsite();
    /// Fires the acceptance event, stores the acceptance, hides the panel, in this order: a
    /// listener still reads the old value.
    void AcceptOurPrivacyPolicy();

    // Configured fields, in declaration order.
    /// The consent panel.
    Ref<SceneObject> PolicyPanel;
    /// The privacy page's address; empty takes the run's setting.
    std::string url;
    /// Fired once consent is known.
    Event OnAcceptPolicy;

  protected:
    void onCreate() override;

  private:
    void setPanel(bool on);
};

}  // namespace ts
