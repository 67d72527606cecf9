// valtrane-sim play in a real window on an X server of the test's own,
// driven with xdotool as a person would: the keys reach the plugin, the
// panel's buttons change the world, the window's own pixels show the menu,
// and the recording replays with `run` to the very trace of the session.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "processes.h"
#include "sim/common/scratch_folder.h"
#include "sim/render/render.h"
#include "tests/support/test_paths.h"

namespace {

using play_test::Child;
using play_test::eventually;
using play_test::readFile;
using std::chrono::seconds;

// The screen the window shows by default, and where the panel's buttons lie.
constexpr int screenWidth = 1280, screenHeight = 720;

class play_window : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new play_test::XServer;
        std::string error;
        if (!server_->start(error)) serverError_ = error;
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(serverError_.empty()) << serverError_;
        std::string error;
        ASSERT_TRUE(scratch_.create("valtrane-play-", error)) << error;
    }

    std::string path(const std::string& name) const { return (scratch_.path() / name).string(); }
    play_test::EnvironmentChanges display() const {
        return {{"DISPLAY", server_->display()},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"SDL_VIDEODRIVER", std::nullopt},
                {"LSAN_OPTIONS", "suppressions=" + VALTRANE_PLAY_LEAK_SUPPRESSIONS}};
    }

    // valtrane-sim play with the given arguments, and its window once shown.
    void startPlay(const std::vector<std::string>& arguments,
                   const play_test::EnvironmentChanges& more = {}) {
        std::vector<std::string> argv = {VALTRANE_SIM, "play"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        play_test::EnvironmentChanges environment = display();
        environment.insert(more.begin(), more.end());
        ASSERT_TRUE(play_.start(argv, environment, path("play.out"), path("play.err")));
        // Keys go to the window with the focus; with no window manager the
        // test gives it. SDL may make and drop a window of the same name on
        // its way to the one it shows: the one that takes the focus is it.
        std::string focus;
        ASSERT_TRUE(eventually([&] {
            const std::string windows =
                tool({"xdotool", "search", "--onlyvisible", "--name", "^valtrane-sim play"});
            if (windows.empty()) return false;
            window_ = windows.substr(0, windows.find('\n'));
            tool({"xdotool", "windowfocus", window_});
            focus = tool({"xdotool", "getwindowfocus"});
            return focus.substr(0, focus.find('\n')) == window_;
        })) << "no window took the focus ("
            << window_ << ", focus " << focus << "); stderr: " << readFile(path("play.err"));
    }

    // A session that records to session.scn and writes its trace to
    // live.trace, after the given arguments (a scenario to play first).
    void startSession(std::vector<std::string> arguments = {},
                      const play_test::EnvironmentChanges& more = {}) {
        arguments.insert(arguments.end(), {"--record", path("session.scn"), "--trace", path("live.trace")});
        startPlay(arguments, more);
    }

    // Where a button of the panel beside the screen lies, and a click on it.
    static sim::PixelRect buttonOf(sim::PanelAction action) {
        return sim::layOutPicture(screenWidth, screenHeight, true).actions[static_cast<int>(action)];
    }
    void click(const sim::PixelRect& button) {
        tool({"xdotool", "mousemove", "--window", window_, std::to_string(button.x + button.w / 2),
              std::to_string(button.y + button.h / 2), "click", "1"});
    }
    void click(sim::PanelAction action) { click(buttonOf(action)); }

    // Once the session was told to end (Ctrl+Q, SIGTERM, the window closed):
    // it ends cleanly, with the plugin detached, and its recording replays
    // with `run` to the very trace of the session, which is returned.
    std::string endedAndReplayed() {
        const std::optional<int> status = play_.wait(seconds(60));
        EXPECT_EQ(status.value_or(-1), 0) << "(-1: still running) " << readFile(path("play.err"));
        const std::string live = trace();
        EXPECT_TRUE(
            std::regex_search(live, std::regex(R"(runtime +what="keyboard handler unregistered"\n$)")));
        const play_test::Finished replay =
            play_test::runProgram({VALTRANE_SIM, "run", path("session.scn")}, {}, scratch_.path().string());
        EXPECT_EQ(replay.status, 0) << replay.err;
        EXPECT_EQ(replay.out, live);
        return live;
    }

    // Runs an X client against the test's server; its stdout.
    std::string tool(const std::vector<std::string>& argv) {
        return play_test::runProgram(argv, display(), scratch_.path().string()).out;
    }

    std::string trace() const { return readFile(path("live.trace")); }
    bool traceHas(const std::string& pattern) const {
        return std::regex_search(trace(), std::regex(pattern));
    }
    int countOf(const std::string& pattern) const {
        const std::string text = trace();
        const std::regex wanted(pattern);
        return static_cast<int>(
            std::distance(std::sregex_iterator(text.begin(), text.end(), wanted), std::sregex_iterator()));
    }
    // The caption the menu shows selected, from the trace's last menu event.
    std::string selected() const {
        const std::string text = trace();
        std::string last;
        const std::regex menu(R"re(menu +(shown|selected)="([^"]*)")re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), menu); it != std::sregex_iterator();
             ++it) {
            last = (*it)[2];
        }
        return last;
    }

    // Holds a key until the trace shows what it was held for, then lets go
    // and waits for the release to be in the trace too: after that no
    // sampling of the menu can see it held. xdotool presses the X server's
    // NumLock around a keypad key when the server's is off, and the window's
    // NumLock key toggles the simulated keyboard's: a keypad key then comes
    // as its NumLock-off code (traceKey may name both).
    void holdUntil(const std::string& key, const std::string& traceKey, const std::function<bool()>& done) {
        const std::string released = "key=" + traceKey + " action=release";
        const int releases = countOf(released);
        tool({"xdotool", "keydown", key});
        ASSERT_TRUE(eventually(done)) << "while holding " << key << ":\n" << trace();
        tool({"xdotool", "keyup", key});
        ASSERT_TRUE(eventually([&] { return countOf(released) > releases; })) << trace();
    }

    // Sets a button or trigger of the virtual pad (a line of its file) and
    // waits for the trace to show the pad event it makes.
    void setPad(const std::string& line, const std::string& traceEvent) {
        const std::string pattern = "pad +" + traceEvent + "\n";
        const int before = countOf(pattern);
        std::FILE* file = std::fopen(path("pad.txt").c_str(), "ab");
        ASSERT_NE(file, nullptr);
        // One write, so that play reads the line whole or not at all.
        const std::string text = line + "\n";
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
        ASSERT_EQ(std::fclose(file), 0);
        ASSERT_TRUE(eventually([&] { return countOf(pattern) > before; })) << "after " << line << ":\n"
                                                                           << trace();
    }

    static play_test::XServer* server_;
    static std::string serverError_;
    sim::ScratchFolder scratch_;
    Child play_;
    std::string window_;
};

