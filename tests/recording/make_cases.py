#!/usr/bin/env python3
"""Writes the replay command's recordings from the plugin as it is now:

    make_cases.py VALTRANE_SIM

seeds/menu.vrec: the menu opened with F3 and drawn for a few frames, recorded
by valtrane-sim run --record. cases/caption-changed.vrec: the same file with
the entry "Spawn Kuruma" written "Spawn Kurumb" (as a recording made before a
change of that caption would hold it), every block's CRC-32 made anew. After a
change of what the plugin calls, run it again and review the replay tests.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

FILE_START = 10  # the signature (8 bytes) and the format's version (2)
BLOCK_HEADER = 8  # the block's length and its CRC-32, little-endian


def resealed(data):
    out = bytearray(data[:FILE_START])
    at = FILE_START
    while at + BLOCK_HEADER <= len(data):
        (length,) = struct.unpack_from("<I", data, at)
        body = data[at + BLOCK_HEADER:at + BLOCK_HEADER + length]
        out += struct.pack("<II", length, zlib.crc32(body) & 0xFFFFFFFF) + body
        at += BLOCK_HEADER + length
    return bytes(out + data[at:])


def main():
    sim = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as work:
        scenario = os.path.join(work, "menu.scn")
        open(scenario, "w").write("tap F3\nframes 3\n")
        seed = os.path.join(here, "seeds", "menu.vrec")
        subprocess.run([sim, "run", "--record", seed, scenario], check=True, stdout=subprocess.DEVNULL)
    data = open(seed, "rb").read()
    changed = data.replace(b"Spawn Kuruma", b"Spawn Kurumb")
    if changed == data:
        sys.exit("the recording holds no \"Spawn Kuruma\"")
    open(os.path.join(here, "cases", "caption-changed.vrec"), "wb").write(resealed(changed))


if __name__ == "__main__":
    main()
