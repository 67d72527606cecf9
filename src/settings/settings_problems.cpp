#include "settings/settings_problems.h"

#include <climits>
#include <cstring>

#include "settings/input_clashes.h"
#include "settings/ini_reader.h"
#include "settings/keyboard_codes.h"
#include "settings/pad_buttons.h"
#include "settings/settings_reading.h"

namespace {

// While the file is read: the record, and the line each setting's value came
// from (0: the file did not set it), which a shared input is blamed on.
struct Recorder {
    SettingsProblems& problems;
    std::uint32_t lines[settingCount];
};

void keep(SettingsProblems& problems, const SettingsProblem& problem) {
    if (problems.total < UINT32_MAX) ++problems.total;
    if (problems.keptCount < settingsProblemsKept) problems.kept[problems.keptCount++] = problem;
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void keepText(SettingsProblem& problem, const char* text) {
    std::size_t length = std::strlen(text);
    if (length >= settingsProblemTextSize) {
        length = settingsProblemTextSize - 1;
        // A character cut in two would reach the feed as a broken byte.
        for (int n = 0; n < 3 && length > 0 && isContinuationByte(text[length]); ++n) --length;
        problem.textCut = true;
    }
    std::memcpy(problem.text, text, length);
    problem.text[length] = '\0';
}

// "08": a leading 0 makes strtol read octal, which stops at the 8.
bool stopsOctalAtEightOrNine(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    if (*text == '+' || *text == '-') ++text;
    if (*text != '0') return false;
    ++text;
    while (*text >= '0' && *text <= '7') ++text;
    return *text == '8' || *text == '9';
}

SettingsProblemKind problemOfLine(IniEventKind kind) {
    switch (kind) {
        case IniEventKind::noSeparator:
            return SettingsProblemKind::notNameValue;
        case IniEventKind::unclosedHeader:
            return SettingsProblemKind::unclosedSection;
        case IniEventKind::unknownSection:
            return SettingsProblemKind::unknownSection;
        case IniEventKind::unknownName:
            return SettingsProblemKind::unknownSetting;
        case IniEventKind::noSection:
            return SettingsProblemKind::outsideSection;
        case IniEventKind::valueRead:
            break;
    }
    return SettingsProblemKind::none;
}

void onEvent(void* context, const IniEvent& event) {
    Recorder& recorder = *static_cast<Recorder*>(context);
    SettingsProblem problem{};
    problem.line = event.line > 0 ? static_cast<std::uint32_t>(event.line) : 0;
    problem.setting = static_cast<std::uint8_t>(event.key);
    if (event.kind == IniEventKind::valueRead) {
        recorder.lines[event.key] = problem.line;
        const IniValue& value = *event.value;
        if (value.state == IniValueState::noNumber) {
            problem.kind = SettingsProblemKind::notNumberOrName;  // its kept value is known after loading
        } else if (value.state == IniValueState::number && stopsOctalAtEightOrNine(event.text)) {
            problem.kind = SettingsProblemKind::octalNumber;
            problem.value = value.number;
        } else if (value.state == IniValueState::number &&
                   !isInputOrOff(settingTable[event.key].kind, value.number)) {
            problem.kind = SettingsProblemKind::noSuchInput;
            problem.value = value.number;
        } else {
            return;
        }
    } else {
        problem.kind = problemOfLine(event.kind);
    }
    keepText(problem, event.text);
    keep(recorder.problems, problem);
}

// Backspace is a key no setting holds: its row is settingCount.
std::size_t rowOf(std::int32_t Settings::*member) {
    for (std::size_t i = 0; i < settingCount; ++i) {
        if (settingTable[i].member == member) return i;
    }
    return settingCount;
}

bool isLiveInput(std::size_t row, std::int32_t value) {
    if (row < settingCount && settingTable[row].kind == SettingKind::padButton) return isGameControl(value);
    return isKeyboardCode(value);
}

void findClashes(const Settings& settings, Recorder& recorder) {
    for (std::size_t i = 0; i < inputClashes.size(); ++i) {
        const InputClash& clash = inputClashes[i];
        const std::size_t first = rowOf(clash.first);
        const std::size_t second = rowOf(clash.second);
        const std::int32_t value =
            clash.first != nullptr ? settings.*clash.first : static_cast<std::int32_t>(backspaceKey);
        const std::int32_t other =
            clash.second != nullptr ? settings.*clash.second : static_cast<std::int32_t>(backspaceKey);
        if (value != other || !isLiveInput(first, value)) continue;
        SettingsProblem problem{};
        problem.kind = SettingsProblemKind::sharedInput;
        problem.clash = static_cast<std::uint8_t>(i);
        problem.value = value;
        const std::uint32_t firstLine = first < settingCount ? recorder.lines[first] : 0;
        const std::uint32_t secondLine = second < settingCount ? recorder.lines[second] : 0;
        problem.line = firstLine > secondLine ? firstLine : secondLine;
        keep(recorder.problems, problem);
    }
}

// The player reads the file top down: the shared inputs, found last, go to
// their lines, and what no line is to blame for goes after the rest.
void sortByLine(SettingsProblems& problems) {
    const auto order = [](const SettingsProblem& problem) {
        return problem.line != 0 ? problem.line : UINT32_MAX;
    };
    for (std::uint32_t i = 1; i < problems.keptCount; ++i) {
        const SettingsProblem moved = problems.kept[i];
        std::uint32_t at = i;
        for (; at > 0 && order(problems.kept[at - 1]) > order(moved); --at)
            problems.kept[at] = problems.kept[at - 1];
        problems.kept[at] = moved;
    }
}

}  // namespace

bool isInputOrOff(SettingKind kind, std::int32_t number) {
    if (number == -1) return true;
    switch (kind) {
        case SettingKind::key:
            return isKeyboardCode(number);
        case SettingKind::padButton:
            return isGameControl(number);
        case SettingKind::onOff:
            return true;
    }
    return true;
}

int loadSettings(Settings& settings, SettingsProblems& problems) {
    problems = SettingsProblems{};
    Recorder recorder{problems, {}};
    const int result = readSettingsFile(settings, IniEvents{onEvent, &recorder});
    if (result < 0) {
        problems = SettingsProblems{};
        return result;
    }
    for (std::uint32_t i = 0; i < problems.keptCount; ++i) {
        SettingsProblem& problem = problems.kept[i];
        if (problem.kind == SettingsProblemKind::notNumberOrName)
            problem.value = settings.*settingTable[problem.setting].member;
    }
    findClashes(settings, recorder);
    sortByLine(problems);
    return result;
}
