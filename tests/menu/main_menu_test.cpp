// The modal menu as the player meets it: keys on the virtual clock, the rows
// the game draws, the sounds and notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "menu/main_menu.h"
#include "menu/menu_entries.h"
#include "natives/hashes.h"
#include "sim/common/scratch_folder.h"
#include "sim/scenario/menu_view.h"
#include "state/plugin_state.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_support::GameTest;

constexpr std::uint32_t F3 = 114, BACKSPACE = 8, NUM0 = 96, NUM2 = 98, NUM4 = 100, NUM5 = 101, NUM6 = 102,
                        NUM8 = 104;

const char* caption(std::int32_t entry) { return menuEntries[entry].caption; }
const std::string lastCaption = caption(menuEntryCount - 1);
constexpr std::size_t menuRows = 1 + menuEntryCount;  // the title and the entries

class MenuTest : public GameTest {
protected:
    MenuTest() {
        // The defaults, from a file that sets none.
        std::string error;
        EXPECT_TRUE(folder_.create("valtrane-menu-", error) && folder_.writeFile("Valtrane.ini", "", error) &&
                    folder_.enter(error))
            << error;
        runtime.loadPlugin();
        runtime.runFrame();  // the script is running, the menu closed
    }

    void frame() { runtime.runFrame(); }
    void frames(int count) { runtime.runFrames(static_cast<std::uint64_t>(count)); }
    // Frames until at least ms have passed.
    void runFor(std::uint32_t ms) {
        const std::uint32_t start = runtime.tick();
        while (runtime.tick() - start < ms) frame();
    }
    void press(std::uint32_t key) { runtime.sendKeyEvent(key, false); }
    void release(std::uint32_t key) { runtime.sendKeyEvent(key, true); }
    void tap(std::uint32_t key) {
        press(key);
        frame();
        release(key);
    }
    void openMenu() {
        tap(F3);
        frame();
        ASSERT_TRUE(menuOpen());
    }

    bool menuOpen() const { return !game.lastFrame().rects.empty(); }
    std::string selected() const { return sim::menuView(game.lastFrame()).selected; }
    std::size_t soundCount() const { return game.sounds().size(); }
    std::size_t count(const std::string& notification) const {
        const auto& n = game.notifications();
        return static_cast<std::size_t>(std::count(n.begin(), n.end(), notification));
    }

    // Steps down to the entry, wrapping as it must.
    void selectEntry(const std::string& entry) {
        for (std::int32_t step = 0; step < menuEntryCount && selected() != entry; ++step)
            holdUntilSampled(NUM2);
        ASSERT_EQ(selected(), entry);
    }

    // Holds key until the menu has sampled it (every sampling that finds a
    // key plays the sound), then lets go: one step, one action.
    void holdUntilSampled(std::uint32_t key) {
        const std::size_t before = soundCount();
        press(key);
        const std::uint32_t start = runtime.tick();
        while (soundCount() == before && runtime.tick() - start < 400) frame();
        release(key);
    }

    sim::ScratchFolder folder_;
};

TEST_F(MenuTest, AReleaseOpensTheMenuWhenSeenWithin100ms) {
    for (std::uint32_t age : {99u, 100u}) {
        runtime.setFrameMs(age);
        press(F3);
        release(F3);
        frame();
        EXPECT_EQ(menuOpen(), age == 99) << age;
        runtime.setFrameMs(16);
        frames(3);
        EXPECT_EQ(menuOpen(), age == 99) << age;
        if (menuOpen()) {
            holdUntilSampled(BACKSPACE);
            frame();
            ASSERT_FALSE(menuOpen());
        }
    }
}

TEST_F(MenuTest, OpeningPlaysTheSoundAndWelcomesOnceBeforeTheFirstRow) {
    runtime.calls().clear();
    tap(F3);
    frame();
    ASSERT_TRUE(menuOpen());
    EXPECT_EQ(soundCount(), 1u);
    EXPECT_EQ(game.notifications(),
              (std::vector<std::string>(std::begin(welcomeNotifications), std::end(welcomeNotifications))));
    EXPECT_EQ(selected(), caption(0));
    EXPECT_EQ(game.lastFrame().texts.front().text, "Valtrane - valtrane.dev");
    ASSERT_EQ(game.lastFrame().rects.size(), menuRows);

    frames(30);  // the opening release is gone: the menu stays
    EXPECT_TRUE(menuOpen());

    holdUntilSampled(NUM0);
    frame();
    EXPECT_FALSE(menuOpen());
    openMenu();
    EXPECT_EQ(game.notifications().size(), 2u);  // no second welcome
}

