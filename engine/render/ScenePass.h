#pragma once
// The 3D view of the running world: the sky of the scene's sky material with its sun and far
// hills, then every visible
// Shape as seen by the active camera, projected in perspective and painted far to near.
// Models are asked for their parts and painted like shapes, and the run's particles are painted
// as flat sprites facing the eye among them (but for those of effects on a canvas, which the
// canvas draws). Small shapes are sorted as a whole
// by the distance of their centre; large ones (terrain,
// ribbons of track) face by face, split into tiles, with level faces sorted by their farthest
// corner so that whatever stands on them is painted after them. The run's camera shake moves the
// eye off the camera's own pose for the frame, leaving the camera untouched. The frame is painted
// in software (SoftwareRaster) and goes out through one texture, so a window and a headless
// picture show the same pixels.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/FrameTexture.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/TriangleBatch.h"
#include "engine/render/ViewProjection.h"
#include "engine/ui/ModelPart.h"

namespace ts {

class AssetCatalogue;
class Camera;
class Engine;
class Model;
class Particles;
class Shape;

class ScenePass {
  public:
    /// Background where there is no sky material.
    static constexpr Color kPlainSky{0.45f, 0.6f, 0.78f, 1};

    /// `assets` gives the sky materials' colours (may be null: the plain background).
    explicit ScenePass(std::shared_ptr<const AssetCatalogue> assets);

    /// The camera the world is seen through: the first enabled Camera on an active object, in
    /// scene order; null when there is none.
    static Camera* activeCamera(const Engine& engine);
    /// Builds the frame's sky and polygons for a viewport of `width` x `height` pixels without
    /// drawing them; false when there is no active camera.
    bool build(Engine& engine, int width, int height);
    /// Builds the frame, paints it in software and copies it over the whole output of the
    /// frame's renderer; false (nothing drawn) when there is no active camera. A renderer that
    /// cannot hold a texture of its output's size is handed the polygons to draw itself.
    bool draw(FrameTexture& frame, Engine& engine);
    /// The same through a texture made for this one frame.
    bool draw(SDL_Renderer& renderer, Engine& engine);
    /// Draws the last build through the renderer's own rasteriser, far to near, over its whole
    /// output: the fallback where the frame's texture cannot be had, and the picture the
    /// software painting is held to.
    void drawPolygons(SDL_Renderer& renderer) const;

    /// The polygons of the last build, in drawing order after it.
    const TriangleBatch& shapes() const { return shapes_; }
    /// Shapes that the last build found in view.
    std::size_t shapesInView() const { return shapesInView_; }
    /// Particles that the last build drew.
    std::size_t particlesInView() const { return particlesInView_; }

  private:
    enum class MeshKind { Box, Cylinder, Ring, Sphere, Grid, Wedge };
    using MeshKey = std::tuple<MeshKind, int, int, int>;

    const ShapeMesh& mesh(MeshKey key);
    void addSky(const ViewProjection& view, Color top, Color horizon);
    // Paints the dome as rows of one colour each when the view allows; false when it does not.
    bool addSkyRows(const ViewProjection& view, Color top, Color horizon);
    // Clips and adds polygon_ (corners in view space, coloured) to the sky.
    void addSkyPolygon(const ViewProjection& view);
    void addShape(const ViewProjection& view, const Shape& shape, std::uint32_t group);
    void addModel(const ViewProjection& view, const Model& model, std::uint32_t& group);
    // `depthKey`, when given, replaces the part's own distance as its painting order.
    void addPart(const ViewProjection& view, const ModelPart& part, std::uint32_t group,
                 std::optional<float> depthKey);
    // Every particle but those of the `canvasSources`, which their canvases draw.
    void addParticles(const ViewProjection& view, const Particles& particles,
                      std::span<const std::uint32_t> canvasSources, std::uint32_t& group);
    std::pair<Color, Color> skyColors(Engine& engine) const;

    std::shared_ptr<const AssetCatalogue> assets_;
    std::map<MeshKey, ShapeMesh> meshes_;
    // Rows of the frame in one colour of the dome, painted before sky_.
    std::vector<SoftwareRaster::SkyRow> skyRows_;
    TriangleBatch sky_;
    TriangleBatch shapes_;
    Color clear_ = kPlainSky;
    Color horizon_ = kPlainSky;
    Vec3 lightInView_;
    std::vector<ModelPart> parts_;
    std::size_t shapesInView_ = 0;
    std::size_t particlesInView_ = 0;
    // Working space of the clipper and projector, kept between frames.
    std::vector<ViewProjection::Vertex> polygon_, scratch_;
    std::vector<Vec2> screen_;
    std::vector<SDL_Color> colors_;
    std::vector<std::uint32_t> canvasSources_;
    SoftwareRaster raster_;
};

}  // namespace ts
