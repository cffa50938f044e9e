#pragma once
// Reports a panel's opening and closing, or a button's presses, as analytics design events with
// the value 0, once the analytics SDK has been initialised. An object with a Button counts as a
// button, any other as a panel. The texts:
//   panel  "UI: <scene>: <panel>: " + OpenString / closeString
//   button "UI: <scene>: <panel>: <button>_" + clickString
// A button takes its panel part from the TempPanelname of its nearest ancestor carrying
// GAEvents, which that ancestor sets each time it composes its own text.
//
// A button adds its click handler on every activation and never removes it, so a button whose
// object has become active n times reports each press n times.
#include <string>

#include "engine/core/Component.h"

namespace ts {

class SceneObject;

class GAEvents : public Component {
  public:
    /// The panel part used when no ancestor or custom name gives one, and for "Canvas" panels.
    static constexpr const char* kMainScene = "Main Scene";

    /// Sends the click event, if the SDK has been initialised.
    void ButtonEvent();
    /// Composes the event text (without its suffix), stores it in EventString and returns it.
    std::string GetEventString();
    /// The object of the nearest proper ancestor of `node` carrying GAEvents, or null.
    SceneObject* getParent(const SceneObject& node) const;

    /// The event text last composed.
    std::string EventString;
    bool customSceen = false;
    bool customPanel = false;
    bool customButton = false;
    std::string CustomSceenName;
    std::string customPanelName;
    std::string customButtonName;
    /// The panel part this component used last; buttons below it read it.
    std::string TempPanelname;
    std::string OpenString = "Opens";
    std::string closeString = "close";
    std::string clickString = "ButtonClick";

  protected:
    void onActivate() override;
    void onDeactivate() override;

  private:
    bool isButton() const;
    bool sdkReady() const;
    void send(const std::string& suffix);
};

}  // namespace ts
