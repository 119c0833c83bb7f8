// The benchmarks' floor for the colour encoder: the positioned form of a full
// screen from a cleared screen, its reset escape included, written with raw
// arrays straight into the output, the same line rule and nothing else. A
// panel type receives what the dialog's status panel shows, at the same
// moments; the core's benchmark passes one that does nothing.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "common/screen_image.hpp"
#include "encoder/core/sgr_table.hpp"

namespace bare_floor {

// The floor's escapes: one array per attribute, and the row escapes.
struct Text {
  char Bytes[16];
  std::size_t Length;
};
struct Tables {
  Text Sgr[256];
  Text Row[27];
  Tables() {
    for (int a = 0; a < 256; ++a) {
      std::string_view sgr = SgrFor(static_cast<std::uint8_t>(a));
      std::memcpy(Sgr[a].Bytes, sgr.data(), sgr.size());
      Sgr[a].Length = sgr.size();
    }
    for (int r = 1; r <= 26; ++r) {
      std::string row = "\x1b[" + std::to_string(r) + ";1H";
      std::memcpy(Row[r].Bytes, row.data(), row.size());
      Row[r].Length = row.size();
    }
  }
};
inline const Tables kTables;

/// A panel that shows nothing: what the core's floor needs.
struct NoPanel {
  void Escape(const Text&, int) const {}
  void Number(int, int, int, long) const {}
};

template <typename Panel>
class Walk {
 public:
  Walk(const ImageBuffer& image, char* out, const Panel& panel)
      : image_(image), out_(out), o_(out), line_(out), panel_(panel) {}

  std::size_t Run() {
    Put("\x1b[2J");
    next_ = image_[1];
    for (int k = 0;;) {
      Cell(k);
      panel_.Number(16, 5, 4, k);
      if ((k & 1) == 0) next_ = image_[static_cast<std::size_t>(k + 3)];
      ++k;
      const bool last = k >= kImageBytes;
      if (sgr_->Length + Length() > 230 || last) EndLine(last);
      if (last) break;
    }
    panel_.Number(16, 5, 4, kImageBytes);
    Put("\x1b[0m");
    return static_cast<std::size_t>(o_ - out_);
  }

 private:
  std::size_t Length() const { return static_cast<std::size_t>(o_ - line_); }
  // A whole 16-byte slot moved, its length counted, as the encoder moves its escapes.
  void Put(const Text& text) {
    std::memcpy(o_, text.Bytes, sizeof text.Bytes);
    o_ += text.Length;
  }
  void Put(std::string_view text) {
    std::memcpy(o_, text.data(), text.size());
    o_ += text.size();
  }

  void Cell(int k) {
    if (cur_ != next_) {
      sgr_ = &kTables.Sgr[next_];
      panel_.Escape(*sgr_, escapes_);
      cur_ = next_;
      pending_ = true;
      ++escapes_;
    }
    if ((k & 1) != 0) return;
    if (pending_) Put(*sgr_);
    *o_++ = static_cast<char>(image_[static_cast<std::size_t>(k)]);
    rowEnd_ = ++column_ == 80;
    if (rowEnd_) {
      panel_.Number(36, 5, 2, row_);
      Put(kTables.Row[++row_]);
      column_ = 0;
    }
    pending_ = false;
  }

  void EndLine(bool last) {
    if (!last && cur_ != next_) {
      sgr_ = &kTables.Sgr[next_];
      panel_.Escape(*sgr_, escapes_);
    }
    if (!rowEnd_) Put("\x1b[s");
    panel_.Number(68, 5, 3, static_cast<long>(Length()));
    *o_++ = '\r';
    *o_++ = '\n';
    line_ = o_;
    if (!rowEnd_) {
      Put(*sgr_);
      Put("\x1b[u");
    } else if (!last) {
      Put(*sgr_);
      Put(kTables.Row[row_]);
    }
    panel_.Number(54, 5, 2, ++lines_);
    pending_ = false;
  }

  const ImageBuffer& image_;
  char* const out_;
  char* o_;     // where the next byte goes
  char* line_;  // where the line being written began
  const Panel& panel_;
  const Text empty_ = {{}, 0};
  const Text* sgr_ = &empty_;
  std::uint8_t cur_ = 0;
  std::uint8_t next_ = 0;
  bool pending_ = false;
  bool rowEnd_ = false;
  int column_ = 0;
  int row_ = 1;
  int escapes_ = 1;
  int lines_ = 0;
};

/// Writes the file into out (room for 64 KiB) and returns its length.
template <typename Panel>
std::size_t BareEncode(const ImageBuffer& image, char* out, const Panel& panel) {
  return Walk<Panel>(image, out, panel).Run();
}

}  // namespace bare_floor
