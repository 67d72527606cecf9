// Front-end sounds: every one played is heard and recorded, in order.
#include "sim/game/call_slots.h"
#include "sim/game/native_answers.h"

namespace sim {

// The sound id (-1: the game picks a free one) and the last flag change
// nothing the game records.
void answerPlaySoundFrontend(GameState& state, NativeCall& call) {
    Sound sound{slotText(call, 1), slotText(call, 2)};
    state.sounds.push_back(sound);
    state.emit("sound", {{"name", sound.name}, {"set", sound.soundSet}});
}

}  // namespace sim