play_test::XServer* play_window::server_ = nullptr;
std::string play_window::serverError_;

TEST_F(play_window, KeysAndClicksDriveThePluginAndTheRecordingReplaysToTheSameTrace) {
    startSession();

    // F3 opens the menu.
    tool({"xdotool", "key", "F3"});
    ASSERT_TRUE(eventually([&] { return traceHas(R"(menu +shown="Drift Mode \[On/Off\]")"); })) << trace();

    // Keypad 2, one step at a time, down to Spawn Futo.
    for (int steps = 0; selected() != "Spawn Futo"; ++steps) {
        ASSERT_LT(steps, 12) << trace();
        const std::string before = selected();
        holdUntil("KP_2", "(NUMPAD2|DOWN)", [&] { return selected() != before; });
    }

    // The window's own pixels, read back from the X server, show the menu:
    // the title's black row, the entries' white rows, the selected grey one.
    tool({"xwd", "-silent", "-id", window_, "-out", path("window.xwd")});
    play_test::WindowPixels pixels;
    std::string error;
    ASSERT_TRUE(pixels.read(path("window.xwd"), error)) << error;
    const sim::PictureLayout layout = sim::layOutPicture(screenWidth, screenHeight, true);
    EXPECT_EQ(pixels.width(), layout.width);
    EXPECT_EQ(pixels.height(), layout.height);
    const int menuRight = screenWidth / 5, menuBottom = screenHeight * 2 / 5;
    EXPECT_GT(pixels.count(0, 0, menuRight, menuBottom, 0xFFFFFF), 20000);  // white rows
    EXPECT_GT(pixels.count(0, 0, menuRight, menuBottom, 0xB5B5B5), 5000);   // the selected row
    EXPECT_GT(pixels.count(0, 0, menuRight, menuBottom, 0x000000), 5000);   // the title

    // Keypad 5 spawns the Futo, with the player at its wheel.
    holdUntil("KP_5", "(NUMPAD5|CLEAR)", [&] { return traceHas(R"(notify +text="Futo Spawned")"); });
    ASSERT_TRUE(traceHas(R"(spawn +vehicle=\d+ model=FUTO)")) << trace();

    // "get out" in the panel: the player leaves the Futo.
    click(sim::PanelAction::getOut);
    ASSERT_TRUE(eventually([&] { return traceHas(R"(vehicle +vehicle=\d+ driver=0)"); })) << trace();

    // Ctrl+Q ends the session: the plugin is detached, the files written.
    tool({"xdotool", "key", "ctrl+q"});
    const std::string live = endedAndReplayed();
    EXPECT_TRUE(std::regex_search(live, std::regex(R"(key +key=F3 action=press\n)")));
    EXPECT_TRUE(std::regex_search(live, std::regex(R"(key +key=CONTROL action=press\n)")));
    EXPECT_FALSE(std::regex_search(live, std::regex(R"(key=Q )"))) << "Ctrl+Q reached the plugin";

    const std::string recording = readFile(path("session.scn"));
    EXPECT_TRUE(std::regex_search(recording, std::regex(R"(\npress F3\n(frames \d+\n)?release F3\n)")))
        << recording;
    EXPECT_TRUE(std::regex_search(recording, std::regex(R"(\nleave-vehicle\n)"))) << recording;
}

