// The soak: the plugin on the simulated runtime and game for a long run of
// virtual frames, driven by a seeded random scenario, with its invariants
// checked after every frame.
//
//   valtrane_soak [--frames N] [--seed S] [--verbose]
//
// Between frames the scenario presses and releases keys of the simulated
// keyboard (the menu keys, Backspace, Shift, any other key; codes no key sends,
// 255 and above among them, straight to the handler),
// seats the player in new vehicles, starts them getting in, takes them out,
// damages vehicles, breaks engines and drowns cars, sets a vehicle limit that
// makes some spawns fail, varies model loading, the frame time and the screen,
// brings up the game's screens and the player's states (pause menu, loading
// screen, warning box, fade, cutscene, switch, wasted, busted) for a while,
// and now and then moves the clock close to its 32-bit wrap. After every
// frame (frame_invariants.h):
//   - pluginState.menuIndex names an entry and both mode flags are 0 or 1;
//   - the runtime saw no protocol fault (init, pushes, call; natives only on
//     the script's context) and the game took every call (known hash, slot
//     count and kinds);
//   - a key event made no native call;
//   - a frame that drew the menu drew all its rows;
//   - every notification is one of the plugin's texts;
//   - no menu row is drawn and no vehicle created while the game is not ready;
//   - now and then the game loads a save (the replaced life's last pass
//     before or after the new life's first run) or the developer reloads the
//     library, whatever the plugin is doing (the menu open, a spawn waiting,
//     the help strip loading or built, drift held): the replaced life calls
//     no native, no native names a handle of the ended session, and the new
//     life's first frame has the menu closed and keeps no control.
// Resident memory is sampled along the run and must stay flat. The game keeps
// a log of everything that changes; so that the log does not grow without end,
// the world is started afresh every so many frames, at a frame the script
// ends waiting in its main loop (never in the middle of the menu or a spawn).
#include <cinttypes>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "natives/hashes.h"
#include "sim/game/game.h"
#include "sim/host/sim_runtime.h"
#include "tests/soak/frame_invariants.h"
#include "tests/support/splitmix64.h"
#include "tests/support/test_paths.h"

namespace {

// The same sequence everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : numbers_(seed) {}
    std::uint64_t next() { return numbers_.next(); }
    std::uint32_t below(std::uint32_t bound) { return static_cast<std::uint32_t>(next() % bound); }
    // True with the given chance in a million.
    bool perMillion(std::uint32_t chance) { return below(1000000) < chance; }

private:
    testing_support::SplitMix64 numbers_;
};

// The keys of the default Valtrane.ini, and the two fixed ones.
constexpr std::uint32_t menuKeys[] = {114, 104, 98, 100, 102, 101, 96};
constexpr std::uint32_t backspace = 8;
constexpr std::uint32_t shift = 16;
constexpr std::uint32_t outsideTable[] = {255, 256, 300, 1000, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
const char* const models[] = {"ADDER", "BLISTA", "SULTAN", "PANTO", "FUTO", "KURUMA"};
constexpr std::int32_t screens[][2] = {{1920, 1080}, {1280, 720}, {2560, 1440}, {800, 600}, {3840, 2160}};

std::uint64_t residentKiB() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    unsigned long long size = 0, resident = 0;
    const int read = std::fscanf(file, "%llu %llu", &size, &resident);
    std::fclose(file);
    if (read != 2) return 0;
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

// A sanitizer's allocator holds freed blocks back for a while (to catch late
// uses) and keeps shadow memory beside the heap: resident memory then says
// nothing about the plugin's, and is reported without being checked.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool memoryMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool memoryMeaningful = false;
#else
constexpr bool memoryMeaningful = true;
#endif
#else
constexpr bool memoryMeaningful = true;
#endif

struct Options {
    std::uint64_t frames = 1000000;
    std::uint64_t seed = 20240917;
    std::uint64_t freshWorldEvery = 10000;
    std::uint64_t flatAfterKiB = 2048;  // growth allowed after the first fifth of the run
    bool verbose = false;               // prints every memory sample
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::uint64_t value = std::strtoull(argv[++i], nullptr, 0);
        if (arg == "--frames" && value > 0) {
            options.frames = value;
        } else if (arg == "--seed") {
            options.seed = value;
        } else {
            return false;
        }
    }
    return true;
}

class Soak {
public:
    explicit Soak(const Options& options) : options_(options), random_(options.seed) {}

    int run();

private:
    void freshWorld();
    void scenarioStep();
    void sendKey();
    void changeGameState();
    bool checkFrame(std::string& why);
    void onNativeCall(sim::NativeCall& call);

    Options options_;
    Random random_;
    sim::Runtime runtime_;
    std::unique_ptr<sim::Game> game_;
    std::size_t notificationsSeen_ = 0;
    std::uint64_t lastHash_ = 0;
    std::uint64_t frameCalls_ = 0;

