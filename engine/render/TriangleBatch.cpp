/*
 * Collects coloured convex polygons in shared vertex storage, then orders them and turns them into
 * triangles for SDL_RenderGeometry. Adding a polygon appends its corners and a record of where
 * they start; sort builds the order, indices and runs from those records, and draw only reads the
 * result. Polygons added after sort are not drawn until it runs again, and without clear they
 * carry over into the next frame.
 */
#include "engine/render/TriangleBatch.h"

#include <algorithm>

namespace ts {

void TriangleBatch::addPolygon(std::span<const Vec2> points, SDL_Color color, float depth,
                               std::uint32_t group) {
    if (points.size() < 3) return;
    // Recorded before the corners are appended, so the current vertex count is the index of the
    // first one.
    polygons_.push_back({depth, group, static_cast<std::uint32_t>(polygons_.size()),
                         static_cast<std::uint32_t>(vertices_.size()),
                         static_cast<std::uint32_t>(points.size())});
    for (const Vec2& p : points) vertices_.push_back({{p.x, p.y}, color, {0, 0}});
}

void TriangleBatch::addPolygon(std::span<const Vec2> points, std::span<const SDL_Color> colors,
                               float depth, std::uint32_t group) {
    // One colour per corner is required; a mismatch drops the whole polygon.
    if (points.size() < 3 || colors.size() != points.size()) return;
    polygons_.push_back({depth, group, static_cast<std::uint32_t>(polygons_.size()),
                         static_cast<std::uint32_t>(vertices_.size()),
                         static_cast<std::uint32_t>(points.size())});
    for (std::size_t i = 0; i < points.size(); ++i)
        vertices_.push_back({{points[i].x, points[i].y}, colors[i], {0, 0}});
}

void TriangleBatch::sort() {
    order_.resize(polygons_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Polygon &pa = polygons_[a], &pb = polygons_[b];
        if (pa.depth != pb.depth) return pa.depth > pb.depth;
        if (pa.group != pb.group) return pa.group < pb.group;
        // std::sort does not keep equal elements in order, so the insertion number settles the
        // remaining ties.
        return pa.sequence < pb.sequence;
    });
    indices_.clear();
    runs_.clear();
    for (std::uint32_t i : order_) {
        const Polygon& p = polygons_[i];
        const bool seeThrough = vertices_[p.first].color.a < 255;
        // Runs follow the depth order and are never merged across it: solid, solid, see-through,
        // solid gives three runs.
        if (runs_.empty() || runs_.back().seeThrough != seeThrough)
            runs_.push_back({indices_.size(), seeThrough});
        // A fan around the first corner, which needs a convex polygon: five corners give (0,1,2),
        // (0,2,3), (0,3,4), nine indices.
        for (std::uint32_t k = 1; k + 1 < p.count; ++k) {
            indices_.push_back(static_cast<int>(p.first));
            indices_.push_back(static_cast<int>(p.first + k));
            indices_.push_back(static_cast<int>(p.first + k + 1));
        }
    }
}

void TriangleBatch::draw(SDL_Renderer& renderer) const {
    // Blending costs the software renderer dearly, so only the see-through stretches pay for it.
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const std::size_t from = runs_[r].first;
        const std::size_t to = r + 1 < runs_.size() ? runs_[r + 1].first : indices_.size();
        if (to <= from) continue;
        SDL_SetRenderDrawBlendMode(&renderer,
                                   runs_[r].seeThrough ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // Indices count from the start of vertices_, so each run passes the whole vertex array and
        // only its own slice of indices.
        SDL_RenderGeometry(&renderer, nullptr, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data() + from,
                           static_cast<int>(to - from));
    }
}

void TriangleBatch::clear() {
    vertices_.clear();
    polygons_.clear();
    order_.clear();
    indices_.clear();
    runs_.clear();
}

}  // namespace ts
