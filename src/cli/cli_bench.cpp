// How fast the command line converts a pack of screens: 10,000 images on a
// tmpfs (/dev/shm) through the whole run, one worker, against a floor that
// only reads each image and writes its bytes to the output name the same way
// (temporary file, rename), against a C loop of the fewest calls, and
// against the conversions alone in memory; 2, 4 and 8 workers against one,
// their gain against that of the same calls from as many threads;
// and a pack of real ANSI art against the same floor over its files; the
// same art handed over in each container the same way.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/conversion.hpp"
#include "platform/host/host_files.hpp"
#include "reading/container.hpp"
#include "reading/container_writer_test_util.hpp"
#include "reading/image_acceptance.hpp"
#include "testing/bench_files.hpp"
#include "testing/bench_ratios.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kScreens = 10000;

// A pack of screens: random characters in runs of random attributes, as art has.
struct Pack {
  fs::path Dir;
  std::vector<std::string> Names;
  std::vector<std::string> Bytes;

  Pack() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    Dir = base / ("veltrane-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(Dir / "in");
    std::mt19937 random(9);
    for (int n = 0; n < kScreens; ++n) {
      std::string image(4000, '\0');
      char attr = 7;
      for (std::size_t at = 0; at < image.size(); at += 2) {
        if (random() % 6 == 0) attr = static_cast<char>(random());
        image[at] = static_cast<char>(random());
        image[at + 1] = attr;
      }
      std::string name = "S";
      name += std::to_string(n);
      name += ".BIN";
      Names.push_back((Dir / "in" / name).string());
      std::ofstream(Names.back(), std::ios::binary) << image;
      Bytes.push_back(std::move(image));
    }
  }
  ~Pack() {
    std::error_code ignored;
    fs::remove_all(Dir, ignored);
  }
};

Pack& ThePack() {
  static Pack pack;
  return pack;
}

