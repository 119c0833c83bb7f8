// The option table, with CLI11. Contradictions are declared with the options
// (excludes, needs) so that CLI11 names both in its one-line message; values
// CLI11 cannot judge are checked after the parse with the same message form.
#include "cli/options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>

#include "cli/host_output.hpp"

#ifndef VELTRANE_VERSION
#define VELTRANE_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "usage: veltrane [options] IMAGE...   (veltrane --help lists the options;\n"
    "       veltrane without arguments is the full-screen dialog)\n";

// Help lists each option with its value's name only; the contradictions are
// the error messages' business.
class HelpFormat : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    const std::string& type = option->get_type_name();
    return type.empty() ? std::string() : " " + type;
  }
};

// The option values as typed, before they are judged.
struct Typed {
  bool Colour = false;
  std::string Lines = "auto";
  std::string Up;
  bool UpGiven = false;
  std::string Graphics;
  std::string Output;
  std::string Format;
};

void AddFormatOptions(CLI::App& app, CommandLine& line, Typed& typed) {
  app.add_option("--format", typed.Format,
                 "whose colour codes: ansi (the .COL, the default), pipe (.PIP), pcboard (.PCB), "
                 "wildcat (.BBS), avatar (.AVT) or ctrl-a (.ASC); with --decode and --verify-only "
                 "the codes the files hold")
      ->type_name("ansi|pipe|pcboard|wildcat|avatar|ctrl-a");
  app.add_flag("--portable", line.Choice.Portable,
               "framing every terminal shows alike (DOS console, BBS terminal, xterm): the clear "
               "screen also homes, the colour is set first and reset before each line end");
}

void AddConversionOptions(CLI::App& app, CommandLine& line, Typed& typed) {
  ConversionChoice& choice = line.Choice;
  CLI::Option* colour = app.add_flag("--colour,--color", typed.Colour,
                                     "ANSI colour output, a .COL file (the default)");
  CLI::Option* bw =
      app.add_flag("--bw", choice.BlackWhite, "black & white plain text, a .B&W file");
  CLI::Option* lines =
      app.add_option(
             "--lines", typed.Lines,
             "active text lines: 1-25 (more counts as 25), or auto: down to the last row with "
             "a visible cell (the default)")
          ->type_name("N|auto");
  CLI::Option* clear =
      app.add_flag("--clear", choice.ClearFirst, "positioned: begin with a clear screen");
  CLI::Option* home =
      app.add_flag("--home", choice.HomeFirst, "positioned: begin with cursor home");
  CLI::Option* menu = app.add_flag(
      "--menu", choice.Menu, "with --home: clean up the rows below the picture (menus, bulletins)");
  CLI::Option* up = app.add_option("--up", typed.Up,
                                   "with --clear: end with the cursor N lines up (a welcome screen "
                                   "before the host's prompt)")
                        ->type_name("N");
  CLI::Option* graphics =
      app.add_option("--graphics", typed.Graphics,
                     "with --bw: keep (the full character set, the default), blank (graphics "
                     "characters as blanks), ascii (boxes, lines, shades and blocks drawn with "
                     "+ - | = # and the like) or FILE (\"CODE CHAR\" lines)")
          ->type_name("keep|blank|ascii|FILE");
  app.add_option("-o,--output", typed.Output,
                 "write the outputs into DIR (made when missing), or - for standard output (one "
                 "image); by default beside each image")
      ->type_name("DIR|-");
  CLI::Option* utf8 = app.add_flag(
      "--utf8", choice.Utf8,
      "characters as Unicode glyphs in UTF-8, for terminals and message-of-the-day files "
      "(not for the BBS host)");
  CLI::Option* sauce = app.add_flag(
      "--sauce", choice.Sauce,
      "append a SAUCE record, with the image's title, author and group when it had one");
  app.add_flag("-q,--quiet", line.Quiet, "no progress bar and no summary");
  AddFormatOptions(app, line, typed);
  CLI::Option* verify = app.add_flag(
      "--verify", line.Verify,
      "after each conversion, report how a DOS console, a BBS terminal and an xterm show the "
      "colour file: exact, or which cells differ and why");
  CLI::Option* verifyOnly =
      app.add_option("--verify-only", line.VerifyOnly,
                     "report the same of an existing colour file, with --against the image it "
                     "came from (--lines as its conversion had them)")
          ->type_name("FILE");
  CLI::Option* against =
      app.add_option("--against", line.Against, "with --verify-only: the screen image")
          ->type_name("IMAGE");
  CLI::Option* decode =
      app.add_flag("--decode", line.Decode,
                   "the inputs are colour (or ANSI) files: each to the 4000-byte screen image a "
                   "DOS console shows, NAME.BIN");
  app.add_flag("--png", line.Png,
               "NAME.png, a picture of each image (instead of converting it); with --verify also "
               "NAME.dos.png, what the DOS console shows of the colour file");
  app.add_option(
         "IMAGE", line.Inputs,
         "screen images (4000-4096 bytes, or 80x25 with a SAUCE record), directories (their "
         ".BIN files) or - for standard input")
      ->type_name("...");

  colour->excludes(bw);
  for (CLI::Option* colourOnly : {clear, home, menu, up}) colourOnly->excludes(bw);
  clear->excludes(home);
  menu->needs(home);
  up->needs(clear);
  graphics->needs(bw);
  // The models read colour files of code page 437 bytes.
  verify->excludes(bw);
  verify->excludes(utf8);
  verifyOnly->needs(against);
  against->needs(verifyOnly);
  for (CLI::Option* conversion :
       {colour, bw, clear, home, menu, up, graphics, utf8, sauce, verify}) {
    verifyOnly->excludes(conversion);
    decode->excludes(conversion);
  }
  decode->excludes(lines);
  decode->excludes(verifyOnly);
}

