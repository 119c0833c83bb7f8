// The option table, with CLI11 reading the words. What the options mean
// together (which contradict, which need another, which do nothing in this
// company) is judged after the parse by option_rules, and every message
// here and there is the program's own.
#include "cli/options.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "cli/cli11.hpp"
#include "cli/help_text.hpp"
#include "cli/option_rules.hpp"
#include "common/visible_text.hpp"

#ifndef VELTRANE_VERSION
// A build that defines no version still compiles. The definition has to be a string literal,
// because it is joined to "veltrane " by literal concatenation for --version.
#define VELTRANE_VERSION "unknown"
#endif

namespace {

// UsageError puts this after each message, so it ends in a newline and the message must not bring
// one.
constexpr const char* kUsage =
    "usage: veltrane [options] IMAGE...   (veltrane --help lists the options;\n"
    "       veltrane without arguments is the full-screen dialog)\n";

// Help lists each option with its value's name only; the contradictions are
// the error messages' business.
class HelpFormat : public CLI::Formatter {
 public:
  // CLI11's own formatter would add more here, such as defaults and the options needed or
  // excluded. --up gives " N", and a flag without a type name gives nothing.
  std::string make_option_opts(const CLI::Option* option) const override {
    const std::string& type = option->get_type_name();
    return type.empty() ? std::string() : " " + type;
  }
};

// The option values as typed, before they are judged.
struct Typed {
  // Colour is the default, so this only gives the flag somewhere to write; the pair rules ask
  // whether --colour was given, not for this value.
  bool Colour = false;
  bool Ice = false;    // --ice
  bool Blink = false;  // --blink
  // Starting as "auto" makes an absent --lines the same as "--lines auto": JudgeValues then leaves
  // the choice's Lines alone.
  std::string Lines = "auto";
  std::string Up;
  std::string Graphics;
  std::string Output;
  std::string Format;
  std::string Encoding;
  std::string Jobs;
  std::string Rows;
};

// A flag: never given a value ("--bw=no" is a mistake, not a choice).
CLI::Option* Flag(CLI::App& app, const std::string& name, bool& into, const std::string& text) {
  // With the override disabled, CLI11 raises an error that speaks of a "flag override", which
  // ParseMistake turns into "takes no value".
  return app.add_flag(name, into, text)->disable_flag_override();
}

// The flags write straight into the choice, but --up stays text until JudgeValues, so that a bad
// number is refused in the program's words and not in CLI11's.
void AddPositioning(CLI::App& app, ConversionChoice& choice, Typed& typed) {
  Flag(app, "--clear", choice.ClearFirst, "positioned: begin with a clear screen");
  Flag(app, "--home", choice.HomeFirst, "positioned: begin with cursor home");
  Flag(app, "--menu", choice.Menu,
       "with --home: clean up the rows below the picture (menus, bulletins)");
  app.add_option("--up", typed.Up,
                 "with --clear: end with the cursor N lines up, 1-24 (a welcome screen before the "
                 "host's prompt)")
      ->type_name("N");
}

// The two spellings of --colour are names of one option, so a count by "--colour" finds either.
// FindSimple has to treat them alike.
void AddConversionOptions(CLI::App& app, ConversionChoice& choice, Typed& typed) {
  Flag(app, "--colour,--color", typed.Colour, "ANSI colour output, a .COL file (the default)");
  Flag(app, "--bw", choice.BlackWhite, "black & white plain text, a .B&W file");
  app.add_option("--lines", typed.Lines,
                 "active text lines: from 1 to the picture's height (more counts as all; for "
                 "pictures of at most 25 rows, as 25), or auto: down to the last row with a "
                 "visible cell (the default)")
      ->type_name("N|auto");
  AddPositioning(app, choice, typed);
  app.add_option("--graphics", typed.Graphics,
                 "with --bw: keep (the full character set, the default), blank (graphics "
                 "characters as blanks), ascii (boxes, lines, shades and blocks drawn with + - | "
                 "= # and the like) or FILE (\"CODE CHAR\" lines)")
      ->type_name("keep|blank|ascii|FILE");
  Flag(app, "--utf8", choice.Utf8,
       "characters as Unicode glyphs in UTF-8, for terminals and message-of-the-day files (not "
       "for the BBS host)");
  Flag(app, "--sauce", choice.Sauce,
       "append a SAUCE record, with the image's title, author and group when it had one");
  Flag(app, "--ice", typed.Ice,
       "attribute bit 7 is a bright background (iCE colours), whatever the picture's SAUCE "
       "record says");
  Flag(app, "--blink", typed.Blink, "attribute bit 7 is blink, whatever the record says");
}

// -o goes to Typed because its value splits two ways later: "-" sets ToStdout, anything else is
// the directory. --files-from needs no such judging and goes straight to the line.
void AddRunOptions(CLI::App& app, CommandLine& line, Typed& typed) {
  app.add_option("-o,--output", typed.Output,
                 "write the outputs into DIR (made when missing), or - for standard output (one "
                 "image, one output); by default beside each image")
      ->type_name("DIR|-");
  Flag(app, "-q,--quiet", line.Quiet, "no progress bar and no summary");
  app.add_option("--files-from", line.FilesFrom,
                 "more inputs: the names in FILE, one a line (- for standard input), after those "
                 "of the arguments")
      ->type_name("FILE");
  Flag(app, "-0,--null", line.NulSeparated, "with --files-from: the names end in NUL, not newline");
  app.add_option("-j,--jobs", typed.Jobs,
                 "convert in N workers at once, at most one for each processor the program may "
                 "use (the default); the lines still come in the order of the inputs")
      ->type_name("N");
  Flag(app, "--force", line.Force,
       "let pictures and decoded images replace files already there (conversions always "
       "replace their own earlier outputs)");
}

// Both values are kept as text. --format is matched to a host format in JudgeFormat and --encoding
// in JudgeValues, so a new name must be added there as well as in the help here.
void AddFormatOptions(CLI::App& app, CommandLine& line, Typed& typed) {
  app.add_option("--format", typed.Format,
                 "whose colour codes: ansi (the .COL, the default), pipe (.PIP), pcboard (.PCB), "
                 "wildcat (.BBS), avatar (.AVT) or ctrl-a (.ASC); with --decode and --verify-only "
                 "the codes the files hold")
      ->type_name("ansi|pipe|pcboard|wildcat|avatar|ctrl-a");
  app.add_option("--encoding", typed.Encoding,
                 "how ANSI art's characters are written: cp437 (code page 437) or utf8 (each "
                 "character back to its code page 437 code, \"?\" when it has none); by default "
                 "utf8 for valid UTF-8 holding characters beyond ASCII")
      ->type_name("cp437|utf8");
  Flag(app, "--portable", line.Choice.Portable,
       "framing every terminal shows alike (DOS console, BBS terminal, xterm, xterm.js): the "
       "clear screen also homes, the colour is set first and reset before each line end");
}

// FILE and IMAGE of --verify-only and --against are separate options here; that each needs the
// other is left to the pair rules.
void AddModelOptions(CLI::App& app, CommandLine& line, Typed& typed) {
  Flag(app, "--verify", line.Verify,
       "after each conversion, report how a DOS console, a BBS terminal, an xterm and xterm.js "
       "show the colour file: exact, or which cells differ and why");
  app.add_option("--verify-only", line.VerifyOnly,
                 "report the same of an existing colour file, with --against the image it came "
                 "from (--lines as its conversion had them)")
      ->type_name("FILE");
  app.add_option("--against", line.Against, "with --verify-only: the screen image")
      ->type_name("IMAGE");
  app.add_option("--rows", typed.Rows,
                 "the callers' screen height the models show the files on: 24 (SyncTERM with "
                 "its status line, a default xterm) or 25 (the default)")
      ->type_name("24|25");
  Flag(app, "--decode", line.Decode,
       "the inputs are colour (or ANSI) files: each read as ANSI art is, to its whole "
       "picture, NAME.BIN (80 x its height, a colour file at least the 25 rows of a screen "
       "image), keeping the input's SAUCE title, author, group, date and comments");
  Flag(app, "--png", line.Png,
       "NAME.png, a picture of each image (instead of converting it); with --verify also "
       "NAME.dos.png, what the DOS console shows of the colour file");
  // The option is bound to a vector, so it takes any number of words, a lone "-" among them.
  app.add_option("IMAGE", line.Inputs,
                 "screen images (4000-4096 bytes), 80-column binary pictures of any height "
                 "(.BIN, or with a SAUCE record), ANSI art (.ANS, .ICE, .DIZ, .NFO, or by its "
                 "SAUCE record), directories (their files of these kinds) or - for standard "
                 "input")
      ->type_name("...");
  app.add_option("--report", line.Report,
                 "also write a report into DIR (made when missing): DIR/index.html lists every "
                 "input with its picture, SAUCE facts and each terminal's verdict, and a page for "
                 "each shows the picture beside what each terminal shows, the cells that differ "
                 "marked; for any browser, offline")
      ->type_name("DIR");
}

// An answer the dialog would take as a number: decimal, 16 bits.
std::optional<std::int16_t> Answer(const std::string& text) {
  // The number is read as an int and only then held to 16 bits, so 40000 is refused by the range
  // check instead of wrapping to a negative number.
  int value = 0;
  const char* first = text.data();
  // from_chars takes a minus sign but no plus, so a leading plus is stepped over: "+3" gives 3.
  if (!text.empty() && text[0] == '+') ++first;
  auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  // The whole text must be used up: "12a" stops at the a and is refused, as are an empty text and
  // a number too large for an int.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < -32768 ||
      value > 32767) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

// The match is exact, so any other word is a file name, "ASCII" in capitals included.
GraphicsChoice GraphicsOf(const std::string& typed) {
  if (typed.empty() || typed == "keep") return GraphicsChoice::Keep;
  if (typed == "blank") return GraphicsChoice::Blank;
  if (typed == "ascii") return GraphicsChoice::Ascii;
  return GraphicsChoice::File;
}

// Judges the values CLI11 took as text; an empty string when all are good.
// --format and --portable against the rest of the line; the mistake, or empty.
std::string JudgeFormatOptions(CommandLine& line, const Typed& typed, bool upGiven) {
  // Whether --up was given comes as an argument because LinesUp is not judged until after this
  // check.
  FormatRequest request;
  request.Name = typed.Format;
  request.BlackWhite = line.Choice.BlackWhite;
  request.Utf8 = line.Choice.Utf8;
  request.Sauce = line.Choice.Sauce;
  request.Clear = line.Choice.ClearFirst;
  request.Home = line.Choice.HomeFirst;
  request.Menu = line.Choice.Menu;
  request.Up = upGiven;
  std::string error;
  const std::optional<HostFormat> format = JudgeFormat(request, error);
  if (!format) return error;
  // The format is stored before the --portable checks, but a mistake found there ends the run's
  // parsing, so a half-judged line is not used.
  line.Choice.Format = *format;
  if (line.Choice.Portable && line.Decode) return "--portable: --decode writes no colour file";
  if (line.Choice.Portable && (line.Choice.BlackWhite || line.Choice.Utf8)) {
    return line.Choice.BlackWhite ? "--portable: --bw writes no colour codes"
                                  : "--portable: --utf8 files are not for the host";
  }
  return {};
}

std::string JudgeValues(CommandLine& line, const Typed& typed, bool upGiven) {
  // With neither flag the choice's Ice is left alone. Otherwise --ice makes it true and --blink
  // false; both together give true here, but OptionClash then refuses the pair.
  if (typed.Ice || typed.Blink) line.Choice.Ice = typed.Ice;
  // The first mistake wins, so a bad format is reported before a bad encoding, line count or any
  // other value below.
  if (std::string problem = JudgeFormatOptions(line, typed, upGiven); !problem.empty())
    return problem;
  if (typed.Encoding == "cp437" || typed.Encoding == "utf8") {
    line.Encoding = typed.Encoding == "utf8" ? ArtEncoding::Utf8 : ArtEncoding::Cp437;
  } else if (!typed.Encoding.empty()) {
    return "--encoding: \"" + typed.Encoding + "\" is not cp437 or utf8";
  }
  // Only the 16-bit range is checked here, so 0 and negative numbers pass this point.
  if (typed.Lines != "auto") {
    line.Choice.Lines = Answer(typed.Lines);
    if (!line.Choice.Lines) {
      return "--lines: \"" + typed.Lines + "\" is not auto or a whole number from -32768 to 32767";
    }
  }
  // Going by upGiven and not by the text means that an empty value, as in --up "", is refused
  // instead of passing for no --up.
  if (upGiven) {
    // Rows a 25-row screen has above its last: the escape's two digits
    // hold them all, and 0 would move one row as 1 does.
    line.Choice.LinesUp = Answer(typed.Up);
    if (!line.Choice.LinesUp || *line.Choice.LinesUp < 1 || *line.Choice.LinesUp > 24) {
      return "--up: \"" + typed.Up +
             "\" is not a number of rows from 1 to 24 (the rows of a 25-row screen above its "
             "last)";
    }
  }
  // Empty means not given here; Judged has already refused a -j with an empty value.
  if (!typed.Jobs.empty()) {
    const std::optional<std::int16_t> jobs = Answer(typed.Jobs);
    if (!jobs || *jobs < 1 || *jobs > 1024) {
      return "-j: \"" + typed.Jobs + "\" is not a whole number from 1 to 1024";
    }
    line.Jobs = *jobs;
  }
  if (!typed.Rows.empty()) {
    if (typed.Rows != "24" && typed.Rows != "25")
      return "--rows: \"" + typed.Rows + "\" is not 24 or 25";
    line.ScreenRows = typed.Rows == "24" ? 24 : 25;
  }
  line.Graphics = GraphicsOf(typed.Graphics);
  // The text is a file name only in this case; for keep, blank and ascii GraphicsFile stays as it
  // was, so the count of standard input's readers sees a "-" only when the table is read from
  // there.
  if (line.Graphics == GraphicsChoice::File) line.GraphicsFile = typed.Graphics;
  // "-" sets ToStdout and leaves OutDir untouched, while "out" sets only OutDir. OutputRules
  // relies on this to notice an empty -o.
  line.ToStdout = typed.Output == "-";
  if (!line.ToStdout) line.OutDir = typed.Output;
  return {};
}

// The option CLI11 names at the start of its message ("-o,--output: ...",
// "bw was given ..."), by its first name.
const CLI::Option* NamedOption(const CLI::App& app, const std::string& what) {
  // The name ends at the first colon, comma or space: "-o,--output: ..." gives "-o" and "bw was
  // given ..." gives "bw". The second form lacks its dashes, so each option is also tried with
  // "--" put before the name. A null result means the message does not begin with an option.
  const std::string name = what.substr(0, what.find_first_of(":, "));
  for (const CLI::Option* option : app.get_options()) {
    if (option->check_name(name) || option->check_name("--" + name)) return option;
  }
  return nullptr;
}

// CLI11 gives all the names joined by commas, short ones first, so -o,--output is shown as "-o"
// and --colour,--color as "--colour".
std::string FirstName(const CLI::Option* option) {
  const std::string names = option->get_name(false, true);
  return names.substr(0, names.find(','));
}

// The first argument CLI11 did not expect; its message lists them after a colon.
std::string FirstExtra(const std::string& what, int argc, const char* const* argv) {
  // Blanks around the list and around each argument make only whole words match, so "--pn" is not
  // found inside "--png2".
  const std::string extras = " " + what.substr(what.find(": ") + 2) + " ";
  // Searching in argv order gives the first one typed, whatever order CLI11 lists them in.
  for (int i = 1; i < argc; ++i) {
    if (extras.find(" " + std::string(argv[i]) + " ") != std::string::npos) return argv[i];
  }
  // When no argument matches, the first word of the list stands in: " --x --y " has its next blank
  // at 4, so 3 characters from 1 give "--x".
  return extras.substr(1, extras.find(' ', 1) - 1);
}

// CLI11's complaint in the program's words.
std::string ParseMistake(const CLI::App& app, const CLI::ParseError& error, int argc,
                         const char* const* argv) {
  const std::string what = error.what();
  // Only options can be left over: every other word is an IMAGE.
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    return FirstExtra(what, argc, argv) + ": unknown option";
  }
  const CLI::Option* option = NamedOption(app, what);
  if (option == nullptr) return "the options are not understood: " + what;
  const std::string name = FirstName(option);
  // These tests look for pieces of CLI11's English messages. If a CLI11 update words them
  // otherwise, the mistake is still reported, but by the general line at the end.
  if (what.find("flag override") != std::string::npos) return name + " takes no value";
  if (what.find("At Most") != std::string::npos) return name + " is given more than once";
  if (what.find("missing") != std::string::npos) {
    return name + " needs a value (" + option->get_type_name() + ")";
  }
  return "the options are not understood: " + what;
}