TEST_F(MenuTest, TheSelectedRowIsDrawnLastWithTheActiveLayout) {
    openMenu();
    holdUntilSampled(NUM2);
    const auto& texts = game.lastFrame().texts;
    ASSERT_EQ(texts.size(), menuRows);
    EXPECT_EQ(texts.back().text, caption(1));
    EXPECT_EQ(selected(), caption(1));
    std::vector<std::string> order;
    for (const auto& text : texts) order.push_back(text.text);
    std::vector<std::string> expected = {"Valtrane - valtrane.dev", caption(0)};
    for (std::int32_t entry = 2; entry < menuEntryCount; ++entry) expected.push_back(caption(entry));
    expected.push_back(caption(1));
    EXPECT_EQ(order, expected);
}

// The rows as the table gives them: its captions in its order, each row's
// text 36 pixels (of the 720 the game reports) below the one before, the
// selected row's as far as the others' would be.
TEST_F(MenuTest, TheRowsAreTheTablesInItsOrderAndPlaces) {
    openMenu();
    holdUntilSampled(NUM2);
    const auto& texts = game.lastFrame().texts;
    ASSERT_EQ(texts.size(), menuRows);
    std::vector<float> textTops(menuEntryCount);
    for (std::int32_t entry = 0; entry < menuEntryCount; ++entry) {
        const auto row = std::find_if(texts.begin(), texts.end(), [entry](const sim::DrawnText& text) {
            return text.text == caption(entry);
        });
        ASSERT_NE(row, texts.end()) << caption(entry);
        textTops[entry] = row->y;
    }
    const float oneRow = 36.0f / 720.0f;
    EXPECT_NEAR(textTops[2] - textTops[0], 2 * oneRow, 1e-6f);  // the selected one between
    for (std::int32_t entry = 3; entry < menuEntryCount; ++entry)
        EXPECT_NEAR(textTops[entry] - textTops[entry - 1], oneRow, 1e-6f) << caption(entry);
}

TEST_F(MenuTest, SelectionWrapsBothWaysAndIsKeptWhileClosed) {
    openMenu();
    holdUntilSampled(NUM8);
    EXPECT_EQ(selected(), lastCaption);
    holdUntilSampled(NUM2);
    EXPECT_EQ(selected(), caption(0));
    holdUntilSampled(NUM8);
    holdUntilSampled(NUM0);
    frame();
    openMenu();
    EXPECT_EQ(selected(), lastCaption);
}

// Held down, the selection moves one entry per 150 ms draw period.
TEST_F(MenuTest, HoldingDownStepsOncePerPeriod) {
    openMenu();
    runFor(200);  // the opening period is over; now sampling every frame
    press(NUM2);
    std::vector<std::uint32_t> stepTicks;
    std::string last = selected();
    const std::uint32_t start = runtime.tick();
    while (runtime.tick() - start < 700) {
        frame();
        if (selected() != last) {
            stepTicks.push_back(runtime.tick());
            last = selected();
        }
    }
    ASSERT_GE(stepTicks.size(), 4u);
    ASSERT_LE(stepTicks.size(), 5u);
    for (std::size_t i = 1; i < stepTicks.size(); ++i) {
        EXPECT_GE(stepTicks[i] - stepTicks[i - 1], 150u);
        EXPECT_LE(stepTicks[i] - stepTicks[i - 1], 150u + 16u);
    }
}

