// What the settings fuzzers hold true for any bytes, shared by the libFuzzer
// targets and the test that replays their findings (regressions/) and seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace settings_checks {

// Makes a fresh scratch folder the current one (loadSettings reads
// "Valtrane.ini" from the current folder). False if none could be made.
bool enterScratchFolder();

// The reader over the bytes: in memory and as the file Valtrane.ini (they
// must agree), loadSettings over that file (each setting the number read, or
// the value it had), loading with the problem record (the same values, the
// record within its table, every message within the feed's 99 bytes, whole
// UTF-8 and without a '~' from the file), and iniParseNumber against strtol
// over the bytes as a C text. False, with the reason in why, on any disagreement.
bool checkReader(const std::uint8_t* data, std::size_t size, std::string& why);

// The reader against Debian's inih (INIReader) over the bytes as a file: the
// same parse-error result and the same integer for every key asked, numbers
// clamped to 32 bits. Files that may show one of the documented differences
// between the two (see tests/settings/inih_comparison_test.cpp) are passed
// over: compared is then false.
bool checkAgainstInih(const std::uint8_t* data, std::size_t size, bool& compared, std::string& why);

}  // namespace settings_checks
