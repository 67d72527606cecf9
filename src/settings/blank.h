// White space as the C locale's isspace has it, spelled out so that neither
// the locale nor the sign of char can change what counts: the one test that
// the settings reader and the name matching share.
#pragma once

inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