    // Tallies for the report.
    std::uint64_t keyEvents_ = 0, notifications_ = 0, spawnsFailed_ = 0, worlds_ = 0, menuFrames_ = 0,
                  notReadyFrames_ = 0, reloads_ = 0;
    bool newLife_ = false;  // the next frame is a new life's first
    // Heap in use just after the second and the latest fresh world. Part of
    // it is what each thread's allocator cache holds, which fills up slowly.
    std::size_t heapAtSecondWorld_ = 0, heapAtLastWorld_ = 0;
};

void Soak::onNativeCall(sim::NativeCall& call) {
    lastHash_ = call.hash;
    ++frameCalls_;
    game_->answer(call);
    if (call.hash == nativeHashes::createVehicle && static_cast<std::uint32_t>(call.result[0]) == 0)
        ++spawnsFailed_;
}

// A new game on the same runtime: the plugin's own state carries on.
void Soak::freshWorld() {
    game_.reset();
    game_ = std::make_unique<sim::Game>(runtime_);
    runtime_.setResponder([this](sim::NativeCall& call) { onNativeCall(call); });
    notificationsSeen_ = 0;
    ++worlds_;
    heapAtLastWorld_ = mallinfo2().uordblks;
    if (worlds_ == 2) heapAtSecondWorld_ = heapAtLastWorld_;
    game_->setModelLoadFrames(random_.below(6));
    if (random_.below(10) == 0) game_->setMissingModel(random_.below(2) == 0 ? "FUTO" : "KURUMA");
    const auto& screen = screens[random_.below(sizeof screens / sizeof screens[0])];
    game_->setScreen(screen[0], screen[1]);
}

void Soak::sendKey() {
    std::uint32_t key;
    const std::uint32_t pick = random_.below(100);
    if (pick < 15) {
        key = menuKeys[0];  // the open-menu key
    } else if (pick < 70) {
        key = menuKeys[random_.below(sizeof menuKeys / sizeof menuKeys[0])];
    } else if (pick < 78) {
        key = backspace;
    } else if (pick < 88) {
        key = shift;
    } else if (pick < 94) {
        key = random_.below(255);
    } else {
        key = outsideTable[random_.below(sizeof outsideTable / sizeof outsideTable[0])];
    }
    // Releases of the open-menu key open and close the menu; other keys are
    // mostly pressed (held for up to 5 s), sometimes released.
    const bool released = key == menuKeys[0] ? random_.below(10) < 7 : random_.below(10) < 4;
    frame_invariants::sendKey(
        runtime_, key, released ? frame_invariants::KeyMove::release : frame_invariants::KeyMove::press);
    ++keyEvents_;
}

// A state of the game's comes now and then and goes again after some 50
// frames, so that most frames find the game ready and the menu gets its turn.
void Soak::changeGameState() {
    sim::Game& game = *game_;
    if (!frame_invariants::gameReady(game.states()) && random_.perMillion(20000)) {
        const sim::GameStates& states = game.states();
        if (states.pauseMenu) game.setPauseMenu(false);
        if (states.loadingScreen) game.setLoadingScreen(false);
        if (states.warningMessage) game.setWarningMessage(false);
        if (states.fadedOut) game.setFadedOut(false);
        if (states.cutscene) game.setCutscene(false);
        game.endSwitch();
        game.respawn();
        return;
    }
    if (!random_.perMillion(1500)) return;
    switch (random_.below(8)) {
        case 0:
            game.setPauseMenu(true);
            break;
        case 1:
            game.setLoadingScreen(true);
            break;
        case 2:
            game.setWarningMessage(true);
            break;
        case 3:
            game.setFadedOut(true);
            break;
        case 4:
            game.setCutscene(true);
            break;
        case 5:
            game.startSwitch();
            break;
        case 6:
            game.playerWasted();
            break;
        default:
            game.playerBusted();
            break;
    }
}

void Soak::scenarioStep() {
    changeGameState();
    if (random_.perMillion(1000)) game_->setEngineHealth(static_cast<float>(random_.below(5001)) - 4000.0f);
    if (random_.perMillion(300)) game_->drownVehicle();
    if (random_.perMillion(300000)) sendKey();
    if (random_.perMillion(20000)) sendKey();
    if (random_.perMillion(1500)) game_->enterNewVehicle(models[random_.below(4)]);
    if (random_.perMillion(1000))
        game_->startEnteringNewVehicle(models[random_.below(4)], 1 + random_.below(60));
    if (random_.perMillion(2000)) game_->leaveVehicle();
    if (random_.perMillion(2000)) game_->damageVehicle();
    if (random_.perMillion(2000)) {
        // At or just above the vehicles there are: some spawns fail.
        game_->setVehicleLimit(static_cast<std::uint32_t>(game_->vehicles().size()) + random_.below(3));
    }
    if (random_.perMillion(1000)) game_->setModelLoadFrames(random_.below(8));
    if (random_.perMillion(1000)) runtime_.setFrameMs(1 + random_.below(50));
    if (random_.perMillion(20)) runtime_.setTick(0xFFFFFFFFu - random_.below(20000));
    if (random_.perMillion(150)) {
        frame_invariants::reload(
            runtime_, *game_,
            static_cast<frame_invariants::Reload>(random_.below(frame_invariants::reloadCount)));
        newLife_ = true;
        ++reloads_;
    }
}