// The window losing the focus is a `focus lost`: SDL's releases of the keys
// held then reach the plugin as no message, only the key state; the focus
// back is a `focus back`. Both are recorded, and the recording replays.
TEST_F(play_window, TheFocusGoingAndComingBackIsRecordedAndSendsNoRelease) {
    startSession();
    tool({"xdotool", "keydown", "shift"});
    ASSERT_TRUE(eventually([&] { return traceHas(R"(key +key=SHIFT action=press\n)"); })) << trace();
    const std::string info = tool({"xwininfo", "-root"});
    std::smatch root;
    ASSERT_TRUE(std::regex_search(info, root, std::regex(R"(Window id: (0x[0-9a-f]+))"))) << info;
    tool({"xdotool", "windowfocus", root[1].str()});
    ASSERT_TRUE(eventually([&] { return traceHas(R"(focus +state=lost\n)"); })) << trace();
    tool({"xdotool", "keyup", "shift"});
    tool({"xdotool", "windowfocus", window_});
    ASSERT_TRUE(eventually([&] { return traceHas(R"(focus +state=back\n)"); })) << trace();
    EXPECT_FALSE(traceHas(R"(key=SHIFT action=release)")) << trace();

    tool({"xdotool", "key", "ctrl+q"});
    endedAndReplayed();
    const std::string recording = readFile(path("session.scn"));
    EXPECT_TRUE(std::regex_search(recording, std::regex(R"(\nfocus lost\n(.*\n)*focus back\n)")))
        << recording;
}

