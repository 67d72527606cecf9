// The frame-cost bench: the plugin against its limit (see baseline.h), both on
// the stub runtime.
//
//   valtrane_bench --verify          checks that each baseline still issues the
//                                    plugin's stream, and exits
//   valtrane_bench --callgrind [N]   runs N frames of each side between
//                                    callgrind client requests (run it under
//                                    valgrind --tool=callgrind; scripts/bench.sh)
//   valtrane_bench --states          prints the steady states' names, one a
//                                    line (the budget check reads them)
//   valtrane_bench --recording [N]   each steady state's frame with recording
//                                    off and on: N frames of each between
//                                    callgrind client requests ("plugin/..."
//                                    and "recorded/..."), their times, and the
//                                    recording's bytes per frame
//   valtrane_bench [gbench flags]    Google Benchmark timings
//
// Every mode but --states first checks the streams and fails loudly if they
// differ.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/baseline.h"
#include "bench/slot_kinds.h"
#include "controls/menu_presses.h"
#include "entry/script.h"
#include "runtime/keyboard.h"
#include "runtime/recording.h"
#include "settings/settings.h"
#include "sim/stub/steady_states.h"
#include "sim/stub/stub_runtime.h"
#include "state/plugin_state.h"

namespace {

using steady_states::Frame;
using steady_states::State;
using stub_runtime::Call;

// ---------------------------------------------------------------------------
// The streams must be identical, or the ratios mean nothing.

constexpr std::size_t capacity = 1024;
Call pluginCalls[capacity];
Call baselineCalls[capacity];

std::size_t record(Frame frame, Call* buffer) {
    stub_runtime::startRecording(buffer, capacity);
    frame();
    return stub_runtime::stopRecording();
}

// The baseline names each text by a literal of its own, which the linker
// merges with the plugin's equal literal, so that the same address goes out.
// Builds that keep equal literals apart (the sanitizers give every literal
// guard bytes of its own; unoptimised builds may not merge) compare the texts
// instead: a probe literal, spelled alike here and in another file, tells.
bool literalsMerged() {
    static const bool merged = baseline::literalProbe() == static_cast<const void*>("valtrane literal probe");
    return merged;
}

bool sameSlot(bench_slots::SlotKind kind, std::uint64_t plugin, std::uint64_t baseline) {
    switch (kind) {
        case bench_slots::SlotKind::variable:
            // Each side writes the screen size into variables of its own.
            return plugin != 0 && baseline != 0;
        case bench_slots::SlotKind::text:
            if (literalsMerged() || plugin == baseline) return plugin == baseline;
            return plugin != 0 && baseline != 0 &&
                   std::strcmp(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(plugin)),
                               reinterpret_cast<const char*>(static_cast<std::uintptr_t>(baseline))) == 0;
        case bench_slots::SlotKind::value:
            break;
    }
    return plugin == baseline;
}

bool sameCall(const Call& plugin, const Call& baseline, std::string& why) {
    char text[160];
    if (plugin.hash != baseline.hash || plugin.slotCount != baseline.slotCount) {
        std::snprintf(text, sizeof text,
                      "native 0x%016" PRIX64 " with %u slots, baseline 0x%016" PRIX64 " with %u", plugin.hash,
                      plugin.slotCount, baseline.hash, baseline.slotCount);
        why = text;
        return false;
    }
    for (std::uint32_t s = 0; s < plugin.slotCount; ++s) {
        if (!sameSlot(bench_slots::slotKind(plugin.hash, s), plugin.slots[s], baseline.slots[s])) {
            std::snprintf(text, sizeof text,
                          "native 0x%016" PRIX64 " slot %u: plugin 0x%" PRIX64 ", baseline 0x%" PRIX64,
                          plugin.hash, s, plugin.slots[s], baseline.slots[s]);
            why = text;
            return false;
        }
    }
    return true;
}

