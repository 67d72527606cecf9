#include "sim/play/recording.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace sim {

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

Recording::~Recording() {
    if (file_ != nullptr) std::fclose(file_);
}

bool Recording::open(const std::string& path, const Scenario& scenario, const std::string& scenarioText,
                     std::string& error) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = "cannot write the recording " + path;
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(path).parent_path();
    std::map<int, std::string> iniFiles;  // line -> the file it names
    for (const Command& command : scenario.commands) {
        if (command.op == Op::IniFile) iniFiles[command.line] = command.text;
    }
    std::istringstream lines(scenarioText);
    std::string text;
    int number = 0;
    while (std::getline(lines, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const auto ini = iniFiles.find(number);
        if (ini != iniFiles.end()) {
            std::error_code code;
            const fs::path file = fs::absolute(ini->second, code);
            const fs::path relative = fs::relative(file, folder, code);
            text = "ini-file " + quoted((code || relative.empty() ? file : relative).generic_string());
        }
        line(text);
    }
    return true;
}

void Recording::beginLive() {
    line("# The live session of valtrane-sim play: its keys, pad and clicks, frame by frame.");
}

int Recording::command(const std::string& text) {
    if (pendingFrames_ > 0) line("frames " + std::to_string(pendingFrames_));
    pendingFrames_ = 0;
    line(text);
    return lines_;
}

bool Recording::close(std::string& error) {
    if (file_ == nullptr) return true;
    if (pendingFrames_ > 0) line("frames " + std::to_string(pendingFrames_));
    pendingFrames_ = 0;
    const bool written = std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed) {
        error = "cannot write the recording " + path_;
        return false;
    }
    return true;
}

std::string Recording::keyCommand(const KeyStroke& stroke) {
    const char* verb = stroke.action == KeyAction::press    ? "press"
                       : stroke.action == KeyAction::repeat ? "repeat"
                                                            : "release";
    return std::string(verb) + " " + (stroke.key != nullptr ? stroke.key->name : "?");
}

std::string Recording::padCommand(PadButton button, bool released) {
    return std::string(released ? "pad-release " : "pad-press ") + padButtonName(button);
}

void Recording::line(const std::string& text) {
    ++lines_;
    if (file_ == nullptr) return;
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace sim
