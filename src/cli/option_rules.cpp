// The rules as tables where they are pairs, as steps where they depend on
// the whole line (what goes to standard output, what is read from it).
#include "cli/option_rules.hpp"

#include <algorithm>
#include <array>

namespace {

// ConversionWithoutOne goes through these in order, so when several are out of place the message
// names the earliest in this list, not the first one typed.
constexpr std::array<const char*, 10> kConversionOptions = {
    "--colour", "--bw", "--lines",    "--clear", "--home",
    "--menu",   "--up", "--graphics", "--utf8",  "--sauce"};

// Two option names, by the long name the rules use. kExcludes refuses both together, while kNeeds
// refuses the first without the second.
struct Pair {
  const char* First;
  const char* Second;
};

// Contradictions: the first given with the second.
constexpr Pair kExcludes[] = {{"--colour", "--bw"},
                              {"--bw", "--clear"},
                              {"--bw", "--home"},
                              {"--bw", "--menu"},
                              {"--bw", "--up"},
                              {"--clear", "--home"},
                              {"--bw", "--verify"},
                              {"--utf8", "--verify"},
                              {"--decode", "--verify-only"},
                              {"--verify", "--verify-only"},
                              {"--verify", "--decode"},
                              {"--ice", "--blink"},
                              {"--bw", "--ice"},
                              {"--bw", "--blink"},
                              {"--bw", "--report"},
                              {"--utf8", "--report"},
                              {"--decode", "--report"},
                              {"--verify-only", "--report"}};

// The first needs the second.
constexpr Pair kNeeds[] = {{"--menu", "--home"},
                           {"--up", "--clear"},
                           {"--graphics", "--bw"},
                           {"--verify-only", "--against"},
                           {"--against", "--verify-only"}};

// Contradictions are looked for before needs, and the table order picks the message. "--bw --menu"
// is therefore answered with "--bw and --menu do not go together", not with "--menu needs --home".
std::string PairRules(const GivenOption& given) {
  for (const Pair& p : kExcludes) {
    if (given(p.First) && given(p.Second))
      return std::string(p.First) + " and " + p.Second + " do not go together";
  }
  for (const Pair& p : kNeeds) {
    if (given(p.First) && !given(p.Second)) return std::string(p.First) + " needs " + p.Second;
  }
  return {};
}

// The conversion's options where no conversion is made: --decode and
// --verify-only read existing colour files, --png alone draws the images.
std::string ConversionWithoutOne(const CommandLine& line, const GivenOption& given) {
  for (const char* option : kConversionOptions) {
    if (!given(option)) continue;
    const std::string name = option;
    if (line.Decode) return name + " does nothing with --decode (it reads colour files)";
    // --lines is let through because --verify-only compares only the active rows, which it sets.
    if (!line.VerifyOnly.empty() && name != "--lines") {
      return name + " does nothing with --verify-only (it reads an existing colour file)";
    }
    // --verify and --report convert as well as draw, so the conversion's options count there:
    // "--png --clear" is refused, "--png --verify --clear" is not.
    if (line.Png && !line.Verify && line.Report.empty() && line.VerifyOnly.empty()) {
      return name +
             " does nothing with --png alone (it draws the image; add --verify to convert "
             "as well)";
    }
  }
  return {};
}

// What the run writes where: -o, --force, and standard output shared.
std::string OutputRules(const CommandLine& line, const GivenOption& given) {
  const bool stdinImage =
      std::find(line.Inputs.begin(), line.Inputs.end(), "-") != line.Inputs.end();
  // An empty -o leaves OutDir empty and ToStdout false, just as no -o does, so only given() can
  // tell the two apart.
  if (given("--output") && !line.ToStdout && line.OutDir.empty()) {
    return "-o: an empty name is no directory";
  }
  // --verify-only writes no file but its picture, so a directory is of use only with --png. With
  // -o - it is refused even then, as the report already takes standard output.
  if (!line.VerifyOnly.empty() && given("--output") && (!line.Png || line.ToStdout)) {
    return line.ToStdout ? "-o - does nothing with --verify-only (its report is on standard output)"
                         : "-o does nothing with --verify-only without --png (only pictures are "
                           "written)";
  }
  if (given("--report") && line.Report.empty()) return "--report: an empty name is no directory";
  // Pictures, decoded images and reports are the outputs --force matters for; any one of these
  // options is enough to accept it.
  if (line.Force && !line.Png && !line.Decode && line.Report.empty()) {
    return "--force does nothing without --png, --decode or --report (conversions replace "
           "their own outputs)";
  }
  if (!line.Report.empty() && (line.ToStdout || stdinImage)) {
    return std::string(line.ToStdout ? "-o -" : "-") +
           " and --report do not go together (the report names each input's files)";
  }
  // When both apply, the message blames "-o -" and not the "-" input.
  if (line.Verify && (line.ToStdout || stdinImage)) {
    return std::string(line.ToStdout ? "-o -" : "-") +
           " and --verify do not go together (the colour file and the report would share "
           "standard output)";
  }
  if (line.Png && line.ToStdout && (line.Decode || line.Verify)) {
    return std::string("-o - and --png with ") + (line.Decode ? "--decode" : "--verify") +
           " do not go together (standard output takes one output)";
  }
  // A picture's file is named after its input, and "-" has no name to take. With -o - no name is
  // needed.
  if (line.Png && stdinImage && !line.ToStdout) {
    return "- and --png: the picture of standard input has no name; add -o - to have it on "
           "standard output";
  }
  return {};
}

// Either --verify-only or --files-from can stand in for an IMAGE on the line, but --verify-only
// brings its own FILE and IMAGE and so takes neither of the other sources.
std::string InputRules(const CommandLine& line) {
  if (line.VerifyOnly.empty() && line.Inputs.empty() && line.FilesFrom.empty()) {
    return "no IMAGE given";
  }
  if (!line.VerifyOnly.empty() && !line.Inputs.empty()) {
    return "--verify-only: takes its FILE and IMAGE, not " + line.Inputs.front();
  }
  if (!line.VerifyOnly.empty() && !line.FilesFrom.empty()) {
    return "--verify-only: takes its FILE and IMAGE, not --files-from";
  }
  if (line.NulSeparated && line.FilesFrom.empty()) {
    return "-0 does nothing without --files-from";
  }
  // Each comparison adds 0 or 1 to the number of "-" inputs. "- --files-from -" makes 2 and is
  // refused, and so is "-" given twice as an image.
  const auto readers = std::count(line.Inputs.begin(), line.Inputs.end(), "-") +
                       (line.FilesFrom == "-") + (line.VerifyOnly == "-") + (line.Against == "-") +
                       (line.GraphicsFile == "-");
  if (readers > 1) return "-: standard input can be read only once";
  return {};
}

}  // namespace

