#!/usr/bin/env bash
# Builds the release (Valtrane.asi and its zip) twice from copies of the same
# sources, with the mingw preset, and checks both are the same bytes as each
# other and as the build this test belongs to. The two builds differ in all a
# builder's machine may: the folder and its path's length, the files' times,
# the umask, the time zone, the locale and the time of day. Only the plugin
# and the package are built there (VALTRANE_BUILD_SIM=OFF); that this gives
# the preset's own bytes is part of the check.
#
#   build_twice.sh SOURCE WORK COMMIT EPOCH ASI CPACK_CONFIG ZIP_NAME
#     SOURCE        the source folder (a git clone: its files, tracked or not
#                   ignored, are copied; otherwise all but build/)
#     WORK          a scratch folder of the test's own (emptied)
#     COMMIT EPOCH  what the build under test took (VALTRANE_SOURCE_COMMIT,
#                   SOURCE_DATE_EPOCH): copies are no clones, so are told
#     ASI           the build's own Valtrane.asi
#     CPACK_CONFIG  its CPackConfig.cmake, to make its own zip to compare
#     ZIP_NAME      Valtrane-<version>-win64.zip
#
# Where the files differ it shows where: diffoscope's report when diffoscope
# is installed, else the first differing offsets (and for the DLL, the part
# of the file they lie in).
set -euo pipefail

if (($# != 7)); then
  echo "usage: $0 SOURCE WORK COMMIT EPOCH ASI CPACK_CONFIG ZIP_NAME" >&2
  exit 2
fi
source_dir=$1 work=$2 commit=$3 epoch=$4 preset_asi=$5 cpack_config=$6 zip_name=$7

rm -rf "$work"
mkdir -p "$work"
# Two places of different depth and length.
first=$work/a
second=$work/a-second-folder-with-a-much-longer-name/and/deeper/still
mkdir -p "$first" "$second"

copy_sources() {
  local into=$1
  if [[ $(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null) == "$(cd "$source_dir" && pwd -P)" ]]; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [[ -f $f ]] && printf '%s\0' "$f"; done |
      xargs -0 cp --parents -t "$into")
  else
    (cd "$source_dir" && find . -path ./build -prune -o -path ./.git -prune -o -type f -print0 |
      xargs -0 cp --parents -t "$into")
  fi
}

# build FOLDER UMASK TZ LC_ALL: the preset's configure and the package, in a
# shell of its own with that umask, zone and locale. SOURCE_DATE_EPOCH is
# given to the configure step alone: what needs the time must get it from
# there, not from the builder's environment.
build() {
  local folder=$1 mask=$2 zone=$3 locale=$4
  (
    umask "$mask"
    export TZ=$zone LC_ALL=$locale
    unset SOURCE_DATE_EPOCH
    cd "$folder"
    SOURCE_DATE_EPOCH=$epoch cmake --preset mingw -DVALTRANE_BUILD_SIM=OFF \
      -DVALTRANE_REQUIRE_WINDOWS_TESTS=OFF -DVALTRANE_SOURCE_COMMIT="$commit" >configure.log 2>&1 ||
      { cat configure.log; exit 1; }
    cmake --build build/mingw --target package >build.log 2>&1 || { cat build.log; exit 1; }
  )
}

start=$(date +%s)
copy_sources "$first"
build "$first" 022 UTC0 C.UTF-8
# A second clone made at another time: every file of it dated otherwise, and
# its link at least two seconds after the first's (a zip's times step by two).
sleep 2
copy_sources "$second"
find "$second" -type f -exec touch -d '2001-02-03 04:05:06' {} +
build "$second" 077 'NPT-5:45' POSIX
# The build under test's own zip, made as its package target makes it.
mkdir -p "$work/preset"
cpack --config "$cpack_config" -B "$work/preset" >"$work/preset/cpack.log" 2>&1 ||
  { cat "$work/preset/cpack.log"; exit 1; }
echo "two builds in $(($(date +%s) - start)) s"

# Where two files differ, told as well as the tools at hand can.
explain() {
  local a=$1 b=$2
  if command -v diffoscope >/dev/null; then
    diffoscope --no-progress --text - "$a" "$b" | head -n 150 || true
    return
  fi
  echo "first differing bytes (offset, then the octal bytes of each):"
  cmp -l "$a" "$b" | head -n 20 || true
  if [[ $a == *.asi ]] && command -v x86_64-w64-mingw32-objdump >/dev/null; then
    echo "sections (file offset, size) they may lie in:"
    x86_64-w64-mingw32-objdump -h "$a" | awk '/^ *[0-9]+ /{print "  " $2, "at 0x" $6, "size 0x" $3}'
    echo "  (before the first section: the headers; the COFF header's TimeDateStamp"
    echo "   is 8 bytes after \"PE\\0\\0\", the optional header's CheckSum 88)"
  fi
}

failed=0
same() {
  local what=$1 a=$2 b=$3
  if [[ ! -f $a || ! -f $b ]]; then
    echo "FAIL: $what: missing ${a} or ${b}"
    failed=1
  elif cmp -s "$a" "$b"; then
    echo "same bytes: $what ($(sha256sum <"$a" | cut -c1-16)...)"
  else
    echo "FAIL: $what differ: $a $b"
    explain "$a" "$b"
    failed=1
  fi
}
same "Valtrane.asi of the two builds" "$first/build/mingw/Valtrane.asi" "$second/build/mingw/Valtrane.asi"
same "$zip_name of the two builds" "$first/build/mingw/$zip_name" "$second/build/mingw/$zip_name"
same "Valtrane.asi of a build and of this one" "$first/build/mingw/Valtrane.asi" "$preset_asi"
same "$zip_name of a build and of this one" "$first/build/mingw/$zip_name" "$work/preset/$zip_name"
exit $failed
