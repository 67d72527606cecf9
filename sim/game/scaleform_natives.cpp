// Scaleform movies as the game keeps them for a script: a request answers a
// handle at once and the movie loads some frames later; a loaded movie is told
// things by methods (begun, given their parameters in order, ended) and drawn
// full screen frame by frame; the script gives it back by its handle's
// address. The one movie the game models beyond that is instructional_buttons,
// the help strip at the bottom right: its slots, each a row of glyphs and a
// label, laid out by DRAW_INSTRUCTIONAL_BUTTONS.
//
// A glyph string is split on '%'. Each token is a key cap holding its text
// (t_ up to 2 characters, T_ up to 4, w_ any length) or a pad icon b_N.
//
// The glyph of a control for the device in use: a key cap with the text of
// the control's first bound key while the keyboard is in use, the icon of its
// button while the pad is. The answer lives in one buffer of the game, which
// the next answer overwrites.
//
// Faults: a parameter, a text command or an end outside a method; a method
// begun inside another, or still open when the frame ends; a method or a draw
// on a handle never requested or already given back; a movie requested again
// while the script holds it; a movie still held when the script ends that it
// had stopped using (no native named it in its last 300 frames: a script
// unloaded while it draws the movie, or while a frame of its menu waits for a
// model, has not forgotten it); a glyph
// outside the token grammar; a known method of instructional_buttons given the
// wrong parameters.
#include <cstring>
#include <string>

#include "sim/game/call_slots.h"
#include "sim/game/native_answers.h"

