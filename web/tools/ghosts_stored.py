#!/usr/bin/env python3
"""Copies the designer's ghosts (SRC/Level*.ghost, zlib-packed by the native
build) into DST with their payload stored as it is: the web build has no
zlib. Only the packing byte, the packed size and the checksum change; a file
that is not a whole ghost of this format stops the build."""
import struct
import sys
import zlib
from pathlib import Path

HEADER = 36


def stored(data: bytes, name: str) -> bytes:
    if len(data) < HEADER or data[:4] != b"VGHO" or struct.unpack_from("<H", data, 4)[0] != 1:
        sys.exit(f"ghosts_stored.py: {name} is not a ghost file of format 1")
    packing = data[6]
    raw_size, packed_size = struct.unpack_from("<II", data, 20)
    body = data[HEADER:]
    if packed_size != len(body):
        sys.exit(f"ghosts_stored.py: {name} is cut short")
    payload = zlib.decompress(body) if packing == 1 else body
    if len(payload) != raw_size:
        sys.exit(f"ghosts_stored.py: {name} unpacks to the wrong size")
    head = bytearray(data[:HEADER])
    head[6] = 0
    struct.pack_into("<I", head, 24, raw_size)
    crc = zlib.crc32(payload, zlib.crc32(bytes(head[:28])))
    struct.pack_into("<I", head, 28, crc)
    return bytes(head) + payload


def main() -> None:
    if len(sys.argv) != 3:
        sys.exit("usage: ghosts_stored.py SRC DST")
    src, dst = Path(sys.argv[1]), Path(sys.argv[2])
    dst.mkdir(parents=True, exist_ok=True)
    for f in sorted(src.glob("Level*.ghost")):
        (dst / f.name).write_bytes(stored(f.read_bytes(), f.name))


if __name__ == "__main__":
    main()
