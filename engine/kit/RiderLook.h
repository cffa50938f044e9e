#pragma once
// How a rider looks, built from primitives each frame: helmet, head, torso, arms reaching to the
// bicycle's grips and legs to its pedals, so the knees go round with the crank. The torso bows
// forward and back with the weight shift of the riding controls. Each style has its own build
// and kit (helmet shape, backpack, baggy top), not only its own colours.
//
// On a bicycle the rider sits on its saddle; with none (a rider on show) he stands upright, his
// feet at the look's object.
#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/Model.h"

namespace ts {

class BicycleLook;
class ControlHub;
class SceneObject;

template <class E>
struct EnumNames;

class RiderLook : public Model {
  public:
    enum class Style { racer, freerider, trekker, cruiser };

    Style style = Style::racer;
    Color shirt{0.18f, 0.5f, 0.93f, 1};
    Color trousers{0.15f, 0.17f, 0.22f, 1};
    Color helmet{0.95f, 0.95f, 0.95f, 1};
    Color skin{0.95f, 0.76f, 0.49f, 1};
    /// The object whose active BicycleLook (on it or under it) the rider sits on.
    Ref<SceneObject> bicycle;
    /// The riding controls whose lean input bows the torso.
    Ref<ControlHub> controls;
    /// The lean input followed without controls (a ghost leaning as its recorded rider did),
    /// -1 back to +1.
    float leanInput = 0;

    void addParts(std::vector<ModelPart>& out) const override;
    /// Takes the style and colours of `other`, keeping its own bicycle, controls and translucency.
    void wear(const RiderLook& other);

  protected:
    void onFrame() override;

  private:
    const BicycleLook* ridden() const;

    float lean_ = 0;
};

template <>
struct EnumNames<RiderLook::Style> {
    static constexpr std::array<const char*, 4> names{"racer", "freerider", "trekker", "cruiser"};
};

}  // namespace ts
