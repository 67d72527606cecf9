// The game's text commands as a state machine. The style natives set up the
// next text; an opening native opens a text, and the matching closing native
// draws it, measures it or posts it to the feed. A "STRING" text takes its one
// component from addTextComponentString; a text opened with one of the game's
// labels (text_labels.h) is the label's text and takes none. The style is
// used up by each drawn or measured text. Anything out of this order is a
// fault, and so is a text still open when the frame ends.
#include <cstring>
#include <string>

#include "sim/game/call_slots.h"
#include "sim/game/native_answers.h"
#include "sim/game/text_labels.h"
#include "sim/game/text_layout.h"

namespace sim {

namespace {

// The most bytes of a notification's text component the feed shows.
constexpr std::size_t maxComponentBytes = 99;

const char* opener(TextSequence sequence) {
    switch (sequence) {
        case TextSequence::display:
            return "beginDisplayText";
        case TextSequence::lineCount:
            return "beginLineCount";
        case TextSequence::notification:
            return "beginNotificationText";
        case TextSequence::scaleformString:
            return "beginTextCommandScaleformString";
        case TextSequence::none:
            break;
    }
    return "nothing";
}

void closeText(GameState& state) {
    state.sequence = TextSequence::none;
    state.hasComponent = false;
    state.label.clear();
}

// Style natives belong before a text is opened.
TextStyle& styleToSet(GameState& state, const char* native) {
    if (state.sequence != TextSequence::none) {
        state.fault(std::string(native) + " inside a text opened by " + opener(state.sequence));
    }
    return state.style;
}

void openText(GameState& state, NativeCall& call, TextSequence sequence) {
    if (state.sequence != TextSequence::none) {
        state.fault(std::string(opener(sequence)) + " while a text opened by " + opener(state.sequence) +
                    " is still open");
    }
    const char* label = slotText(call, 0);
    state.sequence = sequence;
    state.hasComponent = false;
    state.component.clear();
    state.label.clear();
    if (std::strcmp(label, "STRING") == 0) return;
    if (const char* english = englishTextOf(label)) {
        state.label = label;
        state.hasComponent = true;
        state.component = english;
        return;
    }
    state.fault(std::string(opener(sequence)) + " with the label \"" + label +
                "\": the game has only \"STRING\" and its labels " + knownLabels());
}

// True when the open text is of this kind and complete; the text is closed
// either way.
bool closeOpenText(GameState& state, TextSequence sequence, const char* native) {
    const TextSequence open = state.sequence;
    const bool hadComponent = state.hasComponent;
    closeText(state);
    if (open == TextSequence::none) {
        state.fault(std::string(native) + " without an open text");
        return false;
    }
    if (open != sequence) {
        state.fault(std::string(native) + " closes a text opened by " + opener(open));
        return false;
    }
    if (!hadComponent) {
        state.fault(std::string(native) + " of a text without its component");
        return false;
    }
    return true;
}

void copyArray(std::int32_t (&to)[5], const std::int32_t (&from)[5]) {
    for (unsigned index = 0; index < 5; ++index) to[index] = from[index];
}

void readFive(std::int32_t (&to)[5], const NativeCall& call) {
    for (unsigned index = 0; index < 5; ++index) to[index] = slotInt(call, index);
}

}  // namespace

void answerSetTextFont(GameState& state, NativeCall& call) {
    styleToSet(state, "setTextFont").font = slotInt(call, 0);
}

// The first value is not used by the game.
void answerSetTextScale(GameState& state, NativeCall& call) {
    styleToSet(state, "setTextScale").scale = slotFloat(call, 1);
}

void answerSetTextColour(GameState& state, NativeCall& call) {
    styleToSet(state, "setTextColour").colour =
        Colour{slotInt(call, 0), slotInt(call, 1), slotInt(call, 2), slotInt(call, 3)};
}

void answerSetTextCentre(GameState& state, NativeCall& call) {
    styleToSet(state, "setTextCentre").centre = slotBool(call, 0);
}

void answerSetTextDropShadow(GameState& state, NativeCall& call) {
    readFive(styleToSet(state, "setTextDropShadow").dropShadow, call);
}

void answerSetTextEdge(GameState& state, NativeCall& call) {
    readFive(styleToSet(state, "setTextEdge").edge, call);
}

void answerBeginDisplayText(GameState& state, NativeCall& call) {
    openText(state, call, TextSequence::display);
}

void answerBeginLineCount(GameState& state, NativeCall& call) {
    openText(state, call, TextSequence::lineCount);
}

void answerBeginNotificationText(GameState& state, NativeCall& call) {
    openText(state, call, TextSequence::notification);
}

// A "STRING" text takes exactly one component, a label's text none.
void answerAddTextComponentString(GameState& state, NativeCall& call) {
    if (state.sequence == TextSequence::none) {
        state.fault("addTextComponentString without an open text");
        return;
    }
    if (!state.label.empty()) {
        state.fault("addTextComponentString for the label " + state.label + ", which takes no component");
        return;
    }
    if (state.hasComponent) {
        state.fault(std::string("a second addTextComponentString for the text opened by ") +
                    opener(state.sequence));
        return;
    }
    state.hasComponent = true;
    state.component = slotText(call, 0);
    // A feed post shows no more of its component than this: the rest is cut.
    if (state.sequence == TextSequence::notification && state.component.size() > maxComponentBytes) {
        state.fault("addTextComponentString of " + std::to_string(state.component.size()) +
                    " bytes: the game shows the first " + std::to_string(maxComponentBytes));
        state.component.resize(maxComponentBytes);
    }
}

void answerEndDisplayText(GameState& state, NativeCall& call) {
    if (closeOpenText(state, TextSequence::display, "endDisplayText")) {
        DrawnText text;
        text.text = state.component;
        text.x = slotFloat(call, 0);
        text.y = slotFloat(call, 1);
        text.font = state.style.font;
        text.scale = state.style.scale;
        text.colour = state.style.colour;
        text.centre = state.style.centre;
        copyArray(text.dropShadow, state.style.dropShadow);
        copyArray(text.edge, state.style.edge);
        state.drawing.texts.push_back(std::move(text));
    }
    state.style = TextStyle{};
}

void answerEndLineCount(GameState& state, NativeCall& call) {
    std::int32_t lines = 0;
    if (closeOpenText(state, TextSequence::lineCount, "endLineCount")) {
        lines = textLineCount(state.component, state.style.scale, slotFloat(call, 0), screenAspect(state));
    }
    state.style = TextStyle{};
    answerInt(call, lines);
}

// The two flags (blinking, kept in the brief) change nothing the game records.
void answerDrawNotification(GameState& state, NativeCall&) {
    if (!closeOpenText(state, TextSequence::notification, "drawNotification")) return;
    postToFeed(state, state.component);
}

// A text given to a scaleform method as its next parameter; the method itself
// is the scaleform natives' business.
void answerBeginTextCommandScaleformString(GameState& state, NativeCall& call) {
    openText(state, call, TextSequence::scaleformString);
}

void answerEndTextCommandScaleformString(GameState& state, NativeCall&) {
    if (closeOpenText(state, TextSequence::scaleformString, "endTextCommandScaleformString")) {
        addScaleformTextParam(state, state.component);
    }
}

// Text commands live within one frame.
void textFrameEnded(GameState& state) {
    if (state.sequence != TextSequence::none) {
        state.fault(std::string("the text opened by ") + opener(state.sequence) +
                    " was still open at the end of the frame");
        closeText(state);
    }
    state.style = TextStyle{};
}

}  // namespace sim