std::string Description() {
  return "veltrane converts PC text-screen images (80x25 cells, character and attribute) into "
         "ANSI colour files (.COL) or plain black & white text (.B&W) for bulletin-board hosts. "
         "Without arguments it is a full-screen dialog.";
}

std::string Footer() {
  return "Every output is named after its input's name up to the first dot: MY.PIC.BIN gives "
         "MY.COL, MY.B&W, MY.utf8 (--utf8), MY.png and MY.dos.png, FOO gives FOO.COL; a colour "
         "file MY.PIC.COL "
         "decodes to MY.BIN. No "
         "output replaces an input of the run or another output of the run.\n"
         "Exit status: 0 when every image converted, 1 when any failed, 2 for a mistake in the "
         "options, 3 when none failed but a colour file is not exact on the DOS console "
         "(--verify, --verify-only), 128 + the signal's number when interrupted.\n"
         "Examples:\n  veltrane --clear --up 3 WELCOME.BIN\n  veltrane --home --menu --lines 20 "
         "MENU*.BIN\n  veltrane --bw --graphics ascii -o plain/ art/\n  cat SCREEN.BIN | "
         "veltrane --clear - > SCREEN.COL\n  veltrane --clear --verify WELCOME.BIN\n  veltrane "
         "--verify-only WELCOME.COL --against WELCOME.BIN\n  veltrane --decode WELCOME.COL -o "
         "back/\n  veltrane --png WELCOME.BIN\n  veltrane --png -o - - < WELCOME.BIN > "
         "WELCOME.png\n  veltrane --report site/ --clear art/";
}

