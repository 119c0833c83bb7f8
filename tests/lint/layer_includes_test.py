#!/usr/bin/env python3
"""The layer include check on a copy of src/: it passes the tree as it is,
fails on each include planted against the layer order (naming the file and
line), and lets through the includes the order allows."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

SOURCE = pathlib.Path(os.environ.get("VELTRANE_SOURCE", pathlib.Path(__file__).resolve().parents[2]))
CHECK = SOURCE / "scripts" / "check-layer-includes"

# (file under src/, include planted at its top)
UPWARD = [
    ("screen/console.cpp", "dialog/output_naming.hpp"),
    ("common/blanks.hpp", "screen/console.hpp"),
    ("platform/pc/keyboard.cpp", "common/fixed_string.hpp"),
    ("encoder/colour_encoding.cpp", "graphics/graphics_state.hpp"),
    ("graphics/plain_text.cpp", "dialog/framing.hpp"),
    ("screen/console_test.cpp", "dialog/harness/harness.hpp"),
    ("testing/pc_fixture.cpp", "screen/console.hpp"),
    ("cli/options.cpp", "dialog/main_driver.hpp"),
    ("cli/options.cpp", "screen/console.hpp"),
    ("cli/options.cpp", "encoder/screen_encoder.hpp"),
    ("encoder/core/colour_file.cpp", "encoder/encoder_state.hpp"),
    ("graphics/core/plain_text.cpp", "screen/console.hpp"),
    ("terminal_model/model.cpp", "platform/terminal/terminal_curses.hpp"),
    ("dialog/framing_tail.cpp", "dialog/harness/harness.hpp"),
    ("cli/options.cpp", "../screen/console.hpp"),
    ("platform/pc/keyboard.cpp", "<ncurses.h>"),
    ("cli/options.cpp", "<unistd.h>"),
    ("terminal_model/model.cpp", "<sys/stat.h>"),
    ("terminal_model/model.cpp", "encoder/core/colour_encoding.hpp"),
    ("preview/preview.cpp", "screen/video_writer.hpp"),
    ("newlayer/thing.cpp", "common/blanks.hpp"),
    ("platform/host/host_files.cpp", "platform/pc/cp437.hpp"),
    ("platform/pc/keyboard.cpp", "platform/terminal/output.hpp"),
    ("reading/image_acceptance.cpp", "cli/options.hpp"),
    ("reading/image_acceptance.cpp", "planning/output_plan.hpp"),
    ("reading/container.cpp", "planning/input_list.hpp"),
    ("reading/input_read.cpp", "<unistd.h>"),
    ("planning/output_plan.cpp", "preview/screen_picture.hpp"),
    ("report/report_pages.cpp", "cli/options.hpp"),
    ("report/model_outputs.cpp", "planning/output_plan.hpp"),
    ("terminal_model/terminal_screen.cpp", "reading/sauce_record.hpp"),
    ("encoder/core/glyph_text.cpp", "reading/sauce_record.hpp"),
]

ALLOWED = [
    ("main.cpp", "cli/options.hpp"),
    ("cli/options.cpp", "encoder/core/colour_file.hpp"),
    ("cli/options.cpp", "terminal_model/model.hpp"),
    ("cli/options.cpp", "preview/preview.hpp"),
    ("terminal_model/model.cpp", "platform/pc/cp437.hpp"),
    ("graphics/plain_image.cpp", "encoder/encoder_state.hpp"),
    ("graphics/plain_image_test.cpp", "testing/pc_fixture.hpp"),
    ("encoder/colour_encoding_test.cpp", "testing/test_image.hpp"),
    ("dialog/main_driver_test.cpp", "dialog/harness/harness.hpp"),
    ("platform/terminal/input.cpp", "<ncurses.h>"),
    ("platform/host/host_files.cpp", "<unistd.h>"),
    ("cli/options_test.cpp", "<sys/stat.h>"),
    ("platform/pc/dos_files.cpp", "platform/host/host_files.hpp"),
    ("reading/image_acceptance.cpp", "terminal_model/terminal_screen.hpp"),
    ("reading/input_read.cpp", "platform/host/host_files.hpp"),
    ("dialog/image_intake.cpp", "reading/sauce_record.hpp"),
    ("cli/batch.cpp", "planning/output_plan.hpp"),
    ("cli/batch.cpp", "reading/image_acceptance.hpp"),
    ("report/model_outputs.cpp", "terminal_model/screen_verify.hpp"),
    ("planning/input_list.cpp", "reading/container_kinds.hpp"),
]


def run(src):
    done = subprocess.run(["sh", str(CHECK), str(src)], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def plant(src, file, include):
    path = src / file
    path.parent.mkdir(parents=True, exist_ok=True)
    before = path.read_text() if path.exists() else None
    line = f"#include {include}" if include.startswith("<") else f'#include "{include}"'
    path.write_text(line + "\n" + (before or ""))
    return path, before


def restore(path, before):
    if before is None:
        path.unlink()
    else:
        path.write_text(before)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        src = pathlib.Path(scratch) / "src"
        shutil.copytree(SOURCE / "src", src)
        code, out = run(src)
        if code != 0:
            failures.append(f"the tree as it is fails:\n{out}")
        for file, include in UPWARD:
            path, before = plant(src, file, include)
            code, out = run(src)
            if code == 0 or f"{file}:" not in out:
                failures.append(f"{file} including {include} passed or was not named:\n{out}")
            restore(path, before)
        for file, include in ALLOWED:
            path, before = plant(src, file, include)
            code, out = run(src)
            if code != 0:
                failures.append(f"{file} including {include} was refused:\n{out}")
            restore(path, before)
    for failure in failures:
        print(failure)
    print(f"{len(UPWARD)} planted upward includes, {len(ALLOWED)} allowed ones, "
          f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
