#!/usr/bin/env python3
"""Build DUMP.COM, a tiny DOS program that saves the text screen to disk.

DUMP.COM writes the 4000 bytes of video memory at B800:0000 (80x25 cells,
character then attribute) to SCREEN.DMP, and the two bytes of the BIOS
cursor position for page 0 (0040:0050, column then row, both 0-based) to
CURSOR.DMP. Exit code 0 on success, 1 if any DOS call failed.

The machine code is hand-assembled below; each row pairs the bytes with the
instruction they encode. The only thing computed here is the operand of
jumps, calls and address loads, filled in from the labels and checked to fit.

Usage: make_dump_com.py OUTPUT.COM
"""
import sys

ORG = 0x100  # .COM files load at CS:0100

# (label or None, opcode bytes, fixup, assembly)
# fixup: None, ("rel8", label), ("rel16", label) or ("abs16", label).
PROGRAM = [
    (None,    "BA",    ("abs16", "name_screen"), "mov  dx, name_screen"),
    (None,    "BE 00 B8", None,                  "mov  si, 0B800h      ; colour text segment"),
    (None,    "31 FF", None,                     "xor  di, di"),
    (None,    "BD A0 0F", None,                  "mov  bp, 4000        ; 80*25 cells * 2"),
    (None,    "E8",    ("rel16", "save"),        "call save"),
    (None,    "BA",    ("abs16", "name_cursor"), "mov  dx, name_cursor"),
    (None,    "BE 40 00", None,                  "mov  si, 0040h       ; BIOS data area"),
    (None,    "BF 50 00", None,                  "mov  di, 0050h       ; page 0 cursor col,row"),
    (None,    "BD 02 00", None,                  "mov  bp, 2"),
    (None,    "E8",    ("rel16", "save"),        "call save"),
    (None,    "B8 00 4C", None,                  "mov  ax, 4C00h"),
    (None,    "CD 21", None,                     "int  21h             ; exit 0"),
    # save: create file DS:DX, write BP bytes from SI:DI, close it.
    ("save",  "0E",    None,                     "push cs"),
    (None,    "1F",    None,                     "pop  ds              ; file name lives in our segment"),
    (None,    "B4 3C", None,                     "mov  ah, 3Ch         ; create file"),
    (None,    "31 C9", None,                     "xor  cx, cx          ; normal attributes"),
    (None,    "CD 21", None,                     "int  21h"),
    (None,    "72",    ("rel8", "fail"),         "jc   fail"),
    (None,    "93",    None,                     "xchg bx, ax          ; handle to BX"),
    (None,    "8E DE", None,                     "mov  ds, si"),
    (None,    "89 FA", None,                     "mov  dx, di"),
    (None,    "89 E9", None,                     "mov  cx, bp"),
    (None,    "B4 40", None,                     "mov  ah, 40h         ; write DS:DX, CX bytes"),
    (None,    "CD 21", None,                     "int  21h"),
    (None,    "72",    ("rel8", "fail"),         "jc   fail"),
    (None,    "39 C8", None,                     "cmp  ax, cx          ; short write is a failure"),
    (None,    "75",    ("rel8", "fail"),         "jne  fail"),
    (None,    "B4 3E", None,                     "mov  ah, 3Eh         ; close BX"),
    (None,    "CD 21", None,                     "int  21h"),
    (None,    "72",    ("rel8", "fail"),         "jc   fail"),
    (None,    "C3",    None,                     "ret"),
    ("fail",  "B8 01 4C", None,                  "mov  ax, 4C01h"),
    (None,    "CD 21", None,                     "int  21h             ; exit 1"),
    ("name_screen", "53 43 52 45 45 4E 2E 44 4D 50 00", None, "db 'SCREEN.DMP',0"),
    ("name_cursor", "43 55 52 53 4F 52 2E 44 4D 50 00", None, "db 'CURSOR.DMP',0"),
]

FIXUP_SIZE = {None: 0, "rel8": 1, "rel16": 2, "abs16": 2}


def assemble(program=PROGRAM):
    # First pass: addresses of every row, so forward references resolve.
    labels, addr = {}, ORG
    for label, ops, fix, _ in program:
        if label:
            labels[label] = addr
        addr += len(bytes.fromhex(ops)) + FIXUP_SIZE[fix[0] if fix else None]
    out, addr = bytearray(), ORG
    for label, ops, fix, _ in program:
        code = bytearray(bytes.fromhex(ops))
        if fix:
            kind, target = fix
            end = addr + len(code) + FIXUP_SIZE[kind]  # relative to next insn
            if kind == "rel8":
                disp = labels[target] - end
                if not -128 <= disp <= 127:
                    raise ValueError("short jump to %s out of range" % target)
                code += (disp & 0xFF).to_bytes(1, "little")
            elif kind == "rel16":
                code += ((labels[target] - end) & 0xFFFF).to_bytes(2, "little")
            else:
                code += labels[target].to_bytes(2, "little")
        out += code
        addr += len(code)
    return bytes(out)


def listing(program=PROGRAM):
    code = assemble(program)
    lines, addr = [], ORG
    for label, ops, fix, asm in program:
        n = len(bytes.fromhex(ops)) + FIXUP_SIZE[fix[0] if fix else None]
        hexbytes = code[addr - ORG:addr - ORG + n].hex(" ").upper()
        lines.append("%04X  %-33s %-12s %s" % (addr, hexbytes, (label + ":") if label else "", asm))
        addr += n
    return "\n".join(lines)


def main(argv):
    if len(argv) == 2 and argv[1] == "--list":
        print(listing())
        return 0
    if len(argv) != 2:
        print("usage: make_dump_com.py OUTPUT.COM | --list", file=sys.stderr)
        return 2
    with open(argv[1], "wb") as f:
        f.write(assemble())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
