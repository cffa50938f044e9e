#pragma once

#include <filesystem>
#include <string>

#include "app/HeadlessLauncher.h"
#include "engine/scene/Content.h"

namespace ts {

// A headless game on the shipped content, quiet, starting in `scene` with a data folder of its
// own and no preferences left from an earlier run: what the ride tests open a level with.
inline HeadlessLauncher freshLauncher(const std::filesystem::path& dataDir,
                                      const std::string& scene) {
    HeadlessLauncher::Settings s;
    s.dataDir = dataDir;
    s.contentDir = Content::defaultDir();
    s.start = scene;
    s.logToStdout = false;
    HeadlessLauncher l(s);
    l.deletePrefs();
    return l;
}

}  // namespace ts
