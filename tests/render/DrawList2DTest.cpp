// DrawList2D batching: how additions merge into commands.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawList2D.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

namespace {

// Checks which differences between additions start a new command, how corners and indices are laid
// out, and when an addition leaves nothing behind. The list tests each build their own DrawList2D,
// add quads or triangles and read its public vectors back. SetClip affects the additions made
// after it, so the order of calls within a test matters. The unit UV rectangle serves wherever
// texture coordinates are not under test.
const Rect kUv{0, 0, 1, 1};

TEST(DrawList2DTest, SameStateMergesAndAnyChangeSplits) {
    Texture2D atlas(8, 8, TextureFormat::R8), icon(4, 4);
    DrawList2D list;
    list.AddQuad({0, 0, 10, 10}, kUv, Color::White(), nullptr);
    list.AddQuad({10, 0, 10, 10}, kUv, Color::Red(), nullptr);  // colour is per vertex: merges
    list.AddQuad({0, 0, 5, 5}, kUv, Color::White(), &atlas, true);
    list.AddQuad({0, 0, 5, 5}, kUv, Color::White(), &atlas, false);  // same texture, other mode
    list.AddQuad({0, 0, 5, 5}, kUv, Color::White(), &icon);
    list.SetClip({0, 0, 50, 50});
    list.AddQuad({0, 0, 5, 5}, kUv, Color::White(), &icon);  // clip changed
    // Six quads give five commands: the first two share one, then a new texture, a new mode,
    // another new texture and a new clip each start the next.
    ASSERT_EQ(list.commands.size(), 5u);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].texture, &atlas);
    EXPECT_TRUE(list.commands[1].alphaTexture);
    EXPECT_EQ(list.commands[4].clip, (Rect{0, 0, 50, 50}));
    EXPECT_EQ(list.commands[3].clip, DrawList2D::NoClip());
    // Commands tile the index list in order.
    uint32_t next = 0;
    for (const DrawCmd2D& c : list.commands) {
        EXPECT_EQ(c.indexOffset, next);
        next += c.indexCount;
    }
    EXPECT_EQ(next, list.indices.size());
    EXPECT_EQ(list.vertices.size(), 24u);
    // A quad takes four vertices, so vertex 4 is the first corner of the second quad; merging must
    // keep its own red.
    EXPECT_EQ(list.vertices[4].rgba, PackColor(Color::Red()));
}

TEST(DrawList2DTest, QuadCornersAndUvs) {
    DrawList2D list;
    list.AddQuad({10, 20, 30, 40}, {0.25f, 0.5f, 0.5f, 0.25f}, Color{0, 0, 1, 0.5f}, nullptr);
    ASSERT_EQ(list.vertices.size(), 4u);
    const Vertex2D& bl = list.vertices[0];
    const Vertex2D& tr = list.vertices[2];
    EXPECT_FLOAT_EQ(bl.x, 10);
    EXPECT_FLOAT_EQ(bl.y, 20);
    EXPECT_FLOAT_EQ(tr.x, 40);
    // The rectangle is x, y, width, height, so the far corner is (10 + 30, 20 + 40).
    EXPECT_FLOAT_EQ(tr.y, 60);
    EXPECT_FLOAT_EQ(bl.u, 0.25f);
    EXPECT_FLOAT_EQ(tr.v, 0.75f);
    // 0.5 x 255 = 127.5 rounds up to 128, or 0x80. Red sits in the lowest byte.
    EXPECT_EQ(bl.rgba, 0x80FF0000u);  // a = 128, b = 255 in the high bytes
}

TEST(DrawList2DTest, ClearKeepsCapacityAndResetsClip) {
    DrawList2D list;
    list.SetClip({1, 1, 2, 2});
    for (int i = 0; i < 300; ++i) list.AddQuad({0, 0, 1, 1}, kUv, Color::White(), nullptr);
    const size_t vcap = list.vertices.capacity(), icap = list.indices.capacity();
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.vertices.capacity(), vcap);
    EXPECT_EQ(list.indices.capacity(), icap);
    EXPECT_EQ(list.Clip(), DrawList2D::NoClip());
}

TEST(DrawList2DTest, TrianglesWithIndicesOutsideTheirVerticesAreDropped) {
    DrawList2D list;
    const Vertex2D v[3] = {{0, 0, 0, 0, 0xFFFFFFFFu}, {1, 0, 1, 0, 0xFFFFFFFFu}, {0, 1, 0, 1, 0xFFFFFFFFu}};
    // Index 3 is one past the last of the three vertices, and one bad index rejects the whole
    // addition.
    const uint32_t bad[3] = {0, 1, 3};
    list.AddTriangles(v, bad, nullptr);
    EXPECT_TRUE(list.Empty());
    list.AddQuad({0, 0, 1, 1}, kUv, Color::White(), nullptr);
    const uint32_t good[3] = {0, 1, 2};
    list.AddTriangles(v, good, nullptr);
    ASSERT_EQ(list.commands.size(), 1u);
    // The quad holds vertices 0 to 3, so local index 2 becomes 4 + 2 = 6.
    EXPECT_EQ(list.indices.back(), 6u) << "indices are rebased past the quad's vertices";
}

TEST(DrawList2DTest, FullyTransparentAdditionsAreLeftOut) {
    DrawList2D list;
    list.AddQuad({0, 0, 1280, 720}, kUv, Color{1, 1, 1, 0}, nullptr);  // a hidden full-screen overlay
    const Vertex2D clear[3] = {{0, 0, 0, 0, 0x00FFFFFFu}, {1, 0, 1, 0, 0x00FFFFFFu}, {0, 1, 0, 1, 0x00FFFFFFu}};
    const uint32_t idx[3] = {0, 1, 2};
    list.AddTriangles(clear, idx, nullptr);
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.vertices.empty());
    // One visible vertex keeps the triangles (it fades across them); a faint quad stays.
    Vertex2D fading[3] = {clear[0], clear[1], clear[2]};
    fading[2].rgba = 0x80FFFFFFu;
    list.AddTriangles(fading, idx, nullptr);
    list.AddQuad({0, 0, 1, 1}, kUv, Color{1, 1, 1, 0.01f}, nullptr);
    ASSERT_EQ(list.commands.size(), 1u);
    // The three fading vertices plus four from the quad. Alpha 0.01 packs to 3 (2.55 rounded), so
    // it is not zero.
    EXPECT_EQ(list.vertices.size(), 7u);
}

TEST(DrawList2DTest, PackColorClampsAndRoundsToNearest) {
    // 25500 is 100 x 255, so the sweep moves in hundredths of a level and passes close to each
    // rounding boundary.
    for (int i = 0; i <= 25500; ++i) {
        const float v = static_cast<float>(i) / 25500.0f;
        const auto want = static_cast<uint32_t>(std::lround(v * 255.0f));
        ASSERT_EQ(PackColor(Color{v, 0, 0, 0}), want) << v;
    }
    // Negative and NaN channels become 0, and 2.0 becomes 255.
    EXPECT_EQ(PackColor(Color{-0.5f, 2.0f, std::nanf(""), 1.0f}), 0xFF00FF00u);
}

}  // namespace