TEST_F(MenuTest, HeldSelectRepeatsAnActionEvery200msAndASwitchClosesAtOnce) {
    game.enterNewVehicle("SULTAN");
    openMenu();
    holdUntilSampled(NUM2);
    ASSERT_EQ(selected(), "Fix Car");
    press(NUM5);
    runFor(1000);
    release(NUM5);
    EXPECT_GE(count("Vehicle Repaired"), 5u);
    EXPECT_LE(count("Vehicle Repaired"), 6u);
    EXPECT_TRUE(menuOpen());

    holdUntilSampled(NUM8);  // back to Drift Mode
    ASSERT_EQ(selected(), "Drift Mode [On/Off]");
    press(NUM5);
    runFor(600);
    release(NUM5);
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(count("Drift Mode ~g~Enabled"), 1u);
    EXPECT_EQ(count("Use ~y~[SHIFT] ~s~to Drift"), 1u);
    EXPECT_EQ(pluginState.driftModeEnabled, 1);
}

TEST_F(MenuTest, SwitchesFlipTheirFlagsWithTheirNotifications) {
    struct Step {
        std::string entry;
        std::vector<std::string> notes;
    };
    openMenu();
    // Drift on, drift off, god mode on, god mode off.
    pluginState.settings.keyDrift = 17;
    for (const Step& step :
         {Step{"Drift Mode [On/Off]", {"Drift Mode ~g~Enabled", "Use ~y~[CUSTOM KEY] ~s~to Drift"}},
          Step{"Drift Mode [On/Off]", {"Drift Mode ~r~Disabled"}},
          Step{"Car God Mode [On/Off]", {"Car God Mode ~g~Enabled"}},
          Step{"Car God Mode [On/Off]", {"Car God Mode ~r~Disabled"}}}) {
        if (!menuOpen()) openMenu();
        while (selected() != step.entry) holdUntilSampled(NUM2);
        const std::size_t before = game.notifications().size();
        holdUntilSampled(NUM5);
        frame();
        EXPECT_FALSE(menuOpen());
        EXPECT_EQ(std::vector<std::string>(game.notifications().begin() + before, game.notifications().end()),
                  step.notes);
    }
    EXPECT_EQ(pluginState.driftModeEnabled, 0);
    EXPECT_EQ(pluginState.carGodModeEnabled, 0);
}

// With drift mode off the frame pass sends no set once god mode is off, so
// the switch itself gives the vehicle its damage back before the player is
// told "Disabled".
TEST_F(MenuTest, GodModeOffGivesTheVehicleItsDamageBackAtOnceWithoutDrift) {
    game.enterNewVehicle("SULTAN");
    openMenu();
    selectEntry("Car God Mode [On/Off]");
    holdUntilSampled(NUM5);
    frame();
    ASSERT_EQ(pluginState.carGodModeEnabled, 1);
    EXPECT_TRUE(game.playerVehicle()->invincible);
    EXPECT_FALSE(game.playerVehicle()->tyresCanBurst);

    openMenu();
    press(NUM5);
    while (pluginState.carGodModeEnabled == 1) frame();
    // The frame in which the switch ran: the vehicle is already vulnerable,
    // and the pass after the menu sent nothing.
    EXPECT_FALSE(game.playerVehicle()->invincible);
    EXPECT_TRUE(game.playerVehicle()->tyresCanBurst);
    EXPECT_TRUE(game.playerVehicle()->canBeVisiblyDamaged);
    release(NUM5);
    const std::size_t callsBefore = runtime.calls().size();
    frame();
    EXPECT_EQ(runtime.calls().size() - callsBefore, 4u) << "only the device check and the three queries";
}

// While the menu is open, the game acts on no control bound to an input the
// menu listens to, also in the frames a spawn waits for its model and in the
// frame the menu closes; outside the menu the same key acts.
TEST_F(MenuTest, TheMenusInputsDoNotActInTheGameWhileItIsOpen) {
    std::size_t from = 0;
    const auto actedOn = [this, &from](std::int32_t control) {
        for (std::size_t i = from; i < game.events().size(); ++i) {
            const auto& event = game.events()[i];
            if (event.kind != "game-control") continue;
            for (const auto& [name, value] : event.fields) {
                if (name == "id" && value == std::to_string(control)) return true;
            }
        }
        return false;
    };
    constexpr std::int32_t pitchUp = 111, phoneCancel = 177, replayClip = 170, pitchDown = 112;
    tap(NUM8);
    frame();
    ASSERT_TRUE(actedOn(pitchUp)) << "outside the menu numeric keypad 8 acts";
    from = game.events().size();

    game.setModelLoadFrames(20);
    openMenu();
    selectEntry("Spawn Futo");
    holdUntilSampled(NUM5);  // a spawn that waits 20 frames for its model
    press(BACKSPACE);        // goes down while the model loads
    runFor(800);
    release(BACKSPACE);
    EXPECT_FALSE(menuOpen());
    EXPECT_FALSE(actedOn(pitchUp));
    EXPECT_FALSE(actedOn(pitchDown));
    EXPECT_FALSE(actedOn(phoneCancel));
    // F3's press that opened the menu came before it was open: that one acts.
    EXPECT_TRUE(actedOn(replayClip));
}

