#include "sim/recording/replay.h"

#include <cstring>
#include <deque>
#include <optional>

#include "sim/host/local_app_data.h"
#include "sim/common/scratch_folder.h"
#include "sim/game/game.h"
#include "sim/host/sim_runtime.h"
#include "sim/scenario/native_format.h"
#include "sim/scenario/trace.h"
#include "sim/scenario/world_view.h"
#include "src/runtime/recording_format.h"

namespace sim {

namespace rf = recording_format;

namespace {

// What the handler gets for a key the recording has no code of: one past the
// codes the plugin keeps, which it reads nothing of.
constexpr std::uint32_t otherKeyCode = 0xFF;

std::string textAt(std::uint64_t slot) {
    const char* text = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(slot));
    std::size_t length = 0;
    while (length < rf::maxTextBytes && text[length] != '\0') ++length;
    return std::string(text, length);
}

class Replayer {
public:
    Replayer(RecordingReader& recording, const ReplayOptions& options, const PluginLoader& loader,
             std::FILE* out, ReplayOutcome& outcome)
        : recording_(recording),
          options_(options),
          loader_(loader),
          trace_(out, options.jsonl),
          out_(out),
          outcome_(outcome),
          game_(runtime_) {
        runtime_.recordCalls = false;
        runtime_.setResponder([this](NativeCall& call) { answerNative(call); });
        runtime_.setPluginClock([this] { return answerTick(); });
        runtime_.setPluginKeyState([this](int key) { return answerKeyState(key); });
        runtime_.setWaitHook([this](std::uint32_t ms) { checkWait(ms); });
        runtime_.setPluginRandom([this] { return answerRandom(); });
    }

    bool run(std::string& error) {
        if (!folder_.create("valtrane-replay-", error) || !folder_.enter(error)) return false;
        pointLocalAppData(folder_.path() / "appdata");
        if (!loader_.load(error)) return false;
        for (;;) {
            // Between frames: the keys that came while the script waited, and
            // a new life.
            while (const RecordedEvent* event = peek()) {
                if (event->kind == RecordedEvent::Kind::life) {
                    startLife(take());
                } else if (event->kind == RecordedEvent::Kind::key ||
                           event->kind == RecordedEvent::Kind::otherKey) {
                    deliverKey(take());
                } else {
                    break;
                }
            }
            const RecordedEvent* next = peek();
            if (next == nullptr || next->kind == RecordedEvent::Kind::end) break;
            runtime_.runFrame();
            if (options_.afterFrame)
                options_.afterFrame(game_, [this] { return viewWorld(game_, runtime_); });
            if (outcome_.differed || ranOut_) break;
        }
        if (options_.atEnd) options_.atEnd(game_, viewWorld(game_, runtime_));
        loader_.unload();
        outcome_.cut = recording_.cut() || ranOut_;
        return true;
    }

private:
    const RecordedEvent* peek() {
        if (!lookahead_) {
            RecordedEvent event;
            if (!recording_.next(event)) return nullptr;
            lookahead_ = std::move(event);
        }
        return &*lookahead_;
    }

    RecordedEvent take() {
        RecordedEvent event = std::move(*lookahead_);
        lookahead_.reset();
        return event;
    }

    void startLife(const RecordedEvent& life) {
        std::string error;
        folder_.writeFile("Valtrane.ini", life.ini, error);
        // The runtime starts the script anew in the next frame (the first
        // life: its first start).
        runtime_.restartScript(Runtime::ReplacedLifeOrder::afterNewLife);
        ++outcome_.lives;
    }

    void deliverKey(const RecordedEvent& key) {
        ++outcome_.keyEvents;
        const bool other = key.kind == RecordedEvent::Kind::otherKey;
        deliveringKey_ = true;
        keyTick_ = key.tick;
        runtime_.setTick(key.tick);
        runtime_.sendKeyEvent(
            other ? otherKeyCode : key.key, (key.flags & rf::keyReleased) != 0,
            (key.flags & rf::keyWithAlt) != 0 ? 1 : 0, (key.flags & rf::keyWasDown) != 0 ? 1 : 0,
            static_cast<std::uint16_t>(other ? 1 : key.repeats),
            static_cast<std::uint8_t>(other ? 0 : key.scanCode), (key.flags & rf::keyExtended) != 0 ? 1 : 0);
        deliveringKey_ = false;
    }

