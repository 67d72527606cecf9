// Screenshots read back from their PNG files: the menu's rows where the
// plugin's fractions put them, in their colours, with their captions on top;
// the notification feed at the lower left; and the ways a picture can fail.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "menu/menu_entries.h"
#include "sim/common/scratch_folder.h"
#include "sim/render/render.h"
#include "sim/render/world_panel.h"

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

struct Menu {
    sim::FrameDrawing frame;
    Row title;
    std::vector<Row> entries;  // by entry index
};

// A frame of the menu in the plugin's order: the title, the entries that are
// not selected, and the selected one last.
Menu drawMenu(int selected, int pictureWidth = 1920, int pictureHeight = 1080) {
    Menu menu;
    menu.entries.resize(menuEntryCount);
    menu.title = drawRow(menu.frame, "Valtrane - example.com", 250, 15, 18, 5, false, true, pictureWidth,
                         pictureHeight);
    for (int i = 0; i < menuEntryCount; ++i) {
        if (i == selected) continue;
        menu.entries[i] = drawRow(menu.frame, menuEntries[i].caption, 250, 9, menuEntryTop(i), 9, false,
                                  false, pictureWidth, pictureHeight);
    }
    menu.entries[selected] = drawRow(menu.frame, menuEntries[selected].caption, 251, 11,
                                     menuEntryTop(selected) - 4, 7, true, false, pictureWidth, pictureHeight);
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
        std::string error;
        ASSERT_TRUE(folder_.create("valtrane-render-", error)) << error;
    }

    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

    // Renders and reads the picture back; fails the test when either fails.
    Picture shoot(const std::string& name, const sim::FrameDrawing& frame,
                  const std::vector<std::string>& notifications, const sim::RenderOptions& options = {},
                  const sim::PanelContent* panel = nullptr) {
        std::string error;
        EXPECT_TRUE(sim::renderScreenshot(frame, notifications, panel, path(name), options, error)) << error;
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

    sim::ScratchFolder folder_;
};

// At any size the rows lie at the plugin's fractions, each in its colour
// towards its right end, and the scene shows past it.
TEST_F(render, RowsSitAtTheirFractionsInTheirColoursAtEverySize) {
    const std::pair<int, int> sizes[] = {{1920, 1080}, {1280, 720}, {800, 450}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        sim::RenderOptions options;
        options.width = width;
        options.height = height;
        const Menu menu = drawMenu(2, width, height);
        const Picture picture = shoot("rows.png", menu.frame, {}, options);
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width(), width);
        EXPECT_EQ(picture.height(), height);
        const std::pair<const Row*, Rgb> rows[] = {{&menu.entries[0], white},
                                                   {&menu.entries.back(), white},
                                                   {&menu.entries[2], grey},
                                                   {&menu.title, black}};
        for (const auto& [row, colour] : rows) {
            const float middle = (row->top + row->bottom) / 2;
            EXPECT_EQ(picture.at(row->right * 0.9f, middle), colour);
            EXPECT_NE(picture.at(row->right + 20, middle), colour);
        }
    }
}

// Each caption is drawn inside its row, although its text came before its
// rectangle: black on white and grey, white on black.
TEST_F(render, CaptionsAreDrawnInsideTheirRowsOnTop) {
    const Menu menu = drawMenu(2);
    const Picture picture = shoot("menu.png", menu.frame, {});
    ASSERT_TRUE(picture.loaded());
    const Row& plain = menu.entries[0];
    auto captionPixels = [&](const Row& row, bool (*ink)(const Rgb&)) {
        return picture.count(int(row.textX), int(row.textY), int(row.textX) + 150,
                             int(row.textY + row.lineHeight),
                             [ink](int, int, const Rgb& c) { return ink(c); });
    };
    EXPECT_GT(captionPixels(plain, isDark), 40);
    EXPECT_GT(captionPixels(menu.entries[2], isDark), 40);
    EXPECT_GT(captionPixels(menu.title, isBright), 40);
    // The caption starts at its left fraction: the strip between the screen's
    // edge and the text is the row's colour alone.
    EXPECT_EQ(picture.count(0, int(plain.top) + 1, int(plain.textX) - 3, int(plain.bottom) - 1,
                            [](int, int, const Rgb& c) { return !(c == white); }),
              0);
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

// A panel as the runner fills it for a player in a purple Futo.
sim::PanelContent futoPanel() {
    sim::PanelContent panel;
    panel.world.frame = 120;
    panel.world.tick = 1001920;
    panel.world.inVehicle = true;
    panel.world.colour = sim::Colour{100, 0, 255, 255};
    panel.world.vehicle = {
        {"model", "FUTO"}, {"colour", "100,0,255"}, {"plate", "Valtrane"}, {"grip", "reduced"}};
    panel.world.position = "832.00 -3103.00 6.00";
    panel.world.vehicles = 2;
    return panel;
}

std::string bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST_F(render, SameInputGivesTheSamePngByteForByte) {
    sim::PanelContent panel = futoPanel();
    panel.traceLines = {"118 spawn vehicle=512 model=FUTO", "120 notify text=\"Futo Spawned\""};
    panel.actions = true;
    const std::vector<std::string> feed = {"Valtrane [1.1]", "Visit ~o~example.com", "Futo Spawned"};
    shoot("first.png", drawMenu(4).frame, feed, {}, &panel);
    shoot("second.png", drawMenu(4).frame, feed, {}, &panel);
    shoot("other-row.png", drawMenu(3).frame, feed, {}, &panel);
    const std::string first = bytesOf(path("first.png"));
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == bytesOf(path("second.png")));
    EXPECT_FALSE(first == bytesOf(path("other-row.png")));
}

