#include "menu/main_menu.h"

#include <cstdint>

#include "controls/feed_gate.h"
#include "controls/frame_wait.h"
#include "controls/game_ready.h"
#include "controls/help_strip.h"
#include "controls/menu_controls.h"
#include "controls/menu_presses.h"
#include "controls/pad.h"
#include "runtime/compiler_hints.h"
#include "runtime/keyboard.h"
#include "state/plugin_state.h"
#include "menu/menu_entries.h"
#include "menu/menu_row.h"
#include "natives/natives.h"

namespace {

constexpr std::uint32_t openedPeriodMs = 150;
constexpr std::uint32_t movedPeriodMs = 150;
constexpr std::uint32_t actionPeriodMs = 200;
constexpr std::uint32_t idlePeriodMs = 0;

std::uint32_t asKey(std::int32_t setting) { return static_cast<std::uint32_t>(setting); }

// Draws at least one frame, and more until periodMs have elapsed. Elapsed time
// is taken in unsigned 32-bit arithmetic so a wrap of GetTickCount cannot
// stretch the period. False when a new frame found the game no longer ready:
// the menu has closed.
bool drawForPeriod(std::uint32_t periodMs) {
    const std::uint32_t start = scriptTickCount();
    do {
        drawMenuFrame();
        if (!waitNextFrame()) return false;
    } while (static_cast<std::uint32_t>(scriptTickCount() - start) < periodMs);
    return true;
}

// The actions whose input is held or was pressed since the last look, a bit
// each (menuPressBit), in the menu's table of inputs; a release of the
// open-menu key or of the chord counts as back.
std::uint32_t lookAtInputs() {
    const Settings& settings = pluginState.settings;
    std::uint32_t found = pendingMenuPresses();
    for (const MenuInput& input : menuInputs) {
        const bool held = isKeyHeld(asKey(menuInputKey(input, settings))) ||
                          (input.padButton != nullptr && isPadButtonHeld(settings.*input.padButton));
        if (held) found |= menuPressBit(input.action);
    }
    const bool openKeyReleased = takeOpenMenuKeyRelease();
    const bool chordReleased = takePadChordRelease();
    if (openKeyReleased || chordReleased) found |= menuPressBit(MenuAction::back);
    return found;
}

}  // namespace

void drawMenuFrame() {
    drawMenuRow(pluginState.menuTitle, 250.0f, 15.0f, 18.0f, 5.0f, false, true);
    const std::int32_t selected = pluginState.menuIndex;
    for (std::int32_t i = 0; i < menuEntryCount; ++i) {
        if (i != selected)
            drawMenuRow(menuEntries[i].caption, 250.0f, 9.0f, menuEntryTop(i), 9.0f, false, false);
    }
    drawMenuRow(menuEntries[selected].caption, 251.0f, 11.0f, menuEntryTop(selected) - 4.0f, 7.0f, true,
                false);
    drawHelpStrip();
}

void playMenuSound() { playSoundFrontend(-1, "NAV_UP_DOWN", "HUD_FRONTEND_DEFAULT_SOUNDSET", false); }

// The open input, already used up, opens the menu only in a game ready for it:
// a release in the pause menu does not open the menu once the pause menu has
// gone.
static void openMenuWhenGameReady() {
    if (!isGameReady()) return;
    playMenuSound();
    runMenu();
}

// The menu itself, once the open-menu key has been released: kept out of line
// so that the test every frame makes costs no saved registers (the onFoot and
// inVehicle budgets).
VALTRANE_NOINLINE static void openMenuOnRelease(std::uint32_t key) {
    if (!isKeyJustReleased(key)) return;
    clearKeyState(key);
    openMenuWhenGameReady();
}

// The pad's chord, with the pad in use: out of line, as above.
VALTRANE_NOINLINE static void openMenuOnPadChord() {
    trackPadChord();
    if (!takePadChordRelease()) return;
    openMenuWhenGameReady();
}

void pollMenuKey() {
    // Most frames: no event for the key since it was last cleared.
    const std::uint32_t key = asKey(pluginState.settings.keyOpenMenu);
    if (key < keyCodeCount && keyStateTable.keys[key].hasEvent.load(std::memory_order_relaxed) != 0) {
        openMenuOnRelease(key);
        if (pluginState.lifeReplaced) return;
    }
    // The chord, with the pad in use as this frame found it (notePadInUse).
    if (pluginState.padInUse) openMenuOnPadChord();
}

namespace {

// The frame in which the menu closes is its last with the inputs kept from the
// game: the key or button that closed it must not act there either.
void closeMenu() {
    blockMenuControls();
    closeMenuSession();
}

}  // namespace

void runMenu() {
    pluginState.menuOpen = true;
    startMenuPresses();
    requestHelpStrip();
    if (pluginState.showWelcome == 1) {
        for (const char* welcome : welcomeNotifications) postNotification(welcome);
        pluginState.showWelcome = 0;
    }

    // The opening found the game ready in this frame; every later frame asks
    // again as it starts (waitNextFrame), and a frame that finds it not ready
    // ends the menu there: no row, no sound, no action.
    std::uint32_t periodMs = openedPeriodMs;
    for (;;) {
        if (!drawForPeriod(periodMs)) return;

        // Every input is looked at before any is acted on, from its key and
        // its pad button (the pad as the last frame found it in use): held
        // now, or pressed since the last look and not yet acted on. The
        // open-menu key's and the chord's releases close the menu as back
        // does; both are taken at every look, so that neither opens the menu
        // again once it has closed.
        const std::uint32_t found = lookAtInputs();
        const auto acts = [found](MenuAction action) { return (found & menuPressBit(action)) != 0; };
        const bool select = acts(MenuAction::select);
        const bool back = acts(MenuAction::back);
        const bool up = acts(MenuAction::up);
        const bool down = acts(MenuAction::down);

        if (select) {
            takeMenuPress(MenuAction::select);
            playMenuSound();
            const MenuEntry& entry = menuEntries[pluginState.menuIndex];
            entry.select();
            if (entry.after == AfterSelect::menuCloses) {
                closeMenu();
                return;
            }
            // A spawn's waits ask for the game too, and may have closed the
            // menu or come back to a replaced life.
            if (!pluginState.menuOpen || pluginState.lifeReplaced) return;
            periodMs = actionPeriodMs;
        } else if (back || takeOpenMenuKeyRelease()) {
            // The second look at the open-menu key: the keyboard handler runs
            // apart from the script and may record the release after back was
            // sampled; taking it here closes the menu in this frame rather than
            // after one more.
            playMenuSound();
            closeMenu();
            return;
        } else if (up) {
            takeMenuPress(MenuAction::up);
            playMenuSound();
            pluginState.menuIndex =
                pluginState.menuIndex == 0 ? menuEntryCount - 1 : pluginState.menuIndex - 1;
            periodMs = movedPeriodMs;
        } else if (down) {
            takeMenuPress(MenuAction::down);
            playMenuSound();
            pluginState.menuIndex =
                pluginState.menuIndex == menuEntryCount - 1 ? 0 : pluginState.menuIndex + 1;
            periodMs = movedPeriodMs;
        } else {
            periodMs = idlePeriodMs;
        }
    }
}
