#include "controls/help_strip.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "natives/control_bindings.h"
#include "natives/natives.h"
#include "settings/key_names.h"
#include "settings/menu_inputs.h"
#include "state/plugin_state.h"

namespace {

constexpr const char* movieName = "instructional_buttons";
constexpr std::int32_t clearSpace = 200;
constexpr std::int32_t oneRow = 0;

// A slot holds at most the three inputs of "Close"; a token is a cap's
// prefix and a key's name, or the game's answer for a pad button.
constexpr unsigned glyphsPerSlot = 3;
constexpr unsigned tokenSize = 32;

struct Slot {
    char glyphs[glyphsPerSlot][tokenSize];
    unsigned count;
};

// Adds a glyph unless the slot already shows the same one (a back key set to
// Backspace shows once).
void addGlyph(Slot& slot, const char* token) {
    for (unsigned i = 0; i < slot.count; ++i) {
        if (std::strcmp(slot.glyphs[i], token) == 0) return;
    }
    if (slot.count < glyphsPerSlot) std::snprintf(slot.glyphs[slot.count++], tokenSize, "%s", token);
}

void addKey(Slot& slot, std::int32_t keyCode) {
    char token[tokenSize];
    if (keyCapToken(keyCode, token, sizeof token)) addGlyph(slot, token);
}

// The game answers in storage its next answer overwrites: copied at once. A
// button the game names no glyph for (no text at all) is left out.
void addPadButton(Slot& slot, std::int32_t control) {
    if (!isGameControl(control)) return;
    const char* token = controlInstructionalButtonsString(frontEndControlGroup, control, true);
    if (token != nullptr && token[0] != '\0') addGlyph(slot, token);
}

bool beginMethod(const char* method) { return beginScaleformMovieMethod(pluginState.helpMovie, method); }

void callWithInt(const char* method, std::int32_t value) {
    if (!beginMethod(method)) return;
    scaleformMovieMethodAddParamInt(value);
    endScaleformMovieMethod();
}

// A slot's words: the game's own label where the game has one that means the
// same, so that the strip speaks the player's language; the English word
// where it has none (the game's "Back" and "Exit" say less than that the menu
// closes, and it has no "Up/Down").
struct SlotWords {
    const char* text;  // a label of the game's text table, or the words themselves
    bool gameLabel;
};

constexpr SlotWords slotWords[3] = {{"Close", false}, {"HUD_INPUT2", true}, {"Up/Down", false}};

// The slot that shows an action's inputs, by MenuAction: select, back, up, down.
constexpr unsigned slotOfAction[menuActionCount] = {1, 0, 2, 2};
// The open key and the chord close the open menu: they join the back inputs.
constexpr unsigned closeSlot = 0;

void setDataSlot(std::int32_t index, const Slot& slot, const SlotWords& words) {
    if (!beginMethod("SET_DATA_SLOT")) return;
    scaleformMovieMethodAddParamInt(index);
    for (unsigned i = 0; i < slot.count; ++i) scaleformMovieMethodAddParamPlayerNameString(slot.glyphs[i]);
    // A label is its own text, as the game's scripts pass it: no component.
    if (words.gameLabel) {
        beginTextCommandScaleformString(words.text);
    } else {
        beginTextCommandScaleformString("STRING");
        addTextComponentString(words.text);
    }
    endTextCommandScaleformString();
    endScaleformMovieMethod();
}

// The three slots for the device in use, right to left; a slot without an
// input is left out and the next takes its place.
void buildHelpStrip() {
    const Settings& settings = pluginState.settings;
    const bool pad = pluginState.padInUse;
    Slot slots[3] = {};
    for (const MenuInput& input : menuInputs) {
        Slot& slot = slots[slotOfAction[static_cast<std::size_t>(input.action)]];
        if (!pad) {
            addKey(slot, menuInputKey(input, settings));
        } else if (input.padButton != nullptr) {
            addPadButton(slot, settings.*input.padButton);
        }
    }
    if (!pad) {
        addKey(slots[closeSlot], settings.keyOpenMenu);
    } else if (isGameControl(settings.padOpenMenuHold) && isGameControl(settings.padOpenMenuPress)) {
        // The chord counts only with both of its buttons.
        addPadButton(slots[closeSlot], settings.padOpenMenuHold);
        addPadButton(slots[closeSlot], settings.padOpenMenuPress);
    }

    if (beginMethod("CLEAR_ALL")) endScaleformMovieMethod();
    callWithInt("SET_CLEAR_SPACE", clearSpace);
    std::int32_t index = 0;
    for (unsigned i = 0; i < 3; ++i) {
        if (slots[i].count == 0) continue;
        setDataSlot(index++, slots[i], slotWords[i]);
    }
    if (beginMethod("SET_BACKGROUND_COLOUR")) {
        scaleformMovieMethodAddParamInt(0);
        scaleformMovieMethodAddParamInt(0);
        scaleformMovieMethodAddParamInt(0);
        scaleformMovieMethodAddParamInt(80);
        endScaleformMovieMethod();
    }
    callWithInt("DRAW_INSTRUCTIONAL_BUTTONS", oneRow);
}

}  // namespace

bool keyCapToken(std::int32_t keyCode, char* token, unsigned size) {
    if (keyCode < 0 || keyCode > 254 || size == 0) return false;
    char code[4];
    const char* shown = keyNameOf(static_cast<std::uint32_t>(keyCode));
    if (shown == nullptr) {
        // The code itself, in decimal: what the player wrote in the file.
        std::snprintf(code, sizeof code, "%d", static_cast<int>(keyCode));
        shown = code;
    }
    // The game's caps: t_ holds two characters, T_ four, w_ any.
    const std::size_t length = std::strlen(shown);
    const char* prefix = length <= 2 ? "t_" : (length <= 4 ? "T_" : "w_");
    std::snprintf(token, size, "%s%s", prefix, shown);
    return true;
}

void requestHelpStrip() {
    if (pluginState.settings.instructionalButtons == 0 || pluginState.helpMovie != 0) return;
    pluginState.helpMovie = requestScaleformMovie(movieName);
    pluginState.helpBuilt = false;
}

void drawHelpStrip() {
    if (pluginState.helpMovie == 0) return;
    if (!pluginState.helpBuilt) {
        if (!hasScaleformMovieLoaded(pluginState.helpMovie)) return;
        buildHelpStrip();
        pluginState.helpBuilt = true;
    }
    drawScaleformMovieFullscreen(pluginState.helpMovie, 255, 255, 255, 255);
}

void noteHelpStripDevice() {
    if (!pluginState.helpBuilt) return;
    if (haveControlsChanged(frontEndControlGroup)) pluginState.helpBuilt = false;
}

void releaseHelpStrip() {
    if (pluginState.helpMovie == 0) return;
    setScaleformMovieAsNoLongerNeeded(&pluginState.helpMovie);
    pluginState.helpMovie = 0;
    pluginState.helpBuilt = false;
}
