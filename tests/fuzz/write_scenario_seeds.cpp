// Writes the example scenarios as the scenario fuzzer's seeds:
//   write_scenario_seeds EXAMPLES_FOLDER SEED_FOLDER
// one file NAME.seed per NAME.scn.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/fuzz/scenario_seeds.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: write_scenario_seeds EXAMPLES_FOLDER SEED_FOLDER\n", stderr);
        return 2;
    }
    std::vector<std::pair<std::string, scenario_input::Input>> seeds;
    std::string error;
    if (!scenario_seeds::examples(argv[1], seeds, error)) {
        std::fprintf(stderr, "write_scenario_seeds: %s\n", error.c_str());
        return 1;
    }
    std::filesystem::create_directories(argv[2]);
    for (const auto& [name, input] : seeds) {
        const std::string path = std::string(argv[2]) + "/" + name + ".seed";
        const std::string bytes = scenario_input::encode(input);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const bool written =
            file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        if (file == nullptr || std::fclose(file) != 0 || !written) {
            std::fprintf(stderr, "write_scenario_seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
