// What holds after every frame of the plugin on the simulated runtime and
// game, whatever the keys, the world and the settings: checked by the soak and
// by the scenario fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {
class Game;
class Runtime;
struct GameStates;
}  // namespace sim

namespace frame_invariants {

// One of the texts the plugin posts to the feed: the welcome, a text a menu
// entry's row lists (menu/menu_entries.h), or what the settings tell.
bool isPluginNotification(const std::string& text);

// The key that sends code pressed, repeated or released on the simulated
// keyboard, which sends it as Windows does; a code no key sends (a mouse
// button, a reserved code, 255 and above) goes to the handler as it stands,
// which no keyboard would do and the plugin must take all the same. A handler
// that made a native call from it is a fault of the runtime's.
enum class KeyMove { press, repeat, release };
void sendKey(sim::Runtime& runtime, std::uint32_t code, KeyMove move);

// After a frame: the runtime saw no protocol fault and the game took every
// call; the menu index names one of the entries and both mode flags are 0 or
// 1; a frame that drew the menu drew all its rows (the title and every
// entry), each a rectangle and a caption; every notification since the last
// check (notificationsSeen moves on past them) is one of the plugin's texts;
// in a frame in which the game was not ready for the menu (a loading screen,
// the pause menu, a warning box, faded out, a cutscene, a switch, the player
// wasted or busted) no menu row was drawn, no vehicle created and nothing
// posted to the feed; nothing was posted into a paused feed; and no wait for
// a model has gone on for more than 5 s.
// False, with the reason in why, when one does not hold.
bool checkFrame(const sim::Runtime& runtime, const sim::Game& game, std::size_t& notificationsSeen,
                std::string& why);

// The game ready for the menu: none of its screens up, the player playing.
// Written here from what a player sees, not taken from the plugin.
bool gameReady(const sim::GameStates& states);

// After the first frame of a new life of the script (a loaded save) or of a
// library loaded again (the developer's reload): the menu is closed and was
// not drawn, and, with the keyboard in use, none of the game's controls was
// kept from it (with the pad, the chord's hold button keeps its released
// button's controls, as in any frame). A native given
// a handle of the earlier session, or made by the replaced life, is a fault
// that checkFrame reports.
bool checkNewLifeFrame(const sim::Game& game, std::string& why);

// The reloads the soak and the scenario fuzzer make: the game loads a save,
// the replaced life's last pass after or before the new life's first run, or
// the developer's reload (the library's detach, then a fresh load of it,
// whose registration is a fault if the detach left anything registered).
enum class Reload { saveNewFirst, saveOldFirst, developer };
constexpr std::uint32_t reloadCount = 3;
void reload(sim::Runtime& runtime, sim::Game& game, Reload kind);

}  // namespace frame_invariants