// The long name the option rules know an option by, and where a flag or a
// value of the common kinds goes; null for any other word.
struct SimpleOption {
  // An empty name marks an unknown word. The table's names are literals, so the views kept in the
  // list of given options stay valid after the table is gone.
  std::string_view Canonical;
  // A known option has exactly one of the two pointers set; ReadSimple takes a null Flag to mean
  // that a value follows and then writes through Value.
  bool* Flag = nullptr;
  std::string* Value = nullptr;
};

SimpleOption FindSimple(std::string_view word, CommandLine& line, Typed& typed) {
  ConversionChoice& c = line.Choice;
  // The table is built anew on each call because its pointers lead into this call's line and
  // typed. Options left out, such as --format, --portable and --verify-only, give an empty result
  // and so reach CLI11. An entry must write to the same place as its option in the Add functions,
  // or the two readings would differ.
  const std::pair<std::string_view, SimpleOption> kOptions[] = {
      {"--clear", {"--clear", &c.ClearFirst}},
      {"--home", {"--home", &c.HomeFirst}},
      {"--menu", {"--menu", &c.Menu}},
      {"--colour", {"--colour", &typed.Colour}},
      {"--color", {"--colour", &typed.Colour}},
      {"--bw", {"--bw", &c.BlackWhite}},
      {"--utf8", {"--utf8", &c.Utf8}},
      {"--sauce", {"--sauce", &c.Sauce}},
      {"--ice", {"--ice", &typed.Ice}},
      {"--blink", {"--blink", &typed.Blink}},
      {"-q", {"--quiet", &line.Quiet}},
      {"--quiet", {"--quiet", &line.Quiet}},
      {"--force", {"--force", &line.Force}},
      {"--verify", {"--verify", &line.Verify}},
      {"--decode", {"--decode", &line.Decode}},
      {"--png", {"--png", &line.Png}},
      {"-0", {"--null", &line.NulSeparated}},
      {"--null", {"--null", &line.NulSeparated}},
      {"-o", {"--output", nullptr, &typed.Output}},
      {"--output", {"--output", nullptr, &typed.Output}},
      {"--lines", {"--lines", nullptr, &typed.Lines}},
      {"--up", {"--up", nullptr, &typed.Up}},
      {"--graphics", {"--graphics", nullptr, &typed.Graphics}},
      {"-j", {"--jobs", nullptr, &typed.Jobs}},
      {"--jobs", {"--jobs", nullptr, &typed.Jobs}},
      {"--files-from", {"--files-from", nullptr, &line.FilesFrom}},
      {"--report", {"--report", nullptr, &line.Report}},
      {"--encoding", {"--encoding", nullptr, &typed.Encoding}},
      {"--rows", {"--rows", nullptr, &typed.Rows}},
  };
  for (const auto& [name, option] : kOptions) {
    if (name == word) return option;
  }
  return {};
}