// A scenario plays first, as run plays it; SIGTERM ends the live part like
// Ctrl+Q. The recording starts with the scenario's lines, and reads its ini
// file although it lies in another folder.
TEST_F(play_window, ScenarioFirstThenSigtermEndsTheSessionCleanly) {
    sim::ScratchFolder scenarioFolder;
    std::string error;
    ASSERT_TRUE(scenarioFolder.create("valtrane-play-", error)) << error;
    ASSERT_TRUE(scenarioFolder.writeFile("keys.ini", "[Keyboard]\nkeyOpenMenu=0x75\n", error)) << error;
    const std::string scenario = (scenarioFolder.path() / "start.scn").string();
    const std::string lines = "in-vehicle FUTO\ntap F6\nframes 2\nexpect menu open\n";
    ASSERT_TRUE(scenarioFolder.writeFile("start.scn", "ini-file keys.ini\n" + lines, error)) << error;

    startSession({scenario});
    ASSERT_TRUE(eventually([&] { return traceHas(R"(menu +shown=)"); })) << trace();
    click(sim::PanelAction::damage);
    ASSERT_TRUE(eventually([&] { return traceHas(R"(vehicle +vehicle=\d+ damaged=1)"); })) << trace();
    ASSERT_EQ(::kill(play_.pid(), SIGTERM), 0);
    endedAndReplayed();

    const std::string recording = readFile(path("session.scn"));
    EXPECT_EQ(recording.rfind("ini-file \"", 0), 0u) << recording;
    EXPECT_NE(recording.find("\n" + lines), std::string::npos) << recording;
    EXPECT_NE(recording.find("\ndamage\n"), std::string::npos) << recording;
}

// Closing the window (as a window manager does) ends the session as Ctrl+Q
// does.
TEST_F(play_window, ClosingTheWindowEndsTheSessionCleanly) {
    startSession();
    click(sim::PanelAction::getIn);
    ASSERT_TRUE(eventually([&] { return traceHas(R"(appear +vehicle=\d+ model=SULTAN)"); })) << trace();
    ASSERT_TRUE(play_test::askToClose(server_->display(), window_));
    endedAndReplayed();
    EXPECT_NE(readFile(path("session.scn")).find("\nenter-vehicle\n"), std::string::npos);
}

// The game's states and reloads from the panel: each button is a command of
// the recording (a toggle says which way it went), and the game shows the
// state. The reload buttons are drawn where their clicks land.
TEST_F(play_window, TheGamesStatesAndReloadsFromThePanelAreRecordedAsTheirCommands) {
    startSession();
    const struct {
        sim::PixelRect button;
        const char* event;
        const char* command;
    } clicks[] = {
        {buttonOf(sim::PanelAction::pauseMenu), "state=pause-menu value=open", "pause-menu open"},
        {buttonOf(sim::PanelAction::pauseMenu), "state=pause-menu value=close", "pause-menu close"},
        {buttonOf(sim::PanelAction::fade), "state=fade value=out", "fade out"},
        {buttonOf(sim::PanelAction::fade), "state=fade value=in", "fade in"},
        {buttonOf(sim::PanelAction::wasted), "state=player value=wasted", "wasted"},
        {buttonOf(sim::PanelAction::respawn), "state=player value=playing", "respawn"},
        {buttonOf(sim::PanelAction::gameReload), "state=session value=reloaded", "game reload"},
        {buttonOf(sim::PanelAction::devReload), "what=\"script registered\"", "dev-reload"},
    };

    // The panel's button face, most of each reload button's place, once the
    // window has painted a frame.
    const auto reloadButtonsDrawn = [&] {
        tool({"xwd", "-silent", "-id", window_, "-out", path("window.xwd")});
        play_test::WindowPixels pixels;
        std::string error;
        if (!pixels.read(path("window.xwd"), error)) return false;
        for (const sim::PanelAction action : {sim::PanelAction::gameReload, sim::PanelAction::devReload}) {
            const sim::PixelRect r = buttonOf(action);
            if (pixels.count(r.x, r.y, r.x + r.w, r.y + r.h, 0x2E4A6E) <= r.w * r.h / 2) return false;
        }
        return true;
    };
    ASSERT_TRUE(eventually(reloadButtonsDrawn)) << "the reload buttons are not drawn where they are clicked";

    for (const auto& c : clicks) {
        const int before = countOf(c.event);
        click(c.button);
        ASSERT_TRUE(eventually([&] { return countOf(c.event) > before; })) << c.command << ":\n" << trace();
    }
    tool({"xdotool", "key", "ctrl+q"});
    endedAndReplayed();
    const std::string recording = readFile(path("session.scn"));
    std::size_t at = 0;
    for (const auto& c : clicks) {
        at = recording.find("\n" + std::string(c.command) + "\n", at);
        ASSERT_NE(at, std::string::npos) << c.command << " in order:\n" << recording;
    }
}

