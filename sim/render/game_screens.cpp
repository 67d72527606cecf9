#include "sim/render/game_screens.h"

#include <algorithm>
#include <string>

#include "sim/render/surface.h"
#include "sim/render/text_wrap.h"

namespace sim {

namespace {

const Colour black{0, 0, 0, 255};
const Colour wastedRed{176, 28, 28, 255};
const Colour bustedBlue{92, 140, 210, 255};
const Colour pageInk{236, 236, 236, 255};

// A caption centred across the screen, its top at the given fraction of the
// height, in a font of the given fraction.
void caption(SDL_Surface* screen, Fonts& fonts, const std::string& text, double top, double size,
             const Colour& ink) {
    TTF_Font* font = fonts.forLineHeight(std::max(1, static_cast<int>(size * screen->h)));
    if (font == nullptr) return;
    const int x = (screen->w - textWidth(font, text)) / 2;
    drawPlain(screen, font, text, ink, x, static_cast<int>(top * screen->h));
}

void band(SDL_Surface* screen, double top, double bottom, const Colour& colour) {
    fill(screen, 0, static_cast<int>(top * screen->h), screen->w, static_cast<int>(bottom * screen->h),
         colour);
}

}  // namespace

void paintUnderScripts(SDL_Surface* screen, Fonts& fonts, const GameStates& states) {
    if (states.switching) {
        // The camera high in the sky above the city.
        band(screen, 0.0, 1.0, Colour{96, 132, 178, 200});
        caption(screen, fonts, "switching character", 0.46, 0.05, pageInk);
    }
    if (states.cutscene) {
        band(screen, 0.0, 0.12, black);
        band(screen, 0.88, 1.0, black);
    }
    if (states.player == PlayerStatus::wasted) {
        band(screen, 0.0, 1.0, Colour{60, 60, 60, 150});
        caption(screen, fonts, "wasted", 0.42, 0.12, wastedRed);
    } else if (states.player == PlayerStatus::busted) {
        band(screen, 0.0, 1.0, Colour{60, 60, 60, 150});
        caption(screen, fonts, "busted", 0.42, 0.12, bustedBlue);
    }
    if (states.fadedOut) band(screen, 0.0, 1.0, black);
}

void paintOverScripts(SDL_Surface* screen, Fonts& fonts, const GameStates& states) {
    if (states.warningMessage) {
        band(screen, 0.0, 1.0, Colour{0, 0, 0, 170});
        band(screen, 0.36, 0.64, Colour{12, 12, 12, 235});
        caption(screen, fonts, "alert", 0.39, 0.07, Colour{226, 176, 84, 255});
        caption(screen, fonts, "a warning of the game's", 0.5, 0.035, pageInk);
    }
    if (states.loadingScreen) {
        band(screen, 0.0, 1.0, black);
        caption(screen, fonts, "loading", 0.88, 0.04, pageInk);
    }
    if (states.pauseMenu) {
        band(screen, 0.0, 1.0, Colour{14, 22, 34, 255});
        band(screen, 0.1, 0.17, Colour{40, 58, 84, 255});
        caption(screen, fonts, "pause menu", 0.105, 0.05, pageInk);
        band(screen, 0.2, 0.85, Colour{26, 36, 52, 255});
    }
}

}  // namespace sim