bool Soak::checkFrame(std::string& why) {
    const std::size_t seenBefore = notificationsSeen_;
    const bool held = frame_invariants::checkFrame(runtime_, *game_, notificationsSeen_, why);
    notifications_ += notificationsSeen_ - seenBefore;
    return held;
}

int Soak::run() {
    std::printf("soak: seed %" PRIu64 ", %" PRIu64 " frames\n", options_.seed, options_.frames);
    std::fflush(stdout);
    runtime_.recordCalls = false;
    freshWorld();
    runtime_.loadPlugin();
    if (runtime_.script() == nullptr || runtime_.keyboardHandler() == nullptr) {
        std::fputs("soak: the plugin registered no script or no keyboard handler\n", stderr);
        return 1;
    }

    const std::uint64_t sampleEvery = options_.frames >= 100 ? options_.frames / 100 : 1;
    const std::uint64_t settledAt = options_.frames / 5;
    std::uint64_t settledKiB = 0, peakKiB = 0, lastKiB = 0;
    bool wantFreshWorld = false;
    const auto start = std::chrono::steady_clock::now();

    for (std::uint64_t frame = 1; frame <= options_.frames; ++frame) {
        scenarioStep();
        frameCalls_ = 0;
        lastHash_ = 0;
        runtime_.runFrame();

        std::string why;
        if (newLife_ && !frame_invariants::checkNewLifeFrame(*game_, why)) {
            std::fprintf(stderr, "soak: frame %" PRIu64 " (seed %" PRIu64 "): %s\n", frame, options_.seed,
                         why.c_str());
            return 1;
        }
        newLife_ = false;
        if (!checkFrame(why)) {
            std::fprintf(stderr, "soak: frame %" PRIu64 " (seed %" PRIu64 "): %s\n", frame, options_.seed,
                         why.c_str());
            return 1;
        }
        // The script waits in its main loop when the frame's last native was
        // the vehicle pass's; in the menu it ends on a rectangle.
        if (!frame_invariants::gameReady(game_->lastFrameStates())) ++notReadyFrames_;
        const bool inMainLoop = lastHash_ == nativeHashes::isPedInAnyVehicle ||
                                lastHash_ == nativeHashes::setVehicleCanBeVisiblyDamaged;
        if (!inMainLoop) ++menuFrames_;
        if (frame % options_.freshWorldEvery == 0) wantFreshWorld = true;
        if (wantFreshWorld && inMainLoop) {
            freshWorld();
            wantFreshWorld = false;
        }

        if (frame % sampleEvery == 0 || frame == settledAt) {
            lastKiB = residentKiB();
            if (options_.verbose) std::printf("soak: frame %" PRIu64 ": %" PRIu64 " KiB\n", frame, lastKiB);
            if (frame == settledAt) settledKiB = lastKiB;
            if (frame > settledAt && lastKiB > peakKiB) peakKiB = lastKiB;
        }
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %" PRIu64 " frames in %.1f s: %.0f frames/s\n", options_.frames, seconds,
                static_cast<double>(options_.frames) / seconds);
    std::printf("soak: %" PRIu64 " natives, %" PRIu64 " key events, %" PRIu64
                " frames not in the main loop, %" PRIu64 " notifications, %" PRIu64 " failed spawns, %" PRIu64
                " worlds, %" PRIu64 " frames with the game not ready, %" PRIu64 " reloads\n",
                runtime_.nativeCallCount(), keyEvents_, menuFrames_, notifications_, spawnsFailed_, worlds_,
                notReadyFrames_, reloads_);
    std::printf("soak: resident %" PRIu64 " KiB at frame %" PRIu64 ", at most %" PRIu64 " KiB after, %" PRIu64
                " KiB at the end; heap in use at a fresh world %zu KiB (second), %zu KiB (last)\n",
                settledKiB, settledAt, peakKiB, lastKiB, heapAtSecondWorld_ / 1024, heapAtLastWorld_ / 1024);
    if (!memoryMeaningful) {
        std::puts("soak: resident memory not checked under a sanitizer");
    } else if (settledKiB != 0 && peakKiB > settledKiB + options_.flatAfterKiB) {
        std::fprintf(stderr,
                     "soak: resident memory grew by %" PRIu64 " KiB after frame %" PRIu64 " (seed %" PRIu64
                     ")\n",
                     peakKiB - settledKiB, settledAt, options_.seed);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs("usage: valtrane_soak [--frames N] [--seed S] [--verbose]\n", stderr);
        return 2;
    }
    // The plugin reads its settings from the current folder: the default file.
    const std::string iniFolder = VALTRANE_DEFAULT_INI_FOLDER;
    if (chdir(iniFolder.c_str()) != 0) {
        std::perror(iniFolder.c_str());
        return 1;
    }
    Soak soak(options);
    return soak.run();
}
