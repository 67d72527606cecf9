// The recording and its replay, in process: a scenario played with recording
// on, its file read back and replayed; the reader's answers to a cut, a
// damaged, a foreign and a newer file; the keys a recording leaves out; a
// recording made before a change of the plugin's behaviour; and the folder's
// keeping of the newest files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "sim/host/local_app_data.h"
#include "sim/common/scratch_folder.h"
#include "sim/host/sim_runtime.h"
#include "sim/recording/recording_reader.h"
#include "sim/recording/replay.h"
#include "sim/scenario/runner.h"
#include "src/runtime/recording_format.h"
#include "state/plugin_state.h"

namespace {

namespace fs = std::filesystem;
namespace rf = recording_format;

const sim::PluginLoader linked{
    [](std::string&) {
        resetToFreshLoad();
        sim::Runtime::current()->loadPlugin();
        return true;
    },
    [] { sim::Runtime::current()->unloadPlugin(); },
};

// The menu opened, moved through and closed, with keys the plugin does not
// read typed in between (a player's chat).
const char* const menuScenario =
    "ini [Keyboard]\n"
    "ini keyOpenMenu=F3\n"
    "in-vehicle SULTAN\n"
    "frames 2\n"
    "tap P\n"
    "tap A\n"
    "tap S\n"
    "frames 2\n"
    "tap F3\n"
    "wait 300\n"
    "tap NUMPAD2\n"
    "wait 300\n"
    "tap NUMPAD2\n"
    "wait 300\n"
    "tap NUMPAD0\n"
    "frames 5\n";

std::string readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class Recorded : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(folder_.create("valtrane-recording-test-", error)) << error;
    }

    // Plays the scenario with recording on; the recordings it left, oldest
    // first.
    std::vector<std::string> record(const std::string& text) {
        sim::Scenario scenario;
        std::string error;
        EXPECT_TRUE(sim::parseScenario(text, "recorded.scn", scenario, error)) << error;
        sim::RunOptions options;
        options.recordTo = (folder_.path() / "run.vrec").string();
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(sim::runScenario(scenario, options, linked, out, err), sim::exitPassed);
        std::fclose(out);
        std::fclose(err);
        std::vector<std::string> files;
        for (int i = 1; i < 100; ++i) {
            const fs::path path =
                folder_.path() / (i == 1 ? std::string("run.vrec") : "run-" + std::to_string(i) + ".vrec");
            if (!fs::exists(path)) break;
            files.push_back(readBytes(path));
        }
        return files;
    }

    std::string recordOne(const std::string& text) {
        const std::vector<std::string> files = record(text);
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? std::string() : files.front();
    }

    sim::ReplayOutcome replay(const std::string& bytes) {
        sim::RecordingReader reader;
        std::string error;
        sim::ReplayOutcome outcome;
        EXPECT_TRUE(reader.open(bytes, error)) << error;
        EXPECT_TRUE(sim::replayRecording(reader, sim::ReplayOptions{}, linked, nullptr, outcome, error))
            << error;
        return outcome;
    }

    sim::ScratchFolder folder_;
};

// Each block's checksum made right again after an edit of its payload.
void resealBlocks(std::string& bytes) {
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    std::size_t at = rf::fileStartSize;
    while (at + rf::blockHeaderSize <= bytes.size()) {
        const std::uint32_t length = rf::getLittleEndian32(data + at);
        if (length > bytes.size() - at - rf::blockHeaderSize) return;
        rf::putLittleEndian32(data + at + 4, rf::crc32(0, data + at + rf::blockHeaderSize, length));
        at += rf::blockHeaderSize + length;
    }
}

TEST_F(Recorded, ReplaysWithEveryCallTheSame) {
    const std::string bytes = recordOne(menuScenario);
    sim::RecordingReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(bytes, error)) << error;
    EXPECT_FALSE(reader.cut());
    EXPECT_EQ(reader.endReason(), rf::endClosed);
    EXPECT_EQ(reader.header().program, "valtrane-sim");
    EXPECT_NE(reader.header().ini.find("record=1"), std::string::npos);
    const sim::ReplayOutcome outcome = replay(bytes);
    EXPECT_FALSE(outcome.differed) << outcome.difference;
    EXPECT_FALSE(outcome.cut);
    EXPECT_GT(outcome.frames, 60u);
    EXPECT_GT(outcome.calls, outcome.frames * 10);
    EXPECT_EQ(outcome.lives, 1u);
}

