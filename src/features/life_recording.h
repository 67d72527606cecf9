// The recording's part at the start of each life of the script: Valtrane.ini
// is read once more, as bytes, for the recording to keep and replay, and its
// [Recording] record switch and keys decide what the life records
// (runtime/recording.h). Called by scriptMain right after beginScriptLife,
// before anything else of the life reads the outside.
//
// Which keys the plugin reads is worked out from the life's own file: the
// settings' keys and Backspace (a sided or keypad code counts through the
// code Windows sends for it, keyRecordedAlsoAs). Settings change only at a
// new life, and this runs before the life's first frame, so every event of a
// life is judged by that life's keys; an event that came before the first
// recorded life is judged by that life's keys too.
#pragma once

void beginLifeRecording();