// A game controller is the pad: SDL's virtual one, set from a file play
// reads, reaches play through SDL's controller mapping as hardware would. Its
// chord (RB held while DPAD_RIGHT is released) opens the menu, DPAD_DOWN
// moves, a trigger pressed all the way is LT; the recording replays.
TEST_F(play_window, AGameControllerIsThePadAndItsRecordingReplaysToTheSameTrace) {
    std::string error;
    ASSERT_TRUE(scratch_.writeFile("pad.txt", "", error)) << error;
    startSession({}, {{"VALTRANE_SIM_VIRTUAL_PAD", path("pad.txt")}});
    ASSERT_TRUE(eventually([&] {
        return readFile(path("play.err")).find("game controller connected") != std::string::npos;
    })) << readFile(path("play.err"));

    setPad("rightshoulder down", "button=RB action=press");
    setPad("dpright down", "button=DPAD_RIGHT action=press");
    setPad("dpright up", "button=DPAD_RIGHT action=release");
    setPad("rightshoulder up", "button=RB action=release");
    ASSERT_TRUE(eventually([&] { return traceHas(R"(menu +shown="Drift Mode \[On/Off\]")"); })) << trace();
    setPad("dpdown down", "button=DPAD_DOWN action=press");
    ASSERT_TRUE(eventually([&] { return selected() != "Drift Mode [On/Off]"; })) << trace();
    setPad("dpdown up", "button=DPAD_DOWN action=release");
    setPad("lefttrigger down", "button=LT action=press");
    setPad("lefttrigger up", "button=LT action=release");

    tool({"xdotool", "key", "ctrl+q"});
    endedAndReplayed();

    const std::string recording = readFile(path("session.scn"));
    EXPECT_TRUE(std::regex_search(
        recording,
        std::regex(
            R"(\npad-press RB\n(frames \d+\n)?pad-press DPAD_RIGHT\n(frames \d+\n)?pad-release DPAD_RIGHT\n)")))
        << recording;
    EXPECT_TRUE(
        std::regex_search(recording, std::regex(R"(\npad-press LT\n(frames \d+\n)?pad-release LT\n)")))
        << recording;
}

TEST_F(play_window, FailedExpectOfTheScenarioEndsWithItsMessage) {
    std::string error;
    ASSERT_TRUE(scratch_.writeFile("wrong.scn", "frames 1\nexpect vehicles 5\n", error)) << error;
    std::vector<std::string> argv = {VALTRANE_SIM, "play", path("wrong.scn")};
    const play_test::Finished play = play_test::runProgram(argv, display(), scratch_.path().string());
    EXPECT_EQ(play.status, 1);
    EXPECT_NE(play.err.find("wrong.scn:2: expected 5 vehicles, got 0"), std::string::npos) << play.err;
}

TEST(play_command, WithoutADisplayItSaysSoInOneLineAndPointsToRun) {
    sim::ScratchFolder scratch;
    std::string error;
    ASSERT_TRUE(scratch.create("valtrane-play-", error)) << error;
    const play_test::Finished play = play_test::runProgram(
        {VALTRANE_SIM, "play"},
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}},
        scratch.path().string());
    EXPECT_EQ(play.status, 2);
    EXPECT_EQ(play.out, "");
    ASSERT_FALSE(play.err.empty());
    EXPECT_EQ(play.err.find('\n'), play.err.size() - 1) << play.err;
    EXPECT_NE(play.err.find("display"), std::string::npos) << play.err;
    EXPECT_NE(play.err.find("valtrane-sim run"), std::string::npos) << play.err;
}

}  // namespace
