/*
 * Pins down the order in which a batch hands out its triangles after sort(), and how polygons are
 * cut into triangles. The ordering tests add one and the same triangle in different greys, so the
 * shades read back through the index list tell which polygon is drawn when.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/TriangleBatch.h"

namespace ts {
namespace {

const std::array<Vec2, 3> kTriangle{{{0, 0}, {10, 0}, {0, 10}}};

SDL_Color grey(Uint8 v) {
    return {v, v, v, 255};
}

// Colour of the first corner of each triangle, in drawing order.
std::vector<Uint8> drawnShades(const TriangleBatch& b) {
    std::vector<Uint8> out;
    // Three indices make a triangle, and red alone identifies it because grey() sets the colour
    // channels alike.
    for (std::size_t i = 0; i < b.indices().size(); i += 3)
        out.push_back(b.vertices()[b.indices()[i]].color.r);
    return out;
}

TEST(RenderTriangleBatch, PaintsFarthestFirstWhateverTheOrderAdded) {
    TriangleBatch b;
    b.addPolygon(kTriangle, grey(1), 2, 1);
    b.addPolygon(kTriangle, grey(2), 30, 2);
    b.addPolygon(kTriangle, grey(3), 10, 3);
    b.sort();
    EXPECT_EQ(drawnShades(b), (std::vector<Uint8>{2, 3, 1}));
}

TEST(RenderTriangleBatch, FacesOfOneShapeAtOneDepthStayTogetherInTheirOrder) {
    TriangleBatch b;
    b.addPolygon(kTriangle, grey(1), 5, 7);
    b.addPolygon(kTriangle, grey(10), 5, 3);
    b.addPolygon(kTriangle, grey(2), 5, 7);
    b.addPolygon(kTriangle, grey(11), 5, 3);
    b.sort();
    // All depths tie, so the last argument decides: 3 comes before 7 although 7 was added first,
    // and equal ones keep the order they were added in.
    EXPECT_EQ(drawnShades(b), (std::vector<Uint8>{10, 11, 1, 2}));
    EXPECT_EQ(b.groupInOrder(0), 3u);
    EXPECT_EQ(b.groupInOrder(3), 7u);
}

TEST(RenderTriangleBatch, PolygonsBecomeFansAndDegenerateOnesAreDropped) {
    TriangleBatch b;
    const std::array<Vec2, 5> pentagon{{{0, 0}, {4, 0}, {5, 3}, {2, 5}, {-1, 3}}};
    b.addPolygon(pentagon, grey(9), 1, 1);
    b.addPolygon(std::span<const Vec2>(kTriangle.data(), 2), grey(9), 1, 1);
    const std::array<SDL_Color, 2> two{grey(1), grey(2)};
    b.addPolygon(kTriangle, two, 1, 1);  // colours do not match the corners
    b.sort();
    EXPECT_EQ(b.polygonCount(), 1u);
    EXPECT_EQ(b.indices(), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    b.clear();
    EXPECT_EQ(b.polygonCount(), 0u);
    EXPECT_TRUE(b.vertices().empty());
}

}  // namespace
}  // namespace ts
