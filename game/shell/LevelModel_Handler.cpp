#include "game/shell/LevelModel_Handler.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "game/shell/GameplayScript_Handler.h"
#include "game/shell/ShellSupport.h"
#include "game/shell/TimerScript.h"

namespace ts {

void LevelModel_Handler::onStart() {
    if (!timerScript) return;
    timerScript->time = timeAloted;
    if (GameplayScript_Handler* handler = GameplayScript_Handler::live(engine()))
        timerScript->timerText = handler->timerText;
}

Routine LevelModel_Handler::cutSceneCalled() {
    // Run by the gameplay handler, so it may outlive this level model.
    Ref<LevelModel_Handler> self(this);
    co_await seconds(cutSceneDuration);
    LevelModel_Handler* model = self.get();
    if (!model || model->skipCutScene) co_return;  // a skip has already ended it
    model->endCutScene();
}

void LevelModel_Handler::skipCutSceneHandler() {
    // Scene buttons can only bind to the level template (the copy is made at run time); a
    // template, which never runs, hands the skip to the copy being played.
    if (!object().activeInHierarchy()) {
        GameplayScript_Handler* handler = GameplayScript_Handler::live(engine());
        LevelModel_Handler* played = handler ? handler->currentLevelModel.get() : nullptr;
        if (played && played != this && played->object().activeInHierarchy())
            played->skipCutSceneHandler();
        return;
    }
    skipCutScene = true;
    endCutScene();
}

void LevelModel_Handler::endCutScene() {
    if (GameplayScript_Handler* handler = GameplayScript_Handler::live(engine())) {
        handler->showButtons();
        handler->ObjectiveDialoug();
        // Gone once the cut-scene is over, so a late press cannot end it a second time.
        shell::setActive(handler->skipCutScene, false);
    }
    onCutSceneEndEvent.invoke();
}

}  // namespace ts

namespace {
const ts::Registration<ts::LevelModel_Handler> levelModel_HandlerRegistration{
    "LevelModel_Handler", [](ts::TypeBuilder<ts::LevelModel_Handler>& t) {
        using L = ts::LevelModel_Handler;
        t.field("primaryObjective", &L::primaryObjective)
            .field("containsCutScene", &L::containsCutScene)
            .field("skipCutScene", &L::skipCutScene)
            .field("cutSceneDuration", &L::cutSceneDuration)
            .field("onCutSceneEndEvent", &L::onCutSceneEndEvent)
            .field("timeAloted", &L::timeAloted)
            .field("timerScript", &L::timerScript)
            .op("skipCutSceneHandler", &L::skipCutSceneHandler);
    }};
}  // namespace
