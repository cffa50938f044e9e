#pragma once
// One row of a settings panel: a button that shows a setting with its option now ("Camera:
// behind") and, clicked, moves to the next option and stores it at once, so the next ride (and
// the next launch) uses it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/save/PlayerSetting.h"

namespace ts {

class Label;

class SettingChoice : public Component {
  public:
    /// Stores the option after the one stored now (wrapping round), shows it, and clicks if
    /// `click`.
    void Next();
    /// What the label shows for the option stored now.
    std::string text() const;

    // Configured fields, in declaration order.
    PlayerSetting setting = PlayerSetting::Camera;
    /// The button's label.
    Ref<Label> label;
    /// Plays the menu's click itself; off where the button's own bindings click.
    bool click = true;

  protected:
    void onStart() override;

  private:
    void show();
};

}  // namespace ts
