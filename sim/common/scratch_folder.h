// A fresh folder of its own for one run: the plugin looks for Valtrane.ini in
// its current folder, so the simulator, the tests and the fuzz checks each run
// it in one of these, never in the user's folder. The folder and all it holds
// are removed when the object goes (after going back to the folder that was
// current, if it was entered).
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace sim {

class ScratchFolder {
public:
    ScratchFolder() = default;
    ~ScratchFolder() {
        std::string ignored;
        leave(ignored);
        if (!path_.empty()) {
            std::error_code code;
            std::filesystem::remove_all(path_, code);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes base/PREFIX<random number>; base is the system's temporary folder
    // when empty. False, with a message, when no folder could be made.
    bool create(const std::string& prefix, std::string& error, std::filesystem::path base = {}) {
        namespace fs = std::filesystem;
        std::error_code code;
        if (base.empty()) base = fs::temp_directory_path(code);
        if (code) {
            error = "no temporary folder: " + code.message();
            return false;
        }
        std::random_device entropy;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate = base / (prefix + std::to_string(entropy()));
            if (fs::create_directory(candidate, code)) {
                path_ = candidate;
                return true;
            }
        }
        error = "cannot create a temporary folder in " + base.string();
        return false;
    }

    bool writeFile(const std::string& name, const std::string& content, std::string& error) const {
        std::ofstream file(path_ / name, std::ios::binary);
        file << content;
        file.close();
        if (!file) {
            error = "cannot write " + (path_ / name).string();
            return false;
        }
        return true;
    }

    // Makes the folder the process's current folder; leave() goes back.
    bool enter(std::string& error) {
        std::error_code code;
        previous_ = std::filesystem::current_path(code);
        if (!code) std::filesystem::current_path(path_, code);
        if (code) {
            error = "cannot enter " + path_.string() + ": " + code.message();
            return false;
        }
        entered_ = true;
        return true;
    }

    bool leave(std::string& error) {
        if (!entered_) return true;
        std::error_code code;
        std::filesystem::current_path(previous_, code);
        entered_ = false;
        if (code) {
            error = "cannot go back to " + previous_.string() + ": " + code.message();
            return false;
        }
        return true;
    }

    // Empty until create() succeeds.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool entered_ = false;
};

}  // namespace sim