// The panel adds half the screen's height to the width, at the right, and
// leaves the screen's pixels as they are without it. It shows the vehicle's
// colour as a swatch, and the action buttons only where asked.
TEST_F(render, PanelLiesBesideTheScreenAndLeavesItAlone) {
    sim::RenderOptions options;
    options.width = 1280;
    options.height = 720;
    const sim::PictureLayout layout = sim::layOutPicture(1280, 720, true);
    EXPECT_EQ(layout.width, 1280 + 360);
    EXPECT_EQ(layout.height, 720);
    EXPECT_EQ(layout.panel.x, 1280);
    const Menu menu = drawMenu(1, 1280, 720);
    const std::vector<std::string> feed = {"Futo Spawned"};

    sim::PanelContent inFuto = futoPanel();
    sim::PanelContent onFoot;
    onFoot.world.position = "0.00 0.00 30.00";
    sim::PanelContent withActions = futoPanel();
    withActions.actions = true;
    const Picture bare = shoot("bare.png", menu.frame, feed, options);
    const Picture futo = shoot("futo.png", menu.frame, feed, options, &inFuto);
    const Picture foot = shoot("foot.png", menu.frame, feed, options, &onFoot);
    const Picture actions = shoot("actions.png", menu.frame, feed, options, &withActions);
    ASSERT_TRUE(bare.loaded() && futo.loaded() && foot.loaded() && actions.loaded());
    EXPECT_EQ(futo.width(), layout.width);
    EXPECT_EQ(futo.height(), layout.height);
    EXPECT_EQ(bare.width(), 1280);

    EXPECT_EQ(futo.count(0, 0, 1280, 720, [&](int x, int y, const Rgb& c) { return c != bare.at(x, y); }), 0);
    const Rgb purple{100, 0, 255};
    auto swatch = [&](int, int, const Rgb& c) { return c == purple; };
    EXPECT_GT(futo.count(1280, 0, layout.width, 720, swatch), 50);
    EXPECT_EQ(foot.count(1280, 0, layout.width, 720, swatch), 0);

    int insideButtons = 0, outsideButtons = 0, buttonArea = 0;
    for (const sim::PixelRect& button : layout.actions) {
        EXPECT_TRUE(layout.panel.contains(button.x, button.y) &&
                    layout.panel.contains(button.x + button.w - 1, button.y + button.h - 1));
        buttonArea += button.w * button.h;
    }
    actions.count(0, 0, layout.width, 720, [&](int x, int y, const Rgb& c) {
        if (c == futo.at(x, y)) return false;
        bool inside = false;
        for (const sim::PixelRect& button : layout.actions) inside = inside || button.contains(x, y);
        ++(inside ? insideButtons : outsideButtons);
        return true;
    });
    EXPECT_EQ(outsideButtons, 0);
    EXPECT_GT(insideButtons, buttonArea / 2);
}

