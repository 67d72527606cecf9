#include "sim/render/clip.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace sim {

namespace {

// One entry is kept for "as the frame before": 255 colours and transparency.
constexpr int paletteColours = 255;
constexpr int transparentIndex = 255;
// Of the 255, those given to the colours shown most; the rest go to the
// colours those serve worst.
constexpr int mostShownColours = 192;
// Browsers show a frame of less than 2 centiseconds for 10: none is shorter.
constexpr int shortestDelayCs = 2;
// The game clock set forward or back by a scenario is a jump, not a pause:
// a frame longer than this keeps the length of the one before.
constexpr std::uint32_t longestFrameMs = 10000;

GifFileType* gifOf(void* file) { return static_cast<GifFileType*>(file); }

std::string gifError(int code) {
    const char* text = GifErrorString(code);
    return text != nullptr ? text : "giflib error " + std::to_string(code);
}

std::uint32_t rgbAt(const SDL_Surface* picture, int x, int y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(picture->pixels) + static_cast<std::size_t>(y) * picture->pitch);
    return row[x] & 0xFFFFFFu;
}

int red(std::uint32_t rgb) { return static_cast<int>(rgb >> 16 & 0xFF); }
int green(std::uint32_t rgb) { return static_cast<int>(rgb >> 8 & 0xFF); }
int blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

// The palette and each colour's nearest entry in it (squared distance; the
// lower index on a tie), remembered per colour.
class Palette {
public:
    explicit Palette(std::vector<GifColorType> colours) : colours_(std::move(colours)) {}

    int indexOf(std::uint32_t rgb) {
        const auto found = nearest_.find(rgb);
        if (found != nearest_.end()) return found->second;
        int best = 0;
        long bestDistance = -1;
        for (std::size_t i = 0; i < colours_.size(); ++i) {
            const long dr = red(rgb) - colours_[i].Red, dg = green(rgb) - colours_[i].Green,
                       db = blue(rgb) - colours_[i].Blue;
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance)
                best = static_cast<int>(i), bestDistance = distance;
        }
        nearest_.emplace(rgb, best);
        return best;
    }

    const std::vector<GifColorType>& colours() const { return colours_; }

private:
    std::vector<GifColorType> colours_;
    std::unordered_map<std::uint32_t, int> nearest_;
};

long distance(std::uint32_t a, std::uint32_t b) {
    const long dr = red(a) - red(b), dg = green(a) - green(b), db = blue(a) - blue(b);
    return dr * dr + dg * dg + db * db;
}

// Every colour of the clip, counted as often as a picture shows it anew. Up
// to 255 distinct colours are the palette as they are. Past that, the
// pictures being flat fills, gradients of whole rows and antialiased text:
// first the colours shown most (the lower value first among equals), so that
// each fill and each step of a gradient keeps its exact colour; then, one at
// a time, the colour whose pixels the palette so far serves worst (count
// times squared distance to their nearest entry), so that a small patch of
// its own colour (a swatch, a coloured word) is not lost to a grey.
std::vector<GifColorType> makePalette(std::vector<std::uint32_t> shown) {
    std::sort(shown.begin(), shown.end());
    std::vector<std::pair<std::size_t, std::uint32_t>> counts;  // (count, colour)
    for (std::size_t i = 0; i < shown.size();) {
        std::size_t j = i;
        while (j < shown.size() && shown[j] == shown[i]) ++j;
        counts.emplace_back(j - i, shown[i]);
        i = j;
    }
    std::vector<std::uint32_t> chosen;
    if (counts.size() <= static_cast<std::size_t>(paletteColours)) {
        for (const auto& entry : counts) chosen.push_back(entry.second);
    } else {
        std::sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        for (std::size_t i = 0; i < static_cast<std::size_t>(mostShownColours); ++i) {
            chosen.push_back(counts[i].second);
        }
        std::vector<long> nearest(counts.size(), -1);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            for (const std::uint32_t rgb : chosen) {
                const long d = distance(counts[i].second, rgb);
                if (nearest[i] < 0 || d < nearest[i]) nearest[i] = d;
            }
        }
        while (chosen.size() < static_cast<std::size_t>(paletteColours)) {
            std::size_t worst = 0;
            double worstCost = 0;
            for (std::size_t i = 0; i < counts.size(); ++i) {
                const double cost = static_cast<double>(counts[i].first) * static_cast<double>(nearest[i]);
                if (cost > worstCost) worst = i, worstCost = cost;
            }
            if (worstCost == 0) break;
            const std::uint32_t added = counts[worst].second;
            chosen.push_back(added);
            for (std::size_t i = 0; i < counts.size(); ++i)
                nearest[i] = std::min(nearest[i], distance(counts[i].second, added));
        }
        std::sort(chosen.begin(), chosen.end());
    }
    std::vector<GifColorType> palette;
    for (const std::uint32_t rgb : chosen) {
        palette.push_back(GifColorType{static_cast<GifByteType>(red(rgb)),
                                       static_cast<GifByteType>(green(rgb)),
                                       static_cast<GifByteType>(blue(rgb))});
    }
    return palette;
}

}  // namespace

