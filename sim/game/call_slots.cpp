#include "sim/game/call_slots.h"

#include <cstring>

namespace sim {

namespace {
constexpr std::uint64_t fillerWord = (std::uint64_t{resultFiller} << 32) | resultFiller;

std::uint32_t low(const NativeCall& call, unsigned index) {
    return static_cast<std::uint32_t>(call.slots[index]);
}

// Replaces the low 4 bytes of a result cell, keeping the filler above them.
void setLow(std::uint64_t& cell, std::uint32_t bits) { cell = (cell & 0xFFFFFFFF00000000u) | bits; }

std::uint32_t floatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
}  // namespace

std::int32_t slotInt(const NativeCall& call, unsigned index) {
    return static_cast<std::int32_t>(low(call, index));
}

std::uint32_t slotUnsigned(const NativeCall& call, unsigned index) { return low(call, index); }

float slotFloat(const NativeCall& call, unsigned index) {
    const std::uint32_t bits = low(call, index);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool slotBool(const NativeCall& call, unsigned index) { return low(call, index) != 0; }

const char* slotText(const NativeCall& call, unsigned index) {
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(call.slots[index]));
}

std::int32_t* slotVariable(const NativeCall& call, unsigned index) {
    return reinterpret_cast<std::int32_t*>(static_cast<std::uintptr_t>(call.slots[index]));
}

void fillResult(NativeCall& call) {
    for (auto& cell : call.result) cell = fillerWord;
}

void answerInt(NativeCall& call, std::int32_t value) {
    setLow(call.result[0], static_cast<std::uint32_t>(value));
}

void answerBool(NativeCall& call, bool value) { setLow(call.result[0], value ? 1u : 0u); }

void answerFloat(NativeCall& call, float value) { setLow(call.result[0], floatBits(value)); }

void answerText(NativeCall& call, const char* text) {
    call.result[0] = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(text));
}

void answerPosition(NativeCall& call, float x, float y, float z) {
    setLow(call.result[0], floatBits(x));
    setLow(call.result[1], floatBits(y));
    setLow(call.result[2], floatBits(z));
}

}  // namespace sim
