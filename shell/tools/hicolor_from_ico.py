#!/usr/bin/env python3
"""Writes the desktop menu's small icon sizes from the bundle icon.

icons/icon.ico (made by tools/art/icons.py) holds the ship tile drawn for each
size as PNG; the sizes the bundle does not carry as files of their own are
copied out unchanged to icons/hicolor/<size>.png. Run again after remaking
the art: python3 shell/tools/hicolor_from_ico.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = os.path.join(HERE, "..", "icons")
SIZES = (16, 24, 48, 64)


def main():
    data = open(os.path.join(ICONS, "icon.ico"), "rb").read()
    _, _, count = struct.unpack("<HHH", data[:6])
    out = os.path.join(ICONS, "hicolor")
    os.makedirs(out, exist_ok=True)
    for index in range(count):
        width, _, _, _, _, _, size, offset = struct.unpack("<BBBBHHII", data[6 + 16 * index:22 + 16 * index])
        width = width or 256
        picture = data[offset:offset + size]
        if width in SIZES and picture.startswith(b"\x89PNG"):
            with open(os.path.join(out, f"{width}.png"), "wb") as f:
                f.write(picture)


if __name__ == "__main__":
    main()
