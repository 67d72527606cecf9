// Clips read back with giflib as a viewer plays them (each frame laid over
// the last, its transparent pixels leaving what was there): the pictures
// given, to the pixel when they hold few colours and near them when they hold
// many; one frame per picture; delays that follow the game's clock; the same
// bytes from the same pictures; and the ways a clip can fail.
#include <gtest/gtest.h>

#include <SDL.h>
#include <gif_lib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/common/scratch_folder.h"
#include "sim/render/clip.h"
#include "sim/render/surface.h"

namespace {

namespace fs = std::filesystem;

// A picture in 0xRRGGBB pixels, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture blank(int width, int height, std::uint32_t rgb) {
    return Picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, rgb)};
}

void fillBox(Picture& picture, int x0, int y0, int x1, int y1, std::uint32_t rgb) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) picture.at(x, y) = rgb;
    }
}

sim::SurfacePtr surfaceOf(const Picture& picture) {
    sim::SurfacePtr surface = sim::makeSurface(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::size_t>(y) * surface->pitch);
        for (int x = 0; x < picture.width; ++x) row[x] = 0xFF000000u | picture.pixels[y * picture.width + x];
    }
    return surface;
}

// What a viewer shows frame by frame, with each frame's delay.
struct Played {
    int width = 0, height = 0;
    std::vector<Picture> frames;
    std::vector<int> delays;  // centiseconds
    bool loops = false;
};

Played play(const std::string& path) {
    Played played;
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (gif == nullptr) {
        ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(code);
        return played;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "cannot read " << path << ": " << GifErrorString(gif->Error);
        DGifCloseFile(gif, &code);
        return played;
    }
    played.width = gif->SWidth;
    played.height = gif->SHeight;
    Picture screen = blank(gif->SWidth, gif->SHeight, 0);
    for (int f = 0; f < gif->ImageCount; ++f) {
        const SavedImage& image = gif->SavedImages[f];
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, f, &control);
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0") {
                played.loops = true;
            }
        }
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& box = image.ImageDesc;
        EXPECT_LE(box.Left + box.Width, gif->SWidth);
        EXPECT_LE(box.Top + box.Height, gif->SHeight);
        for (int y = 0; y < box.Height; ++y) {
            for (int x = 0; x < box.Width; ++x) {
                const int index = image.RasterBits[y * box.Width + x];
                if (index == control.TransparentColor) continue;
                const GifColorType c = map->Colors[index];
                screen.at(box.Left + x, box.Top + y) =
                    static_cast<std::uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue;
            }
        }
        played.frames.push_back(screen);
        played.delays.push_back(control.DelayTime);
    }
    DGifCloseFile(gif, &code);
    return played;
}

std::string bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class Clip : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(folder_.create("valtrane-clip-test-", error)) << error;
    }
    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

    // Writes the pictures, taken at the ticks, as a clip ending at endTick.
    std::string write(const std::string& name, const std::vector<Picture>& pictures,
                      const std::vector<std::uint32_t>& ticks, std::uint32_t endTick) {
        sim::GifClip clip;
        std::string error;
        EXPECT_TRUE(clip.open(path(name), pictures[0].width, pictures[0].height, error)) << error;
        for (std::size_t i = 0; i < pictures.size(); ++i) clip.add(surfaceOf(pictures[i]).get(), ticks[i]);
        EXPECT_EQ(clip.frames(), static_cast<int>(pictures.size()));
        EXPECT_TRUE(clip.finish(endTick, error)) << error;
        EXPECT_EQ(clip.bytes(), fs::file_size(path(name)));
        return path(name);
    }

    sim::ScratchFolder folder_;
};

// A menu-like picture: a background, a box that moves down a row each
// frame, and a counter's pixels that change every frame.
std::vector<Picture> movingBox(int count) {
    std::vector<Picture> pictures;
    for (int i = 0; i < count; ++i) {
        Picture picture = blank(64, 48, 0x102030);
        fillBox(picture, 4, 4, 30, 44, 0xFFFFFF);
        fillBox(picture, 4, 4 + 5 * (i % 8), 30, 9 + 5 * (i % 8), 0xB5B5B5);
        fillBox(picture, 50, 40, 50 + i % 10, 44, 0xFF8000);
        pictures.push_back(picture);
    }
    return pictures;
}

TEST_F(Clip, PlaysBackThePicturesGivenWhenTheyHoldFewColours) {
    const std::vector<Picture> pictures = movingBox(12);
    std::vector<std::uint32_t> ticks;
    for (int i = 0; i < 12; ++i) ticks.push_back(1000 + 48 * i);
    const Played played = play(write("box.gif", pictures, ticks, 1000 + 48 * 12));
    EXPECT_EQ(played.width, 64);
    EXPECT_EQ(played.height, 48);
    EXPECT_TRUE(played.loops);
    ASSERT_EQ(played.frames.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(played.frames[i].pixels, pictures[i].pixels) << "frame " << i;
    }
}

struct Timing {
    const char* name;
    std::vector<std::uint32_t> ticks;
    std::uint32_t endTick;
    std::vector<int> delays;
};

void PrintTo(const Timing& timing, std::ostream* out) { *out << timing.name; }

class ClipTiming : public Clip, public ::testing::WithParamInterface<Timing> {};

