#include "tests/soak/frame_invariants.h"

#include "sim/game/game.h"
#include "sim/host/sim_runtime.h"
#include "menu/main_menu.h"
#include "menu/menu_entries.h"
#include "state/plugin_state.h"

namespace frame_invariants {

namespace {

constexpr std::size_t menuRows = 1 + menuEntryCount;  // the title and the entries

bool fail(std::string& why, std::string what) {
    why = std::move(what);
    return false;
}

}  // namespace

namespace {

bool startsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What the player is told of Valtrane.ini: that it is missing, or one post
// per problem or the count of the rest. A post shows 99 bytes at most, and the
// file's text in it never carries the feed's formatting. Written here as the
// player reads these, not taken from the plugin.
bool isSettingsPost(const std::string& text) {
    if (text == "Valtrane.ini is Missing") return true;
    if (text.size() > 99 || text.find('~') != std::string::npos) return false;
    if (startsWith(text, "Valtrane.ini line ") || startsWith(text, "Valtrane.ini: ")) return true;
    return startsWith(text,
                      "\xE2\x80\xA6"
                      "and ") &&
           endsWith(text, " more in Valtrane.ini");
}

}  // namespace

bool isPluginNotification(const std::string& text) {
    for (const char* welcome : welcomeNotifications) {
        if (text == welcome) return true;
    }
    for (const MenuEntry& entry : menuEntries) {
        for (const char* post : menuEntryPosts(static_cast<std::int32_t>(&entry - menuEntries)).texts) {
            if (post != nullptr && text == post) return true;
        }
    }
    return isSettingsPost(text);
}

void sendKey(sim::Runtime& runtime, std::uint32_t code, KeyMove move) {
    const std::uint64_t callsBefore = runtime.nativeCallCount();
    const sim::PhysicalKey* key = sim::physicalKeyForCode(code);
    if (key == nullptr) {
        runtime.sendKeyEvent(code, move == KeyMove::release, 0, move == KeyMove::press ? 0 : 1);
    } else if (move == KeyMove::press) {
        runtime.keyboard().press(*key);
    } else if (move == KeyMove::repeat) {
        runtime.keyboard().repeat(*key);
    } else {
        runtime.keyboard().release(*key);
    }
    if (runtime.nativeCallCount() != callsBefore) runtime.fault("a key event made a native call");
}

bool gameReady(const sim::GameStates& states) {
    return !states.loadingScreen && !states.pauseMenu && !states.warningMessage && !states.fadedOut &&
           !states.cutscene && !states.switching && states.player == sim::PlayerStatus::playing;
}

// An event of this kind in the last frame (spawn: a vehicle the plugin
// created; notify: a post to the feed).
bool happenedInLastFrame(const sim::Runtime& runtime, const sim::Game& game, const char* kind) {
    const auto& events = game.events();
    for (auto event = events.rbegin(); event != events.rend() && event->frame == runtime.frame(); ++event) {
        if (event->kind == kind) return true;
    }
    return false;
}

// The game's scripts pause the feed for a cutscene and the switch; another
// script may pause it at any time.
bool feedPaused(const sim::GameStates& states) {
    return states.cutscene || states.switching || states.feedPaused;
}

// The longest a script may wait for a model before it gives up: public mods
// give up after one to three seconds, and a player without the menu for more
// than five would take the game for hung.
constexpr std::uint32_t longestModelWaitMs = 5000;

bool checkFrame(const sim::Runtime& runtime, const sim::Game& game, std::size_t& notificationsSeen,
                std::string& why) {
    if (!runtime.faults().empty()) return fail(why, runtime.faults().front());
    const std::int32_t index = pluginState.menuIndex;
    if (index < 0 || index >= menuEntryCount) return fail(why, "menuIndex " + std::to_string(index));
    if (pluginState.driftModeEnabled > 1 || pluginState.carGodModeEnabled > 1) {
        return fail(why, "mode flags " + std::to_string(pluginState.driftModeEnabled) + " " +
                             std::to_string(pluginState.carGodModeEnabled));
    }
    const sim::FrameDrawing& drawing = game.lastFrame();
    // The game's states change only between frames: those of the last frame
    // held all through it.
    if (!gameReady(game.lastFrameStates())) {
        if (!drawing.texts.empty() || !drawing.rects.empty())
            return fail(why, "a menu row drawn while the game is not ready");
        if (happenedInLastFrame(runtime, game, "spawn"))
            return fail(why, "a vehicle created while the game is not ready");
        if (happenedInLastFrame(runtime, game, "notify"))
            return fail(why, "a post to the feed while the game cannot show it");
    }
    if (feedPaused(game.lastFrameStates()) && happenedInLastFrame(runtime, game, "notify"))
        return fail(why, "a post into a paused feed");
    if (game.modelWaitMs() > longestModelWaitMs)
        return fail(why, "a wait for a model without end: " + std::to_string(game.modelWaitMs()) + " ms");
    if ((!drawing.texts.empty() || !drawing.rects.empty()) &&
        (drawing.texts.size() != menuRows || drawing.rects.size() != menuRows)) {
        return fail(why, "a menu of " + std::to_string(drawing.texts.size()) + " captions and " +
                             std::to_string(drawing.rects.size()) + " rectangles");
    }
    const auto& notifications = game.notifications();
    for (; notificationsSeen < notifications.size(); ++notificationsSeen) {
        if (!isPluginNotification(notifications[notificationsSeen])) {
            return fail(why, "notification \"" + notifications[notificationsSeen] + "\"");
        }
    }
    return true;
}

bool checkNewLifeFrame(const sim::Game& game, std::string& why) {
    if (pluginState.menuOpen) return fail(why, "the menu open in a new life's first frame");
    if (!game.lastFrame().rects.empty()) return fail(why, "the menu drawn in a new life's first frame");
    // The pad's chord keeps its released button from the game whenever its
    // hold button is down, the menu open or not; with the keyboard in use
    // nothing outside the menu keeps a control.
    if (game.controlsDisabledInLastFrame() && game.usingKeyboard()) {
        return fail(why, "the game's controls kept from it in a new life's first frame");
    }
    return true;
}

void reload(sim::Runtime& runtime, sim::Game& game, Reload kind) {
    switch (kind) {
        case Reload::saveNewFirst:
            game.loadSave(sim::Runtime::ReplacedLifeOrder::afterNewLife);
            return;
        case Reload::saveOldFirst:
            game.loadSave(sim::Runtime::ReplacedLifeOrder::beforeNewLife);
            return;
        case Reload::developer:
            // A detach that left anything registered makes the load's
            // registration a fault of the runtime's.
            game.endScriptThread();
            runtime.unloadPlugin();
            resetToFreshLoad();  // the library's image loaded afresh
            runtime.loadPlugin();
            return;
    }
}

}  // namespace frame_invariants