// After an action that keeps the menu open the keys are next sampled 200 ms
// later: with 1 ms frames a held select repeats its action every 200 frames,
// neither sooner nor later.
TEST_F(MenuTest, AHeldSelectRepeatsItsActionEvery200ms) {
    game.enterNewVehicle("SULTAN");
    openMenu();
    holdUntilSampled(NUM2);
    ASSERT_EQ(selected(), "Fix Car");
    runtime.setFrameMs(1);
    press(NUM5);
    std::vector<std::uint32_t> repairTicks;
    for (int frameCount = 0; frameCount < 1200 && repairTicks.size() < 5; ++frameCount) {
        const std::size_t before = count("Vehicle Repaired");
        frame();
        if (count("Vehicle Repaired") > before) repairTicks.push_back(runtime.tick());
    }
    release(NUM5);
    ASSERT_EQ(repairTicks.size(), 5u);
    for (std::size_t i = 1; i < repairTicks.size(); ++i)
        EXPECT_EQ(repairTicks[i] - repairTicks[i - 1], 200u) << i;
}

// An open-menu key that no key code can match is passed over every frame
// without reaching past the key table; the frame's other tasks still run.
TEST_F(MenuTest, AnOpenMenuKeyBeyondTheTableNeverOpensTheMenu) {
    for (const std::int32_t key : {255, 256, 0x7FFFFFFF, -1, INT32_MIN}) {
        pluginState.settings.keyOpenMenu = key;
        const std::uint64_t waitsBefore = runtime.waitCount();
        for (std::uint32_t code : {255u, 256u, 0xFFFFFFFFu, 114u}) {
            press(code);
            release(code);
            frames(3);
        }
        EXPECT_FALSE(menuOpen()) << key;
        EXPECT_EQ(runtime.waitCount() - waitsBefore, 12u) << key;
    }
}

struct Priority {
    const char* name;
    std::vector<std::uint32_t> keys;
    bool staysOpen;
    std::string selectedAfter;  // "" when the menu closes
};

void PrintTo(const Priority& p, std::ostream* os) { *os << p.name; }

class Priorities : public MenuTest, public ::testing::WithParamInterface<Priority> {};