    // The script's next call in the recording; keys recorded among the
    // script's calls came while it ran, and reach the handler before the
    // call they preceded. Null after a difference, or where the recording
    // has no more calls.
    const RecordedEvent* expectCall() {
        if (outcome_.differed || ranOut_) return nullptr;
        while (const RecordedEvent* event = peek()) {
            if (event->kind != RecordedEvent::Kind::key && event->kind != RecordedEvent::Kind::otherKey)
                break;
            deliverKey(take());
        }
        const RecordedEvent* event = peek();
        ++callInFrame_;
        ++outcome_.calls;
        if (event == nullptr || event->kind == RecordedEvent::Kind::end ||
            event->kind == RecordedEvent::Kind::life) {
            ranOut_ = true;
            return nullptr;
        }
        current_ = take();
        return &current_;
    }

    void differ(const std::string& replayed, const std::string& recorded) {
        outcome_.differed = true;
        outcome_.difference = "frame " + std::to_string(outcome_.frames + 1) + ", call " +
                              std::to_string(callInFrame_) + " of the frame (call " +
                              std::to_string(outcome_.calls) + " of the replay)\n  recorded: " + recorded +
                              "\n  replayed: " + replayed + "\n";
    }

    std::string describe(const RecordedEvent& event) {
        switch (event.kind) {
            case RecordedEvent::Kind::tick:
                return "GetTickCount() = " + std::to_string(event.value);
            case RecordedEvent::Kind::keyState:
                return "GetAsyncKeyState(" + std::to_string(event.key) + ") = " + std::to_string(event.value);
            case RecordedEvent::Kind::wait:
                return "scriptWait(" + std::to_string(event.value) + ")";
            case RecordedEvent::Kind::random:
                return "rand() = " + std::to_string(event.value);
            case RecordedEvent::Kind::native: {
                NativeCall call;
                std::uint32_t variables[rf::vectorResultBytes] = {};
                callOf(event, call, variables);
                return describeCall(call);
            }
            default:
                return "?";
        }
    }

    // The recorded call as the runtime would have seen it, its texts and
    // variables in the event's own memory.
    static void callOf(const RecordedEvent& event, NativeCall& call, std::uint32_t* variables) {
        call.hash = event.hash;
        call.slotCount = 0;
        std::size_t variable = 0;
        for (const RecordedArgument& argument : event.arguments) {
            if (call.slotCount == maxNativeSlots) break;
            std::uint64_t slot = argument.value;
            if (argument.kind == rf::argumentText) {
                slot = argument.null ? 0 : reinterpret_cast<std::uintptr_t>(argument.text.c_str());
            } else if (argument.kind == rf::argumentAddress && variable < rf::vectorResultBytes) {
                variables[variable] = argument.before;
                slot = reinterpret_cast<std::uintptr_t>(&variables[variable++]);
            }
            call.slots[call.slotCount++] = slot;
        }
        writeResult(event, call);
    }

    static void writeResult(const RecordedEvent& event, NativeCall& call) {
        switch (event.resultKind) {
            case rf::resultValue:
                call.result[0] = event.resultValue;
                break;
            case rf::resultText:
                call.result[0] =
                    event.resultNull ? 0 : reinterpret_cast<std::uintptr_t>(event.resultText.c_str());
                break;
            case rf::resultVector:
                std::memcpy(call.result, event.resultText.data(), rf::vectorResultBytes);
                break;
            default:
                break;
        }
    }

    std::string describeCall(const NativeCall& call) {
        TraceFields fields;
        describeNativeCall(call, fields);
        std::string text = "native";
        for (const auto& [name, value] : fields) text += " " + name + "=" + value;
        return text;
    }

    bool sameCall(const NativeCall& call, const RecordedEvent& event) {
        if (call.hash != event.hash || call.slotCount != event.arguments.size()) return false;
        for (std::uint32_t i = 0; i < call.slotCount; ++i) {
            const RecordedArgument& argument = event.arguments[i];
            const std::uint64_t slot = call.slots[i];
            switch (argument.kind) {
                case rf::argumentText:
                    if ((slot == 0) != argument.null || (slot != 0 && textAt(slot) != argument.text))
                        return false;
                    break;
                case rf::argumentAddress:
                    if (slot == 0 || *reinterpret_cast<const std::uint32_t*>(
                                         static_cast<std::uintptr_t>(slot)) != argument.before)
                        return false;
                    break;
                default:
                    if (slot != argument.value) return false;
            }
        }
        return true;
    }

