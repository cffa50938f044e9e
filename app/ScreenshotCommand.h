#pragma once
// The scenario language's `screenshot FILE [WxH]`: a PNG of the game as it stands, drawn
// offscreen like the desktop window would show it.
#include <functional>
#include <memory>

namespace ts {

class AssetCatalogue;
class ScenarioRunner;

/// Gives the assets of the content being played (sprite and sky colours); may return null.
using ScreenshotAssets = std::function<std::shared_ptr<const AssetCatalogue>()>;

/// Registers the screenshot command with `runner`.
void addScreenshotCommand(ScenarioRunner& runner, ScreenshotAssets assets);

}  // namespace ts
