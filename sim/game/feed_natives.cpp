// The notification feed as the game runs it. The game's own scripts pause the
// feed for a cutscene and the character switch, flushing what it queued as
// those start (THEFEED_FLUSH_QUEUE, THEFEED_PAUSE), and resume it after;
// other scripts may pause it too. A loading screen's tips keep every other
// post out. A post the feed cannot show is held, and reaches the screen once
// the feed shows again, unless a flush drops it first. A post into a paused
// feed is a fault: a script that asked THEFEED_IS_PAUSED would not have made it.
#include "sim/game/call_slots.h"
#include "sim/game/native_answers.h"

namespace sim {

bool feedIsPaused(const GameState& state) {
    return state.states.cutscene || state.states.switching || state.states.feedPaused;
}

namespace {

bool feedShows(const GameState& state) { return !feedIsPaused(state) && !state.states.loadingScreen; }

const char* pauseReason(const GameState& state) {
    if (state.states.cutscene) return "a cutscene";
    if (state.states.switching) return "the character switch";
    return "another script";
}

}  // namespace

void postToFeed(GameState& state, const std::string& text) {
    state.notifications.push_back(text);
    state.emit("notify", {{"text", text}});
    if (feedIsPaused(state)) {
        state.fault("drawNotification \"" + text + "\" into the feed paused by " + pauseReason(state) +
                    ": it is held, and a flush drops it");
    }
    if (!feedShows(state)) {
        state.feedHeld.push_back(text);
        state.emit("feed", {{"state", "held"}, {"text", text}});
        return;
    }
    state.feedShown.push_back(text);
}

void showHeldPosts(GameState& state) {
    if (state.feedHeld.empty() || !feedShows(state)) return;
    for (const std::string& text : state.feedHeld) {
        state.feedShown.push_back(text);
        state.emit("feed", {{"state", "shown"}, {"text", text}});
    }
    state.feedHeld.clear();
}

void flushFeed(GameState& state) {
    for (const std::string& text : state.feedHeld) state.emit("feed", {{"state", "flushed"}, {"text", text}});
    state.feedHeld.clear();
}

void answerTheFeedIsPaused(GameState& state, NativeCall& call) { answerBool(call, feedIsPaused(state)); }

void Game::setFeedPaused(bool paused) {
    GameState& state = *state_;
    if (state.states.feedPaused == paused) return;
    state.states.feedPaused = paused;
    emitGameChange(state, "feed", paused ? "pause" : "resume");
}

const std::vector<std::string>& Game::shownNotifications() const { return state_->feedShown; }
bool Game::feedPaused() const { return feedIsPaused(*state_); }

}  // namespace sim