TEST_P(Priorities, TheFirstCaseThatAppliesWins) {
    const Priority& p = GetParam();
    game.enterNewVehicle("SULTAN");
    openMenu();
    holdUntilSampled(NUM2);  // on Fix Car: select keeps the menu open
    runFor(200);             // past the step's period: sampling every frame
    const std::size_t repaired = count("Vehicle Repaired");
    for (std::uint32_t key : p.keys) press(key);
    frame();
    for (std::uint32_t key : p.keys) release(key);
    frame();
    EXPECT_EQ(menuOpen(), p.staysOpen);
    if (p.staysOpen) {
        EXPECT_EQ(selected(), p.selectedAfter);
    }
    EXPECT_EQ(count("Vehicle Repaired") > repaired,
              std::find(p.keys.begin(), p.keys.end(), NUM5) != p.keys.end());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Priorities,
    ::testing::Values(Priority{"SelectOverBack", {NUM5, NUM0}, true, "Fix Car"},
                      Priority{"SelectOverBackspace", {NUM5, BACKSPACE}, true, "Fix Car"},
                      Priority{"BackOverUp", {NUM0, NUM8}, false, ""},
                      Priority{"BackspaceOverDown", {BACKSPACE, NUM2}, false, ""},
                      Priority{"UpOverDown", {NUM8, NUM2}, true, "Drift Mode [On/Off]"},
                      Priority{"LeftAndRightDoNothing", {NUM4, NUM6}, true, "Fix Car"}),
    [](const ::testing::TestParamInfo<Priority>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, BackspaceClosesWhateverTheBackKeyIs) {
    pluginState.settings.keyM_BACK = 255;
    openMenu();
    holdUntilSampled(NUM0);
    EXPECT_TRUE(menuOpen());
    holdUntilSampled(BACKSPACE);
    frame();
    EXPECT_FALSE(menuOpen());
}

// A release of the open-menu key is kept until the menu's next look, however
// early in the draw period it came; the release that closed the menu does not
// open it again.
TEST_F(MenuTest, AnOpenMenuReleaseIsKeptUntilTheNextLook) {
    openMenu();
    tap(F3);  // 16 ms into the 150 ms opening period, 134 ms old at its end
    frames(3);
    EXPECT_TRUE(menuOpen());  // the look comes at the period's end
    runFor(150);
    EXPECT_FALSE(menuOpen());
    frames(5);
    EXPECT_FALSE(menuOpen());
}

// Seen in the same sampling as select on a switch, the release is used up
// there: the switch closes the menu and the release does not reopen it.
TEST_F(MenuTest, AnOpenMenuReleaseSeenWithSelectIsStillUsedUp) {
    openMenu();
    runFor(200);
    press(NUM5);
    release(F3);
    frame();
    release(NUM5);
    frames(10);
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(pluginState.driftModeEnabled, 1);
    EXPECT_EQ(count("Drift Mode ~g~Enabled"), 1u);
}

TEST_F(MenuTest, NoRowsWhileASpawnWaitsForItsModel) {
    game.setModelLoadFrames(5);
    openMenu();
    selectEntry("Spawn Futo");
    press(NUM5);
    std::vector<bool> drawn;
    for (int i = 0; i < 40 && count("Futo Spawned") == 0; ++i) {
        frame();
        drawn.push_back(menuOpen());
    }
    release(NUM5);
    ASSERT_EQ(count("Futo Spawned"), 1u);
    // The frames the spawn waited through drew nothing.
    EXPECT_GE(std::count(drawn.begin(), drawn.end(), false), 5);
    frame();
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(game.playerVehicle()->modelName, "FUTO");
}

// The game's screens and the player's state: while any holds, the menu never
// acts. Each row puts the game in one state and takes it out again.
struct NotReadyCase {
    const char* name;
    void (*enter)(sim::Game&);
    void (*leave)(sim::Game&);
};

void PrintTo(const NotReadyCase& c, std::ostream* out) { *out << c.name; }

const NotReadyCase notReadyCases[] = {
    {"LoadingScreen", [](sim::Game& g) { g.setLoadingScreen(true); },
     [](sim::Game& g) { g.setLoadingScreen(false); }},
    {"PauseMenu", [](sim::Game& g) { g.setPauseMenu(true); }, [](sim::Game& g) { g.setPauseMenu(false); }},
    {"WarningMessage", [](sim::Game& g) { g.setWarningMessage(true); },
     [](sim::Game& g) { g.setWarningMessage(false); }},
    {"FadedOut", [](sim::Game& g) { g.setFadedOut(true); }, [](sim::Game& g) { g.setFadedOut(false); }},
    {"Cutscene", [](sim::Game& g) { g.setCutscene(true); }, [](sim::Game& g) { g.setCutscene(false); }},
    {"Switch", [](sim::Game& g) { g.startSwitch(); }, [](sim::Game& g) { g.endSwitch(); }},
    {"Wasted", [](sim::Game& g) { g.playerWasted(); }, [](sim::Game& g) { g.respawn(); }},
    {"Busted", [](sim::Game& g) { g.playerBusted(); }, [](sim::Game& g) { g.respawn(); }},
};

class NotReady : public MenuTest, public ::testing::WithParamInterface<NotReadyCase> {};

// F3 released while the game is not ready is used up: no sound, no welcome,
// no menu, then or once the game is ready again.
TEST_P(NotReady, TheOpenInputIsUsedUpWithoutOpening) {
    GetParam().enter(game);
    tap(F3);
    frame();
    EXPECT_FALSE(menuOpen());
    GetParam().leave(game);
    frames(10);
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(soundCount(), 0u);
    EXPECT_TRUE(game.notifications().empty());
    // The welcome comes with the first opening that opens.
    openMenu();
    EXPECT_EQ(count(welcomeNotifications[0]), 1u);
}

// An open menu closes in the next frame: no row, no sound, no action, and
// the frame goes on with the vehicle pass as after any close.
TEST_P(NotReady, AnOpenMenuClosesAtOnceWithoutASound) {
    openMenu();
    runFor(200);
    const std::size_t sounds = soundCount();
    GetParam().enter(game);
    press(NUM5);  // held, it would select
    frame();
    release(NUM5);
    EXPECT_FALSE(menuOpen());
    EXPECT_FALSE(pluginState.menuOpen);
    EXPECT_EQ(soundCount(), sounds);
    EXPECT_EQ(pluginState.driftModeEnabled, 0);
    const auto& calls = runtime.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().hash, nativeHashes::isPedInAnyVehicle);
    frames(10);
    EXPECT_FALSE(menuOpen());
    GetParam().leave(game);
    frames(10);
    EXPECT_FALSE(menuOpen());
}

