// A scratch working directory for one test: made fresh under the temporary
// directory, entered, and removed with everything in it when the test ends.
// And the temporary directory itself, and a file-size limit, set for a
// test's life.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class ScratchDir {
 public:
  ScratchDir() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "veltrane-test-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

 private:
  std::filesystem::path dir_, previous_;
};

// TMPDIR as dir (unset for nullptr) while it lives.
class TmpdirAs {
 public:
  explicit TmpdirAs(const char* dir) {
    if (const char* was = std::getenv("TMPDIR")) saved_ = was;
    if (dir == nullptr) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", dir, 1);
    }
  }
  ~TmpdirAs() {
    if (saved_) {
      setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  TmpdirAs(const TmpdirAs&) = delete;
  TmpdirAs& operator=(const TmpdirAs&) = delete;

 private:
  std::optional<std::string> saved_;
};

// While it lives, files may grow to bytes at most (0: no limit); writes past
// it fail with EFBIG, as under `ulimit -f`.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    if (bytes == 0) return;
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*savedSignal_)(int) = SIG_DFL;
};
