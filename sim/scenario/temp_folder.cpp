#include "sim/scenario/temp_folder.h"

#include <fstream>
#include <random>
#include <system_error>

namespace sim {

namespace fs = std::filesystem;

TempFolder::~TempFolder() {
    std::string error;
    leave(error);
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
}

bool TempFolder::create(std::string& error) {
    std::error_code code;
    const fs::path base = fs::temp_directory_path(code);
    if (code) {
        error = "no temporary folder: " + code.message();
        return false;
    }
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("valtrane-sim-" + std::to_string(entropy()));
        if (fs::create_directory(candidate, code)) {
            path_ = candidate;
            return true;
        }
    }
    error = "cannot create a temporary folder in " + base.string();
    return false;
}

bool TempFolder::writeFile(const std::string& name, const std::string& content,
                           std::string& error) {
    std::ofstream file(path_ / name, std::ios::binary);
    file << content;
    file.close();
    if (!file) {
        error = "cannot write " + (path_ / name).string();
        return false;
    }
    return true;
}

bool TempFolder::enter(std::string& error) {
    std::error_code code;
    previous_ = fs::current_path(code);
    if (!code) fs::current_path(path_, code);
    if (code) {
        error = "cannot enter " + path_.string() + ": " + code.message();
        return false;
    }
    entered_ = true;
    return true;
}

bool TempFolder::leave(std::string& error) {
    if (!entered_) return true;
    std::error_code code;
    fs::current_path(previous_, code);
    entered_ = false;
    if (code) {
        error = "cannot go back to " + previous_.string() + ": " + code.message();
        return false;
    }
    return true;
}

}  // namespace sim
