// Reading a native call's argument slots by kind, and writing the game's answer
// into its result area. The catalogue has checked each slot against its kind
// before a native's answer runs.
#pragma once

#include <cstdint>

#include "sim/host/sim_runtime.h"

namespace sim {

// 32-bit kinds sit in the low half of their slot.
std::int32_t slotInt(const NativeCall& call, unsigned index);
std::uint32_t slotUnsigned(const NativeCall& call, unsigned index);
float slotFloat(const NativeCall& call, unsigned index);
bool slotBool(const NativeCall& call, unsigned index);
// Address kinds fill the whole slot.
const char* slotText(const NativeCall& call, unsigned index);
std::int32_t* slotVariable(const NativeCall& call, unsigned index);

// The result area before any answer: filler that no correct reading of a
// result picks up (every byte after a 4-byte value, and the padding of a
// position, holds it).
void fillResult(NativeCall& call);

// Answers at the start of the result area; the rest keeps its filler.
void answerInt(NativeCall& call, std::int32_t value);
void answerBool(NativeCall& call, bool value);
void answerFloat(NativeCall& call, float value);
// The address of a text in the game's storage, filling the first cell.
void answerText(NativeCall& call, const char* text);
// A position: x, y and z each in the first 4 bytes of an 8-byte cell.
void answerPosition(NativeCall& call, float x, float y, float z);

constexpr std::uint32_t resultFiller = 0xDEADBEEF;

}  // namespace sim
