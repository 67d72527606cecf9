#include "settings/key_names.h"


namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Case-insensitive match of name against text[0, length).
bool sameName(const char* name, const char* text, std::size_t length) {
    std::size_t i = 0;
    for (; i < length && name[i] != '\0'; ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != name[i]) return false;
    }
    return i == length && name[i] == '\0';
}

}  // namespace

bool keyCodeFromName(const char* text, std::int32_t* code) {
    while (isBlank(*text)) ++text;
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    while (length > 0 && isBlank(text[length - 1])) --length;
    for (const KeyName& key : keyNames) {
        if (sameName(key.name, text, length)) {
            *code = key.code;
            return true;
        }
    }
    return false;
}

const char* keyNameOf(std::uint32_t code) {
    for (const KeyName& key : keyNames) {
        if (key.code == code) return key.name;
    }
    return nullptr;
}
