#include "game/analytics/GAEvents.h"

#include "engine/analytics/AnalyticsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace ts {

bool GAEvents::isButton() const {
    return object().get<Button>() != nullptr;
}

bool GAEvents::sdkReady() const {
    return engine().state<AnalyticsSdk>().isInitialized();
}

void GAEvents::send(const std::string& suffix) {
    engine().state<AnalyticsSdk>().designEvent(GetEventString() + suffix, 0.0f);
}

void GAEvents::onActivate() {
    if (Button* button = object().get<Button>())
        button->onClick.addListener(*this, [this] { ButtonEvent(); });
    else if (sdkReady())
        send(OpenString);
}

void GAEvents::onDeactivate() {
    if (!isButton() && sdkReady()) send(closeString);
}

void GAEvents::ButtonEvent() {
    if (sdkReady()) send(clickString);
}

std::string GAEvents::GetEventString() {
    const std::string scene = customSceen ? CustomSceenName : engine().activeSceneName();
    const std::string self = customButton ? customButtonName : object().name();
    std::string panel;
    if (isButton()) {
        const SceneObject* ancestor = getParent(object());
        if (customPanel)
            panel = customPanelName;
        else if (ancestor)
            panel = ancestor->get<GAEvents>()->TempPanelname;
        else
            panel = kMainScene;
        TempPanelname = panel;
        EventString = "UI: " + scene + ": " + panel + ": " + self + "_";
    } else {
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
    for (SceneObject* up = node.parent(); up; up = up->parent())
        if (up->get<GAEvents>()) return up;
    return nullptr;
}

namespace {
const Registration<GAEvents> reg{"GAEvents", [](TypeBuilder<GAEvents>& t) {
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