// The words of a common argument list: each a flag, an option and its
// value, or an image; false for anything CLI11 must judge (help, version,
// --name=value, an option given twice or without its value, an unknown word).
bool ReadSimple(int argc, const char* const* argv, CommandLine& line, Typed& typed,
                std::vector<std::string_view>& given) {
  // For "--clear --up 3 A.BIN" this sets ClearFirst, stores "3" in typed.Up and adds A.BIN to the
  // inputs, with --clear and --up noted in given.
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // A word of fewer than two characters is an image, which is how a lone "-" becomes standard
    // input. Options may stand before, between or after the images.
    if (word.size() < 2 || word[0] != '-') {
      line.Inputs.emplace_back(word);
      continue;
    }
    const SimpleOption option = FindSimple(word, line, typed);
    if (option.Canonical.empty()) return false;
    // Canonical names are compared, so "-q --quiet" counts as a repeat just as "-q -q" does.
    if (std::find(given.begin(), given.end(), option.Canonical) != given.end()) return false;
    given.push_back(option.Canonical);
    if (option.Flag != nullptr) {
      *option.Flag = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    // Moving i on here keeps the value from being read again as an image or option.
    const std::string_view value = argv[++i];
    const bool dash = option.Canonical == "--output" || option.Canonical == "--files-from";
    // A leading dash may mean that the value was forgotten, as in "--lines --bw", so CLI11
    // decides; "--lines -5" goes the same way. Only -o and --files-from take a lone "-", their
    // word for a standard stream.
    if (!value.empty() && value[0] == '-' && !(dash && value == "-")) return false;
    *option.Value = value;
  }
  return true;
}