void SetRate(benchmark::State& state) {
  state.counters["screens/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kScreens, benchmark::Counter::kIsRate);
}

// The floor of a pack: read each file, write its bytes beside the output
// name in out and rename. False when a file failed (the state says so).
bool CopyEach(benchmark::State& state, const std::vector<std::string>& names, const fs::path& out) {
  fs::create_directories(out);
  for (auto _ : state) {
    for (const std::string& name : names) {
      HostRead read = HostReadFile(name, kLargestPictureFile);
      const std::string target = (out / fs::path(name).stem()).string() + ".COL";
      if (read.Error != 0 || HostReplaceFile(target, read.Bytes) != 0) {
        state.SkipWithError("floor: a file failed");
        return false;
      }
    }
  }
  return true;
}

// Empties the output directory out of the timing: each run writes every
// output, none of which holds its bytes already (an output that does is
// left alone, which SecondRun measures).
void EmptyOutside(benchmark::State& state, const std::string& out) {
  state.PauseTiming();
  std::error_code ignored;
  fs::remove_all(out, ignored);
  // The kernel frees the files removed a moment later; not in the time.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  state.ResumeTiming();
}

// The whole command line for each iteration; exit codes besides 0 in
// alsoFinished are a finished run too. With out, each run goes into an
// empty directory there. False when a run failed.
bool RunEach(benchmark::State& state, std::vector<const char*> argv, int alsoFinished = 0,
             const std::string& out = {}) {
  for (auto _ : state) {
    if (!out.empty()) EmptyOutside(state, out);
    const int code = RunCommandLine(static_cast<int>(argv.size()), argv.data());
    if (code != 0 && code != alsoFinished) {
      state.SkipWithError("the run failed");
      return false;
    }
  }
  return true;
}

// The floor: read each image, write its bytes beside the output name and rename.
void ReadAndWriteOnly(benchmark::State& state) {
  Pack& pack = ThePack();
  if (CopyEach(state, pack.Names, pack.Dir / "floor")) SetRate(state);
}

// The --clear conversions' bytes, made once.
const std::vector<std::string>& ClearBytes() {
  static const std::vector<std::string> bytes = [] {
    std::vector<std::string> made;
    ConversionChoice choice;
    choice.ClearFirst = true;
    for (const std::string& image : ThePack().Bytes)
      made.push_back(ConvertImage(AcceptImage(image, image.size()), choice, "20261222"));
    return made;
  }();
  return bytes;
}

// The outputs' names in out, and temporary names beside them.
void OutputNames(const fs::path& out, std::vector<std::string>& temporaries,
                 std::vector<std::string>& outputs) {
  for (const std::string& name : ThePack().Names) {
    outputs.push_back((out / fs::path(name).stem()).string() + ".COL");
    temporaries.push_back((out / ("." + fs::path(name).stem().string() + ".COL.tmp")).string());
  }
}

// The fewest calls: the same files read and the same bytes written (the
// conversions made beforehand) by a C loop making the eight calls a file a
// conversion cannot do without.
void MinimalCalls(benchmark::State& state) {
  Pack& pack = ThePack();
  const fs::path out = pack.Dir / "minimal";
  fs::create_directories(out);
  std::vector<std::string> temporaries, outputs;
  OutputNames(out, temporaries, outputs);
  const std::vector<std::string>& bytes = ClearBytes();
  for (auto _ : state) {
    if (!MinimalFileLoop(pack.Names, temporaries, outputs, bytes)) {
      state.SkipWithError("minimal loop: a call failed");
      return;
    }
  }
  SetRate(state);
}

// The floor of N workers: the same calls from N threads, each on its share
// of the files, into one empty directory each time, as FreshRun writes.
void ThreadedCalls(benchmark::State& state, int threads) {
  Pack& pack = ThePack();
  const fs::path out = pack.Dir / ("threads" + std::to_string(threads));
  std::vector<std::string> temporaries, outputs;
  OutputNames(out, temporaries, outputs);
  const std::vector<std::string>& bytes = ClearBytes();
  for (auto _ : state) {
    EmptyOutside(state, out.string());
    state.PauseTiming();
    fs::create_directories(out);
    state.ResumeTiming();
    if (!ThreadedFileLoop(threads, pack.Names, out.string(), temporaries, outputs, bytes)) {
      state.SkipWithError("threaded loop: a call failed");
      return;
    }
  }
  SetRate(state);
}

// The whole run of the pack in one worker (-j 1) unless told, into an
// empty directory each time.
void CommandLineRun(benchmark::State& state, const char* form, const char* jobs = "1") {
  Pack& pack = ThePack();
  const std::string in = (pack.Dir / "in").string();
  const std::string out = (pack.Dir / (std::string("out") + form + jobs)).string();
  std::vector<const char*> argv = {"veltrane", "-q", form,        "-j",
                                   jobs,       "-o", out.c_str(), in.c_str()};
  if (std::string_view(form).starts_with("--format=")) argv.insert(argv.begin() + 2, "--clear");
  if (RunEach(state, argv, 0, out)) SetRate(state);
}

// A second run over the converted pack: every output already holds its
// bytes and is left as it is.
void SecondRun(benchmark::State& state) {
  Pack& pack = ThePack();
  const std::string in = (pack.Dir / "in").string();
  const std::string out = (pack.Dir / "second").string();
  std::vector<const char*> argv = {"veltrane", "-q", "--clear",   "-j",
                                   "1",        "-o", out.c_str(), in.c_str()};
  if (RunCommandLine(static_cast<int>(argv.size()), argv.data()) != 0) {
    state.SkipWithError("the first run failed");
    return;
  }
  if (RunEach(state, argv)) SetRate(state);
}

// The run in N workers into an empty directory each time, as a first run
// of a pack converts.
void FreshRun(benchmark::State& state, const char* jobs) {
  Pack& pack = ThePack();
  const std::string in = (pack.Dir / "in").string();
  const std::string out = (pack.Dir / (std::string("fresh") + jobs)).string();
  std::vector<const char*> argv = {"veltrane", "-q", "--clear",   "-j",
                                   jobs,       "-o", out.c_str(), in.c_str()};
  for (auto _ : state) {
    EmptyOutside(state, out);
    if (RunCommandLine(static_cast<int>(argv.size()), argv.data()) != 0) {
      state.SkipWithError("the run failed");
      return;
    }
  }
  SetRate(state);
}

// The same run converting and checking each file on both terminal models;
// the pack's random characters make few files exact, so exit code 3 is a
// finished run too. The verify lines go to /dev/null.
void VerifyRun(benchmark::State& state) {
  Pack& pack = ThePack();
  const std::string in = (pack.Dir / "in").string();
  const std::string out = (pack.Dir / "outverify").string();
  std::vector<const char*> argv = {"veltrane", "-q", "--clear",   "--verify", "-j",
                                   "1",        "-o", out.c_str(), in.c_str()};
  HostStdoutSilenced silenced;
  if (RunEach(state, argv, 3, out)) SetRate(state);
}

// The pack named twice: the second time every output is refused, and each
// refusal names the input that claimed it first. Refusals cost about what
// conversions do, however many inputs came between.
void CollidingRun(benchmark::State& state) {
  Pack& pack = ThePack();
  const std::string in = (pack.Dir / "in").string();
  const std::string out = (pack.Dir / "outcolliding").string();
  std::vector<const char*> argv = {"veltrane", "-q",        "--clear",  "-j",      "1",
                                   "-o",       out.c_str(), in.c_str(), in.c_str()};
  HostStdoutSilenced silenced(true);  // the refusals' lines
  if (RunEach(state, argv, 1, out)) SetRate(state);
}

void ConversionsOnly(benchmark::State& state) {
  Pack& pack = ThePack();
  ConversionChoice choice;
  choice.ClearFirst = true;
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& image : pack.Bytes) {
      bytes += ConvertImage(AcceptImage(image, image.size()), choice, "20261222").size();
    }
  }
  benchmark::DoNotOptimize(bytes);
  SetRate(state);
}

