// Screenshots read back from their PNG files: the menu's rows where the
// plugin's fractions put them, in their colours, with their captions on top;
// the notification feed at the lower left; and the ways a picture can fail.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/render/render.h"

namespace {

namespace fs = std::filesystem;

// The screen the plugin's rows are laid out for: what the game reports.
constexpr float gameWidth = 1280, gameHeight = 720;

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
    bool operator!=(const Rgb& other) const { return !(*this == other); }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.red << "," << c.green << "," << c.blue << ")";
}

const Rgb white{255, 255, 255}, grey{181, 181, 181}, black{0, 0, 0};

// One menu row as the plugin draws it: its caption first, then its rectangle,
// both in screen fractions; and where it lands in a picture of a given size.
struct Row {
    float left = 0, top = 0, right = 0, bottom = 0;  // rectangle, picture pixels
    float textX = 0, textY = 0, lineHeight = 0;      // caption's first line, picture pixels
};

Row drawRow(sim::FrameDrawing& frame, const std::string& caption, float lineWidth, float lineHeight,
            float lineTop, float textLeft, bool active, bool title, int pictureWidth = 1920,
            int pictureHeight = 1080) {
    sim::Colour text{0, 0, 0, 255}, rect{255, 255, 255, 255};
    float scale = 0.35f;
    if (active) rect = {181, 181, 181, 255}, scale = 0.4f;
    if (title) text = {255, 255, 255, 255}, rect = {0, 0, 0, 255}, scale = 0.4f;

    const float rx = 1.0f / gameWidth, ry = 1.0f / gameHeight;
    const float w = rx * lineWidth, t = ry * lineTop, x = rx * textLeft, p = ry * lineHeight;
    const float b = t + 0.00278f, y = (b + p) - 0.005f;
    const float h = scale * sim::lineHeightPerTextScale;  // the game's line height for the scale
    const float height = (h + p * 2.0f) + 0.005f;

    sim::DrawnText drawnText;
    drawnText.text = caption;
    drawnText.x = x;
    drawnText.y = y;
    drawnText.font = 4;
    drawnText.scale = scale;
    drawnText.colour = text;
    frame.texts.push_back(drawnText);
    frame.rects.push_back(sim::DrawnRect{w * 0.5f, height * 0.5f + b, w, height, rect});

    const float pw = float(pictureWidth), ph = float(pictureHeight);
    return Row{0, b * ph, w * pw, (b + height) * ph, x * pw, y * ph, h * ph};
}

const char* const captions[] = {"Drift Mode",        "Fix Car",    "Car God Mode",
                                "Teleport to Docks", "Spawn Futo", "Spawn Kuruma"};

struct Menu {
    sim::FrameDrawing frame;
    Row title;
    std::vector<Row> entries;  // by entry index
};

// A frame of the menu in the plugin's order: the title, the entries that are
// not selected, and the selected one last.
Menu drawMenu(int selected, int pictureWidth = 1920, int pictureHeight = 1080) {
    Menu menu;
    menu.entries.resize(6);
    menu.title = drawRow(menu.frame, "Valtrane - example.com", 250, 15, 18, 5, false, true,
                         pictureWidth, pictureHeight);
    for (int i = 0; i < 6; ++i) {
        if (i == selected) continue;
        menu.entries[i] = drawRow(menu.frame, captions[i], 250, 9, 60.0f + 36.0f * i, 9, false, false,
                                  pictureWidth, pictureHeight);
    }
    menu.entries[selected] = drawRow(menu.frame, captions[selected], 251, 11, 56.0f + 36.0f * selected,
                                     7, true, false, pictureWidth, pictureHeight);
    return menu;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// A PNG as written, read back pixel by pixel.
class Picture {
public:
    explicit Picture(const std::string& path) {
        std::unique_ptr<SDL_Surface, SurfaceDeleter> loaded(IMG_Load(path.c_str()));
        if (!loaded) {
            ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
            return;
        }
        surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    Rgb at(int x, int y) const {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                          y * surface_->pitch);
        Uint8 r, g, b;
        SDL_GetRGB(row[x], surface_->format, &r, &g, &b);
        return Rgb{r, g, b};
    }
    Rgb at(float x, float y) const { return at(static_cast<int>(x), static_cast<int>(y)); }

    // How many pixels of [x0, x1) x [y0, y1) satisfy the test.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(int, int, const Rgb&)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += test(x, y, at(x, y)) ? 1 : 0;
        }
        return n;
    }