// A key the plugin does not read (P, A, S) is "another key": no code, no scan
// code; F3 and the keypad keys keep theirs.
TEST_F(Recorded, KeepsNoCodeOfAKeyThePluginDoesNotRead) {
    sim::RecordingReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(recordOne(menuScenario), error)) << error;
    const std::set<std::uint32_t> read = {0x72, 0x62, 0x60};  // F3, NUMPAD2, NUMPAD0 as Windows sends them
    std::set<std::uint32_t> seen;
    int others = 0;
    sim::RecordedEvent event;
    while (reader.next(event)) {
        if (event.kind == sim::RecordedEvent::Kind::key) seen.insert(event.key);
        if (event.kind == sim::RecordedEvent::Kind::otherKey) ++others;
    }
    EXPECT_EQ(seen, read);
    EXPECT_EQ(others, 6);  // P, A and S, each pressed and released
}

// Where each block starts.
std::vector<std::size_t> blockStarts(const std::string& bytes) {
    std::vector<std::size_t> starts;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t at = rf::fileStartSize; at + rf::blockHeaderSize <= bytes.size();
         at += rf::blockHeaderSize + rf::getLittleEndian32(data + at)) {
        starts.push_back(at);
    }
    return starts;
}

struct Cut {
    const char* name;
    std::size_t (*where)(const std::vector<std::size_t>& blocks, std::size_t size);
    bool everyFrame;  // the cut leaves every frame: only the end is missing
};

void PrintTo(const Cut& c, std::ostream* out) { *out << c.name; }

class CutRecording : public Recorded, public ::testing::WithParamInterface<Cut> {};

// A file cut short (the game crashed) reads up to its last whole block and
// replays up to there, every call the same.
TEST_P(CutRecording, ReplaysUpToTheCut) {
    std::string bytes = recordOne(menuScenario);
    const sim::ReplayOutcome whole = replay(bytes);
    const std::vector<std::size_t> blocks = blockStarts(bytes);
    ASSERT_GE(blocks.size(), 3u);
    bytes.resize(GetParam().where(blocks, bytes.size()));
    sim::RecordingReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(bytes, error)) << error;
    EXPECT_TRUE(reader.cut());
    EXPECT_LE(reader.wholeBytes(), bytes.size());
    const sim::ReplayOutcome outcome = replay(bytes);
    EXPECT_FALSE(outcome.differed) << outcome.difference;
    EXPECT_TRUE(outcome.cut);
    if (GetParam().everyFrame) {
        EXPECT_EQ(outcome.frames, whole.frames);
    } else {
        EXPECT_LT(outcome.frames, whole.frames);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutRecording,
    ::testing::Values(Cut{"inTheSecondBlock",
                          [](const std::vector<std::size_t>& b, std::size_t) { return b[1] + 100; }, false},
                      Cut{"inABlocksHeader",
                          [](const std::vector<std::size_t>& b, std::size_t) { return b[2] + 3; }, false},
                      Cut{"beforeTheEndsBlock",
                          [](const std::vector<std::size_t>& b, std::size_t) { return b.back(); }, true},
                      Cut{"inTheLastByte",
                          [](const std::vector<std::size_t>&, std::size_t size) { return size - 1; }, true}),
    [](const ::testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });

struct Unreadable {
    const char* name;
    void (*spoil)(std::string& bytes);
    const char* message;  // how the one-line message starts
};

void PrintTo(const Unreadable& c, std::ostream* out) { *out << c.name; }

