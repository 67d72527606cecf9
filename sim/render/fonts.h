// The stand-in for the game's font, opened at the sizes a picture needs.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>

namespace sim {

struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// SDL_ttf counts its users, so a renderer that starts and stops it does not
// disturb anyone else in the process who uses it too.
class TtfSession {
public:
    TtfSession() : ok_(TTF_Init() == 0) {}
    ~TtfSession() {
        if (ok_) TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// Sizes are chosen by line height in pixels, which is how the game's text
// scale is defined. Close every Fonts before its TtfSession ends.
class Fonts {
public:
    // requested: a TrueType file; empty: DejaVu Sans Condensed from the
    // system (see fonts.cpp for the places searched).
    bool open(const std::string& requested, std::string& error);

    // nullptr when the font cannot be opened at that size; the text is then
    // left out rather than failing the whole picture.
    TTF_Font* forLineHeight(int pixels);

private:
    std::string path_;
    double heightPerPoint_ = 0;
    std::map<int, FontPtr> bySize_;
};

// The width in pixels of a text in a font (0 for an empty text).
int textWidth(TTF_Font* font, const std::string& text);

}  // namespace sim