private:
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
};

bool isDark(const Rgb& c) { return c.red < 90 && c.green < 90 && c.blue < 90; }
bool isBright(const Rgb& c) { return c.red > 200 && c.green > 200 && c.blue > 200; }
bool isGreen(const Rgb& c) { return c.green > c.red + 40 && c.green > c.blue + 40; }

class render : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "valtrane-render-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Renders and reads the picture back; fails the test when either fails.
    Picture shoot(const std::string& name, const sim::FrameDrawing& frame,
                  const std::vector<std::string>& notifications, const sim::RenderOptions& options = {}) {
        std::string error;
        EXPECT_TRUE(sim::renderScreenshot(frame, notifications, nullptr, path(name), options, error)) << error;
        return Picture(path(name));
    }

    // The lowest and highest rows holding a green pixel in the feed's corner.
    static std::pair<int, int> greenRows(const Picture& picture) {
        int top = picture.height(), bottom = -1;
        picture.count(0, 0, picture.width() / 4, picture.height(), [&](int, int y, const Rgb& c) {
            if (!isGreen(c)) return false;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            return true;
        });
        return {top, bottom};
    }

    fs::path dir_;
};

TEST_F(render, MenuRowsSitAtTheirFractionsInTheirColoursWithCaptionsOnTop) {
    const Menu menu = drawMenu(2);
    const Picture picture = shoot("menu.png", menu.frame, {});
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), 1920);
    EXPECT_EQ(picture.height(), 1080);

    // Towards each row's right end, past its caption: the row's own colour.
    const Row& plain = menu.entries[0];
    const Row& active = menu.entries[2];
    const Row& title = menu.title;
    auto middle = [](const Row& row) { return (row.top + row.bottom) / 2; };
    EXPECT_EQ(picture.at(plain.right * 0.9f, middle(plain)), white);
    EXPECT_EQ(picture.at(menu.entries[5].right * 0.9f, middle(menu.entries[5])), white);
    EXPECT_EQ(picture.at(active.right * 0.9f, middle(active)), grey);
    EXPECT_EQ(picture.at(title.right * 0.9f, middle(title)), black);
    // Past the rows' right end the scene shows.
    EXPECT_NE(picture.at(plain.right + 20, middle(plain)), white);
    EXPECT_NE(picture.at(title.right + 20, middle(title)), black);

    // Each caption is drawn inside its row, although its text came before its
    // rectangle: black on white and grey, white on black.
    auto captionPixels = [&](const Row& row, bool (*ink)(const Rgb&)) {
        return picture.count(int(row.textX), int(row.textY), int(row.textX) + 150,
                             int(row.textY + row.lineHeight), [ink](int, int, const Rgb& c) { return ink(c); });
    };
    EXPECT_GT(captionPixels(plain, isDark), 40);
    EXPECT_GT(captionPixels(active, isDark), 40);
    EXPECT_GT(captionPixels(title, isBright), 40);
    // The caption starts at its left fraction: the strip between the screen's
    // edge and the text is the row's colour alone.
    EXPECT_EQ(picture.count(0, int(plain.top) + 1, int(plain.textX) - 3, int(plain.bottom) - 1,
                            [](int, int, const Rgb& c) { return !(c == white); }),
              0);
}

TEST_F(render, PictureSizeFollowsTheOptionsAndTheRowsScaleWithIt) {
    sim::RenderOptions options;
    options.width = 1280;
    options.height = 720;
    const Menu menu = drawMenu(0, 1280, 720);
    const Picture picture = shoot("small.png", menu.frame, {}, options);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), 1280);
    EXPECT_EQ(picture.height(), 720);
    const Row& row = menu.entries[3];
    EXPECT_EQ(picture.at(row.right * 0.9f, (row.top + row.bottom) / 2), white);
    EXPECT_NE(picture.at(row.right + 15, (row.top + row.bottom) / 2), white);
}

TEST_F(render, EmptyFrameShowsNoMenu) {
    const Picture picture = shoot("empty.png", sim::FrameDrawing{}, {});
    ASSERT_TRUE(picture.loaded());
    // Where the menu would be there is only the scene: nothing in a row's
    // white, grey or black.
    EXPECT_EQ(picture.count(0, 0, 1920 / 4, 1080 * 45 / 100,
                            [](int, int, const Rgb& c) { return c == white || c == grey || c == black; }),
              0);
}