    void answerNative(NativeCall& call) {
        for (std::uint64_t& cell : call.result) cell = 0;
        const RecordedEvent* event = expectCall();
        if (event == nullptr) return;
        if (event->kind != RecordedEvent::Kind::native) {
            differ(describeCall(call), describe(*event));
            return;
        }
        if (!sameCall(call, *event)) {
            NativeCall recorded;
            std::uint32_t variables[rf::vectorResultBytes] = {};
            callOf(*event, recorded, variables);
            differ(describeCall(call), describeCall(recorded));
            return;
        }
        // The simulated game sees the call too, for the drawing of the frame
        // (it reads the variables as the plugin set them); its answers are
        // replaced by the recorded ones.
        game_.answer(call);
        if (event->resultKind == rf::resultText) {
            // A text the plugin is given stays where it is for the rest of
            // the replay, as the game's own texts do.
            texts_.push_back(event->resultText);
            call.result[0] = event->resultNull ? 0 : reinterpret_cast<std::uintptr_t>(texts_.back().c_str());
        } else {
            writeResult(*event, call);
        }
        for (std::uint32_t i = 0; i < call.slotCount; ++i) {
            if (event->arguments[i].kind == rf::argumentAddress) {
                *reinterpret_cast<std::uint32_t*>(static_cast<std::uintptr_t>(call.slots[i])) =
                    event->arguments[i].after;
            }
        }
        if (options_.natives) {
            TraceEvent line{lastTick_, outcome_.frames + 1, "native", {}};
            describeNativeCall(call, line.fields);
            if (out_ != nullptr) trace_.write(line);
        }
    }

    std::uint32_t answerTick() {
        if (deliveringKey_) return keyTick_;
        const RecordedEvent* event = expectCall();
        if (event == nullptr) return lastTick_;
        if (event->kind != RecordedEvent::Kind::tick) {
            differ("GetTickCount()", describe(*event));
            return lastTick_;
        }
        lastTick_ = event->value;
        runtime_.setTick(lastTick_);
        return lastTick_;
    }

    short answerKeyState(int key) {
        const RecordedEvent* event = expectCall();
        if (event == nullptr) return 0;
        if (event->kind != RecordedEvent::Kind::keyState || static_cast<int>(event->key) != key) {
            differ("GetAsyncKeyState(" + std::to_string(key) + ")", describe(*event));
            return 0;
        }
        return static_cast<short>(event->value);
    }

    int answerRandom() {
        const RecordedEvent* event = expectCall();
        if (event == nullptr) return 0;
        if (event->kind != RecordedEvent::Kind::random) {
            differ("rand()", describe(*event));
            return 0;
        }
        return static_cast<int>(event->value);
    }

    void checkWait(std::uint32_t ms) {
        const RecordedEvent* event = expectCall();
        if (event != nullptr && (event->kind != RecordedEvent::Kind::wait || event->value != ms)) {
            differ("scriptWait(" + std::to_string(ms) + ")", describe(*event));
        }
        if (outcome_.differed) return;
        ++outcome_.frames;
        callInFrame_ = 0;
    }

    RecordingReader& recording_;
    const ReplayOptions& options_;
    const PluginLoader& loader_;
    Trace trace_;
    std::FILE* out_;
    ReplayOutcome& outcome_;
    Runtime runtime_;
    Game game_;
    ScratchFolder folder_;

    std::optional<RecordedEvent> lookahead_;
    RecordedEvent current_;
    std::deque<std::string> texts_;
    std::uint64_t callInFrame_ = 0;
    std::uint32_t lastTick_ = 0;
    bool deliveringKey_ = false;
    std::uint32_t keyTick_ = 0;
    bool ranOut_ = false;
};

}  // namespace

bool replayRecording(RecordingReader& recording, const ReplayOptions& options, const PluginLoader& loader,
                     std::FILE* out, ReplayOutcome& outcome, std::string& error) {
    recording.rewind();
    Replayer replayer(recording, options, loader, out, outcome);
    return replayer.run(error);
}

}  // namespace sim
