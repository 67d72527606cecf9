// The one source of the texts that tell the player what Valtrane.ini got
// wrong: the game's feed and valtrane-sim settings both print these.
#include <cstdio>
#include <cstring>

#include "settings/input_clashes.h"
#include "settings/settings.h"
#include "settings/settings_problems.h"

namespace {

constexpr char ellipsis[] = "\xE2\x80\xA6";
constexpr std::size_t ellipsisLength = sizeof ellipsis - 1;

// The bytes of the whole UTF-8 character text starts with, or 0 when its first
// byte is none the feed should see: '~' (the feed's formatting), a control
// byte, or the start of no well-formed character.
std::size_t characterLength(const unsigned char* text) {
    const unsigned char lead = text[0];
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7F && lead != '~' ? 1 : 0;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (text[1] < low || text[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return 0;
    }
    return length;
}

// A message being put together: never longer than the feed takes, and never
// ending in part of a character.
class Message {
public:
    void add(const char* piece) { add(piece, std::strlen(piece)); }
    void add(const Message& other) { add(other.text_, other.length_); }

    void add(const char* piece, std::size_t length) {
        if (full_) return;
        if (length > settingsMessageMax - length_) {
            length = settingsMessageMax - length_;
            while (length > 0 && (static_cast<unsigned char>(piece[length]) & 0xC0) == 0x80) --length;
            full_ = true;
        }
        std::memcpy(text_ + length_, piece, length);
        length_ += length;
    }

    void addNumber(std::int64_t number) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(number));
        add(digits);
    }

    // text as written, within room bytes: '?' for each byte the feed should
    // not see, and cut with "…" when it does not fit or was kept cut.
    void addWritten(const char* text, bool cut, std::size_t room) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text);
        std::size_t whole = 0;
        for (std::size_t at = 0; bytes[at] != 0;) {
            const std::size_t length = characterLength(bytes + at);
            whole += length == 0 ? 1 : length;
            at += length == 0 ? 1 : length;
        }
        const bool shortened = cut || whole > room;
        const std::size_t limit = !shortened ? room : room > ellipsisLength ? room - ellipsisLength : 0;
        std::size_t written = 0;
        for (std::size_t at = 0; bytes[at] != 0;) {
            const std::size_t length = characterLength(bytes + at);
            const std::size_t shown = length == 0 ? 1 : length;
            if (written + shown > limit) break;
            if (length == 0) {
                add("?", 1);
            } else {
                add(text + at, length);
            }
            written += shown;
            at += shown;
        }
        if (shortened && room >= ellipsisLength) add(ellipsis, ellipsisLength);
    }

    std::size_t length() const { return length_; }

    // Copies the message into out within size, cut at a whole character.
    std::size_t copyTo(char* out, std::size_t size) const {
        if (size == 0) return 0;
        std::size_t length = length_ < size - 1 ? length_ : size - 1;
        if (length < length_) {
            while (length > 0 && (static_cast<unsigned char>(text_[length]) & 0xC0) == 0x80) --length;
        }
        std::memcpy(out, text_, length);
        out[length] = '\0';
        return length;
    }

private:
    char text_[settingsMessageSize];
    std::size_t length_ = 0;
    bool full_ = false;
};

const char* const settingsFile = "Valtrane.ini";

// A setting's value as the player knows it: its name, or its number.
void addShown(Message& message, const SettingInfo& setting, std::int32_t value) {
    const char* name = setting.nameOf(static_cast<std::uint32_t>(value));
    if (name != nullptr) {
        message.add(name);
    } else {
        message.addNumber(value);
    }
}

const char* inputName(std::int32_t Settings::*member) {
    for (const SettingInfo& setting : settingTable) {
        if (setting.member == member) return setting.name;
    }
    return "Backspace";
}

// What follows the text as written, which is left to fill what room remains.
void addOutcome(Message& tail, const SettingsProblem& problem) {
    const SettingInfo& setting = settingTable[problem.setting < settingCount ? problem.setting : 0];
    switch (problem.kind) {
        case SettingsProblemKind::notNumberOrName:
            tail.add(setting.kind == SettingKind::key         ? "\" is no key; "
                     : setting.kind == SettingKind::padButton ? "\" is no pad button; "
                                                              : "\" is no number; ");
            tail.add(setting.name);
            tail.add(" stays ");
            addShown(tail, setting, problem.value);
            break;
        case SettingsProblemKind::noSuchInput:
            tail.add(setting.kind == SettingKind::padButton ? "\" is no game control; " : "\" is no key; ");
            tail.add(setting.name);
            tail.add(" is off");
            break;
        case SettingsProblemKind::octalNumber:
            tail.add("\" reads as ");
            tail.addNumber(problem.value);
            tail.add(" (a leading 0 is octal); ");
            tail.add(setting.name);
            if (isInputOrOff(setting.kind, problem.value) && problem.value != -1) {
                tail.add(" is ");
                addShown(tail, setting, problem.value);
            } else {
                tail.add(" is off");
            }
            break;
        case SettingsProblemKind::unknownSetting:
            tail.add("\" is no setting of [");
            tail.add(setting.section);
            tail.add("]; ignored");
            break;
        case SettingsProblemKind::unknownSection:
            tail.add("] is no section; its lines are ignored");
            break;
        case SettingsProblemKind::outsideSection:
            tail.add("\" is before any [section]; ignored");
            break;
        case SettingsProblemKind::notNameValue:
            tail.add("\" is not name=value; ignored");
            break;
        case SettingsProblemKind::unclosedSection:
            tail.add("\" has no closing ]; ignored");
            break;
        case SettingsProblemKind::sharedInput:
        case SettingsProblemKind::none:
            break;
    }
}

void addSharedInput(Message& message, const SettingsProblem& problem) {
    if (problem.clash >= inputClashes.size()) return;
    const InputClash& clash = inputClashes[problem.clash];
    message.add(inputName(clash.first));
    message.add(" and ");
    message.add(inputName(clash.second));
    message.add(" share ");
    // Both inputs are of one kind: the one that a setting holds names it.
    const std::int32_t Settings::*named = clash.first != nullptr ? clash.first : clash.second;
    for (const SettingInfo& setting : settingTable) {
        if (setting.member == named) addShown(message, setting, problem.value);
    }
    message.add("; ");
    if (clash.outcome != nullptr) {
        message.add(clash.outcome);
    } else {
        message.add(inputName(clash.second));
        message.add(" never acts");
    }
}

}  // namespace

std::size_t formatSettingsProblem(const SettingsProblem& problem, char* out, std::size_t size) {
    Message message;
    if (problem.kind != SettingsProblemKind::none) {
        message.add(settingsFile);
        if (problem.line != 0) {
            message.add(" line ");
            message.addNumber(problem.line);
        }
        message.add(": ");
    }
    if (problem.kind == SettingsProblemKind::sharedInput) {
        addSharedInput(message, problem);
    } else if (problem.kind != SettingsProblemKind::none) {
        Message tail;
        addOutcome(tail, problem);
        const std::size_t used = message.length() + 1 + tail.length();
        message.add(problem.kind == SettingsProblemKind::unknownSection ? "[" : "\"");
        message.addWritten(problem.text, problem.textCut,
                           used < settingsMessageMax ? settingsMessageMax - used : 0);
        message.add(tail);
    }
    return message.copyTo(out, size);
}

std::size_t formatMoreSettingsProblems(std::uint32_t more, char* out, std::size_t size) {
    Message message;
    message.add(ellipsis);
    message.add("and ");
    message.addNumber(more);
    message.add(" more in ");
    message.add(settingsFile);
    return message.copyTo(out, size);
}