TEST_F(render, ColourCodedNotificationIsGreenInItsBox) {
    const Picture coded = shoot("coded.png", {}, {"Valtrane [1.1]", "Drift Mode ~g~Enabled"});
    const Picture plain = shoot("plain.png", {}, {"Valtrane [1.1]", "Drift Mode Enabled"});
    ASSERT_TRUE(coded.loaded() && plain.loaded());
    auto green = [](int, int, const Rgb& c) { return isGreen(c); };
    EXPECT_GT(coded.count(0, 0, 1920 / 4, 1080, green), 40);
    EXPECT_EQ(plain.count(0, 0, 1920 / 4, 1080, green), 0);
    // The rest of the text is the feed's white.
    EXPECT_GT(coded.count(0, 0, 1920 / 4, 1080, [](int, int, const Rgb& c) { return isBright(c); }), 40);
}

TEST_F(render, FeedStacksNewestAtTheBottomInDarkTranslucentBoxesAboveTheMinimap) {
    const Picture none = shoot("none.png", {}, {});
    const Picture newest = shoot("newest.png", {}, {"Valtrane [1.1]", "Drift Mode ~g~Enabled"});
    const Picture older = shoot("older.png", {}, {"Drift Mode ~g~Enabled", "Car Fixed"});
    ASSERT_TRUE(none.loaded() && newest.loaded() && older.loaded());

    // A newer notification pushes the older one up.
    const auto [newestTop, newestBottom] = greenRows(newest);
    const auto [olderTop, olderBottom] = greenRows(older);
    ASSERT_GE(newestBottom, 0);
    ASSERT_GE(olderBottom, 0);
    EXPECT_LT(olderBottom, newestTop);

    // The feed lies at the lower left, above the minimap's top (0.785 of the
    // height), and dims the scene without hiding it.
    int darker = 0, elsewhere = 0, opaque = 0;
    newest.count(0, 0, 1920, 1080, [&](int x, int y, const Rgb& c) {
        const Rgb scene = none.at(x, y);
        if (c == scene) return false;
        if (x >= 1920 / 6 || y < 1080 / 2 || y >= 1080 * 785 / 1000) ++elsewhere;
        if (c.red + c.green + c.blue + 30 < scene.red + scene.green + scene.blue) ++darker;
        if (c == black) ++opaque;
        return true;
    });
    EXPECT_EQ(elsewhere, 0);
    EXPECT_GT(darker, 8000);  // two boxes of about 270 x 40 pixels, less their text
    EXPECT_EQ(opaque, 0);
}

TEST_F(render, FeedShowsTheLastFiveNotifications) {
    auto green = [](int, int, const Rgb& c) { return isGreen(c); };
    const Picture five = shoot("five.png", {}, {"~g~Oldest", "two", "three", "four", "five"});
    const Picture six = shoot("six.png", {}, {"~g~Oldest", "two", "three", "four", "five", "six"});
    ASSERT_TRUE(five.loaded() && six.loaded());
    EXPECT_GT(five.count(0, 0, 1920 / 4, 1080, green), 20);
    EXPECT_EQ(six.count(0, 0, 1920 / 4, 1080, green), 0);
}

TEST_F(render, UnwritablePathFailsWithAMessage) {
    const std::string target = path("missing/shot.png");
    std::string error;
    EXPECT_FALSE(sim::renderScreenshot(drawMenu(0).frame, {"Car Fixed"}, nullptr, target, {}, error));
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(render, ImpossibleSizeFailsWithAMessage) {
    sim::RenderOptions options;
    options.width = 0;
    std::string error;
    EXPECT_FALSE(sim::renderScreenshot({}, {}, nullptr, path("zero.png"), options, error));
    EXPECT_NE(error.find("0x1080"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path("zero.png")));
}

TEST_F(render, MissingFontFailsWithAMessage) {
    sim::RenderOptions options;
    options.fontPath = path("no-such-font.ttf");
    std::string error;
    EXPECT_FALSE(sim::renderScreenshot({}, {}, nullptr, path("nofont.png"), options, error));
    EXPECT_NE(error.find(options.fontPath), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path("nofont.png")));
}

}  // namespace
