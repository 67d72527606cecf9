#pragma once

namespace valtrane_cli {

int runCommand(int argc, char** argv);
int playCommand(int argc, char** argv);
int settingsCommand(int argc, char** argv);
int replayCommand(int argc, char** argv);

}  // namespace valtrane_cli