// The rules run in this order and the first problem ends the search. The lambdas bring PairRules
// and InputRules to the common signature, and the unary plus turns them into function pointers,
// since all the elements of the braced list must have one type.
std::string OptionClash(const CommandLine& line, const GivenOption& given) {
  for (auto rule : {+[](const CommandLine&, const GivenOption&g) { return PairRules(g); },
                    +[](const CommandLine&l, const GivenOption&) { return InputRules(l); },
                    &ConversionWithoutOne, &OutputRules}) {
    if (std::string problem = rule(line, given); !problem.empty()) return problem;
  }
  return {};
}

// An absent value always comes with words in error; on success error is left as it was.
std::optional<HostFormat> JudgeFormat(const FormatRequest& request, std::string& error) {
  if (request.Name.empty()) return HostFormat::Ansi;
  const std::optional<HostFormat> format = HostFormatNamed(request.Name);
  if (!format) {
    error =
        "--format: \"" + request.Name + "\" is not ansi, pipe, pcboard, wildcat, avatar or ctrl-a";
    return std::nullopt;
  }
  // ANSI is accepted here with any framing, so the checks below concern only the hosts' own codes.
  if (*format == HostFormat::Ansi) return format;
  const std::string name(FactsOf(*format).Name);
  // Only the first that applies is named: "--format pipe --bw --sauce" complains of --bw.
  const char* refused = request.BlackWhite ? "--bw"
                        : request.Utf8     ? "--utf8"
                        : request.Sauce    ? "--sauce"
                                           : nullptr;
  if (refused != nullptr) {
    error = std::string(refused) + ": --format " + name + " writes colour codes for the host";
    return std::nullopt;
  }
  // Home, menu and up all move the cursor, so they need a format that has positions. request.Clear
  // is not looked at, so --clear alone is accepted with each format.
  if (!FactsOf(*format).Positions) {
    const char* positioned = request.Home   ? "--home"
                             : request.Menu ? "--menu"
                             : request.Up   ? "--up"
                                            : nullptr;
    if (positioned != nullptr) {
      error = std::string(positioned) + ": " + name +
              " codes have no cursor positions (ansi and avatar have)";
      return std::nullopt;
    }
  }
  return format;
}
