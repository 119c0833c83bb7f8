// The fewest system calls a conversion of files needs, as a C loop makes
// them: open, fstat, read and close each input; open, write, close and
// rename each output. The floor of the command line's file traffic; the
// same calls from N threads into one directory, the floor of N workers.
// And the real art the benchmarks run: copies of Debian's ansilove artworks.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

/// Reads each input and writes its output's bytes, made beforehand, through
/// a temporary name beside it, with those eight calls a file and nothing
/// else; false when a call fails.
inline bool MinimalFileLoop(const std::vector<std::string>& inputs,
                            const std::vector<std::string>& temporaries,
                            const std::vector<std::string>& outputs,
                            const std::vector<std::string>& bytes) {
  static char buffer[1 << 20];
  for (std::size_t n = 0; n < inputs.size(); ++n) {
    const int in = open(inputs[n].c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (in < 0 || fstat(in, &info) != 0) return false;
    const ssize_t got = read(in, buffer, static_cast<std::size_t>(info.st_size) + 1);
    close(in);
    if (got < 0) return false;
    const int out = open(temporaries[n].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const auto size = static_cast<ssize_t>(bytes[n].size());
    if (out < 0 || write(out, bytes[n].data(), bytes[n].size()) != size) return false;
    if (close(out) != 0 || rename(temporaries[n].c_str(), outputs[n].c_str()) != 0) return false;
  }
  return true;
}

/// The inputs read and the outputs written by threads each making the same
/// calls on its share of the files (a run of them), into the one directory
/// dir that holds every output: an anonymous file there written and linked
/// to its name, or where the file system has none a temporary name
/// renamed; false when a call fails.
inline bool ThreadedFileLoop(int threads, const std::vector<std::string>& inputs,
                             const std::string& dir, const std::vector<std::string>& temporaries,
                             const std::vector<std::string>& outputs,
                             const std::vector<std::string>& bytes) {
  std::vector<char> failed(static_cast<std::size_t>(threads), 0);
  auto share = [&](std::size_t from, std::size_t to, char& failure) {
    std::vector<char> buffer(1 << 20);
    char self[48];
    for (std::size_t n = from; n < to; ++n) {
      const int in = open(inputs[n].c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      struct stat info {};
      if (in < 0 || fstat(in, &info) != 0) return void(failure = 1);
      const ssize_t got = read(in, buffer.data(), static_cast<std::size_t>(info.st_size) + 1);
      close(in);
      if (got < 0) return void(failure = 1);
      const auto size = static_cast<ssize_t>(bytes[n].size());
      int out = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (out >= 0) {
        if (write(out, bytes[n].data(), bytes[n].size()) != size) return void(failure = 1);
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", out);
        if (linkat(out, "", AT_FDCWD, outputs[n].c_str(), AT_EMPTY_PATH) != 0 &&
            linkat(AT_FDCWD, self, AT_FDCWD, outputs[n].c_str(), AT_SYMLINK_FOLLOW) != 0)
          return void(failure = 1);
        if (close(out) != 0) return void(failure = 1);
        continue;
      }
      out = open(temporaries[n].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (out < 0 || write(out, bytes[n].data(), bytes[n].size()) != size) return void(failure = 1);
      if (close(out) != 0 || rename(temporaries[n].c_str(), outputs[n].c_str()) != 0)
        return void(failure = 1);
    }
  };
  std::vector<std::thread> running;
  const std::size_t count = inputs.size();
  const auto parts = static_cast<std::size_t>(threads);
  for (std::size_t t = 0; t < parts; ++t)
    running.emplace_back(share, count * t / parts, count * (t + 1) / parts, std::ref(failed[t]));
  for (std::thread& thread : running) thread.join();
  for (const char failure : failed)
    if (failure) return false;
  return true;
}

/// Copies of the five artworks Debian's ansilove package ships (its .ans
/// files), A0.ANS, A1.ANS ... in DIR/in of a scratch directory on a tmpfs
/// where there is one; Names stays empty when the artworks are not installed.
struct ArtworkCopies {
  std::filesystem::path Dir;
  std::vector<std::string> Names;

  ArtworkCopies(const std::string& tag, int copies) {
    namespace fs = std::filesystem;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    Dir = base / ("veltrane-" + tag + "-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(Dir / "in");
    std::vector<fs::path> artworks;
    std::error_code error;
    for (fs::recursive_directory_iterator it("/usr/share/doc/ansilove/examples", error), end;
         !error && it != end; it.increment(error)) {
      if (it->path().extension() == ".ans") artworks.push_back(it->path());
    }
    if (artworks.size() != 5) return;
    for (int n = 0; n < copies; ++n) {
      const fs::path name = Dir / "in" / ("A" + std::to_string(n) + ".ANS");
      fs::copy_file(artworks[static_cast<std::size_t>(n) % artworks.size()], name);
      Names.push_back(name.string());
    }
  }
  ~ArtworkCopies() {
    std::error_code ignored;
    std::filesystem::remove_all(Dir, ignored);
  }
  ArtworkCopies(const ArtworkCopies&) = delete;
  ArtworkCopies& operator=(const ArtworkCopies&) = delete;
};
