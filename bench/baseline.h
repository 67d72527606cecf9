// The limit each measured piece of the plugin is held against.
//
// For the three steady frames: straight-line code that issues the identical
// native stream (same hashes, same slots, same text addresses, same order) and
// the frame's wait, and does nothing else. It is generated at build time from
// the plugin's own recorded stream (baseline_codegen.cpp), and the bench
// checks before measuring that both sides still issue the same stream.
//
// For the keyboard handler: the records the plugin's handler writes for the
// bench's event (the key's and its second code's, bench_main.cpp), written
// into a key table of the same shape, straight, the second code found by the
// key table's own look-up. For the settings load: the same file opened, read
// line by line into the same 200-byte buffer and closed, the record of
// problems emptied, and every value the default file holds (one per row of
// the settings table) stored, with no parsing.
#pragma once

#include <cstdint>

#include "sim/stub/steady_states.h"

namespace baseline {

// The baseline of each steady state's frame (generated).
steady_states::Frame frame(steady_states::State state);

void onKeyboardEvent(std::uint32_t key, std::uint16_t repeats, std::uint8_t scanCode, std::int32_t isExtended,
                     std::int32_t altDown, std::int32_t wasDown, std::int32_t released);

// The record baseline::onKeyboardEvent wrote for a key, for the check that it
// wrote what the plugin's handler writes.
struct KeyRecord {
    std::uint32_t lastEventTick;
    std::int32_t altDown;
    std::int32_t wasDown;
    std::int32_t released;
    std::uint32_t hasEvent;
    std::uint32_t downCode;
    std::uint32_t pressCount;
};
const KeyRecord& keyRecord(std::uint32_t key);

// Reads "Valtrane.ini" from the current folder as above into
// pluginState.settings, emptying pluginState.settingsProblems as the plugin's
// load does; false when it cannot be opened or read.
bool loadSettings();

// The address of the literal "valtrane literal probe" as this file's
// translation unit sees it.
const void* literalProbe();

}  // namespace baseline
