#!/usr/bin/env python3
"""The black & white file a screen image should give.

  bw_file.py IMAGE ROWS OUT   CR, then each of the first ROWS rows' 80
                              characters and a CR (at least one row)
"""
import sys

COLS = 80


def bw_file(data, rows):
    out = b"\r"
    for row in range(max(rows, 1)):
        out += bytes(data[row * 160 + 2 * c] for c in range(COLS)) + b"\r"
    return out


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    with open(argv[1], "rb") as image:
        data = bw_file(image.read(), int(argv[2]))
    with open(argv[3], "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main(sys.argv)