bool streamsIdentical(State state) {
    steady_states::enterState(state);
    const std::size_t pluginCount = record(steady_states::pluginFrame(state), pluginCalls);
    steady_states::enterState(state);
    const std::size_t baselineCount = record(baseline::frame(state), baselineCalls);
    std::string why;
    if (pluginCount != baselineCount || pluginCount > capacity) {
        why = "plugin " + std::to_string(pluginCount) + " natives, baseline " + std::to_string(baselineCount);
    } else {
        for (std::size_t i = 0; i < pluginCount && why.empty(); ++i) {
            if (!sameCall(pluginCalls[i], baselineCalls[i], why))
                why = "call " + std::to_string(i) + ": " + why;
        }
    }
    if (!why.empty()) {
        std::fprintf(stderr, "valtrane_bench: %s: the baseline's stream differs from the plugin's: %s\n",
                     steady_states::stateInfo(state).description, why.c_str());
        return false;
    }
    std::fprintf(stderr, "streams identical: %-42s %3zu natives\n",
                 steady_states::stateInfo(state).description, pluginCount);
    return true;
}

using steady_states::eventAlsoRecordedAs;
using steady_states::eventKey;
using steady_states::eventScanCode;

void sendEvent(KeyboardHandler handler, std::int32_t released) {
    handler(eventKey, 1, eventScanCode, 0, 0, released, released);
}

bool sameRecord(std::uint32_t key) {
    const KeyState& plugin = keyStateTable.keys[key];
    const baseline::KeyRecord& base = baseline::keyRecord(key);
    return plugin.lastEventTick.load() == base.lastEventTick && plugin.altDown.load() == base.altDown &&
           plugin.wasDown.load() == base.wasDown && plugin.released.load() == base.released &&
           plugin.downCode.load() == base.downCode && plugin.pressCount.load() == base.pressCount &&
           plugin.hasEvent.load() != 0 && base.hasEvent != 0;
}

// Both sides write the same records: every field of both, and no other.
bool keyRecordsIdentical() {
    const KeyboardHandler handler = stub_runtime::registeredKeyboardHandler();
    steady_states::enterState(State::onFoot);
    resetToFreshLoad();
    for (const std::int32_t released : {0, 1, 0}) {
        sendEvent(handler, released);
        sendEvent(baseline::onKeyboardEvent, released);
    }
    bool same = sameRecord(eventKey) && sameRecord(eventAlsoRecordedAs) &&
                baseline::keyRecord(eventAlsoRecordedAs).pressCount == 2;
    for (std::uint32_t key = 0; key < keyCodeCount; ++key) {
        const bool written = key == eventKey || key == eventAlsoRecordedAs;
        same = same && (keyStateTable.keys[key].hasEvent.load() != 0) == written &&
               (baseline::keyRecord(key).hasEvent != 0) == written;
    }
    if (!same) std::fputs("valtrane_bench: the baseline key records differ from the plugin's\n", stderr);
    return same;
}

bool settingsIdentical() {
    pluginState.settings = Settings{};
    // Values no file holds, so that both loads must write every field.
    Settings& settings = pluginState.settings;
    for (const SettingInfo& setting : settingTable) settings.*setting.member = -7;
    const Settings scrambled = settings;
    loadSettings(settings, pluginState.settingsProblems);
    const Settings byPlugin = settings;
    settings = scrambled;
    const bool read = baseline::loadSettings();
    const bool same = read && std::memcmp(&byPlugin, &settings, sizeof settings) == 0 &&
                      std::memcmp(&byPlugin, &scrambled, sizeof settings) != 0;
    if (!same) std::fputs("valtrane_bench: the baseline settings load differs from the plugin's\n", stderr);
    return same;
}

bool verify() {
    if (!literalsMerged())
        std::fputs("this build keeps equal literals apart: texts compared by content\n", stderr);
    bool ok = stub_runtime::registeredKeyboardHandler() != nullptr;
    if (!ok) std::fputs("valtrane_bench: the plugin registered no keyboard handler\n", stderr);
    for (const steady_states::StateInfo& info : steady_states::stateTable)
        ok = streamsIdentical(info.state) && ok;
    ok = keyRecordsIdentical() && ok;
    ok = settingsIdentical() && ok;
    return ok;
}