class UnreadableRecording : public Recorded, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableRecording, IsRefusedWithOneLine) {
    std::string bytes = recordOne(menuScenario);
    GetParam().spoil(bytes);
    sim::RecordingReader reader;
    std::string error;
    EXPECT_FALSE(reader.open(bytes, error));
    EXPECT_EQ(error.rfind(GetParam().message, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableRecording,
    ::testing::Values(Unreadable{"notARecording", [](std::string& b) { b = "[Keyboard]\nkeyOpenMenu=F3\n"; },
                                 "not a Valtrane recording"},
                      Unreadable{"newerVersion", [](std::string& b) { b[8] = 2; },
                                 "format version 2, and this valtrane-sim reads version 1 only"},
                      Unreadable{"flippedByteInAHeader",
                                 [](std::string& b) { b[rf::fileStartSize + rf::blockHeaderSize + 3] ^= 1; },
                                 "damaged: the block at byte 10 fails its checksum"},
                      Unreadable{"flippedByteLater", [](std::string& b) { b[b.size() / 2] ^= 0x40; },
                                 "damaged: "},
                      Unreadable{"unknownRecordResealed",
                                 [](std::string& b) {
                                     // The end record's tag made one no reader knows, the
                                     // block's checksum made right: the record is refused.
                                     b[b.size() - 2] = 'Z';
                                     resealBlocks(b);
                                 },
                                 "damaged: an unknown record 90"},
                      Unreadable{"cutInTheHeader", [](std::string& b) { b.resize(rf::fileStartSize + 4); },
                                 "cut short before its header"}),
    [](const ::testing::TestParamInfo<Unreadable>& info) { return std::string(info.param.name); });

// Whatever a byte of the file is changed to, the reader answers: it refuses
// the file, or reads it to an end. (The fuzzer goes further.)
TEST_F(Recorded, AnyOneByteChangedIsReadOrRefused) {
    const std::string bytes = recordOne("frames 3\ntap F3\nframes 3\n");
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string spoilt = bytes;
        spoilt[at] = static_cast<char>(spoilt[at] ^ 0x5A);
        resealBlocks(spoilt);
        sim::RecordingReader reader;
        std::string error;
        if (!reader.open(spoilt, error)) continue;
        sim::RecordedEvent event;
        std::size_t events = 0;
        while (reader.next(event)) ++events;
        EXPECT_LT(events, 1000000u) << "byte " << at;
    }
}

// A recording made before a change of the plugin's behaviour stops at the
// first call that differs. The change here: the entry that reads "Spawn
// Kuruma" today read "Spawn Kurumb" when the file was made; nothing else.
TEST_F(Recorded, MadeBeforeAChangeStopsAtTheFirstCallThatDiffers) {
    std::string bytes = recordOne(menuScenario);
    const sim::ReplayOutcome unchanged = replay(bytes);
    ASSERT_FALSE(unchanged.differed) << unchanged.difference;

    const std::string caption = "Spawn Kuruma";
    std::size_t written = 0;
    for (std::size_t at = bytes.find(caption); at != std::string::npos; at = bytes.find(caption, at + 1)) {
        bytes[at + caption.size() - 1] = 'b';
        ++written;
    }
    // Drawn in every frame of the open menu, but written out only where a
    // frame does not repeat the one before.
    EXPECT_GE(written, 1u);
    EXPECT_LT(written, unchanged.frames / 10);
    resealBlocks(bytes);

    const sim::ReplayOutcome outcome = replay(bytes);
    ASSERT_TRUE(outcome.differed);
    EXPECT_LT(outcome.frames, unchanged.frames);
    EXPECT_NE(outcome.difference.find("recorded: native name=addTextComponentString"), std::string::npos)
        << outcome.difference;
    EXPECT_NE(outcome.difference.find("\"Spawn Kurumb\""), std::string::npos) << outcome.difference;
    EXPECT_NE(outcome.difference.find("replayed: native name=addTextComponentString"), std::string::npos)
        << outcome.difference;
    EXPECT_NE(outcome.difference.find("\"Spawn Kuruma\""), std::string::npos) << outcome.difference;
    EXPECT_EQ(outcome.difference.rfind("frame " + std::to_string(outcome.frames + 1) + ", call ", 0), 0u)
        << outcome.difference;
}

// Each load of the library starts a file; the folder keeps the ten newest.
TEST_F(Recorded, TheFolderKeepsTheTenNewest) {
    std::string scenario = "frames 2\n";
    for (int i = 0; i < 11; ++i) scenario += "dev-reload\nframes 2\n";
    const std::vector<std::string> files = record(scenario);
    EXPECT_EQ(files.size(), static_cast<std::size_t>(rf::keptFiles));
    for (const std::string& bytes : files) EXPECT_FALSE(replay(bytes).differed);
}

// A recording that cannot start (here: %LOCALAPPDATA% names no folder that
// can hold one) is told in the game once a load of the library, and the game
// goes on.
TEST_F(Recorded, ARecordingThatCannotStartIsToldOnce) {
    const fs::path notAFolder = folder_.path() / "a-file";
    std::ofstream(notAFolder) << "in the way\n";
    setenv("LOCALAPPDATA", notAFolder.c_str(), 1);
    sim::Scenario scenario;
    std::string error;
    ASSERT_TRUE(
        sim::parseScenario("ini [Recording]\nini record=1\nframes 3\n"
                           "expect notify \"Valtrane cannot record: *\"\n"
                           "game reload\nframes 10\ntap F3\nframes 3\nexpect menu open\n"
                           "expect notify \"Valtrane [1.1]\"\n",
                           "cannot.scn", scenario, error))
        << error;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(sim::runScenario(scenario, sim::RunOptions{}, linked, out, err), sim::exitPassed);
    std::fclose(out);
    std::fclose(err);
}

// With record=0 (or none) no file is written.
TEST_F(Recorded, OffWritesNoFile) {
    const fs::path appData = folder_.path() / "appdata";
    sim::pointLocalAppData(appData);
    sim::Scenario scenario;
    std::string error;
    ASSERT_TRUE(sim::parseScenario("ini [Recording]\nini record=0\nframes 3\ntap F3\nframes 3\n", "off.scn",
                                   scenario, error))
        << error;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(sim::runScenario(scenario, sim::RunOptions{}, linked, out, err), sim::exitPassed);
    std::fclose(out);
    std::fclose(err);
    EXPECT_FALSE(fs::exists(appData / "Valtrane"));
}

}  // namespace
