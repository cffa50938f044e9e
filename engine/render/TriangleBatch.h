#pragma once
// Polygons of one frame of the 3D view, drawn back to front (the painter's algorithm): each
// polygon carries a depth key and a group; sorting is by key, farthest first, and polygons of
// one group with the same key stay together in the order they were added (a convex shape's
// faces, which never overlap each other once the back faces are gone).
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"

namespace ts {

class TriangleBatch {
  public:
    /// Adds a convex polygon (window pixels) in one colour; `depth` in metres from the eye.
    void addPolygon(std::span<const Vec2> points, SDL_Color color, float depth,
                    std::uint32_t group);
    /// Adds a convex polygon whose corners carry their own colours (blended across it).
    void addPolygon(std::span<const Vec2> points, std::span<const SDL_Color> colors, float depth,
                    std::uint32_t group);
    /// Sorts the polygons far to near and builds the triangle list (fans of each polygon).
    void sort();
    /// Draws the sorted triangles through SDL's own rasteriser, in one call for each stretch of
    /// solid or see-through ones (a polygon is see-through when its first corner is).
    void draw(SDL_Renderer& renderer) const;
    /// Empties the batch, keeping its memory for the next frame.
    void clear();

    /// Polygons added since the last clear.
    std::size_t polygonCount() const { return polygons_.size(); }
    /// Group of the i-th polygon in drawing order (valid after sort).
    std::uint32_t groupInOrder(std::size_t i) const { return polygons_[order_[i]].group; }
    /// Corners of the i-th polygon in drawing order (valid after sort).
    std::span<const SDL_Vertex> cornersInOrder(std::size_t i) const {
        const Polygon& p = polygons_[order_[i]];
        return {vertices_.data() + p.first, p.count};
    }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    /// Corner indices into vertices(), three per triangle, in drawing order (after sort).
    const std::vector<int>& indices() const { return indices_; }

  private:
    struct Polygon {
        float depth;
        std::uint32_t group;
        std::uint32_t sequence;
        std::uint32_t first;
        std::uint32_t count;
    };

    std::vector<SDL_Vertex> vertices_;
    std::vector<Polygon> polygons_;
    std::vector<std::uint32_t> order_;
    std::vector<int> indices_;
    struct Run {
        std::size_t first;  // into indices_
        bool seeThrough;
    };
    std::vector<Run> runs_;
};

}  // namespace ts