// What the options mean, once read (by CLI11 or by the simple reading).
ParsedCommandLine Judged(CommandLine& line, const Typed& typed, const GivenOption& given) {
  // JudgeValues takes an empty Jobs as no -j at all, so an empty value that was really given has
  // to be caught before it.
  if (given("--jobs") && typed.Jobs.empty())
    return UsageError("-j: \"\" is not a whole number from 1 to 1024");
  // The values come before the rules because OptionClash reads ToStdout, OutDir and GraphicsFile,
  // which JudgeValues fills in.
  if (std::string problem = JudgeValues(line, typed, given("--up")); !problem.empty())
    return UsageError(problem);
  if (std::string problem = OptionClash(line, given); !problem.empty()) return UsageError(problem);
  ParsedCommandLine parsed;
  // The line is moved out, so the caller's copy must not be used after a successful return.
  parsed.Run = std::move(line);
  return parsed;
}

}  // namespace

std::optional<ParsedCommandLine> ParseSimpleCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  Typed typed;
  std::vector<std::string_view> given;
  // ReadSimple may have filled line and typed in part before giving up. They are dropped here, and
  // the full parse starts from fresh ones.
  if (!ReadSimple(argc, argv, line, typed, given)) return std::nullopt;
  // given holds canonical long names only, so the rules must ask by those: "--output", not "-o".
  return Judged(line, typed, [&](const std::string& name) {
    return std::find(given.begin(), given.end(), name) != given.end();
  });
}

