// The progress line. It is drawn with CR and erased with CR and an
// erase-line escape, so a failure line or the summary replaces it cleanly.
#include "cli/progress.hpp"

#include <algorithm>
#include <cstdio>

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr int kBarCells = 20;

}  // namespace

Progress::Progress(bool shown, int total, int columns, Writer write,
                   std::function<Clock::time_point()> now)
    : shown_(shown),
      total_(total),
      columns_(columns),
      write_(std::move(write)),
      now_(std::move(now)),
      start_(now_()) {}

std::string Progress::BarText(int done, int total, std::string_view name, double rate, int columns,
                              int pictures) {
  // An unknown total (a list read as it comes) leaves the bar empty.
  const int filled = total > 0 ? std::min(done * kBarCells / total, kBarCells) : 0;
  // Appended piece by piece: GCC 12 at -O3 warns falsely on a literal + string chain.
  std::string text = "[";
  text.append(static_cast<std::size_t>(filled), '#');
  text.append(static_cast<std::size_t>(kBarCells - filled), '.');
  text += "] ";
  text += std::to_string(done);
  if (total > 0) {
    text += '/';
    text += std::to_string(total);
  }
  char rateText[32];
  std::snprintf(rateText, sizeof rateText, " %.0f/s ", rate);
  text += rateText;
  if (pictures > 0) {
    text += std::to_string(pictures);
    text += pictures == 1 ? " picture " : " pictures ";
  }
  text += name;
  // Characters, not bytes: a UTF-8 sequence counts once and is never cut.
  const auto room = static_cast<std::size_t>(std::max(columns - 1, 0));
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (++characters > room) {
      text.resize(at);
      break;
    }
  }
  return text;
}

void Progress::Begin(std::string_view name) {
  name_ = name;
  Draw();
}

void Progress::End(bool converted, bool unchanged) {
  (!converted ? failed_ : unchanged ? unchanged_ : converted_) += 1;
}

void Progress::Report(std::string_view line) {
  // One write for the line, the bar's erasing included: processes sharing
  // standard error then never split each other's lines.
  std::string text = shown_ && onScreen_ ? "\r\x1b[K" : "";
  onScreen_ = false;
  text += line;
  text += '\n';
  write_(text);
}

void Progress::Aside(const std::function<void()>& write) {
  Clear();
  write();
}

void Progress::Interrupted() {
  Clear();
  write_(Summary() + ", interrupted\n");
}

void Progress::Finish() {
  if (!shown_) return;
  Clear();
  write_(Summary() + "\n");
}

std::string Progress::Summary() const {
  const std::string unchanged =
      unchanged_ > 0 ? std::to_string(unchanged_) + " unchanged, " : std::string();
  std::string summary =
      std::to_string(converted_) + " converted, " + unchanged + std::to_string(failed_) + " failed";
  if (pictures_ > 0)
    summary += ", " + std::to_string(pictures_) + (pictures_ == 1 ? " picture" : " pictures") +
               " in the report";
  return summary;
}

// The first image draws the bar; later ones only once the last drawing is a
// tenth of a second old. After a failure line the bar waits for its next turn.
void Progress::Draw() {
  if (!shown_) return;
  const Clock::time_point now = now_();
  if (everDrawn_ && now - drawn_ < kRedrawEvery) return;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const int done = converted_ + unchanged_ + failed_;
  const double rate = seconds > 0 ? done / seconds : 0.0;
  std::string line = "\r";
  line += BarText(done, total_, name_, rate, columns_, pictures_);
  line += "\x1b[K";
  write_(line);
  drawn_ = now;
  onScreen_ = true;
  everDrawn_ = true;
}

void Progress::Clear() {
  if (!shown_ || !onScreen_) return;
  write_("\r\x1b[K");
  onScreen_ = false;
}
