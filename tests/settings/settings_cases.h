// The settings edge cases: small files under cases/ with the result the format
// gives for each setting, in settingTable's order. The rows write out the
// eight [Keyboard] keys the files exercise; the settings after them, which no
// file sets, are left to keep (their defaults stand). Shared by the format
// tests and the comparison with inih.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "settings/ini_reader.h"
#include "settings/settings.h"
#include "sim/common/scratch_folder.h"
#include "tests/support/test_paths.h"

namespace settings_cases {

// An expected value: a number read, or none (keep: the caller's default stands).
using Expected = std::optional<std::int64_t>;
constexpr Expected keep = std::nullopt;

constexpr std::int32_t int32Max = INT32_MAX;
constexpr std::int32_t int32Min = INT32_MIN;

constexpr std::size_t keyCount = settingCount;

// The keys in the order loadSettings reads them, as the reader is told them.
inline const std::vector<IniKey> keyList = [] {
    std::vector<IniKey> list;
    for (const SettingInfo& setting : settingTable)
        list.push_back({setting.section, setting.name, setting.names});
    return list;
}();
inline const IniKey* const keys = keyList.data();

struct Case {
    const char* file;  // under cases/
    int parseError;
    Expected values[keyCount];
};

constexpr auto K = keep;

// clang-format off
constexpr Case cases[] = {
    {"empty.ini",                  0, {K, K, K, K, K, K, K, K}},
    {"other_sections.ini",         0, {K, K, K, K, K, K, K, K}},
    {"all_keys.ini",               0, {65, 66, 67, 68, 69, 70, 71, 72}},
    {"number_forms.ini",           0, {114, 8, 0, 106, -8, 99, 0, 12}},
    {"no_digit.ini",               0, {K, K, K, K, K, K, K, K}},
    {"in_range_extremes.ini",      0, {-1, int32Max, int32Min, int32Max, int32Min, int32Max, 65, 0}},
    {"beyond_32_bits.ini",         0, {int32Max, int32Min, int32Max, int32Max, int32Min, K, K, K}},
    {"spacing_and_comments.ini",   8, {K, 17, 50, K, 52, K, K, K}},
    {"colon_and_case.ini",         0, {K, 18, K, 99, K, K, K, K}},
    {"colon_before_equals.ini",    0, {K, K, K, K, K, K, K, K}},
    {"continuation.ini",           0, {114, K, K, K, K, K, K, K}},
    {"continuation_rules.ini",     8, {K, K, 105, 106, 107, 108, 1, K}},
    {"repeated.ini",               0, {K, 17, 110, K, K, K, K, K}},
    {"sections.ini",               5, {120, K, K, 121, K, K, K, K}},
    {"header_with_comment.ini",    0, {K, K, K, K, K, K, K, K}},
    {"comments.ini",               0, {K, K, K, K, 5, K, K, K}},
    {"bom.ini",                    0, {115, K, K, K, K, K, K, K}},
    {"only_bom.ini",               0, {K, K, K, K, K, K, K, K}},
    {"two_boms.ini",               1, {K, K, K, K, K, K, K, K}},
    {"crlf.ini",                   0, {116, 17, 0, K, K, K, K, K}},
    {"header_without_bracket.ini", 1, {K, K, K, K, K, K, K, K}},
    {"long_section_name.ini",      2, {117, K, K, K, K, K, K, K}},
    {"nul_bytes.ini",              3, {K, 17, K, K, K, K, K, K}},
    {"line_199.ini",               0, {115, 17, K, K, K, K, K, K}},
    {"line_200.ini",               3, {115, 17, K, K, K, K, K, K}},
    {"long_line_continues.ini",    0, {K, 17, K, K, K, K, K, K}},
    {"key_without_separator.ini",  2, {K, K, 104, K, K, K, K, K}},
    {"empty_key_continuation.ini", 0, {K, K, K, K, K, K, K, K}},
    {"key_names.ini",              0, {0x74, 0xA2, 0x68, 0x22, K, K, 5, 0x08}},
};
// clang-format on

inline std::string casePath(const char* file) { return VALTRANE_SETTINGS_CASES + "/" + file; }

inline std::string readBytes(const std::string& path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
        std::fclose(file);
    }
    return bytes;
}

inline bool writeBytes(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// What loadSettings leaves in a setting, starting from the default fallback.
inline std::int32_t settled(Expected expected, std::int32_t fallback) {
    return expected ? static_cast<std::int32_t>(*expected) : fallback;
}

// Names a case by its file in test output.
inline void PrintTo(const Case& c, std::ostream* out) { *out << c.file; }

// A fresh folder, made the current one for the object's life: loadSettings
// looks for its file in the current folder.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string error;
        ready_ = folder_.create("valtrane-settings-", error) && folder_.enter(error);
    }

    bool ready() const { return ready_; }

private:
    sim::ScratchFolder folder_;
    bool ready_ = false;
};

}  // namespace settings_cases