// The message can quote what was typed, so it goes through Visible before it is printed; the usage
// text is a constant and does not.
ParsedCommandLine UsageError(const std::string& message) {
  ParsedCommandLine parsed;
  parsed.ExitCode = kExitUsage;
  parsed.Err = "veltrane: " + Visible(message) + "\n" + kUsage;
  return parsed;
}

// The common words are read without building the CLI11 application. Only an absent result falls
// through to it: a usage error from the simple reading is already the answer and is returned as it
// is.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  if (std::optional<ParsedCommandLine> simple = ParseSimpleCommandLine(argc, argv)) return *simple;
  return ParseFullCommandLine(argc, argv);
}

ParsedCommandLine ParseFullCommandLine(int argc, const char* const* argv) {
  StandardStreams();
  CLI::App app{Description(), "veltrane"};
  app.set_version_flag("--version", "veltrane " VELTRANE_VERSION);
  auto format = std::make_shared<HelpFormat>();
  format->column_width(kHelpColumn);
  app.formatter(format);
  // The Add functions bind CLI11's options to these two objects, and the parse writes into them,
  // so both must stay in place until it is done.
  CommandLine line;
  Typed typed;
  AddConversionOptions(app, line.Choice, typed);
  AddRunOptions(app, line, typed);
  AddFormatOptions(app, line, typed);
  AddModelOptions(app, line, typed);
  app.footer(Footer());
  ParsedCommandLine parsed;
  try {
    // CLI11 reports help and version as exceptions too. Both derive from ParseError, so their
    // handlers have to stand before the general one, or --help would be answered as a mistake.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    parsed.Out = WrapHelp(app.help());
    return parsed;
  } catch (const CLI::CallForVersion& version) {
    parsed.Out = std::string(version.what()) + "\n";
    return parsed;
  } catch (const CLI::ParseError& error) {
    return UsageError(ParseMistake(app, error, argc, argv));
  }
  // count finds an option by any of its names but throws for a name it does not know, so each name
  // the rules ask about must be defined by the Add functions.
  return Judged(line, typed, [&](const std::string& name) { return app.count(name) > 0; });
}
