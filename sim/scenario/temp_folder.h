// A fresh temporary folder that the plugin runs in (it looks for Valtrane.ini
// in its current folder), removed again afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace sim {

class TempFolder {
public:
    TempFolder() = default;
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool create(std::string& error);
    bool writeFile(const std::string& name, const std::string& content, std::string& error);
    // Makes the folder the process's current folder; leave() goes back.
    bool enter(std::string& error);
    bool leave(std::string& error);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool entered_ = false;
};

}  // namespace sim