bool GifClip::open(const std::string& path, int width, int height, std::string& error) {
    if (width < 1 || height < 1 || width > 65535 || height > 65535) {
        error = "a clip of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        return false;
    }
    // Opened here rather than by giflib, which would make the file readable
    // by its owner alone: a clip is made to be shown.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (descriptor < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    int code = 0;
    GifFileType* gif = EGifOpenFileHandle(descriptor, &code);
    if (gif == nullptr) {
        ::close(descriptor);
        error = "cannot write " + path + ": " + gifError(code);
        return false;
    }
    path_ = path;
    file_ = gif;
    width_ = width;
    height_ = height;
    last_.assign(static_cast<std::size_t>(width) * height, 0);
    return true;
}

GifClip::~GifClip() {
    if (file_ != nullptr) EGifCloseFile(gifOf(file_), nullptr);
}

void GifClip::add(const SDL_Surface* picture, std::uint32_t tick) {
    Frame frame;
    frame.tick = tick;
    const bool first = frames_.empty();
    std::size_t runStart = 0;  // where in frame.runs the open run's header is
    bool inRun = false;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
            const std::uint32_t rgb = rgbAt(picture, x, y);
            const bool changed = first || rgb != last_[at];
            if (changed) {
                if (!inRun) {
                    runStart = frame.runs.size();
                    frame.runs.push_back(static_cast<std::uint32_t>(at));
                    frame.runs.push_back(0);
                    inRun = true;
                }
                frame.runs.push_back(rgb);
                ++frame.runs[runStart + 1];
                last_[at] = rgb;
            } else {
                inRun = false;
            }
        }
    }
    frames_.push_back(std::move(frame));
}

