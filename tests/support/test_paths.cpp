#include "tests/support/test_paths.h"

namespace test_paths {

// Written by tests/CMakeLists.txt.
extern const char sourceFolder[];
extern const char buildFolder[];

std::string inSource(const char* relative) { return std::string(sourceFolder) + "/" + relative; }

std::string inBuild(const char* relative) { return std::string(buildFolder) + "/" + relative; }

}  // namespace test_paths