// An answer the dialog would take as a number: decimal, 16 bits.
std::optional<std::int16_t> Answer(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  if (!text.empty() && text[0] == '+') ++first;
  auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < -32768 ||
      value > 32767) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

// Judges the values CLI11 took as text; an empty string when all are good.
std::string JudgeValues(CommandLine& line, const Typed& typed) {
  if (typed.Lines != "auto") {
    line.Choice.Lines = Answer(typed.Lines);
    if (!line.Choice.Lines) {
      return "--lines: \"" + typed.Lines + "\" is not auto or a whole number from -32768 to 32767";
    }
  }
  if (typed.UpGiven) {
    line.Choice.LinesUp = Answer(typed.Up);
    if (!line.Choice.LinesUp) {
      return "--up: \"" + typed.Up + "\" is not a whole number from -32768 to 32767";
    }
  }
  if (typed.Graphics.empty() || typed.Graphics == "keep") {
    line.Graphics = GraphicsChoice::Keep;
  } else if (typed.Graphics == "blank") {
    line.Graphics = GraphicsChoice::Blank;
  } else if (typed.Graphics == "ascii") {
    line.Graphics = GraphicsChoice::Ascii;
  } else {
    line.Graphics = GraphicsChoice::File;
    line.GraphicsFile = typed.Graphics;
  }
  FormatRequest request;
  request.Name = typed.Format;
  request.BlackWhite = line.Choice.BlackWhite;
  request.Utf8 = line.Choice.Utf8;
  request.Sauce = line.Choice.Sauce;
  request.Clear = line.Choice.ClearFirst;
  request.Home = line.Choice.HomeFirst;
  request.Menu = line.Choice.Menu;
  request.Up = typed.UpGiven;
  std::string error;
  const std::optional<HostFormat> format = JudgeFormat(request, error);
  if (!format) return error;
  line.Choice.Format = *format;
  if (line.Choice.Portable && line.Decode) return "--portable: --decode writes no colour file";
  if (line.Choice.Portable && (line.Choice.BlackWhite || line.Choice.Utf8)) {
    return line.Choice.BlackWhite ? "--portable: --bw writes no colour codes"
                                  : "--portable: --utf8 files are not for the host";
  }
  if (typed.Output == "-") {
    line.ToStdout = true;
  } else {
    line.OutDir = typed.Output;
  }
  return {};
}

}  // namespace

ParsedCommandLine UsageError(const std::string& message) {
  ParsedCommandLine parsed;
  parsed.ExitCode = kExitUsage;
  parsed.Err = "veltrane: " + message + "\n" + kUsage;
  return parsed;
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "veltrane converts PC text-screen images (80x25 cells, character and attribute) "
      "into ANSI colour files (.COL) or plain black & white text (.B&W) for "
      "bulletin-board hosts. Without arguments it is a full-screen dialog.",
      "veltrane"};
  app.set_version_flag("--version", "veltrane " VELTRANE_VERSION);
  auto format = std::make_shared<HelpFormat>();
  format->column_width(30);
  app.formatter(format);
  CommandLine line;
  Typed typed;
  AddConversionOptions(app, line, typed);
  app.footer(
      "Exit status: 0 when every image converted, 1 when any failed, 2 for a mistake in the "
      "options, 3 when none failed but a colour file is not exact on the DOS console (--verify, "
      "--verify-only).\nExamples:\n  veltrane --clear --up 3 WELCOME.BIN\n  veltrane --home "
      "--menu --lines 20 MENU*.BIN\n  veltrane --bw --graphics ascii -o plain/ art/\n  cat "
      "SCREEN.BIN | veltrane --clear - > SCREEN.COL\n  veltrane --clear --verify WELCOME.BIN\n  "
      "veltrane --verify-only WELCOME.COL --against WELCOME.BIN\n  veltrane --decode WELCOME.COL "
      "-o back/\n  veltrane --png WELCOME.BIN");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    ParsedCommandLine parsed;
    parsed.Out = app.help();
    return parsed;
  } catch (const CLI::CallForVersion& version) {
    ParsedCommandLine parsed;
    parsed.Out = std::string(version.what()) + "\n";
    return parsed;
  } catch (const CLI::ExtrasError& error) {
    // CLI11 lists what it did not expect after a colon; only options can be left over.
    const std::string what = error.what();
    return UsageError(what.substr(what.find(": ") + 2) + ": unknown option");
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what());
  }
  typed.UpGiven = app.count("--up") > 0;
  if (line.VerifyOnly.empty() && line.Inputs.empty()) return UsageError("IMAGE is required");
  if (std::string problem = JudgeValues(line, typed); !problem.empty()) return UsageError(problem);
  if (!line.VerifyOnly.empty() && !line.Inputs.empty()) {
    return UsageError("--verify-only: takes its FILE and IMAGE, not " + line.Inputs.front());
  }
  ParsedCommandLine parsed;
  parsed.Run = std::move(line);
  return parsed;
}
