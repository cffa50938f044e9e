/*
 * Polls reachability each frame and switches a panel to match, from an object kept across scene
 * loads. The engine-wide slot names the copy whose onStart ran last; earlier copies are not
 * stopped by it.
 */
#include "game/menus/Demo.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/App.h"

namespace ts {

namespace {
struct DemoSlot {
    Ref<Demo> newest;
};
}  // namespace

Ref<Demo>& Demo::instance(Engine& engine) {
    return engine.state<DemoSlot>().newest;
}

void Demo::onStart() {
    instance(engine()) = Ref<Demo>(this);
    engine().keepAcrossLoads(object());
}

void Demo::onFrame() {
    CheckInternetConn();
}

void Demo::CheckInternetConn() {
    SceneObject* panel = internetPanel.get();
    // Tested on each call, because the panel may be destroyed while this kept component goes on
    // running.
    if (!panel || panel->isDestroyed()) return;
    panel->setActive(engine().app().reachability() == Reachability::NotReachable);
}

namespace {
const Registration<Demo> demoRegistration{"Demo", [](TypeBuilder<Demo>& t) {
                                              t.field("internetPanel", &Demo::internetPanel)
                                                  .op("CheckInternetConn",
                                                      &Demo::CheckInternetConn);
                                          }};
}  // namespace

}  // namespace ts
