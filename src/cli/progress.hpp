// The progress line of a run of many images on a terminal: files done of the
// total, the current name and the rate, redrawn in place at most ten times a
// second, cleared at the end and followed by the summary.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

class Progress {
 public:
  using Clock = std::chrono::steady_clock;
  using Writer = std::function<void(std::string_view)>;

  /// shown: whether the bar and the summary appear at all; columns: the terminal's width.
  Progress(bool shown, int total, int columns, Writer write,
           std::function<Clock::time_point()> now = Clock::now);

  /// The next image begins.
  void Begin(std::string_view name);
  /// One image ended: converted (its outputs written, or with unchanged
  /// every one of them already holding its bytes) or failed.
  void End(bool converted, bool unchanged = false);
  /// Pictures drawn for the report (--report), counted with the images.
  void Pictures(int count) { pictures_ += count; }
  /// A failure line, written with the bar out of its way.
  void Report(std::string_view line);
  /// Something written elsewhere (a verdict line on standard output), with
  /// the bar out of its way; it comes back with the next image.
  void Aside(const std::function<void()>& write);
  /// Clears the bar and writes the summary.
  void Finish();
  /// Clears the bar and writes the summary of an interrupted run, shown or not.
  void Interrupted();

  /// Whether the bar appears at all (a name need not be made for it otherwise).
  bool Shown() const { return shown_; }
  int Converted() const { return converted_; }
  int Unchanged() const { return unchanged_; }
  int Failed() const { return failed_; }

  /// The bar's text for a state, cut to columns - 1 characters (never
  /// inside a UTF-8 sequence); the report's pictures counted when there are any.
  static std::string BarText(int done, int total, std::string_view name, double rate, int columns,
                             int pictures = 0);

 private:
  // "N converted, M failed", with "K unchanged" between when there are any.
  std::string Summary() const;
  void Draw();
  void Clear();

  bool shown_;
  int total_;
  int columns_;
  Writer write_;
  std::function<Clock::time_point()> now_;
  Clock::time_point start_;
  Clock::time_point drawn_{};
  bool onScreen_ = false;
  bool everDrawn_ = false;
  std::string name_;
  int converted_ = 0;
  int unchanged_ = 0;
  int failed_ = 0;
  int pictures_ = 0;
};