namespace sim {

namespace {

constexpr const char* helpMovieName = "instructional_buttons";
constexpr std::int32_t controlGroupCount = 3;
constexpr std::uint64_t forgottenAfterFrames = 300;  // 5 s of frames

// The movie a handle names, marked as used in this frame.
ScaleformMovie* findMovie(GameState& state, std::int32_t handle) {
    for (ScaleformMovie& movie : state.movies) {
        if (movie.handle != handle) continue;
        movie.lastUsedFrame = state.runtime.frame();
        return &movie;
    }
    return nullptr;
}

ScaleformMovie* heldMovieNamed(GameState& state, const std::string& name) {
    for (ScaleformMovie& movie : state.movies) {
        if (movie.held && movie.name == name) return &movie;
    }
    return nullptr;
}

void emitMovie(GameState& state, const ScaleformMovie& movie, const char* what) {
    state.emit("scaleform", {{"movie", movie.name}, {"state", what}});
}

void finishLoad(GameState& state, ScaleformMovie& movie) {
    movie.loaded = true;
    movie.framesLeft = 0;
    emitMovie(state, movie, "loaded");
}

// The held movie a call names, or nullptr after a fault naming the native.
ScaleformMovie* usableMovie(GameState& state, std::int32_t handle, const char* native) {
    ScaleformMovie* movie = findMovie(state, handle);
    if (movie == nullptr) {
        state.fault(std::string(native) + " on the scaleform handle " + std::to_string(handle) +
                    ", which was never requested");
        return nullptr;
    }
    if (movie->ofEndedSession) {
        state.fault(std::string(native) + " on the scaleform handle " + std::to_string(handle) + " (" +
                    movie->name + "), a handle from before the reload");
        return nullptr;
    }
    if (!movie->held) {
        state.fault(std::string(native) + " on the scaleform handle " + std::to_string(handle) + " (" +
                    movie->name + "), which was already given back");
        return nullptr;
    }
    return movie;
}

// The open method for a parameter, or nullptr after a fault.
ScaleformMethod* openMethod(GameState& state, const char* native) {
    if (state.method.open) return &state.method;
    state.fault(std::string(native) + " outside a scaleform method");
    return nullptr;
}

void addParam(GameState& state, const char* native, ScaleformParam param) {
    if (ScaleformMethod* method = openMethod(state, native)) method->params.push_back(std::move(param));
}

// True when text is a glyph string the movie can draw: tokens split on '%',
// each a key cap with text of its width or a pad icon.
bool validGlyphString(const std::string& text, std::vector<std::string>& tokens, std::string& why) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('%', start);
        const std::string token =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string body = token.size() >= 2 ? token.substr(2) : "";
        const std::string prefix = token.substr(0, 2);
        bool fits = false;
        if (prefix == "t_") fits = !body.empty() && body.size() <= 2;
        if (prefix == "T_") fits = !body.empty() && body.size() <= 4;
        if (prefix == "w_") fits = !body.empty();
        if (prefix == "b_") {
            fits = !body.empty() && body.find_first_not_of("0123456789") == std::string::npos;
        }
        if (!fits) {
            why = "the glyph \"" + token +
                  "\" is no key cap (t_ up to 2 characters, T_ up to 4, w_) and no icon (b_N)";
            return false;
        }
        tokens.push_back(token);
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

std::string joined(const std::vector<std::string>& tokens) {
    std::string text;
    for (const std::string& token : tokens) text += (text.empty() ? "" : "%") + token;
    return text;
}

bool isText(const ScaleformParam& param) { return param.kind == 's' || param.kind == 'x'; }

bool isWhole(const ScaleformParam& param) { return param.kind == 'i'; }

void setDataSlot(GameState& state, ScaleformMovie& movie, const std::vector<ScaleformParam>& params) {
    const char* usage = "SET_DATA_SLOT takes the slot (an integer), a glyph string per glyph and the label";
    if (params.size() < 3 || !isWhole(params[0])) {
        state.fault(usage);
        return;
    }
    HelpSlot slot;
    slot.index = params[0].number;
    for (std::size_t i = 1; i < params.size(); ++i) {
        if (!isText(params[i])) {
            state.fault(usage);
            return;
        }
        if (i + 1 == params.size()) {
            slot.text = params[i].text;
            break;
        }
        std::string why;
        if (!validGlyphString(params[i].text, slot.glyphs, why)) {
            state.fault("SET_DATA_SLOT: " + why);
            return;
        }
    }
    state.emit("help",
               {{"slot", formatInt(slot.index)}, {"glyphs", joined(slot.glyphs)}, {"text", slot.text}});
    for (HelpSlot& existing : movie.slots) {
        if (existing.index == slot.index) {
            existing = std::move(slot);
            return;
        }
    }
    auto at = movie.slots.begin();
    while (at != movie.slots.end() && at->index < slot.index) ++at;
    movie.slots.insert(at, std::move(slot));
}

bool wholeParams(const std::vector<ScaleformParam>& params, std::size_t count) {
    if (params.size() != count) return false;
    for (const ScaleformParam& param : params) {
        if (!isWhole(param)) return false;
    }
    return true;
}

// What the instructional-buttons movie does with one ended method. Methods
// it has but the game does not model here change nothing.
void callHelpMethod(GameState& state, ScaleformMovie& movie, const ScaleformMethod& method) {
    const auto& params = method.params;
    if (method.name == "CLEAR_ALL") {
        movie.slots.clear();
        movie.laidOut = false;
        movie.shown = HelpStrip{};
    } else if (method.name == "SET_CLEAR_SPACE") {
        if (!wholeParams(params, 1)) {
            state.fault("SET_CLEAR_SPACE takes one integer");
            return;
        }
        movie.clearSpace = params[0].number;
    } else if (method.name == "SET_DATA_SLOT") {
        setDataSlot(state, movie, params);
    } else if (method.name == "SET_BACKGROUND_COLOUR") {
        if (!wholeParams(params, 4)) {
            state.fault("SET_BACKGROUND_COLOUR takes four integers (red, green, blue, alpha)");
            return;
        }
        movie.background = Colour{params[0].number, params[1].number, params[2].number, params[3].number};
    } else if (method.name == "DRAW_INSTRUCTIONAL_BUTTONS") {
        if (!wholeParams(params, 1)) {
            state.fault("DRAW_INSTRUCTIONAL_BUTTONS takes one integer (the layout, 0: one row)");
            return;
        }
        movie.laidOut = true;
        movie.shown = HelpStrip{movie.slots, movie.background, movie.clearSpace};
    }
}

}  // namespace

void advanceScaleformLoads(GameState& state) {
    for (ScaleformMovie& movie : state.movies) {
        if (!movie.held || movie.loaded || movie.framesLeft == 0) continue;
        if (--movie.framesLeft == 0) finishLoad(state, movie);
    }
}

void scaleformFrameEnded(GameState& state) {
    if (!state.method.open) return;
    state.fault("the scaleform method " + state.method.name + " was still open at the end of the frame");
    state.method = ScaleformMethod{};
}

void scaleformScriptEnded(GameState& state) {
    const std::uint64_t now = state.runtime.frame();
    for (const ScaleformMovie& movie : state.movies) {
        if (!movie.held || now - movie.lastUsedFrame <= forgottenAfterFrames) continue;
        state.fault("the script ended holding the scaleform movie " + movie.name + " (handle " +
                    std::to_string(movie.handle) + "), unused since frame " +
                    std::to_string(movie.lastUsedFrame));
    }
}

void addScaleformTextParam(GameState& state, const std::string& text) {
    addParam(state, "endTextCommandScaleformString", ScaleformParam{'x', 0, text});
}

void answerRequestScaleformMovie(GameState& state, NativeCall& call) {
    const std::string name = slotText(call, 0);
    if (ScaleformMovie* held = heldMovieNamed(state, name)) {
        state.fault("requestScaleformMovie(\"" + name + "\") while the script already holds it (handle " +
                    std::to_string(held->handle) + ")");
        answerInt(call, held->handle);
        return;
    }
    ScaleformMovie movie;
    movie.handle = state.nextMovieHandle++;
    movie.name = name;
    movie.lastUsedFrame = state.runtime.frame();
    state.movies.push_back(movie);
    ScaleformMovie& added = state.movies.back();
    emitMovie(state, added, "requested");
    if (state.scaleformLoadFrames == 0) {
        finishLoad(state, added);
    } else {
        added.framesLeft = state.scaleformLoadFrames;
    }
    answerInt(call, added.handle);
}

// Asked of any handle, 0 included, as the game's own scripts do before they
// request: only a held, loaded movie is loaded.
void answerHasScaleformMovieLoaded(GameState& state, NativeCall& call) {
    const ScaleformMovie* movie = findMovie(state, slotInt(call, 0));
    if (movie != nullptr && movie->ofEndedSession) {
        state.fault("hasScaleformMovieLoaded on the scaleform handle " + std::to_string(movie->handle) +
                    " (" + movie->name + "), a handle from before the reload");
    }
    answerBool(call, movie != nullptr && movie->held && movie->loaded);
}

// A movie not yet loaded takes no method: the answer is false and nothing is
// open, so the script must not add to it.
void answerBeginScaleformMovieMethod(GameState& state, NativeCall& call) {
    const char* native = "beginScaleformMovieMethod";
    if (state.method.open) {
        state.fault(std::string(native) + " while the method " + state.method.name + " is still open");
        state.method = ScaleformMethod{};
    }
    ScaleformMovie* movie = usableMovie(state, slotInt(call, 0), native);
    if (movie == nullptr || !movie->loaded) {
        answerBool(call, false);
        return;
    }
    state.method.open = true;
    state.method.movie = movie->handle;
    state.method.name = slotText(call, 1);
    state.method.params.clear();
    answerBool(call, true);
}

void answerScaleformMovieMethodAddParamInt(GameState& state, NativeCall& call) {
    addParam(state, "scaleformMovieMethodAddParamInt", ScaleformParam{'i', slotInt(call, 0), ""});
}

void answerScaleformMovieMethodAddParamPlayerNameString(GameState& state, NativeCall& call) {
    addParam(state, "scaleformMovieMethodAddParamPlayerNameString",
             ScaleformParam{'s', 0, slotText(call, 0)});
}

void answerEndScaleformMovieMethod(GameState& state, NativeCall&) {
    if (openMethod(state, "endScaleformMovieMethod") == nullptr) return;
    const ScaleformMethod method = std::move(state.method);
    state.method = ScaleformMethod{};
    ScaleformMovie* movie = findMovie(state, method.movie);
    if (movie != nullptr && movie->name == helpMovieName) callHelpMethod(state, *movie, method);
}

// A movie that has not loaded draws nothing, as in the game.
void answerDrawScaleformMovieFullscreen(GameState& state, NativeCall& call) {
    ScaleformMovie* movie = usableMovie(state, slotInt(call, 0), "drawScaleformMovieFullscreen");
    if (movie == nullptr || !movie->loaded || movie->name != helpMovieName || !movie->laidOut) return;
    state.drawing.helpStrips.push_back(movie->shown);
}

void answerSetScaleformMovieAsNoLongerNeeded(GameState& state, NativeCall& call) {
    const std::int32_t handle = *slotVariable(call, 0);
    ScaleformMovie* movie = usableMovie(state, handle, "setScaleformMovieAsNoLongerNeeded");
    if (movie == nullptr) return;
    movie->held = false;
    movie->loaded = false;
    movie->framesLeft = 0;
    emitMovie(state, *movie, "released");
}

void answerControlInstructionalButtonsString(GameState& state, NativeCall& call) {
    const char* native = "controlInstructionalButtonsString";
    const std::int32_t group = slotInt(call, 0);
    const std::int32_t control = slotInt(call, 1);
    const auto count = static_cast<std::int32_t>(gameControls().size());
    if (group < 0 || group >= controlGroupCount) {
        state.fault(std::string(native) + " slot 1: control group " + std::to_string(group) + " outside 0.." +
                    std::to_string(controlGroupCount - 1));
        return;
    }
    if (control < 0 || control >= count) {
        state.fault(std::string(native) + " slot 2: control " + std::to_string(control) + " outside 0.." +
                    std::to_string(count - 1));
        return;
    }
    const GameControl& bound = gameControls()[static_cast<std::size_t>(control)];
    std::string& answer = state.controlButtonsString;
    answer.clear();
    if (!state.input.frame.keyboardLast) {
        if (bound.pad) answer = padButtonIcon(*bound.pad);
    } else if (!bound.keys.empty()) {
        const std::string text = keyCapText(bound.keys.front());
        if (!text.empty()) answer = (text.size() <= 2 ? "t_" : (text.size() <= 4 ? "T_" : "w_")) + text;
    }
    answerText(call, answer.c_str());
}

void answerHaveControlsChanged(GameState& state, NativeCall& call) {
    const std::int32_t group = slotInt(call, 0);
    if (group < 0 || group >= controlGroupCount) {
        state.fault("haveControlsChanged slot 1: control group " + std::to_string(group) + " outside 0.." +
                    std::to_string(controlGroupCount - 1));
        return;
    }
    answerBool(call, state.input.frame.deviceChanged);
}

}  // namespace sim
