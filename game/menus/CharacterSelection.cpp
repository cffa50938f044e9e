/*
 * Turns the children of its object into a row of which one is shown, and moves an index through
 * that row. onStart must come first, since it fills the list and the index the other operations
 * use. Stepping changes only the index; the preference is written by Confirm alone.
 */
#include "game/menus/CharacterSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/menus/ModelShelf.h"
#include "game/menus/SceneNames.h"
#include "game/save/PrefKeys.h"

namespace ts {

namespace {
constexpr const char* kRowName = "CharacterSelection.characterList";
}

void CharacterSelection::onStart() {
    index = engine().prefs().getInt(keys::CharacterSelected, 0);
    // The list is also a registered field, so configured entries would otherwise stay in front and
    // shift every child's position.
    characterList.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i)
        characterList.emplace_back(&object().child(i));
    ModelShelf::showOnly(engine(), characterList, index, kRowName);
}

void CharacterSelection::ToggleLeft() {
    // Hide before the index moves: afterwards the old position is no longer known.
    ModelShelf::hide(characterList, index);
    index = ModelShelf::previous(index, static_cast<int>(characterList.size()));
    ModelShelf::show(engine(), characterList, index, kRowName);
}

void CharacterSelection::ToggleRight() {
    ModelShelf::hide(characterList, index);
    index = ModelShelf::next(index, static_cast<int>(characterList.size()));
    ModelShelf::show(engine(), characterList, index, kRowName);
}

void CharacterSelection::Confirm() {
    // Stored before the load is requested, so the pick is in place for the next scene.
    engine().prefs().setInt(keys::CharacterSelected, index);
    engine().loadScene(scenes::kLevelModeAlias);
}

namespace {
const Registration<CharacterSelection> characterSelectionRegistration{
    "CharacterSelection", [](TypeBuilder<CharacterSelection>& t) {
        t.field("characterList", &CharacterSelection::characterList)
            .field("index", &CharacterSelection::index)
            .op("ToggleLeft", &CharacterSelection::ToggleLeft)
            .op("ToggleRight", &CharacterSelection::ToggleRight)
            .op("Confirm", &CharacterSelection::Confirm);
    }};
}  // namespace

}  // namespace ts
