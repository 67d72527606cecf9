#include "settings/key_names.h"

#include "settings/name_match.h"

bool keyCodeFromName(const char* text, std::int32_t* code) {
    const NameText name = trimmedName(text);
    for (const KeyName& key : keyNames) {
        if (sameName(key.name, name)) {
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
