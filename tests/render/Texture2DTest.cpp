// Texture pixels, blocks, PNG round trips and picture resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

namespace {

// Checks Texture2D from single pixels up to pictures loaded by name. Most tests start from
// MakeStripes, whose rows differ in colour so that a flipped or shifted row shows at once. Row 0
// is the bottom row throughout. Bad input is expected to leave a harmless result and log an error,
// which the tests count through Log::Capture.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// 4x3 image: bottom row red, middle green, top blue; alpha 0.5 in the top-right pixel.
Texture2D MakeStripes(TextureFormat fmt = TextureFormat::RGBA8) {
    Texture2D t(4, 3, fmt);
    for (int x = 0; x < 4; ++x) {
        t.SetPixel(x, 0, kRed);
        t.SetPixel(x, 1, kGreen);
        t.SetPixel(x, 2, kBlue);
    }
    // In 8 bits, 0.5 * 255 = 127.5 is stored as 128, so this alpha reads back as 128/255. RGB8 has
    // no room for it.
    t.SetPixel(3, 2, Color{0, 0, 1, 0.5f});
    return t;
}

TEST(Texture2DTest, PixelsAndBlocks) {
    Texture2D t = MakeStripes();
    EXPECT_EQ(t.GetPixel(0, 0), kRed);
    EXPECT_EQ(t.GetPixel(2, 2), kBlue);
    // (-5, 99) clamps to (0, 2), which is in the blue top row.
    EXPECT_EQ(t.GetPixel(-5, 99), kBlue) << "reads clamp to the edge";
    t.SetPixel(10, 10, kGreen);  // ignored
    // Writes do not clamp as reads do. A clamped write would have landed on this corner and set
    // its alpha to 1.
    EXPECT_EQ(t.GetPixel(3, 2).a, 128.0f / 255.0f);

    // A block reaching past the right edge: outside cells read as clear.
    const std::vector<Color> block = t.GetPixels(2, 1, 3, 2);
    // Cells run left to right from the bottom row. Index 0 is (2, 1), index 2 is (4, 1) past the
    // edge, and index 3 starts the next row at (2, 2).
    ASSERT_EQ(block.size(), 6u);
    EXPECT_EQ(block[0], kGreen);
    EXPECT_EQ(block[2], Color::Clear());
    EXPECT_EQ(block[3], kBlue);

    Texture2D dst(3, 2);
    // SetPixels uses the same cell order, so source pixel (3, 1) arrives at (1, 0) and (2, 2) at
    // (0, 1).
    dst.SetPixels(0, 0, 3, 2, block);
    EXPECT_EQ(dst.GetPixel(1, 0), kGreen);
    EXPECT_EQ(dst.GetPixel(0, 1), kBlue);
}

TEST(Texture2DTest, SetPixelsWithTooFewColoursWritesNothing) {
    Log::Capture log;
    Texture2D t(2, 2);
    // A 2 x 2 texture needs four colours. With three, even the pixels that could be filled stay as
    // they were.
    const std::vector<Color> three(3, kRed);
    t.SetPixels(three);
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(Texture2DTest, BadSizeFallsBackToOnePixel) {
    Log::Capture log;
    Texture2D t(0, -3);
    EXPECT_EQ(t.Width(), 1);
    EXPECT_EQ(t.Height(), 1);
    // Both sides are bad, but the constructor reports them in a single error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(t.Reinitialize(100000, 2, TextureFormat::RGBA8));
}

TEST(Texture2DTest, CopyPixelsClipsToBothImagesAndConvertsFormats) {
    Texture2D src = MakeStripes();
    // Without an alpha channel, untouched pixels read as opaque black instead of clear.
    Texture2D rgb(3, 3, TextureFormat::RGB8);
    // From (2, -1) a 3x3 block into (-1, 0): only the overlap lands.
    rgb.CopyPixels(src, 2, -1, 3, 3, -1, 0);
    // Source (x, y) goes to (x - 3, y + 1). Column 2 would land at -1 and column 4 does not exist,
    // so only column 3 arrives, in column 0.
    EXPECT_EQ(rgb.GetPixel(0, 1), kRed) << "src (3, 0)";
    EXPECT_EQ(rgb.GetPixel(0, 2), kGreen) << "src (3, 1)";
    EXPECT_EQ(rgb.GetPixel(1, 1), Color::Black()) << "outside the source: untouched";
    EXPECT_EQ(rgb.GetPixel(0, 0), Color::Black()) << "row -1 of the source does not exist";
}

TEST(Texture2DTest, PngRoundTripKeepsRowsAndChannels) {
    struct Case {
        TextureFormat format;
        int channels;
    };
    for (const Case c : {Case{TextureFormat::RGBA8, 4}, Case{TextureFormat::RGB8, 3}}) {
        const Texture2D t = MakeStripes(c.format);
        const std::vector<uint8_t> png = t.EncodeToPNG();
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(png[1], 'P');
        // IHDR colour type: 2 = RGB, 6 = RGBA (byte 25 of the file).
        EXPECT_EQ(png[25], c.channels == 3 ? 2 : 6);
        auto back = Texture2D::DecodeImage(png, "round trip");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Width(), 4);
        EXPECT_EQ(back->Height(), 3);
        // PNG stores the top row first while row 0 here is the bottom one, so encoding and
        // decoding must agree on the flip.
        EXPECT_EQ(back->GetPixel(1, 0), kRed) << "bottom row stays the bottom row";
        EXPECT_EQ(back->GetPixel(1, 2), kBlue);
        EXPECT_FLOAT_EQ(back->GetPixel(3, 2).a, c.channels == 3 ? 1.0f : 128.0f / 255.0f);
    }
}

TEST(Texture2DTest, BrokenImageBytesGiveNullAndOneError) {
    Log::Capture log;
    // Starts like a PNG but breaks off inside the signature.
    const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_EQ(Texture2D::DecodeImage(junk, "junk"), nullptr);
    EXPECT_EQ(Texture2D::DecodeImage({}, "empty"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(Texture2DTest, PicturesLoadAsResources) {
    App app;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "trevane_render_pictures";
    std::filesystem::create_directories(root / "Icons" / "Weapons");
    {
        const Texture2D t = MakeStripes();
        const std::vector<uint8_t> png = t.EncodeToPNG();
        // The inner block closes the stream at its end, so the whole picture is on disk before the
        // load below.
        std::ofstream out(root / "Icons" / "Weapons" / "glock.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    Resources::SetRoot(root.string());
    Texture2D::RegisterResourceLoader();

    // The name is relative to the root and has no extension.
    auto glock = Resources::Load<Texture2D>("Icons/Weapons/glock");
    ASSERT_TRUE(glock);
    EXPECT_EQ(glock->Width(), 4);
    EXPECT_EQ(glock->GetPixel(0, 0), kRed);

    // Capturing starts after the successful load, so the single error belongs to the missing
    // picture.
    Log::Capture log;
    EXPECT_EQ(Resources::Load<Texture2D>("Icons/Weapons/missing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Icons/Weapons/missing"));
    std::filesystem::remove_all(root);
}

}  // namespace
