// An animated GIF of a run: the pictures a screenshot draws (the screen with
// the world's panel beside it), one every few game frames, each shown for the
// game time until the next. giflib writes the file; what is decided here is
// the palette, which parts of a picture each frame carries, and the delays.
//
// The file is the same bytes for the same pictures and times: one palette for
// the whole clip (the colours shown most, then those the palette serves
// worst; see makePalette), each colour mapped to its nearest entry, no
// dithering, and each frame after the first only the box of pixels that
// changed, the unchanged ones within it transparent. giflib's own median cut
// (GifQuantizeBuffer) groups colours by their top five bits, which turns the
// sky's gradient into bands; hence a palette of our own.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/game/game.h"
#include "sim/render/painter.h"
#include "sim/render/render.h"
#include "sim/scenario/world_view.h"

namespace sim {

// Pictures of one size, each with the game time (ms) it was taken at, kept
// as the changes from the one before and written as a GIF at the end.
class GifClip {
public:
    // Creates (or empties) the file at once, so that a path that cannot be
    // written fails before the run.
    bool open(const std::string& path, int width, int height, std::string& error);
    ~GifClip();

    // An ARGB8888 picture of the clip's size, taken at the given tick.
    void add(const SDL_Surface* picture, std::uint32_t tick);

    // Writes the file and closes it. The last picture is shown until endTick
    // (at least as long as the picture before it was). Without a picture
    // there is no clip: an error.
    bool finish(std::uint32_t endTick, std::string& error);

    int frames() const { return static_cast<int>(frames_.size()); }
    int width() const { return width_; }
    int height() const { return height_; }
    // After finish: the file's size and the clip's length.
    std::uint64_t bytes() const { return bytes_; }
    std::uint32_t lengthMs() const { return lengthMs_; }

private:
    // A picture as runs of pixels that differ from the one before:
    // (offset, count, count colours)..., the first picture one run of all.
    struct Frame {
        std::uint32_t tick = 0;
        std::vector<std::uint32_t> runs;
    };

    std::string path_;
    void* file_ = nullptr;  // GifFileType, from open until finish
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> last_;  // the last picture, 0xRRGGBB per pixel
    std::vector<Frame> frames_;
    std::uint64_t bytes_ = 0;
    std::uint32_t lengthMs_ = 0;
};

// A run recorded as a clip: a picture of the game and the world every
// `every` game frames, from the first frame on.
class ClipRecorder {
public:
    // options: the screen's size, as for a screenshot.
    bool open(const std::string& path, const RenderOptions& options, int every, std::string& error);

    // After every game frame; the world is asked for only when a picture is
    // taken.
    void frameEnded(const Game& game, const std::function<WorldView()>& world);

    // The clip written; a run without a frame gets the picture as it ends.
    bool finish(const Game& game, const WorldView& world, std::string& error);

    const GifClip& clip() const { return clip_; }

private:
    void take(const Game& game, const WorldView& world);

    Painter painter_;
    GifClip clip_;
    int every_ = 1;
    std::uint64_t gameFrames_ = 0;
};

}  // namespace sim