// In play the panel says which device the game takes as in use, on a row of
// its own: "keyboard" and "pad" differ there and nowhere else.
TEST_F(render, PanelShowsTheDeviceInUseOnOneRow) {
    sim::RenderOptions options;
    options.width = 1280;
    options.height = 720;
    const Menu menu = drawMenu(1, 1280, 720);
    sim::PanelContent none = futoPanel(), keyboard = futoPanel(), pad = futoPanel();
    keyboard.device = "keyboard";
    pad.device = "pad";
    const Picture withNone = shoot("none.png", menu.frame, {}, options, &none);
    const Picture withKeyboard = shoot("keyboard.png", menu.frame, {}, options, &keyboard);
    const Picture withPad = shoot("pad.png", menu.frame, {}, options, &pad);
    ASSERT_TRUE(withNone.loaded() && withKeyboard.loaded() && withPad.loaded());
    EXPECT_GT(withKeyboard.count(0, 0, withKeyboard.width(), 720,
                                 [&](int x, int y, const Rgb& c) { return c != withNone.at(x, y); }),
              0);
    int top = 720, bottom = -1;
    const int changed = withPad.count(0, 0, withPad.width(), 720, [&](int x, int y, const Rgb& c) {
        if (c == withKeyboard.at(x, y)) return false;
        EXPECT_GE(x, 1280);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        return true;
    });
    EXPECT_GT(changed, 20);
    EXPECT_LE(bottom - top, sim::panelLineHeight(720));
}

// A picture that cannot be made or written: false, a message that names
// what is wrong, and no file.
TEST_F(render, PictureThatCannotBeMadeFailsWithAMessageAndNoFile) {
    struct Case {
        const char* name;
        std::string file;
        sim::RenderOptions options;
        std::string named;  // what the message names
    };
    sim::RenderOptions zeroWide;
    zeroWide.width = 0;
    sim::RenderOptions tooTall;
    tooTall.height = 16385;
    sim::RenderOptions noFont;
    noFont.fontPath = path("no-such-font.ttf");
    const Case cases[] = {
        {"unwritable path", path("missing/shot.png"), {}, path("missing/shot.png")},
        {"zero width", path("zero.png"), zeroWide, "0x1080"},
        {"too tall", path("tall.png"), tooTall, "1920x16385"},
        {"missing font", path("nofont.png"), noFont, noFont.fontPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(
            sim::renderScreenshot(drawMenu(0).frame, {"Car Fixed"}, nullptr, c.file, c.options, error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(c.file));
    }
}

}  // namespace

namespace {

// The darkest columns of a row's caption: its first and last, in pixels.
std::pair<int, int> captionInk(const Picture& picture, const Row& row) {
    int first = picture.width(), last = -1;
    picture.count(static_cast<int>(row.left), static_cast<int>(row.top) + 1, static_cast<int>(row.right) - 1,
                  static_cast<int>(row.bottom) - 1, [&](int x, int, const Rgb& c) {
                      if (!isDark(c)) return false;
                      first = std::min(first, x);
                      last = std::max(last, x);
                      return true;
                  });
    return {first, last};
}

// A picture takes the game's screen's shape at the height asked for, and
// draws text at a height that follows the screen's height: the same caption
// is as wide in pixels on a 4:3 screen as on a 16:9 one of the same height,
// while its row, a share of the width, is narrower.
TEST_F(render, PicturesTakeTheScreensShapeAndTextFollowsItsHeight) {
    sim::Runtime runtime;
    sim::Game game(runtime);
    struct Shape {
        int width, height, pictureWidth;
    };
    for (const Shape shape :
         {Shape{1280, 720, 1920}, Shape{1024, 768, 1440}, Shape{2560, 1080, 2560}, Shape{1680, 1050, 1728}}) {
        game.setScreen(shape.width, shape.height);
        const sim::RenderOptions options = sim::shapedLikeScreen(sim::RenderOptions{}, game);
        EXPECT_EQ(options.width, shape.pictureWidth) << shape.width << "x" << shape.height;
        EXPECT_EQ(options.height, 1080);
    }

    constexpr int teleport = 3;
    std::pair<int, int> ink[2];
    float rowWidth[2];
    int index = 0;
    for (const int width : {1920, 1440}) {
        const Menu menu = drawMenu(0, width, 1080);
        sim::RenderOptions options;
        options.width = width;
        const Picture picture = shoot("shape-" + std::to_string(width) + ".png", menu.frame, {}, options);
        ASSERT_TRUE(picture.loaded());
        ASSERT_EQ(picture.width(), width);
        ink[index] = captionInk(picture, menu.entries[teleport]);
        rowWidth[index] = menu.entries[teleport].right - menu.entries[teleport].left;
        ++index;
    }
    EXPECT_LT(ink[0].first, ink[0].second);
    EXPECT_NEAR(ink[0].second - ink[0].first, ink[1].second - ink[1].first, 1);
    EXPECT_LT(rowWidth[1], rowWidth[0] * 0.8f);
    EXPECT_LT(ink[1].second, static_cast<int>(rowWidth[1]));  // inside its row at 4:3 too
}

}  // namespace