// A spawn waiting for its model when the game stops being ready is given up:
// the model released, no vehicle, nothing posted, the menu closed.
TEST_P(NotReady, ASpawnWaitingForItsModelIsGivenUp) {
    game.setModelLoadFrames(8);
    openMenu();
    selectEntry("Spawn Futo");
    const std::size_t notes = game.notifications().size();
    press(NUM5);
    while (menuOpen()) frame();  // the select: the model is requested
    release(NUM5);
    ASSERT_FALSE(game.modelLoaded(sim::Game::hashName("FUTO")));
    GetParam().enter(game);
    frames(20);
    EXPECT_TRUE(game.vehicles().empty());
    EXPECT_EQ(game.notifications().size(), notes);
    EXPECT_FALSE(pluginState.menuOpen);
    const auto& events = game.events();
    const bool released = std::any_of(events.begin(), events.end(), [](const sim::TraceEvent& e) {
        return e.kind == "model" && e.fields.size() == 2 && e.fields[1].second == "released";
    });
    EXPECT_TRUE(released);
}

INSTANTIATE_TEST_SUITE_P(All, NotReady, ::testing::ValuesIn(notReadyCases),
                         [](const ::testing::TestParamInfo<NotReadyCase>& info) {
                             return std::string(info.param.name);
                         });

// The closed menu's frame asks nothing of the game's states, whatever they are.
TEST_F(MenuTest, AClosedMenuFrameAsksNoReadiness) {
    for (const NotReadyCase& c : notReadyCases) c.enter(game);
    runtime.calls().clear();
    frames(3);
    for (const sim::NativeCall& call : runtime.calls()) {
        EXPECT_TRUE(call.hash == nativeHashes::isUsingKeyboardAndMouse ||
                    call.hash == nativeHashes::playerPedId || call.hash == nativeHashes::vehiclePedIsUsing ||
                    call.hash == nativeHashes::isPedInAnyVehicle)
            << sim::Game::nativeName(call.hash);
    }
}

// The clock wraps every 49.7 days: draw periods and key windows run on
// elapsed time, so the menu keeps working across the wrap.
TEST_F(MenuTest, TheMenuWorksAcrossTheTickWrap) {
    runtime.setTick(0xFFFFFFFFu - 60);
    openMenu();
    runFor(200);  // the opening period spans the wrap
    EXPECT_LT(runtime.tick(), 1000u);
    holdUntilSampled(NUM2);
    EXPECT_EQ(selected(), "Fix Car");
    holdUntilSampled(BACKSPACE);
    frame();
    EXPECT_FALSE(menuOpen());
    frames(20);
    EXPECT_FALSE(menuOpen());  // no key counts by itself after the wrap
}