// Real art: 2,000 copies of the five artworks Debian's ansilove package
// ships (ANSI files, three of them taller than a screen, one in iCE colours).
constexpr int kArtCopies = 2000;

ArtworkCopies& TheArtPack() {
  static ArtworkCopies pack("art", kArtCopies);
  return pack;
}

void SetFileRate(benchmark::State& state) {
  state.counters["files/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kArtCopies, benchmark::Counter::kIsRate);
}

void ArtReadAndWriteOnly(benchmark::State& state) {
  ArtworkCopies& pack = TheArtPack();
  if (pack.Names.empty()) {
    state.SkipWithError("the artworks of Debian's ansilove package are not installed");
    return;
  }
  if (CopyEach(state, pack.Names, pack.Dir / "floor")) SetFileRate(state);
}

// The whole run of a pack of files in DIR/in, one worker, into an empty
// DIR/out each time; none when the pack could not be made.
void ClearRunOf(benchmark::State& state, const fs::path& dir, bool made) {
  if (!made) {
    state.SkipWithError("the artworks of Debian's ansilove package are not installed");
    return;
  }
  const std::string in = (dir / "in").string();
  const std::string out = (dir / "out").string();
  if (RunEach(state, {"veltrane", "-q", "--clear", "-j", "1", "-o", out.c_str(), in.c_str()}, 0,
              out))
    SetFileRate(state);
}

void ArtPackRun(benchmark::State& state) {
  ArtworkCopies& pack = TheArtPack();
  ClearRunOf(state, pack.Dir, !pack.Names.empty());
}

// The art in each container: 2,000 files of the five artworks' pictures,
// written as the editors write them (the characters TundraDraw and PCBoard
// art cannot hold made blanks).
struct ContainerPack {
  fs::path Dir;
  std::vector<std::string> Names;

  explicit ContainerPack(Container kind) {
    const ArtworkCopies& art = TheArtPack();
    if (art.Names.empty()) return;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    Dir = base / ("veltrane-container-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(Dir / "in");
    const container_writer::Out palette = container_writer::StandardPalette();
    const container_writer::Out font = container_writer::MadeUpFont(16);
    static constexpr const char* kExtensions[] = {".XB", ".ADF", ".IDF", ".TND", ".PCB"};
    std::vector<container_writer::Out> files;
    for (std::size_t n = 0; n < 5; ++n) {
      HostRead read = HostReadFile(art.Names[n], kLargestPictureFile);
      Picture picture = AcceptImage(read.Bytes, read.Bytes.size(), art.Names[n]).Art;
      for (std::size_t at = 0; at < picture.Cells.size(); at += 2) {
        std::uint8_t& ch = picture.Cells[at];
        if (ch < 0x20 || ch == '@') ch = ' ';
        if (picture.Cells[at + 1] == 0x00) picture.Cells[at + 1] = 0x08;
      }
      switch (kind) {
        case Container::XBin:
          files.push_back(container_writer::XBin(picture, palette, font));
          break;
        case Container::Artworx:
          files.push_back(container_writer::Artworx(picture, palette, font));
          break;
        case Container::IceDraw:
          files.push_back(container_writer::IceDraw(picture, palette, font));
          break;
        case Container::TundraDraw:
          files.push_back(container_writer::TundraDraw(picture));
          break;
        case Container::PcBoard:
          files.push_back(container_writer::PcBoard(picture));
          break;
      }
    }
    for (int n = 0; n < kArtCopies; ++n) {
      const fs::path name =
          Dir / "in" / ("A" + std::to_string(n) + kExtensions[static_cast<int>(kind)]);
      const container_writer::Out& bytes = files[static_cast<std::size_t>(n) % files.size()];
      std::ofstream(name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      Names.push_back(name.string());
    }
  }
  ~ContainerPack() {
    std::error_code ignored;
    if (!Dir.empty()) fs::remove_all(Dir, ignored);
  }
};

ContainerPack& TheContainerPack(Container kind) {
  static ContainerPack packs[] = {ContainerPack(Container::XBin), ContainerPack(Container::Artworx),
                                  ContainerPack(Container::IceDraw),
                                  ContainerPack(Container::TundraDraw),
                                  ContainerPack(Container::PcBoard)};
  return packs[static_cast<int>(kind)];
}

void ContainerReadAndWriteOnly(benchmark::State& state, Container kind) {
  ContainerPack& pack = TheContainerPack(kind);
  if (pack.Names.empty()) {
    state.SkipWithError("the artworks of Debian's ansilove package are not installed");
    return;
  }
  if (CopyEach(state, pack.Names, pack.Dir / "floor")) SetFileRate(state);
}

void ContainerPackRun(benchmark::State& state, Container kind) {
  ContainerPack& pack = TheContainerPack(kind);
  ClearRunOf(state, pack.Dir, !pack.Names.empty());
}

BENCHMARK(ReadAndWriteOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MinimalCalls)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(CommandLineRun, utf8, "--utf8")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(FreshRun, j1, "1")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(FreshRun, j2, "2")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(FreshRun, j4, "4")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(FreshRun, j8, "8")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(ThreadedCalls, t1, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(ThreadedCalls, t2, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(ThreadedCalls, t4, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(ThreadedCalls, t8, 8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(CommandLineRun, clear, "--clear")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(CommandLineRun, unpositioned, "--colour")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(CommandLineRun, bw, "--bw")->Unit(benchmark::kMillisecond)->Iterations(3);
// Each host format from a clear screen (Avatar's positioned form).
BENCHMARK_CAPTURE(CommandLineRun, pipe, "--format=pipe")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(CommandLineRun, pcboard, "--format=pcboard")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(CommandLineRun, wildcat, "--format=wildcat")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(CommandLineRun, avatar, "--format=avatar")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(CommandLineRun, ctrl_a, "--format=ctrl-a")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(VerifyRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SecondRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CollidingRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ConversionsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ArtReadAndWriteOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ArtPackRun)->Unit(benchmark::kMillisecond)->Iterations(3);
#define VELTRANE_CONTAINER_BENCH(name, kind)               \
  BENCHMARK_CAPTURE(ContainerReadAndWriteOnly, name, kind) \
      ->Unit(benchmark::kMillisecond)                      \
      ->Iterations(3);                                     \
  BENCHMARK_CAPTURE(ContainerPackRun, name, kind)->Unit(benchmark::kMillisecond)->Iterations(3)
VELTRANE_CONTAINER_BENCH(xbin, Container::XBin);
VELTRANE_CONTAINER_BENCH(artworx, Container::Artworx);
VELTRANE_CONTAINER_BENCH(ice_draw, Container::IceDraw);
VELTRANE_CONTAINER_BENCH(tundra, Container::TundraDraw);
VELTRANE_CONTAINER_BENCH(pcboard, Container::PcBoard);

}  // namespace

int main(int argc, char** argv) {
  // The whole run against reading and writing alone: the conversions, the
  // planning and the rest of the run cost at most twice the file traffic.
  return RunBenchmarksWithRatios(
      argc, argv,
      {
          {"CommandLineRun/clear/iterations:3", "ReadAndWriteOnly/iterations:3", 3.0},
          // The run's file traffic against the fewest calls on the same files.
          {"CommandLineRun/clear/iterations:3", "MinimalCalls/iterations:3", 1.3},
          // Glyphs and the checks on both models cost little beside the file traffic.
          {"CommandLineRun/utf8/iterations:3", "CommandLineRun/clear/iterations:3", 1.3},
          {"VerifyRun/iterations:3", "CommandLineRun/clear/iterations:3", 1.5},
          // A second run over a converted pack rewrites nothing.
          {"SecondRun/iterations:3", "FreshRun/j1/iterations:3/real_time", 0.6},
          // N workers gain at least 0.85 of what N threads making the same
          // calls into one directory gain: time within 1 / 0.85 of theirs.
          {"FreshRun/j2/iterations:3/real_time", "ThreadedCalls/t2/iterations:3/real_time",
           1 / 0.85, "FreshRun/j1/iterations:3/real_time",
           "ThreadedCalls/t1/iterations:3/real_time"},
          {"FreshRun/j4/iterations:3/real_time", "ThreadedCalls/t4/iterations:3/real_time",
           1 / 0.85, "FreshRun/j1/iterations:3/real_time",
           "ThreadedCalls/t1/iterations:3/real_time"},
          {"FreshRun/j8/iterations:3/real_time", "ThreadedCalls/t8/iterations:3/real_time",
           1 / 0.85, "FreshRun/j1/iterations:3/real_time",
           "ThreadedCalls/t1/iterations:3/real_time"},
          {"CommandLineRun/bw/iterations:3", "ReadAndWriteOnly/iterations:3", 3.0},
          {"VerifyRun/iterations:3", "ReadAndWriteOnly/iterations:3", 6.0},
          // 10,000 conversions and 10,000 refusals against the conversions alone.
          {"CollidingRun/iterations:3", "CommandLineRun/clear/iterations:3", 1.5},
          // 2,000 artworks at 5,000 files a second or more where the floor
          // runs at 20,000 or more, as it does on a tmpfs.
          {"ArtPackRun/iterations:3", "ArtReadAndWriteOnly/iterations:3", 4.0},
          // The same 2,000 artworks in each container, against the same floor.
          {"ContainerPackRun/xbin/iterations:3", "ContainerReadAndWriteOnly/xbin/iterations:3",
           4.0},
          {"ContainerPackRun/artworx/iterations:3",
           "ContainerReadAndWriteOnly/artworx/iterations:3", 4.0},
          {"ContainerPackRun/ice_draw/iterations:3",
           "ContainerReadAndWriteOnly/ice_draw/iterations:3", 4.0},
          {"ContainerPackRun/tundra/iterations:3", "ContainerReadAndWriteOnly/tundra/iterations:3",
           4.0},
          {"ContainerPackRun/pcboard/iterations:3",
           "ContainerReadAndWriteOnly/pcboard/iterations:3", 4.0},
          {"CommandLineRun/pipe/iterations:3", "ReadAndWriteOnly/iterations:3", 3.0},
          {"CommandLineRun/pcboard/iterations:3", "ReadAndWriteOnly/iterations:3", 3.0},
          {"CommandLineRun/wildcat/iterations:3", "ReadAndWriteOnly/iterations:3", 3.0},
          {"CommandLineRun/avatar/iterations:3", "ReadAndWriteOnly/iterations:3", 3.0},
          {"CommandLineRun/ctrl_a/iterations:3", "ReadAndWriteOnly/iterations:3", 3.0},
      });
}
