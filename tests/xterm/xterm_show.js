// Shows a file in xterm.js (headless, 80 x 25) and prints its screen as JSON:
// for each cell [text, fg, bg, bold, blink] (fg and bg a palette index or -1
// for the default colour), then the cursor. The file is UTF-8 already (the
// caller maps code page 437 to Unicode first), so controls and escapes pass
// unchanged. With --scrollback N the buffer keeps N rows that scroll off
// (xterm.js's own default is 1000, as web terminals run it; 0 without).
// Usage: node xterm_show.js [--scrollback N] FILE
"use strict";
const fs = require("fs");
const { Terminal } = require("@xterm/headless");

const cols = 80;
const rows = 25;
const args = process.argv.slice(2);
let scrollback = 0;
if (args[0] === "--scrollback") {
  scrollback = Number(args[1]);
  args.splice(0, 2);
}
const term = new Terminal({ cols, rows, allowProposedApi: true, scrollback });
const data = fs.readFileSync(args[0], "utf8");
term.write(data, () => {
  const buffer = term.buffer.active;
  const cells = [];
  for (let y = 0; y < rows; ++y) {
    const line = buffer.getLine(buffer.viewportY + y);
    for (let x = 0; x < cols; ++x) {
      const cell = line.getCell(x);
      const fg = cell.isFgDefault() ? -1 : cell.getFgColor();
      const bg = cell.isBgDefault() ? -1 : cell.getBgColor();
      cells.push([cell.getChars(), fg, bg, cell.isBold() ? 1 : 0, cell.isBlink() ? 1 : 0]);
    }
  }
  process.stdout.write(JSON.stringify({ cells, cursor: [buffer.cursorX, buffer.cursorY] }));
});
