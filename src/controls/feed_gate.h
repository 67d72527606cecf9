// The one way the plugin posts to the game's notification feed. The feed shows
// a post only while the game can show it: the game's own scripts pause it
// around a cutscene and the character switch (and flush what it queued at
// their start), a loading screen's tips keep other posts out, and a post over
// a black screen or the pause menu goes by unseen. So a text is posted in a
// frame in which the game is ready for the menu (game_ready.h) and the feed is
// not paused; otherwise it is held, and waitNextFrame (frame_wait.h) posts
// what is held at the start of the first frame that passes. Called by the
// menu (the welcome, a switch's state), the actions (what they did) and the
// per-frame pass (what Valtrane.ini got wrong, or that it is missing).
#pragma once

// Posts text now when the feed can show it and nothing is held before it;
// otherwise holds a copy after those held (pluginState.heldNotifications, at
// most heldNotificationsMax). A text already held is not held twice; with
// every place taken the new text is dropped, so that what the player is told
// keeps its order.
void postNotification(const char* text);

// Posts every held text, in order, once the feed can show them; in a frame it
// cannot, asks and posts nothing.
void postHeldNotifications();
