// Matching a value from Valtrane.ini against a table's upper-case names: any
// letter case, white space around the value ignored.
#pragma once

#include <cstddef>

#include "settings/blank.h"

struct NameText {
    const char* start;
    std::size_t length;
};

inline NameText trimmedName(const char* text) {
    while (isBlank(*text)) ++text;
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    while (length > 0 && isBlank(text[length - 1])) --length;
    return {text, length};
}

inline bool sameName(const char* upperName, NameText text) {
    std::size_t i = 0;
    for (; i < text.length && upperName[i] != '\0'; ++i) {
        char c = text.start[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upperName[i]) return false;
    }
    return i == text.length && upperName[i] == '\0';
}
