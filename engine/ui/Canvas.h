#pragma once
// Root of a UI tree: drawn over the screen, or in front of a camera. Switch it off and on
// with setEnabled; its children are drawn only while it is active and enabled.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Camera.h"

namespace ts {

template <class E>
struct EnumNames;

class Canvas : public Component {
  public:
    /// Overlay: on top of everything; Camera: in front of `camera` (overlay when it has none).
    enum class RenderMode { Overlay, Camera };

    RenderMode renderMode = RenderMode::Overlay;
    Ref<ts::Camera> camera;
    /// Canvases with a higher order are drawn over those with a lower one.
    int sortOrder = 0;
};

template <>
struct EnumNames<Canvas::RenderMode> {
    static constexpr std::array<const char*, 2> names{"Overlay", "Camera"};
};

}  // namespace ts
