#include "controls/feed_gate.h"

#include <cstring>

#include "controls/game_ready.h"
#include "natives/natives.h"
#include "natives/notification.h"
#include "state/plugin_state.h"

namespace {

bool feedCanShow() { return isGameReady() && !theFeedIsPaused(); }

bool isHeld(const HeldNotifications& held, const char* text) {
    for (std::uint8_t i = 0; i < held.count; ++i) {
        if (std::strcmp(held.texts[i], text) == 0) return true;
    }
    return false;
}

// The copy stops where the feed stops showing a text.
void hold(const char* text) {
    HeldNotifications& held = pluginState.heldNotifications;
    if (held.count == heldNotificationsMax || isHeld(held, text)) return;
    char* copy = held.texts[held.count];
    const std::size_t length = std::strlen(text);
    const std::size_t kept = length < settingsMessageMax ? length : settingsMessageMax;
    std::memcpy(copy, text, kept);
    copy[kept] = '\0';
    ++held.count;
}

}  // namespace

void postNotification(const char* text) {
    if (pluginState.heldNotifications.count == 0) {
        if (feedCanShow()) {
            showNotification(text);
        } else {
            hold(text);
        }
        return;
    }
    hold(text);
    postHeldNotifications();
}

void postHeldNotifications() {
    HeldNotifications& held = pluginState.heldNotifications;
    if (!feedCanShow()) return;
    for (std::uint8_t i = 0; i < held.count; ++i) showNotification(held.texts[i]);
    held.count = 0;
}
