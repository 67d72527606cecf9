// Replays what the fuzzers found (regressions/reader, regressions/inih,
// regressions/scenario) and their seeds (the settings edge cases, the files
// of settings problems and the default file; the examples for the scenario fuzzer, see
// scenario_input_test.cpp) through the same checks, in every build: the
// libFuzzer targets need clang, this does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/scenario_play.h"
#include "tests/fuzz/settings_checks.h"
#include "tests/settings/settings_cases.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> seeds() {
    std::vector<fs::path> files = filesIn(VALTRANE_SETTINGS_CASES);
    for (const fs::path& problems : filesIn(VALTRANE_SETTINGS_PROBLEMS)) files.push_back(problems);
    files.push_back(VALTRANE_DEFAULT_INI);
    return files;
}

class FuzzInputs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(settings_checks::enterScratchFolder()); }
};

const std::uint8_t* bytesOf(const std::string& text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

TEST_F(FuzzInputs, ReaderHoldsOverSeedsAndFindings) {
    std::vector<fs::path> files = seeds();
    for (const fs::path& found : filesIn(VALTRANE_FUZZ_REGRESSIONS + "/reader")) files.push_back(found);
    ASSERT_GT(files.size(), 20u);
    for (const fs::path& path : files) {
        const std::string bytes = settings_cases::readBytes(path.string());
        std::string why;
        EXPECT_TRUE(settings_checks::checkReader(bytesOf(bytes), bytes.size(), why)) << path << ": " << why;
    }
}

TEST_F(FuzzInputs, InihAgreesOverSeedsAndFindings) {
    std::vector<fs::path> files = seeds();
    for (const fs::path& found : filesIn(VALTRANE_FUZZ_REGRESSIONS + "/inih")) files.push_back(found);
    int compared = 0;
    for (const fs::path& path : files) {
        const std::string bytes = settings_cases::readBytes(path.string());
        std::string why;
        bool wasCompared = false;
        EXPECT_TRUE(settings_checks::checkAgainstInih(bytesOf(bytes), bytes.size(), wasCompared, why))
            << path << ": " << why;
        compared += wasCompared ? 1 : 0;
    }
    // Most seeds lie outside the documented differences and are compared.
    EXPECT_GT(compared, static_cast<int>(files.size()) / 2);
}

TEST_F(FuzzInputs, ScenarioInvariantsHoldOverFindings) {
    for (const fs::path& path : filesIn(VALTRANE_FUZZ_REGRESSIONS + "/scenario")) {
        const std::string bytes = settings_cases::readBytes(path.string());
        std::string why;
        EXPECT_TRUE(scenario_play::play(bytesOf(bytes), bytes.size(), why)) << path << ": " << why;
    }
}

}  // namespace