// ---------------------------------------------------------------------------
// Instruction counts: each side runs between a zeroing and a dump of
// callgrind's counters, named "<side>/<piece>/<count>". An empty function
// called the same way gives the loop's own cost, which the report subtracts.

void emptyFrame() {}
void emptyHandler(std::uint32_t, std::uint16_t, std::uint8_t, std::int32_t, std::int32_t, std::int32_t,
                  std::int32_t) {}

void pluginSettingsLoad() { loadSettings(pluginState.settings, pluginState.settingsProblems); }

// What the open menu's presses add to each of its looks (an idle menu looks
// every frame): the press counts of its five keys against those it has acted
// on, and its pad buttons' presses. Reading held states only, as the menu did
// before, had no such work: it has no baseline.
void menuPressesLook() { benchmark::DoNotOptimize(pendingMenuPresses()); }
void baselineSettingsLoad() { baseline::loadSettings(); }

__attribute__((noinline)) void runFrames(Frame frame, int count) {
    for (int i = 0; i < count; ++i) frame();
}

__attribute__((noinline)) void runEvents(KeyboardHandler handler, int count) {
    for (int i = 0; i < count; ++i) sendEvent(handler, i & 1);
}

void countFrames(const char* side, const char* piece, Frame frame, int count) {
    const std::string name = std::string(side) + "/" + piece + "/" + std::to_string(count);
    CALLGRIND_ZERO_STATS;
    runFrames(frame, count);
    CALLGRIND_DUMP_STATS_AT(name.c_str());
}

void countEvents(const char* side, KeyboardHandler handler, int count) {
    const std::string name = std::string(side) + "/keyboard/" + std::to_string(count);
    CALLGRIND_ZERO_STATS;
    runEvents(handler, count);
    CALLGRIND_DUMP_STATS_AT(name.c_str());
}

void countAll(int frames) {
    countFrames("loop", "frame", emptyFrame, frames);
    for (const steady_states::StateInfo& info : steady_states::stateTable) {
        steady_states::enterState(info.state);
        countFrames("plugin", info.name, steady_states::pluginFrame(info.state), frames);
        steady_states::enterState(info.state);
        countFrames("baseline", info.name, baseline::frame(info.state), frames);
    }
    steady_states::enterState(State::onFoot);
    countEvents("loop", emptyHandler, frames);
    // The key table's handler, called through a pointer as the runtime calls
    // it. The handler the plugin registers also keeps the event for a
    // recording (runtime/recording.h): the recording's cost, not the key
    // table's, which the baseline does not do either.
    countEvents("plugin", onKeyboardEvent, frames);
    countEvents("baseline", baseline::onKeyboardEvent, frames);
    const int loads = frames / 10 > 0 ? frames / 10 : 1;
    countFrames("loop", "settings", emptyFrame, loads);
    countFrames("plugin", "settings", pluginSettingsLoad, loads);
    steady_states::enterState(State::menu);
    startMenuPresses();
    countFrames("plugin", "menuPresses", menuPressesLook, frames);
    countFrames("baseline", "settings", baselineSettingsLoad, loads);
}

// ---------------------------------------------------------------------------
// Recording on: the same steady frames with the recorder's seam, its writer
// thread taking the file to a temporary %LOCALAPPDATA%.

double nanosecondsPerFrame(Frame frame, int count) {
    const auto start = std::chrono::steady_clock::now();
    runFrames(frame, count);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) / count;
}

std::uintmax_t recordingBytes(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Valtrane" / "recordings", code)) {
        bytes += entry.file_size();
        std::filesystem::remove(entry.path(), code);
    }
    return bytes;
}

