#include "engine/render/ScenePass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/HexColor.h"
#include "engine/render/ParticleSprite.h"
#include "engine/render/SdlColor.h"
#include "engine/scene/AssetCatalogue.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraShake.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Sky.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Model.h"
#include "engine/ui/Shape.h"

namespace ts {
namespace {

// Light comes from above, a little from the left and from behind the usual riding view.
const Vec3 kLight = Vec3{-0.35f, 0.85f, -0.4f}.normalized();
constexpr float kAmbient = 0.62f;
constexpr float kDiffuse = 0.48f;
// Shapes larger than this (bounding radius, metres) are sorted face by face.
constexpr float kLargeRadius = 3.f;
// Target edge of the tiles large faces are split into, metres, and the most tiles per edge.
constexpr float kTile = 2.5f;
constexpr int kMaxTiles = 48;
// Sky dome: far enough to lie behind every shape, well inside the far plane.
constexpr float kSkyRadius = 1500.f;
// Sides of cylinders and spheres, and rings of spheres, by how many pixels they cover.
constexpr int kRoundSides[] = {8, 14, 24};
// Depth key of floors: beyond everything else, so they are painted first.
constexpr float kFloorKey = 1e5f;
// Depth key of the hidden faces between pieces of ground: before every floor.
constexpr float kGroundEndKey = 2 * kFloorKey;
constexpr int kSphereRings[] = {5, 8, 12};
// Depth key of parts lying on the ground (shadows): after every floor, before anything else.
constexpr float kUnderlayKey = kFloorKey / 2;
// The haze: none up to kHazeFrom metres from the eye, the most at kHazeTo and beyond.
constexpr float kHazeFrom = 35.f, kHazeTo = 170.f, kHazeMost = 0.75f;
// Particles nearer the eye than this (metres) would cover the view with one smear; ones smaller
// than kLeastParticle pixels across would not show.
constexpr float kNearestParticle = 0.3f, kLeastParticle = 0.8f;

Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The dome's colour at an elevation in degrees: the horizon's colour gives way to the top's
// quickly just above the horizon and slowly overhead.
Color skyColorAt(Color horizon, Color top, float elevation) {
    return lerp(horizon, top, std::sqrt(std::clamp(elevation, 0.f, 90.f) / 90.f));
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

int tiles(float extent) {
    // Clamped while still a float: a huge or NaN extent does not fit an int.
    const float n = std::ceil(std::fabs(extent) / kTile);
    if (!std::isfinite(n)) return kMaxTiles;
    return static_cast<int>(std::clamp(n, 1.f, static_cast<float>(kMaxTiles)));
}

// A scale component that can be divided by when bringing normals into the world.
float safeInverse(float s) {
    const float a = std::fabs(s);
    return a < 1e-6f ? 1e6f : 1.f / s;
}

}  // namespace

ScenePass::ScenePass(std::shared_ptr<const AssetCatalogue> assets) : assets_(std::move(assets)) {}

Camera* ScenePass::activeCamera(const Engine& engine) {
    return Camera::current(engine);
}

const ShapeMesh& ScenePass::mesh(MeshKey key) {
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    const auto [kind, a, b, c] = key;
    ShapeMesh m;
    switch (kind) {
        case MeshKind::Box:
            m = ShapeMesh::box(a, b, c);
            break;
        case MeshKind::Cylinder:
            m = ShapeMesh::cylinder(a);
            break;
        case MeshKind::Ring:
            m = ShapeMesh::ring(a);
            break;
        case MeshKind::Sphere:
            m = ShapeMesh::sphere(a, b);
            break;
        case MeshKind::Grid:
            m = ShapeMesh::grid(a, c);
            break;
        case MeshKind::Wedge:
            m = ShapeMesh::wedge();
            break;
    }
    return meshes_.emplace(key, std::move(m)).first->second;
}

std::pair<Color, Color> ScenePass::skyColors(Engine& engine) const {
    const MaterialRef& material = engine.state<Sky>().material();
    if (material.empty() || !assets_) return {kPlainSky, kPlainSky};
    const nlohmann::json* record = assets_->find("material", material.name);
    if (!record) return {kPlainSky, kPlainSky};
    auto read = [&](const char* key) -> std::optional<Color> {
        if (!record->contains(key) || !(*record)[key].is_string()) return std::nullopt;
        return parseHexColor((*record)[key].get<std::string>());
    };
    const auto top = read("top"), horizon = read("horizon");
    const Color h = horizon.value_or(top.value_or(kPlainSky));
    return {top.value_or(h), h};
}

void ScenePass::addSky(const ViewProjection& view, Color top, Color horizon) {
    constexpr int kSlices = 16;
    constexpr float kBands[] = {0, 6, 15, 30, 50, 72, 90};
    const float deg = std::numbers::pi_v<float> / 180.f;
    auto colorAt = [&](float elevation) { return skyColorAt(horizon, top, elevation); };
    auto dir = [&](int slice, float elevation) {
        const float az = 2 * std::numbers::pi_v<float> * float(slice) / kSlices;
        const float el = elevation * deg;
        return Vec3{std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az)} *
               kSkyRadius;
    };
    for (std::size_t band = 0; !addSkyRows(view, top, horizon) && band + 1 < std::size(kBands);
         ++band)
        for (int s = 0; s < kSlices; ++s) {
            const float lo = kBands[band], hi = kBands[band + 1];
            polygon_ = {{view.directionToView(dir(s, lo)), colorAt(lo)},
                        {view.directionToView(dir(s + 1, lo)), colorAt(lo)},
                        {view.directionToView(dir(s + 1, hi)), colorAt(hi)},
                        {view.directionToView(dir(s, hi)), colorAt(hi)}};
            addSkyPolygon(view);
        }
    // The sun with a glow fading into the sky around it, low ahead and to the left of the
    // route's usual heading.
    const Vec3 sun = Vec3{-0.45f, 0.3f, 0.85f}.normalized() * kSkyRadius;
    const Vec3 across = Vec3{0, 1, 0}.cross(sun).normalized(),
               upward = sun.cross(across).normalized();
    const Color sunColor{1, 0.96f, 0.82f, 1};
    // The glow's rim takes the sky's own colour where it lies, so it has no edge.
    auto skyAt = [&](Vec3 d) {
        return colorAt(std::max(0.f, std::asin(std::clamp(d.normalized().y, -1.f, 1.f)) / deg));
    };
    auto disc = [&](float radius, Color inner, std::optional<Color> outer) {
        constexpr int kSides = 20;
        for (int i = 0; i < kSides; ++i) {
            const float a0 = 2 * std::numbers::pi_v<float> * float(i) / kSides;
            const float a1 = 2 * std::numbers::pi_v<float> * float(i + 1) / kSides;
            const Vec3 p0 = sun + (across * std::cos(a0) + upward * std::sin(a0)) * radius;
            const Vec3 p1 = sun + (across * std::cos(a1) + upward * std::sin(a1)) * radius;
            polygon_ = {{view.directionToView(sun), inner},
                        {view.directionToView(p0), outer.value_or(skyAt(p0))},
                        {view.directionToView(p1), outer.value_or(skyAt(p1))}};
            addSkyPolygon(view);
        }
    };
    disc(kSkyRadius * 0.16f, lerp(skyAt(sun), sunColor, 0.5f), std::nullopt);
    disc(kSkyRadius * 0.032f, sunColor, sunColor);
    // Two ranges of hills round the horizon, the farther one paler in the haze.
    for (int range = 0; range < 2; ++range) {
        constexpr int kSteps = 40;
        const Color hill = range == 0 ? lerp(horizon, Color{0.36f, 0.48f, 0.56f, 1}, 0.45f)
                                      : lerp(horizon, Color{0.25f, 0.45f, 0.3f, 1}, 0.7f);
        const float r = kSkyRadius * (range == 0 ? 0.95f : 0.9f);
        auto height = [&](int i) {
            const float a = 2 * std::numbers::pi_v<float> * float(i) / kSteps;
            const float wave =
                range == 0 ? 3.2f + 1.8f * std::sin(a * 3 + 1) + 1.1f * std::sin(a * 7)
                           : 1.6f + 1.0f * std::sin(a * 5 + 2) + 0.7f * std::sin(a * 11 + 0.5f);
            return wave * deg;
        };
        for (int i = 0; i < kSteps; ++i) {
            auto at = [&](int k, float el) {
                const float az = 2 * std::numbers::pi_v<float> * float(k) / kSteps;
                return Vec3{std::cos(el) * std::cos(az), std::sin(el),
                            std::cos(el) * std::sin(az)} *
                       r;
            };
            const Color low = lerp(hill, horizon, 0.35f);
            // Shaded in a few flat steps rather than blended corner to corner: the steps are a
            // level or two of colour apart, and flat triangles fill many times faster.
            constexpr int kShades = 6;
            const float foot = -3 * deg;
            for (int k = 0; k < kShades; ++k) {
                const float t0 = float(k) / kShades, t1 = float(k + 1) / kShades;
                auto rise = [&](int step, float t) { return foot + (height(step) - foot) * t; };
                const Color shade = lerp(low, hill, (t0 + t1) / 2);
                polygon_ = {{view.directionToView(at(i, rise(i, t0))), shade},
                            {view.directionToView(at(i + 1, rise(i + 1, t0))), shade},
                            {view.directionToView(at(i + 1, rise(i + 1, t1))), shade},
                            {view.directionToView(at(i, rise(i, t1))), shade}};
                addSkyPolygon(view);
            }
        }
    }
}

bool ScenePass::addSkyRows(const ViewProjection& view, Color top, Color horizon) {
    // With the camera level from side to side, the horizon and the lines of equal height in
    // the sky are (nearly) level on the screen, so the dome is painted a row at a time: the
    // software rasteriser blends colours across a triangle many times slower than it fills a
    // rectangle in one colour, and the dome covers half the frame. Rolled or steeply pitched
    // views, where the rows would show, keep the dome's triangles.
    const Vec3 up = view.directionToView({0, 1, 0});
    if (std::fabs(up.x) > 1e-4f || up.y < 0.5f) return false;
    const int rows = static_cast<int>(view.height());
    const float deg = std::numbers::pi_v<float> / 180.f;
    const SDL_Color plain = toSdl(horizon);
    skyRows_.clear();
    for (int y = 0; y < rows; ++y) {
        // Read down the middle of the row, where the eye mostly is.
        const Vec3 d{0, (view.height() / 2 - (float(y) + 0.5f)) / view.focal(), 1};
        const float elevation = std::asin(std::clamp(up.dot(d) / d.length(), -1.f, 1.f)) / deg;
        const SDL_Color c = toSdl(skyColorAt(horizon, top, elevation));
        const bool same = !skyRows_.empty() && skyRows_.back().bottom == y &&
                          skyRows_.back().color.r == c.r && skyRows_.back().color.g == c.g &&
                          skyRows_.back().color.b == c.b;
        if (same)
            ++skyRows_.back().bottom;
        else if (c.r != plain.r || c.g != plain.g || c.b != plain.b)
            skyRows_.push_back({y, y + 1, c});
    }
    return true;
}

void ScenePass::addSkyPolygon(const ViewProjection& view) {
    view.clip(polygon_, scratch_);
    if (polygon_.empty()) return;
    screen_.clear();
    colors_.clear();
    for (const auto& v : polygon_) {
        screen_.push_back(view.toScreen(v.p));
        colors_.push_back(toSdl(v.c));
    }
    sky_.addPolygon(screen_, colors_, 0, 0);
}

void ScenePass::addShape(const ViewProjection& view, const Shape& shape, std::uint32_t group) {
    const Transform& t = shape.transform();
    ModelPart p;
    p.kind = shape.shape;
    p.position = t.position();
    p.rotation = t.rotation();
    p.size = shape.size;
    p.color = shape.color;
    p.shine = shape.shine;
    p.ground = shape.ground;
    addPart(view, p, group, std::nullopt);
}

void ScenePass::addModel(const ViewProjection& view, const Model& model, std::uint32_t& group) {
    parts_.clear();
    model.addParts(parts_);
    // Parts of one cluster share the depth of the first of them and one group.
    std::map<std::uint32_t, std::pair<std::uint32_t, float>> clusters;
    for (const ModelPart& p : parts_) {
        std::optional<float> depth;
        std::uint32_t g = group;
        if (p.underlay) {
            depth = kUnderlayKey;
        } else if (p.cluster != 0) {
            auto [it, added] =
                clusters.try_emplace(p.cluster, group, view.toView(p.position).length());
            g = it->second.first;
            depth = it->second.second;
            if (!added) {
                addPart(view, p, g, depth);
                continue;
            }
        }
        addPart(view, p, g, depth);
        ++group;
    }
}

void ScenePass::addPart(const ViewProjection& view, const ModelPart& part, std::uint32_t group,
                        std::optional<float> depthKey) {
    const Quat rot = part.rotation;
    const Vec3 size = part.size;
    if (!finite(size) || !finite(part.position)) return;
    const bool flat = part.kind == Shape::Kind::plane || part.kind == Shape::Kind::ribbon;
    // A ribbon is the top of a strip of track, a plane lies through its object's centre.
    const Vec3 lift = part.kind == Shape::Kind::ribbon ? Vec3{0, size.y / 2, 0} : Vec3{};
    const Vec3 centre = part.position + rot.rotate(lift);
    const float radius = 0.5f * Vec3{size.x, flat ? 0 : size.y, size.z}.length();
    const Vec3 viewCentre = view.toView(centre);
    if (!view.mayShow(viewCentre, radius)) return;
    ++shapesInView_;
    const bool large = flat || radius > kLargeRadius;
    // Fewer sides for round shapes that cover few pixels.
    const float pixels = radius / std::max(viewCentre.z, ViewProjection::kNear) * view.focal();
    // Under a pixel across it would paint nothing anyone could see (far spokes and pedals).
    if (pixels < 0.5f && !large) return;
    const int detail = pixels > 80 ? 2 : pixels > 20 ? 1 : 0;
    MeshKey key;
    switch (part.kind) {
        case Shape::Kind::box:
            key = large ? MeshKey{MeshKind::Box, tiles(size.x), tiles(size.y), tiles(size.z)}
                        : MeshKey{MeshKind::Box, 1, 1, 1};
            break;
        case Shape::Kind::cylinder:
            key = {MeshKind::Cylinder, kRoundSides[detail], 0, 0};
            break;
        case Shape::Kind::ring:
            // Four faces a side: a ring pays for its roundness more than a cylinder does.
            key = {MeshKind::Ring, kRoundSides[std::min(detail, 1)], 0, 0};
            break;
        case Shape::Kind::sphere:
            key = {MeshKind::Sphere, kRoundSides[detail], kSphereRings[detail], 0};
            break;
        case Shape::Kind::plane:
        case Shape::Kind::ribbon:
            key = {MeshKind::Grid, tiles(size.x), 0, tiles(size.z)};
            break;
        case Shape::Kind::wedge:
            key = {MeshKind::Wedge, 0, 0, 0};
            break;
    }
    const ShapeMesh& m = mesh(key);

    // Object space to view space: columns of rotation times scale, then the view's rotation.
    const Vec3 ax = view.directionToView(rot.rotate({size.x, 0, 0}));
    const Vec3 ay = view.directionToView(rot.rotate({0, flat ? 0 : size.y, 0}));
    const Vec3 az = view.directionToView(rot.rotate({0, 0, size.z}));
    const Vec3 origin = view.toView(part.position + rot.rotate(lift));
    const Vec3 inv{safeInverse(size.x), flat ? 1.f : safeInverse(size.y), safeInverse(size.z)};
    const Color base = part.color;
    const float objectKey = depthKey.value_or(viewCentre.length());
    const bool floorShape =
        part.kind == Shape::Kind::plane ||
        (part.kind == Shape::Kind::box && large &&
         std::fabs(size.y) * 4 < std::min(std::fabs(size.x), std::fabs(size.z)));
    // The world's up in view space, to measure the heights of floors.
    const Vec3 worldUp = view.directionToView({0, 1, 0});
    // Far shapes fade into the horizon's haze, so the end of the view does not pop.
    const float haze =
        kHazeMost * std::clamp((viewCentre.length() - kHazeFrom) / (kHazeTo - kHazeFrom), 0.f, 1.f);
    std::uint32_t faceIndex = 0;

    for (const ShapeMesh::Face& f : m.faces) {
        ++faceIndex;
        const Vec3 n = f.normal;
        Vec3 worldNormal = rot.rotate({n.x * inv.x, n.y * inv.y, n.z * inv.z}).normalized();
        const Vec3 viewNormal = view.directionToView(worldNormal);
        polygon_.clear();
        for (std::uint32_t i = 0; i < f.count; ++i) {
            const Vec3 c = m.corners[f.first + i];
            polygon_.push_back({origin + ax * c.x + ay * c.y + az * c.z, base});
        }
        // Seen from behind: culled for solids, lit from its other side for flat shapes.
        if (viewNormal.dot(polygon_[0].p) >= 0) {
            if (!m.twoSided) continue;
            worldNormal = -worldNormal;
        }
        float depth = objectKey;
        // Floors (planes, and the tops of slabs, seen from above) are painted before
        // everything else, lower ones first: a floor hides nothing that stands on it. The faces
        // of a piece of ground where it meets the next one, and the tops of what fills raised
        // ground under its surface, go before even those: painted in view order, or by
        // height, they would lie over the surface in front of them. A surface's top is a floor
        // however small or steep.
        const bool top = floorShape && worldNormal.y > 0.7f;
        const bool groundTop = part.ground == Shape::Ground::surface && n.y > 0.5f;
        const bool groundEnd =
            part.ground != Shape::Ground::none && !groundTop && std::fabs(n.x) < 0.5f;
        if (groundEnd) {
            depth = kGroundEndKey;
        } else if (top || groundTop) {
            float y = 0;
            for (const auto& v : polygon_)
                y += v.p.x * worldUp.x + v.p.y * worldUp.y + v.p.z * worldUp.z;
            depth = kFloorKey - y / static_cast<float>(polygon_.size());
        } else if (large && !depthKey) {
            float far = 0;
            Vec3 sum;
            for (const auto& v : polygon_) {
                far = std::max(far, v.p.length());
                sum += v.p;
            }
            depth = std::fabs(worldNormal.y) > 0.7f
                        ? far
                        : (sum * (1.f / float(polygon_.size()))).length();
        }
        Vec3 faceCentre;
        if (part.shine > 0 || large)
            for (const auto& v : polygon_) faceCentre += v.p * (1.f / float(polygon_.size()));
        view.clip(polygon_, scratch_);
        if (polygon_.empty()) continue;
        float light = kAmbient + kDiffuse * std::max(0.f, worldNormal.dot(kLight));
        // Wide ground is broken into tiles of slightly different shades, like mown grass.
        if (part.kind == Shape::Kind::plane)
            light *= 0.94f + 0.06f * float((faceIndex * 2654435761u) >> 30);
        Color lit{base.r * light, base.g * light, base.b * light, base.a};
        if (part.shine > 0) {
            const Vec3 toEye = (-faceCentre).normalized();
            const Vec3 half = (lightInView_ + toEye).normalized();
            const float glint = part.shine * std::pow(std::max(0.f, viewNormal.dot(half)), 12.f);
            lit = lerp(lit, {1, 1, 0.95f, 1}, std::min(1.f, glint));
            lit.a = base.a;
        }
        float fade = haze;
        if (large)
            fade = kHazeMost *
                   std::clamp((faceCentre.length() - kHazeFrom) / (kHazeTo - kHazeFrom), 0.f, 1.f);
        if (fade > 0) {
            lit = lerp(lit, horizon_, fade);
            lit.a = base.a;
        }
        const SDL_Color color = toSdl(lit);
        screen_.clear();
        for (const auto& v : polygon_) screen_.push_back(view.toScreen(v.p));
        shapes_.addPolygon(screen_, color, depth, group);
    }
}

void ScenePass::addParticles(const ViewProjection& view, const Particles& particles,
                             std::span<const std::uint32_t> canvasSources, std::uint32_t& group) {
    if (particles.alive() == 0) return;
    std::array<ParticleSprite::Figure, 2> figures;
    for (const Particles::Particle& p : particles.slots()) {
        if (!p.alive) continue;
        if (p.source != 0 &&
            std::find(canvasSources.begin(), canvasSources.end(), p.source) != canvasSources.end())
            continue;
        const Vec3 v = view.toView(p.position);
        if (v.z < kNearestParticle) continue;
        const float across = p.size() / v.z * view.focal();
        if (!(across >= kLeastParticle)) continue;
        const Vec2 c = view.toScreen(v);
        const float r = across / 2;
        if (c.x + r < 0 || c.y + r < 0 || c.x - r > view.width() || c.y - r > view.height())
            continue;
        ++particlesInView_;
        const SDL_Color sdl = toSdl(ParticleSprite::colorOf(p));
        const float depth = v.length();
        for (const ParticleSprite::Figure& f : ParticleSprite::figures(p, c, r, figures))
            shapes_.addPolygon(f.points(), sdl, depth, group);
        ++group;
    }
}

bool ScenePass::build(Engine& engine, int width, int height) {
    sky_.clear();
    skyRows_.clear();
    shapes_.clear();
    shapesInView_ = 0;
    particlesInView_ = 0;
    Camera* camera = activeCamera(engine);
    if (!camera) return false;
    const Transform& ct = camera->transform();
    Vec3 eye = ct.position();
    if (const CameraShake* shake = engine.findState<CameraShake>())
        eye += ct.rotation().rotate(shake->offset());
    const ViewProjection view(eye, ct.rotation(), camera->fieldOfView, static_cast<float>(width),
                              static_cast<float>(height));
    const auto [top, horizon] = skyColors(engine);
    clear_ = horizon;
    horizon_ = horizon;
    addSky(view, top, horizon);
    lightInView_ = view.directionToView(kLight);
    std::uint32_t group = 1;
    for (const Shape* s : engine.findComponents<Shape>())
        if (s->isActiveAndEnabled()) addShape(view, *s, group++);
    for (const Model* m : engine.findComponents<Model>())
        if (m->isActiveAndEnabled()) addModel(view, *m, group);
    if (const Particles* particles = engine.findState<Particles>();
        particles && particles->alive() > 0) {
        // The particles of effects on a canvas are drawn with it, over their rectangles.
        canvasSources_.clear();
        for (const ParticleEffect* fx : engine.findComponents<ParticleEffect>())
            if (fx->particleSource() != 0 && fx->object().get<Layout>())
                canvasSources_.push_back(fx->particleSource());
        addParticles(view, *particles, canvasSources_, group);
    }
    shapes_.sort();
    sky_.sort();
    return true;
}

bool ScenePass::draw(FrameTexture& frame, Engine& engine) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&frame.renderer(), &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (!build(engine, w, h)) return false;
    if (const auto target = frame.lock(w, h)) {
        raster_.paint(*target, toSdl(clear_), skyRows_, sky_, shapes_);
        frame.present();
    } else {
        drawPolygons(frame.renderer());
    }
    return true;
}

void ScenePass::drawPolygons(SDL_Renderer& renderer) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&renderer, &w, &h) != 0) return;
    const SDL_Color c = toSdl(clear_);
    SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(&renderer);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
    for (const SoftwareRaster::SkyRow& row : skyRows_) {
        SDL_SetRenderDrawColor(&renderer, row.color.r, row.color.g, row.color.b, 255);
        const SDL_Rect r{0, row.top, w, row.bottom - row.top};
        SDL_RenderFillRect(&renderer, &r);
    }
    sky_.draw(renderer);
    shapes_.draw(renderer);
}

bool ScenePass::draw(SDL_Renderer& renderer, Engine& engine) {
    FrameTexture frame(renderer);
    return draw(frame, engine);
}

}  // namespace ts
