/*
 * Reports interface use as analytics design events: clicks for an object with a button, opening
 * and closing for any other object, which counts as a panel. Each event name is built when it is
 * sent, from the scene, the panel and, for buttons, the object's name, followed by a suffix.
 * Panels and buttons cooperate through TempPanelname: a panel stores its name there and a button
 * below it reads that name. Nothing is sent or queued while the analytics SDK is not initialised.
 */
#include "game/analytics/GAEvents.h"

#include <cstddef>

#include "engine/analytics/AnalyticsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace ts {

// A button that goes together with its object (a scene unload, a destroyed panel) still makes
// it a button while the object's last hooks run; only a button removed on its own does not.
bool GAEvents::isButton() const {
    const SceneObject& self = object();
    for (std::size_t i = 0; i < self.componentCount(); ++i) {
        const Component& c = self.component(i);
        if (dynamic_cast<const Button*>(&c) && (!c.isDestroyed() || self.isDestroyed()))
            return true;
    }
    return false;
}

bool GAEvents::sdkReady() const {
    return engine().state<AnalyticsSdk>().isInitialized();
}

void GAEvents::send(const std::string& suffix) {
    engine().state<AnalyticsSdk>().designEvent(GetEventString() + suffix, 0.0f);
}

void GAEvents::onActivate() {
    // The listener is added without asking sdkReady(), since ButtonEvent() asks at each click: a
    // button activated before the SDK is up still reports later clicks.
    if (Button* button = object().get<Button>())
        button->onClick.addListener(*this, [this] { ButtonEvent(); });
    else if (sdkReady())
        send(OpenString);
}

void GAEvents::onDeactivate() {
    // Because isButton() still counts a button destroyed along with its object, unloading such an
    // object sends no closing event.
    if (!isButton() && sdkReady()) send(closeString);
}

void GAEvents::ButtonEvent() {
    if (sdkReady()) send(clickString);
}

// Besides returning the prefix, this updates EventString and TempPanelname, so calling it changes
// what buttons below this object will report.
std::string GAEvents::GetEventString() {
    const std::string scene = customSceen ? CustomSceenName : engine().activeSceneName();
    const std::string self = customButton ? customButtonName : object().name();
    std::string panel;
    if (isButton()) {
        // The ancestor's stored name is read as it stands and is not worked out anew here.
        const SceneObject* ancestor = getParent(object());
        if (customPanel)
            panel = customPanelName;
        else if (ancestor)
            panel = ancestor->get<GAEvents>()->TempPanelname;
        else
            panel = kMainScene;
        TempPanelname = panel;
        // Example: scene "Menu", panel "Shop" and button "Buy" give "UI: Menu: Shop: Buy_", to
        // which send() adds the click suffix.
        EventString = "UI: " + scene + ": " + panel + ": " + self + "_";
    } else {
        // Without a custom name, an object called "ShopCanvas" is reported as kMainScene because
        // its name contains "Canvas". The match is case-sensitive, so "Shopcanvas" keeps its own
        // name.
        if (customPanel)
            panel = customPanelName;
        else if (object().name().find("Canvas") != std::string::npos)
            panel = kMainScene;
        else
            panel = object().name();
        TempPanelname = panel;
        EventString = "UI: " + scene + ": " + panel + ": ";
    }
    return EventString;
}

SceneObject* GAEvents::getParent(const SceneObject& node) const {
    // Starts at the parent, so the node's own GAEvents is never the match; the nearest one above
    // wins, and reaching the root gives null.
    for (SceneObject* up = node.parent(); up; up = up->parent())
        if (up->get<GAEvents>()) return up;
    return nullptr;
}

namespace {
const Registration<GAEvents> gAEventsRegistration{
    "GAEvents", [](TypeBuilder<GAEvents>& t) {
        using G = GAEvents;
        t.field("EventString", &G::EventString)
            .field("customSceen", &G::customSceen)
            .field("customPanel", &G::customPanel)
            .field("customButton", &G::customButton)
            .field("CustomSceenName", &G::CustomSceenName)
            .field("customPanelName", &G::customPanelName)
            .field("customButtonName", &G::customButtonName)
            .field("TempPanelname", &G::TempPanelname)
            .field("OpenString", &G::OpenString)
            .field("closeString", &G::closeString)
            .field("clickString", &G::clickString)
            .op("ButtonEvent", &G::ButtonEvent);
    }};
}  // namespace

}  // namespace ts
