/*
 * Compares one stored preference with the accepted value when the component is created, and either
 * fires the acceptance event or puts the panel up. A press on the accept button takes the same
 * event-then-hide path and adds the write that makes later runs skip the panel.
 */
#include "game/ads/PolicyManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/App.h"
#include "game/menus/WebPages.h"
#include "game/save/PrefKeys.h"

namespace ts {

namespace {
constexpr int kAccepted = 1;
}  // namespace

void PolicyManager::onCreate() {
    // The return comes before ShowPolicy(), so on iPhone creation neither reads the preference nor
    // fires the event.
    if (engine().app().platform() == Platform::IPhone) {
        object().setActive(false);
        return;
    }
    ShowPolicy();
}

void PolicyManager::setPanel(bool on) {
    // An unset panel costs a log line and nothing more: callers have already fired the event or
    // stored the key by the time they hide it.
    if (SceneObject* panel = PolicyPanel.get())
        panel->setActive(on);
    else
        engine().log().info("PolicyManager: no PolicyPanel is set");
}

void PolicyManager::ShowPolicy() {
    if (engine().prefs().getInt(keys::PrivacyPolicy, 0) == kAccepted) {
        OnAcceptPolicy.invoke();
        setPanel(false);
    } else {
        setPanel(true);
    }
}

void PolicyManager::VisitWebsite() {
    WebPages::open(engine(), "PolicyManager.VisitWebsite",
                   url.empty() ? WebPages::of(engine()).privacy : url);
}

void PolicyManager::AcceptOurPrivacyPolicy() {
    OnAcceptPolicy.invoke();
    engine().prefs().setInt(keys::PrivacyPolicy, kAccepted);
    setPanel(false);
}

namespace {
const Registration<PolicyManager> policyManagerRegistration{
    "PolicyManager", [](TypeBuilder<PolicyManager>& t) {
        using P = PolicyManager;
        t.field("PolicyPanel", &P::PolicyPanel)
            .field("url", &P::url)
            .field("OnAcceptPolicy", &P::OnAcceptPolicy)
            .op("ShowPolicy", &P::ShowPolicy)
            .op("VisitWebsite", &P::VisitWebsite)
            .op("AcceptOurPrivacyPolicy", &P::AcceptOurPrivacyPolicy);
    }};
}  // namespace

}  // namespace ts