int measureRecording(int frames) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "valtrane-bench-recording";
    std::filesystem::create_directories(folder);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    static const char ini[] = "[Recording]\nrecord=1\n";
    std::printf("%-10s %12s %12s %14s\n", "state", "off ns", "on ns", "bytes/frame");
    for (const steady_states::StateInfo& info : steady_states::stateTable) {
        const Frame frame = steady_states::pluginFrame(info.state);
        steady_states::enterState(info.state);
        countFrames("plugin", info.name, frame, frames);
        const double off = nanosecondsPerFrame(frame, frames);
        steady_states::enterState(info.state);
        RecordingLife life;
        life.record = true;
        life.ini = ini;
        life.iniSize = sizeof ini - 1;
        beginRecordingLife(life, nullptr);
        if (!recordingRunning()) {
            std::fputs("valtrane_bench: the recording did not start\n", stderr);
            return 1;
        }
        countFrames("recorded", info.name, frame, frames);
        const double on = nanosecondsPerFrame(frame, frames);
        endRecordingAtDetach(false);
        const double bytes = static_cast<double>(recordingBytes(folder)) / (2.0 * frames);
        std::printf("%-10s %12.1f %12.1f %14.2f\n", info.name, off, on, bytes);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Google Benchmark timings of the same pieces.

void frames(benchmark::State& run, State state, bool plugin) {
    steady_states::enterState(state);
    const Frame frame = plugin ? steady_states::pluginFrame(state) : baseline::frame(state);
    for (auto _ : run) frame();
}

void keyboardEvents(benchmark::State& run, bool plugin) {
    steady_states::enterState(State::onFoot);
    const KeyboardHandler handler =
        plugin ? KeyboardHandler{onKeyboardEvent} : KeyboardHandler{baseline::onKeyboardEvent};
    std::int32_t released = 0;
    for (auto _ : run) {
        sendEvent(handler, released);
        released ^= 1;
    }
}

void settingsLoads(benchmark::State& run, bool plugin) {
    for (auto _ : run) {
        if (plugin) {
            loadSettings(pluginState.settings, pluginState.settingsProblems);
        } else {
            baseline::loadSettings();
        }
    }
}

// Named "<kind>/<piece>/<side>", the piece of a steady frame by its state.
void registerTimings() {
    for (const steady_states::StateInfo& info : steady_states::stateTable) {
        for (const bool plugin : {true, false}) {
            const std::string name = std::string("frames/") + info.name + (plugin ? "/plugin" : "/baseline");
            benchmark::RegisterBenchmark(name.c_str(), frames, info.state, plugin);
        }
    }
    benchmark::RegisterBenchmark("keyboardEvents/keyboard/plugin", keyboardEvents, true);
    benchmark::RegisterBenchmark("keyboardEvents/keyboard/baseline", keyboardEvents, false);
    benchmark::RegisterBenchmark("settingsLoads/settings/plugin", settingsLoads, true);
    benchmark::RegisterBenchmark("settingsLoads/settings/baseline", settingsLoads, false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--states") == 0) {
        for (const steady_states::StateInfo& info : steady_states::stateTable) std::printf("%s\n", info.name);
        return 0;
    }
    // The settings are read from the default file, as a player's first frame
    // finds it beside the game.
    if (chdir(VALTRANE_DEFAULT_INI_FOLDER) != 0) {
        std::perror(VALTRANE_DEFAULT_INI_FOLDER);
        return 1;
    }
    // The platform loads the library: the plugin registers its script and its
    // keyboard handler with the runtime.
    DllMain(nullptr, 1, nullptr);

    if (!verify()) return 1;
    if (argc >= 2 && std::strcmp(argv[1], "--verify") == 0) return 0;
    if (argc >= 2 && std::strcmp(argv[1], "--callgrind") == 0) {
        const int frames = argc >= 3 ? std::atoi(argv[2]) : 1000;
        if (frames <= 0) {
            std::fputs("valtrane_bench: --callgrind wants a positive frame count\n", stderr);
            return 2;
        }
        countAll(frames);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--recording") == 0) {
        const int frames = argc >= 3 ? std::atoi(argv[2]) : 3600;
        return frames > 0 ? measureRecording(frames) : 2;
    }
    registerTimings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
