/*
 * Shows one player setting and steps it through its options. The preference store holds the choice
 * and no copy is kept here: text() and Next() both look it up through chosenOption, and Next()
 * stores the new value before show(), because the label is built from what is stored.
 */
#include "game/menus/SettingChoice.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "game/menus/sfx.h"

namespace ts {

void SettingChoice::onStart() {
    show();
}

std::string SettingChoice::text() const {
    const auto options = settingOptions(setting);
    return std::string(settingCaption(setting)) + ": " +
           std::string(options[chosenOption(engine().prefs(), setting)].name);
}

void SettingChoice::Next() {
    const auto options = settingOptions(setting);
    // This is a position in the option list, while the store receives that option's value. With 3
    // options, position 2 steps to (2 + 1) % 3 = 0; an empty list would divide by zero.
    const std::size_t next = (chosenOption(engine().prefs(), setting) + 1) % options.size();
    engine().prefs().setInt(settingKey(setting), options[next].value);
    show();
    if (click) sfx::playClick(engine());
}

void SettingChoice::show() {
    if (Label* l = label.get()) l->text = text();
}

}  // namespace ts

namespace {
const ts::Registration<ts::SettingChoice> settingChoiceRegistration{
    "SettingChoice", [](ts::TypeBuilder<ts::SettingChoice>& t) {
        using S = ts::SettingChoice;
        t.field("setting", &S::setting)
            .field("label", &S::label)
            .field("click", &S::click)
            .op("Next", &S::Next);
    }};
}  // namespace
