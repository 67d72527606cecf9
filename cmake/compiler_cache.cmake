# Compiles through ccache when it is installed (scripts/setup.sh installs it),
# with the cache where ccache keeps it by default ($CCACHE_DIR, or under the
# home folder), so that a fresh clone on the same machine compiles little.
#
# A hit must give the same object a miss would build in this clone. ccache
# rewrites the absolute paths under the source folder into relative ones
# (CCACHE_BASEDIR), and the compiler writes the source folder as "." into the
# debug information, so no object holds the clone's own path and two clones
# share their entries. Off with -DVALTRANE_CCACHE=OFF.
#
# In depend mode (CCACHE_DEPEND) ccache takes a unit's headers from the
# compiler's own dependency file (-MD, which Ninja asks for): a miss compiles
# once instead of running the preprocessor first, a tenth of a cold build.
option(VALTRANE_CCACHE "Compile through ccache when it is installed" ON)
find_program(VALTRANE_CCACHE_PROGRAM ccache)

# The same objects wherever the clone is, with or without the cache.
if(NOT MSVC)
  add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()

if(VALTRANE_CCACHE AND VALTRANE_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_DEPEND=1 ${VALTRANE_CCACHE_PROGRAM})
endif()
