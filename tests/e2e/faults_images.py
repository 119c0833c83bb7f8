#!/usr/bin/env python3
"""Screen images for the fault tests, and the black & white file one should give.

  faults_images.py text OUT MARKER [SIZE]  white on blue; MARKER on row 1 from
                                           column 3 (the ruler covers 1-2),
                                           "Row NN MARKER" on the other rows;
                                           cut or padded (with 0xAA) to SIZE
  faults_images.py hostile OUT             control codes among plain text (see below)
  faults_images.py colourful OUT           every cell a different colour from the one before
  faults_images.py bw IMAGE ROWS OUT       CR, then each of the first ROWS rows'
                                           80 characters and a CR
"""
import sys

ROWS, COLS = 25, 80

# The codes that would do something if they reached a terminal as they stand.
CONTROLS = [27, 13, 10, 7, 0, 127]


def image(chars, attrs):
    return bytes(b for pair in zip(chars, attrs) for b in pair)


def put(chars, col, row, codes):
    for i, code in enumerate(codes):
        chars[(row - 1) * COLS + col - 1 + i] = code


def text_image(marker, size):
    chars = [32] * (ROWS * COLS)
    put(chars, 3, 1, marker.encode("cp437")[:78])
    for row in range(2, ROWS + 1):
        put(chars, 3, row, ("Row %02d %s" % (row, marker)).encode("cp437")[:78])
    data = image(chars, [0x1F] * (ROWS * COLS))
    return (data + b"\xaa" * max(0, size - len(data)))[:size]


def hostile_image():
    # Row 1: each control code between letters; row 2: the codes over the
    # whole row; row 3: plain text; and one of them in the last cell of rows
    # 1 and 23, where a raw line feed or carriage return would move the
    # terminal's cursor or scroll it; row 25 ends in an escape.
    chars = [32] * (ROWS * COLS)
    put(chars, 3, 1, [65, 27, 66, 13, 67, 10, 68, 7, 69, 0, 70, 127, 71])
    put(chars, 3, 2, [CONTROLS[i % len(CONTROLS)] for i in range(78)])
    put(chars, 3, 3, b"Plain text after the controls")
    put(chars, 80, 1, [10])
    put(chars, 80, 23, [13])
    put(chars, 80, 25, [27])
    return image(chars, [0x07] * (ROWS * COLS))


def colourful_image():
    chars = [ord("A") + i % 26 for i in range(ROWS * COLS)]
    attrs = [1 + i % 15 for i in range(ROWS * COLS)]
    return image(chars, attrs)


def bw_file(data, rows):
    out = b"\r"
    for row in range(max(rows, 1)):
        out += bytes(data[row * 160 + 2 * c] for c in range(COLS)) + b"\r"
    return out


def main(argv):
    kind = argv[1]
    if kind == "text":
        size = int(argv[4]) if len(argv) > 4 else ROWS * COLS * 2
        out_path, data = argv[2], text_image(argv[3], size)
    elif kind == "hostile":
        out_path, data = argv[2], hostile_image()
    elif kind == "colourful":
        out_path, data = argv[2], colourful_image()
    elif kind == "bw":
        out_path, data = argv[4], bw_file(open(argv[2], "rb").read(), int(argv[3]))
    else:
        sys.exit(__doc__)
    with open(out_path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main(sys.argv)
