#include "sim/render/world_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sim/render/surface.h"
#include "sim/render/text_wrap.h"

namespace sim {

namespace {

const Colour background{22, 26, 34, 255};
const Colour rule{52, 60, 74, 255};
const Colour headingInk{226, 176, 84, 255};
const Colour labelInk{140, 150, 166, 255};
const Colour valueInk{232, 234, 238, 255};
const Colour button{46, 74, 110, 255};
const Colour buttonEdge{92, 128, 172, 255};

int scaled(double fraction, int screenHeight, int least) {
    return std::max(least, static_cast<int>(std::lround(fraction * screenHeight)));
}

// Writes rows from the top down: a heading, label and value pairs, plain lines.
class Column {
public:
    Column(SDL_Surface* picture, Fonts& fonts, const PixelRect& panel, int screenHeight)
        : picture_(picture),
          panel_(panel),
          pad_(panelPadding(screenHeight)),
          line_(panelLineHeight(screenHeight)),
          y_(panel.y + pad_),
          font_(fonts.forLineHeight(std::max(1, line_ * 17 / 20))),
          small_(fonts.forLineHeight(std::max(1, line_ * 3 / 4))) {}

    int y() const { return y_; }
    int line() const { return line_; }

    void heading(const std::string& text) {
        if (y_ > panel_.y + pad_) y_ += line_ / 2;
        fill(picture_, panel_.x + pad_, y_, panel_.x + panel_.w - pad_, y_ + 1, rule);
        y_ += line_ / 4;
        if (font_) drawPlain(picture_, font_, text, headingInk, panel_.x + pad_, y_);
        y_ += line_;
    }

    // The label at the left, the value from the middle on; a swatch of the
    // given colour after the value when asked.
    void row(const std::string& name, const std::string& text, const Colour* swatch = nullptr) {
        if (font_) {
            drawPlain(picture_, font_, name, labelInk, panel_.x + pad_, y_);
            const int valueX = panel_.x + panel_.w * 11 / 20;
            drawPlain(picture_, font_, text, valueInk, valueX, y_);
            if (swatch != nullptr) {
                const int side = line_ * 7 / 10;
                const int x = valueX + textWidth(font_, text) + line_ / 3;
                const int top = y_ + (line_ - side) / 2;
                fill(picture_, x - 1, top - 1, x + side + 1, top + side + 1, valueInk);
                fill(picture_, x, top, x + side, top + side,
                     Colour{swatch->red, swatch->green, swatch->blue, 255});
            }
        }
        y_ += line_;
    }

    void plain(const std::string& text) {
        if (small_) drawPlain(picture_, small_, text, valueInk, panel_.x + pad_, y_);
        y_ += smallLine();
    }
    int smallLine() const { return std::max(1, line_ * 17 / 20); }

private:
    SDL_Surface* picture_;
    PixelRect panel_;
    int pad_;
    int line_;
    int y_;
    TTF_Font* font_;
    TTF_Font* small_;
};

void drawWorld(Column& column, const WorldView& world) {
    column.heading("World");
    column.row("screens", world.screens);
    column.row("player", world.playerState + ", " + (world.inVehicle ? "in a vehicle" : "on foot"));
    column.row("player ped", std::to_string(world.playerPed));
    for (const auto& [name, text] : world.vehicle) {
        column.row(name, text, name == "colour" ? &world.colour : nullptr);
    }
    column.row("position", world.position);
    column.row("vehicles", std::to_string(world.vehicles));
    column.row("frame", std::to_string(world.frame));
    column.row("tick", std::to_string(world.tick));
}

// As many of the newest lines as fit above `bottom`, oldest at the top.
void drawTrace(Column& column, const std::vector<std::string>& lines, int bottom) {
    column.heading("Trace");
    const int room = std::max(0, (bottom - column.y()) / column.smallLine());
    const std::size_t shown = std::min(lines.size(), static_cast<std::size_t>(room));
    for (std::size_t i = lines.size() - shown; i < lines.size(); ++i) column.plain(lines[i]);
}

void drawActions(SDL_Surface* picture, Fonts& fonts, const PictureLayout& layout, int screenHeight) {
    TTF_Font* font = fonts.forLineHeight(std::max(1, panelLineHeight(screenHeight) * 17 / 20));
    for (int i = 0; i < panelActionCount; ++i) {
        const PixelRect& r = layout.actions[i];
        fill(picture, r.x, r.y, r.x + r.w, r.y + r.h, buttonEdge);
        fill(picture, r.x + 1, r.y + 1, r.x + r.w - 1, r.y + r.h - 1, button);
        if (!font) continue;
        const std::string caption = panelActionCaption(static_cast<PanelAction>(i));
        const int x = r.x + (r.w - textWidth(font, caption)) / 2;
        const int y = r.y + (r.h - TTF_FontHeight(font)) / 2;
        drawPlain(picture, font, caption, valueInk, x, y);
    }
}

}  // namespace

int panelWidth(int screenHeight) { return scaled(0.5, screenHeight, 1); }
int panelPadding(int screenHeight) { return scaled(0.02, screenHeight, 1); }
int panelLineHeight(int screenHeight) { return scaled(0.026, screenHeight, 1); }
int panelButtonHeight(int screenHeight) { return scaled(0.042, screenHeight, 1); }

void drawPanel(SDL_Surface* picture, Fonts& fonts, const PictureLayout& layout, const PanelContent& content) {
    const PixelRect& panel = layout.panel;
    if (panel.w <= 0) return;
    const int screenHeight = layout.screen.h;
    SDL_Rect clip{panel.x, panel.y, panel.w, panel.h};
    SDL_SetClipRect(picture, &clip);
    fill(picture, panel.x, panel.y, panel.x + panel.w, panel.y + panel.h, background);
    Column column(picture, fonts, panel, screenHeight);
    drawWorld(column, content.world);
    if (!content.device.empty()) column.row("device", content.device);
    const int bottom = content.actions ? layout.actions[0].y - panelPadding(screenHeight)
                                       : panel.y + panel.h - panelPadding(screenHeight);
    if (!content.traceLines.empty()) drawTrace(column, content.traceLines, bottom);
    if (content.actions) drawActions(picture, fonts, layout, screenHeight);
    SDL_SetClipRect(picture, nullptr);
}

}  // namespace sim
