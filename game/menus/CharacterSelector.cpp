/*
 * Reads the stored rider position once, at start, and has ModelShelf show the model at that
 * position in the configured list. The preference is read here but not written.
 */
#include "game/menus/CharacterSelector.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/menus/ModelShelf.h"
#include "game/save/PrefKeys.h"

namespace ts {

void CharacterSelector::onStart() {
    engine().log().info("bbb");
    // A missing key gives 0, which is the first rider in the list.
    currentCharacterIndex = engine().prefs().getInt(keys::SelectedCharacters, 0);
    ModelShelf::showOnly(engine(), characters, currentCharacterIndex,
                         "CharacterSelector.characters");
}

namespace {
const Registration<CharacterSelector> characterSelectorRegistration{
    "CharacterSelector", [](TypeBuilder<CharacterSelector>& t) {
        t.field("characters", &CharacterSelector::characters)
            .field("currentCharacterIndex", &CharacterSelector::currentCharacterIndex);
    }};
}  // namespace

}  // namespace ts
