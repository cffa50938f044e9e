/*
 * Keeps the outside addresses as engine state and opens one on request. load() fills the same set
 * that of() hands out, and open() takes the address as an argument, so it does not depend on
 * load() itself.
 */
#include "game/menus/WebPages.h"

#include "engine/core/Engine.h"
#include "engine/scene/Content.h"
#include "engine/services/App.h"

namespace ts {

WebPages& WebPages::of(Engine& engine) {
    return engine.state<WebPages>();
}

void WebPages::load(Engine& engine, const Content& content) {
    // This must stay a reference, since a copy would be filled and then lost.
    WebPages& pages = of(engine);
    pages.storePrefix = content.setting("/urls/storePrefix");
    pages.publisher = content.setting("/urls/publisher");
    pages.privacy = content.setting("/urls/privacy");
    pages.socialOne = content.setting("/urls/socialOne");
    pages.socialTwo = content.setting("/urls/socialTwo");
}

bool WebPages::open(Engine& engine, std::string_view what, const std::string& url) {
    // Caught before the platform is asked, so the log tells an unset address from a refused one.
    if (url.empty()) {
        engine.log().info(std::string(what) + ": no web address is set in the settings");
        return false;
    }
    if (engine.app().openUrl(url)) return true;
    engine.log().info(std::string(what) + ": could not open \"" + url +
                      "\": " + engine.app().lastError());
    return false;
}

}  // namespace ts
