// Where the tests find the project's files and the build's programs. The two
// folders are written at configure time into a unit of their own
// (test_paths_folders.cpp in the build folder), so that every unit that names
// a path compiles to the same bytes in any clone of the project, and a second
// clone takes it from the compiler cache.
#pragma once

#include <string>

namespace test_paths {

// The project's folder, or the build's, joined with relative ("examples").
std::string inSource(const char* relative);
std::string inBuild(const char* relative);

}  // namespace test_paths
