// All a temporary file holds, from its start: for tests that hand the
// scenario runner a FILE* (std::tmpfile) and read its trace back.
#pragma once

#include <cstdio>
#include <string>

namespace testing_support {

inline std::string readAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char chunk[65536];
    for (std::size_t size; (size = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, size);
    return text;
}

}  // namespace testing_support