TEST_P(ClipTiming, DelaysFollowTheGameClock) {
    const Timing& timing = GetParam();
    const std::vector<Picture> pictures = movingBox(static_cast<int>(timing.ticks.size()));
    const Played played = play(write("timing.gif", pictures, timing.ticks, timing.endTick));
    EXPECT_EQ(played.delays, timing.delays);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipTiming,
                         ::testing::Values(
                             // Three 16 ms frames a picture: 4.8 cs each, rounded so that the clip
                             // keeps the game's running time (5, 10, 14, 19 cs).
                             Timing{"ThreeFramesEach", {0, 48, 96, 144}, 192, {5, 5, 4, 5}},
                             // The last picture stays until the run's end...
                             Timing{"TheLastUntilTheEnd", {0, 48}, 248, {5, 20}},
                             // ...and at least as long as the one before.
                             Timing{"TheLastAtLeastAsLong", {0, 100}, 110, {10, 10}},
                             // No picture shorter than browsers show: 2 cs.
                             Timing{"NoneShorterThanTwoCentiseconds", {0, 0, 0, 16}, 32, {2, 2, 2, 2}},
                             // The clock across its wrap.
                             Timing{"AcrossTheClocksWrap", {4294967248u, 0, 48}, 96, {5, 5, 4}},
                             // A jump of the clock (a scenario setting the tick) is no pause.
                             Timing{"AJumpIsNoPause", {0, 48, 1000000, 1000048}, 1000096, {5, 5, 4, 5}}),
                         [](const ::testing::TestParamInfo<Timing>& info) {
                             return std::string(info.param.name);
                         });

// Many colours: a vertical gradient (every step a row) under flat boxes and
// a small swatch of its own colour; the gradient and the fills keep their
// exact colours, the swatch is not lost, and every pixel stays near.
TEST_F(Clip, PicturesOfManyColoursStayNear) {
    std::vector<Picture> pictures;
    for (int i = 0; i < 3; ++i) {
        Picture picture = blank(400, 300, 0);
        for (int y = 0; y < 300; ++y) {
            fillBox(picture, 0, y, 400, y + 1,
                    static_cast<std::uint32_t>(20 + y / 6) << 16 | (30 + y / 6) << 8 | (60 + y / 3));
        }
        // Noise over one corner: thousands of colours, each rare.
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 100; ++x)
                picture.at(x, y) = static_cast<std::uint32_t>(x * 2 + i) << 16 | (y * 4) << 8 | (x + y);
        }
        fillBox(picture, 200, 100, 300, 200, 0xFFFFFF);
        fillBox(picture, 350, 20, 364, 34, 0x6E4451);  // the swatch
        pictures.push_back(picture);
    }
    const Played played = play(write("many.gif", pictures, {0, 48, 96}, 144));
    ASSERT_EQ(played.frames.size(), 3u);
    for (std::size_t f = 0; f < 3; ++f) {
        const Picture& given = pictures[f];
        const Picture& shown = played.frames[f];
        int worst = 0;
        for (std::size_t i = 0; i < given.pixels.size(); ++i) {
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>(given.pixels[i] >> shift & 0xFF);
                const int b = static_cast<int>(shown.pixels[i] >> shift & 0xFF);
                worst = std::max(worst, std::abs(a - b));
            }
        }
        EXPECT_LE(worst, 64) << "frame " << f;
        // All but the noise exact.
        for (int y = 0; y < 300; ++y) {
            for (int x = y < 60 ? 100 : 0; x < 400; ++x) {
                ASSERT_EQ(shown.pixels[y * 400 + x], given.pixels[y * 400 + x])
                    << "frame " << f << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(shown.pixels[150 * 400 + 250], 0xFFFFFFu);
        EXPECT_EQ(shown.pixels[27 * 400 + 357], 0x6E4451u);
    }
}

TEST_F(Clip, AnUnchangedPictureIsStillAFrame) {
    const Picture picture = movingBox(1)[0];
    const Played played = play(write("still.gif", {picture, picture, picture}, {0, 48, 96}, 144));
    ASSERT_EQ(played.frames.size(), 3u);
    EXPECT_EQ(played.frames[2].pixels, picture.pixels);
    EXPECT_EQ(played.delays, (std::vector<int>{5, 5, 4}));
}

TEST_F(Clip, IsTheSameBytesFromTheSamePictures) {
    const std::vector<Picture> pictures = movingBox(9);
    const std::vector<std::uint32_t> ticks{0, 48, 96, 144, 192, 240, 288, 336, 384};
    const std::string first = bytesOf(write("first.gif", pictures, ticks, 432));
    const std::string second = bytesOf(write("second.gif", pictures, ticks, 432));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(Clip, FailsOnAFileItCannotWrite) {
    sim::GifClip clip;
    std::string error;
    EXPECT_FALSE(clip.open(path("no-such-folder/clip.gif"), 64, 48, error));
    EXPECT_NE(error.find("no-such-folder/clip.gif"), std::string::npos) << error;
}

TEST_F(Clip, FailsWithoutAPicture) {
    sim::GifClip clip;
    std::string error;
    ASSERT_TRUE(clip.open(path("empty.gif"), 64, 48, error)) << error;
    EXPECT_FALSE(clip.finish(0, error));
    EXPECT_NE(error.find("no picture"), std::string::npos) << error;
}

TEST_F(Clip, RefusesASizeAGifCannotHold) {
    sim::GifClip clip;
    std::string error;
    EXPECT_FALSE(clip.open(path("huge.gif"), 70000, 48, error));
    EXPECT_FALSE(clip.open(path("none.gif"), 0, 48, error));
}

}  // namespace