bool GifClip::finish(std::uint32_t endTick, std::string& error) {
    GifFileType* gif = gifOf(file_);
    if (gif == nullptr) {
        error = "the clip is not open";
        return false;
    }
    auto fail = [&](const std::string& what, int code) {
        error = "cannot write " + path_ + ": " + what + ": " + gifError(code);
        EGifCloseFile(gif, nullptr);
        file_ = nullptr;
        return false;
    };
    if (frames_.empty()) {
        EGifCloseFile(gif, nullptr);
        file_ = nullptr;
        error = "no picture was taken for " + path_;
        return false;
    }

    // The palette, from every pixel each frame shows anew.
    std::vector<std::uint32_t> shown;
    for (const Frame& frame : frames_) {
        for (std::size_t i = 0; i < frame.runs.size(); i += 2 + frame.runs[i + 1]) {
            shown.insert(shown.end(), frame.runs.begin() + i + 2,
                         frame.runs.begin() + i + 2 + frame.runs[i + 1]);
        }
    }
    std::vector<GifColorType> colours = makePalette(std::move(shown));
    Palette palette(colours);
    colours.resize(256, GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    if (map == nullptr) return fail("no memory for the palette", E_GIF_ERR_NOT_ENOUGH_MEM);

    // How long each picture stays: until the next is taken, the last until
    // endTick; in centiseconds, each rounded so that the clip's running
    // length stays within 5 ms of the game's.
    std::vector<int> delays;
    std::uint32_t previousMs = 0, totalMs = 0, shownCs = 0;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const std::uint32_t until = i + 1 < frames_.size() ? frames_[i + 1].tick : endTick;
        std::uint32_t ms = until - frames_[i].tick;
        if (ms > longestFrameMs) ms = previousMs;
        if (i + 1 == frames_.size()) ms = std::max(ms, previousMs);
        previousMs = ms;
        totalMs += ms;
        const std::uint32_t dueCs = (totalMs + 5) / 10;
        const int delay =
            std::clamp(static_cast<int>(dueCs) - static_cast<int>(shownCs), shortestDelayCs, 65535);
        shownCs += static_cast<std::uint32_t>(delay);
        delays.push_back(delay);
    }
    lengthMs_ = totalMs;

    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, width_, height_, 8, 0, map) != GIF_OK) {
        GifFreeMapObject(map);
        return fail("screen", gif->Error);
    }
    GifFreeMapObject(map);
    // Played in a loop, for ever.
    static const GifByteType loopApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif, sizeof loopApplication, loopApplication) != GIF_OK ||
        EGifPutExtensionBlock(gif, sizeof loopForever, loopForever) != GIF_OK ||
        EGifPutExtensionTrailer(gif) != GIF_OK) {
        return fail("loop extension", gif->Error);
    }

    // Each frame: the box of pixels whose palette entry changed, the others
    // in it transparent; a frame that changes none is one transparent pixel.
    std::vector<GifByteType> screen(static_cast<std::size_t>(width_) * height_, 0);
    std::vector<std::pair<std::uint32_t, GifByteType>> changes;
    std::vector<GifByteType> box;
    for (std::size_t f = 0; f < frames_.size(); ++f) {
        const Frame& frame = frames_[f];
        changes.clear();
        int left = width_, top = height_, right = -1, bottom = -1;
        for (std::size_t i = 0; i < frame.runs.size(); i += 2 + frame.runs[i + 1]) {
            const std::uint32_t start = frame.runs[i], count = frame.runs[i + 1];
            for (std::uint32_t n = 0; n < count; ++n) {
                const std::uint32_t at = start + n;
                const auto index = static_cast<GifByteType>(palette.indexOf(frame.runs[i + 2 + n]));
                if (f > 0 && screen[at] == index) continue;
                screen[at] = index;
                changes.emplace_back(at, index);
                const int x = static_cast<int>(at % width_), y = static_cast<int>(at / width_);
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        if (right < 0) left = top = right = bottom = 0;
        const int boxWidth = right - left + 1, boxHeight = bottom - top + 1;
        box.assign(static_cast<std::size_t>(boxWidth) * boxHeight,
                   static_cast<GifByteType>(transparentIndex));
        for (const auto& [at, index] : changes) {
            const int x = static_cast<int>(at % width_) - left, y = static_cast<int>(at / width_) - top;
            box[static_cast<std::size_t>(y) * boxWidth + x] = index;
        }

        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = delays[f];
        control.TransparentColor = f == 0 ? NO_TRANSPARENT_COLOR : transparentIndex;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK) {
            return fail("frame " + std::to_string(f), gif->Error);
        }
        if (EGifPutImageDesc(gif, left, top, boxWidth, boxHeight, false, nullptr) != GIF_OK) {
            return fail("frame " + std::to_string(f), gif->Error);
        }
        for (int y = 0; y < boxHeight; ++y) {
            if (EGifPutLine(gif, box.data() + static_cast<std::size_t>(y) * boxWidth, boxWidth) != GIF_OK) {
                return fail("frame " + std::to_string(f), gif->Error);
            }
        }
    }

    int code = 0;
    file_ = nullptr;
    if (EGifCloseFile(gif, &code) != GIF_OK) {
        error = "cannot write " + path_ + ": " + gifError(code);
        return false;
    }
    if (std::FILE* written = std::fopen(path_.c_str(), "rb")) {
        std::fseek(written, 0, SEEK_END);
        bytes_ = static_cast<std::uint64_t>(std::ftell(written));
        std::fclose(written);
    }
    return true;
}

bool ClipRecorder::open(const std::string& path, const RenderOptions& options, int every,
                        std::string& error) {
    if (every < 1) {
        error = "a picture every " + std::to_string(every) + " frames";
        return false;
    }
    every_ = every;
    if (!painter_.open(options, true, error)) return false;
    return clip_.open(path, painter_.layout().width, painter_.layout().height, error);
}

void ClipRecorder::take(const Game& game, const WorldView& world) {
    PanelContent panel;
    panel.world = world;
    const SDL_Surface* picture =
        painter_.paint(game.lastFrame(), game.shownNotifications(), &panel, game.lastFrameStates());
    clip_.add(picture, world.tick);
}

void ClipRecorder::frameEnded(const Game& game, const std::function<WorldView()>& world) {
    if (gameFrames_++ % static_cast<std::uint64_t>(every_) == 0) take(game, world());
}

bool ClipRecorder::finish(const Game& game, const WorldView& world, std::string& error) {
    if (clip_.frames() == 0) take(game, world);
    return clip_.finish(world.tick, error);
}

}  // namespace sim