// The road a player takes to a Kuruma with the default keys.
TEST_F(MenuTest, OpenStepDownToSpawnKurumaSelectItAndClose) {
    openMenu();
    selectEntry("Spawn Kuruma");
    holdUntilSampled(NUM5);
    for (int i = 0; i < 20 && count("Kuruma Spawned") == 0; ++i) frame();
    EXPECT_EQ(count("Kuruma Spawned"), 1u);
    const sim::Vehicle& kuruma = *game.playerVehicle();
    EXPECT_EQ(kuruma.modelName, "KURUMA");
    EXPECT_EQ(kuruma.plate, "Valtrane");
    EXPECT_EQ(kuruma.driver, game.player().handle);
    for (int channel : {kuruma.primary.red, kuruma.primary.green, kuruma.primary.blue}) {
        EXPECT_GE(channel, 0);
        EXPECT_LE(channel, 254);
    }
    runFor(250);
    tap(F3);
    frame();
    EXPECT_FALSE(menuOpen());
}

}  // namespace

namespace {

// Presses of the menu's down input on a timeline (ms from the first), by key
// or by pad button, and the rows the selection moves. The menu looks only at
// the end of each draw period (150 ms after a move): each press between two
// looks acts once, at the next; a held input moves once a period.
struct Taps {
    const char* name;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> downUp;  // press and release, ms
    int rows;
};

void PrintTo(const Taps& t, std::ostream* os) { *os << t.name; }

class QuickTaps : public MenuTest, public ::testing::WithParamInterface<std::tuple<Taps, bool>> {
protected:
    // Plays the timeline from a menu looking every frame; the rows moved.
    int play(const Taps& taps, bool pad) {
        runFor(200);  // the opening period is over: a look every frame
        const std::string before = selected();
        int rows = 0;
        std::string last = before;
        std::vector<std::pair<std::uint32_t, bool>> events;  // at, released
        for (const auto& [down, up] : taps.downUp) {
            events.emplace_back(down, false);
            events.emplace_back(up, true);
        }
        std::sort(events.begin(), events.end());
        std::size_t next = 0;
        const std::uint32_t start = runtime.tick();
        for (std::uint32_t now = 0; now < 1000; now = runtime.tick() - start) {
            while (next < events.size() && events[next].first <= now) input(pad, events[next++].second);
            frame();
            if (selected() != last) {
                ++rows;
                last = selected();
            }
        }
        return rows;
    }
    void input(bool pad, bool released) {
        if (!pad) {
            runtime.sendKeyEvent(NUM2, released);
        } else if (released) {
            game.padRelease(sim::PadButton::dpadDown);
        } else {
            game.padPress(sim::PadButton::dpadDown);
        }
    }
};

// Fails if the menu reads held states only: a press let go before the look
// would then be lost.
TEST_P(QuickTaps, EveryPressMovesOnceAndAHeldInputAtItsPace) {
    const auto& [taps, pad] = GetParam();
    openMenu();
    EXPECT_EQ(play(taps, pad), taps.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuickTaps,
    ::testing::Combine(
        ::testing::Values(Taps{"TwoTaps40msLong60msApart", {{0, 40}, {100, 140}}, 2},
                          Taps{"ThreeOneFrameTapsInOnePeriod", {{16, 32}, {48, 64}, {80, 96}}, 3},
                          Taps{"HeldFor400ms", {{0, 400}}, 3},
                          Taps{"HeldFor100msThenTapped", {{0, 100}, {120, 140}}, 2}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Taps, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Pad" : "Keys");
    });

// After an action that keeps the menu open (Fix Car), the next look is 200 ms
// later: a tap made in between acts there.
TEST_F(MenuTest, ATapJustAfterAnActionActsAtTheNextLook) {
    game.enterNewVehicle("SULTAN");
    openMenu();
    selectEntry("Fix Car");
    holdUntilSampled(NUM5);
    frame();
    tap(NUM2);
    runFor(300);
    EXPECT_EQ(selected(), caption(2));
    EXPECT_EQ(count("Vehicle Repaired"), 1u);
}

// Presses made while the menu is closed, or before it opened, act on nothing
// when it opens; nor does the pad's.
TEST_F(MenuTest, APressWhileClosedDoesNotActWhenTheMenuOpens) {
    tap(NUM2);
    game.padPress(sim::PadButton::dpadDown);
    frame();
    game.padRelease(sim::PadButton::dpadDown);
    frames(3);
    openMenu();
    runFor(400);
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(selected(), caption(0));
}

}  // namespace
