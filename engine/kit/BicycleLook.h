#pragma once
// How a bicycle looks, built from primitives each frame: two wheels (tyre, rim, spokes, hub), the
// frame's tubes, fork, handlebar, saddle and a crank that turns with the rear wheel, and a soft
// shadow on the ground beneath. Each style has its own frame shape, wheels and bars, so the
// bicycles tell apart by outline as well as by paint.
//
// The look sits on an object 0.6 m above the ground line, its z axis forward. With wheel objects
// (the ones the riding bicycle moves with its suspension and turns), the wheels are drawn where
// they are and the crank follows the rear one, and the shadow falls on the physics world's ground
// below, however high the bicycle flies; without them (a bicycle on show) the wheels stand at
// rest and the shadow under them.
#include <array>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/Model.h"

namespace ts {

class SceneObject;

template <class E>
struct EnumNames;

class BicycleLook : public Model {
  public:
    enum class Style { road, mountain, bmx, cruiser };

    Style style = Style::road;
    /// Paint of the frame, and of the details (saddle, bar tape, rims' stripe).
    Color color{0.9f, 0.9f, 0.9f, 1};
    Color accent{0.15f, 0.15f, 0.17f, 1};
    Ref<SceneObject> frontWheel;
    Ref<SceneObject> rearWheel;

    void addParts(std::vector<ModelPart>& out) const override;
    /// Takes the style and paint of `other`, keeping its own wheels and translucency.
    void wear(const BicycleLook& other);

    /// Where the rider's parts meet the bicycle, in the world: the saddle's top, the grips of
    /// the handlebar, and the pedals.
    Vec3 saddle() const;
    std::array<Vec3, 2> grips() const;
    std::array<Vec3, 2> pedals() const;
    /// How far the rider leans over the bars by style, degrees forward from upright.
    float riderStoop() const;
    /// The crank's turn, radians, growing while riding forwards.
    float crank() const { return crank_; }
    /// The shadow as it lies now; none over a gap or when flying too high for one to show.
    std::optional<ModelPart> shadow() const;

  protected:
    void onFrame() override;

  private:
    struct Geometry;
    static const Geometry& geometry(Style style);
    Vec3 world(Vec3 local) const;
    Vec3 hub(bool front) const;
    float wheelTurn() const;

    float crank_ = 0;
    float lastTurn_ = 0;
    bool haveTurn_ = false;
};

template <>
struct EnumNames<BicycleLook::Style> {
    static constexpr std::array<const char*, 4> names{"road", "mountain", "bmx", "cruiser"};
};

}  // namespace ts
