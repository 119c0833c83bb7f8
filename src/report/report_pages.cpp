// The report's HTML. Every page carries its own style sheet, so a page is
// one file beside its pictures; the pictures are shown at their size (a
// cell is 8 x 16 pixels, as the renderer draws the PC font) with the cells
// that differ marked by boxes over them, and scaled down on the index.
#include "report/report_pages.hpp"

#include "report/html_text.hpp"

namespace {

// Builds the report's HTML as strings and leaves the writing of files to the caller. IndexRow
// makes one row for an entry, ReportCounts gathers the totals, and IndexPage puts both between
// Head and kEnd; InputPage builds an entry's own page from the same facts, tag and verdicts. The
// two kinds of page link to each other through the entry's Number. Text from the inputs is escaped
// once, where it enters the markup or just before it is passed to a helper.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// The 640px widths here and in Slice are 80 cells x kCellWidth and have to change with it. The
// boxes and slices are placed against .shot, which is why it is position:relative; border-box
// keeps a box's border inside its cells.
constexpr std::string_view kStyle =
    "body{font-family:sans-serif;background:#161616;color:#ddd;margin:1em 2em}"
    "a{color:#8cf}h1{font-size:1.4em}"
    "table{border-collapse:collapse}"
    "td,th{border-top:1px solid #444;padding:.6em;vertical-align:top;text-align:left}"
    ".thumb img{display:block;width:auto;height:auto;max-width:320px;max-height:640px}"
    "tr.differs .thumb img{outline:3px solid #e33}"
    ".name{font-weight:bold;font-size:1.1em;word-break:break-all}"
    ".tag{display:inline-block;padding:0 .4em;border-radius:.3em;margin-left:.5em}"
    ".tag.exact{background:#164}.tag.differs{background:#a11;color:#fff}"
    ".tag.failed{background:#733;color:#fff}"
    "ul{margin:.3em 0;padding-left:1.2em}li.differs{color:#f99}li.exact{color:#9d9}"
    "dl{display:grid;grid-template-columns:max-content auto;gap:.1em 1em;margin:.4em 0}"
    "dd{margin:0;word-break:break-all}"
    ".views{display:flex;flex-wrap:wrap;gap:1.5em;align-items:flex-start}"
    "figure{margin:0}figcaption{margin-bottom:.4em;max-width:640px}"
    ".shot{position:relative;line-height:0;width:640px}.shot img{display:block}"
    ".slice{position:absolute;left:0;width:640px;overflow:hidden}"
    ".cell{position:absolute;box-sizing:border-box;border:1px solid #f33;"
    "background:rgba(255,40,40,.35)}"
    ".line{font-family:monospace;white-space:pre-wrap;word-break:break-all;"
    "background:#222;padding:.5em}"
    ".failed .reason{color:#f99}";

// The title goes in as it is, so callers pass it escaped. The body is left open for kEnd to close.
std::string Head(std::string_view title) {
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  out += title;
  out += "</title>\n<style>";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n";
  return out;
}

constexpr std::string_view kEnd = "</body>\n</html>\n";

std::string Number(int n) {
  return std::to_string(n);
}

// An image of the picture at its size, a cell 8 x 16 pixels.
std::string Image(std::string_view file, int rows, std::string_view alt) {
  // file is escaped here but alt is not: callers build alt from names already escaped, and a
  // second pass would show references such as &amp; as text.
  std::string out = "<img src=\"";
  out += HtmlText(file);
  out += "\" width=\"";
  out += Number(80 * kCellWidth);
  out += "\" height=\"";
  out += Number(rows * kCellHeight);
  out += "\" alt=\"";
  out += alt;
  out += "\">";
  return out;
}

// An empty value leaves out the whole pair, so a missing SAUCE field gives no bare heading. The
// value is taken as finished HTML, which lets the Written list carry its line breaks.
void AppendFact(std::string& out, std::string_view term, const std::string& value) {
  if (value.empty()) return;
  out += "<dt>";
  out += term;
  out += "</dt><dd>";
  out += value;
  out += "</dd>";
}

// Title, artist, group, size, iCE and the files written.
std::string Facts(const ReportEntry& entry) {
  std::string out = "<dl>";
  AppendFact(out, "Title", HtmlCp437(entry.Title));
  AppendFact(out, "Artist", HtmlCp437(entry.Author));
  AppendFact(out, "Group", HtmlCp437(entry.Group));
  AppendFact(out, "Size", "80 x " + Number(entry.Rows));
  AppendFact(out, "iCE colours", entry.Ice ? "yes (bright backgrounds)" : "no (blink)");
  std::string written;
  for (const std::string& file : entry.Written) {
    if (!written.empty()) written += "<br>";
    written += HtmlText(file);
  }
  AppendFact(out, "Written", written);
  out += "</dl>\n";
  return out;
}

std::string Verdicts(const ReportEntry& entry) {
  std::string out = "<ul class=\"verdicts\">";
  for (const TerminalView& view : entry.Terminals) {
    out += view.Exact ? "<li class=\"exact\"><b>" : "<li class=\"differs\"><b>";
    out += HtmlText(view.Name);
    out += "</b>: ";
    out += HtmlText(view.Verdict);
    out += "</li>";
  }
  out += "</ul>\n";
  return out;
}

std::string Tag(const ReportEntry& entry) {
  // Failure has to be tested first: an entry without terminals does not differ, so a failed one
  // could otherwise be tagged as exact.
  if (!entry.Failure.empty()) return "<span class=\"tag failed\">failed</span>";
  if (!entry.Differs()) return "<span class=\"tag exact\">exact everywhere</span>";
  int differing = 0;
  for (const TerminalView& view : entry.Terminals) differing += view.Exact ? 0 : 1;
  return "<span class=\"tag differs\">differs on " + Number(differing) + " of " +
         Number(static_cast<int>(entry.Terminals.size())) + " terminals</span>";
}

// Rows of a picture file, clipped to their place.
std::string Slice(const PictureSlice& slice, std::string_view alt) {
  // The div is a window onto the picture file, and the negative margin moves the image up behind
  // it. With Top 10, Rows 5 and From 30 the window starts at 160px and is 80px high, and the image
  // is raised by 480px.
  std::string out = "<div class=\"slice\" style=\"top:";
  out += Number(slice.Top * kCellHeight);
  out += "px;height:";
  out += Number(slice.Rows * kCellHeight);
  out += "px\"><img src=\"";
  out += HtmlText(slice.File);
  out += "\" width=\"640\" height=\"";
  // The image keeps its file's full height, not the slice's, or the browser would squeeze all its
  // rows into the window.
  out += Number(slice.FileRows * kCellHeight);
  out += "\" style=\"margin-top:-";
  out += Number(slice.From * kCellHeight);
  out += "px\" alt=\"";
  out += alt;
  out += "\"></div>";
  return out;
}

// The picture with a box over each run of differing cells.
std::string Marked(const TerminalView& view, std::string_view alt) {
  std::string out = "<div class=\"shot\"";
  if (view.Slices.empty()) {
    out += ">" + Image(view.Picture, view.Rows, alt);
  } else {
    // Slices are positioned absolutely and take up no room in their parent, so the height must be
    // given here; a plain image brings its own.
    out += " style=\"height:" + Number(view.Rows * kCellHeight) + "px\">";
    for (const PictureSlice& slice : view.Slices) out += Slice(slice, alt);
  }
  // The boxes follow the images in the page so that they are painted over them. A run at row 2,
  // column 10, of 3 cells gives left 80px, top 32px and width 24px.
  for (const CellRun& run : view.Differing) {
    out += "<div class=\"cell\" style=\"left:";
    out += Number(run.Column * kCellWidth);
    out += "px;top:";
    out += Number(run.Row * kCellHeight);
    out += "px;width:";
    out += Number(run.Count * kCellWidth);
    out += "px;height:";
    out += Number(kCellHeight);
    out += "px\"></div>";
  }
  out += "</div>";
  return out;
}

}  // namespace

bool ReportEntry::Differs() const {
  for (const TerminalView& view : Terminals) {
    if (!view.Exact) return true;
  }
  return false;
}

// Each entry goes into exactly one of three counts, with failure tested first as in Tag. Pictures
// is not touched here.
void ReportCounts::Add(const ReportEntry& entry) {
  if (!entry.Failure.empty()) {
    ++Failed;
  } else if (entry.Differs()) {
    ++Differs;
  } else {
    ++Exact;
  }
}

std::string PageName(int number) {
  return Number(number) + ".html";
}

std::string IndexRow(const ReportEntry& entry) {
  const std::string name = HtmlText(entry.Name);
  const bool failed = !entry.Failure.empty();
  // This id is the target of the \"All inputs\" link on the entry's page, so the two must be
  // spelled alike.
  std::string out = "<tr id=\"input-" + Number(entry.Number) + "\" class=\"";
  out += failed ? "failed" : entry.Differs() ? "differs" : "exact";
  out += "\">\n<td class=\"thumb\">";
  // A failed entry gets an empty picture cell and no link, and its reason takes the place of facts
  // and verdicts.
  if (!failed) {
    out += "<a href=\"" + PageName(entry.Number) + "\">";
    out += Image(entry.Picture, entry.Rows, "The picture of " + name);
    out += "</a>";
  }
  out += "</td>\n<td><div>";
  if (failed) {
    out += "<span class=\"name\">" + name + "</span>" + Tag(entry);
    out += "</div>\n<p class=\"reason\">" + HtmlText(entry.Failure) + "</p>";
  } else {
    out += "<a class=\"name\" href=\"" + PageName(entry.Number) + "\">" + name + "</a>";
    out += Tag(entry) + "</div>\n" + Facts(entry) + Verdicts(entry);
  }
  out += "</td>\n</tr>\n";
  return out;
}

// rows is inserted unchanged and must already be IndexRow's markup. The number of inputs is the
// sum of the three counts, so every entry shown has to go through Add as well.
std::string IndexPage(const ReportCounts& counts, std::string_view rows) {
  std::string out = Head("veltrane report");
  out += "<h1>veltrane report</h1>\n<p>";
  out += Number(counts.Exact + counts.Differs + counts.Failed) + " inputs: ";
  out += Number(counts.Exact) + " exact on every terminal, ";
  out += Number(counts.Differs) + " differing somewhere, ";
  out += Number(counts.Failed) + " failed.</p>\n";
  out += "<table>\n<thead><tr><th>Picture</th><th>Input and verdicts</th></tr></thead>\n<tbody>\n";
  out += rows;
  out += "</tbody>\n</table>\n";
  out += kEnd;
  return out;
}

std::string InputPage(const ReportEntry& entry) {
  const std::string name = HtmlText(entry.Name);
  std::string out = Head(name + " - veltrane report");
  out += "<p><a href=\"index.html#input-" + Number(entry.Number) + "\">All inputs</a></p>\n";
  out += "<h1><span class=\"name\">" + name + "</span>" + Tag(entry) + "</h1>\n";
  out += Facts(entry);
  out += "<p class=\"line\">" + HtmlText(entry.VerdictLine) + "</p>\n";
  out += Verdicts(entry);
  out += "<div class=\"views\">\n<figure><figcaption><b>The picture</b></figcaption>";
  // A view with no slices and no differing cells makes Marked draw the entry's picture plain, at
  // the same scale as the terminals' pictures beside it.
  TerminalView own;
  own.Picture = entry.Picture;
  own.Rows = entry.Rows;
  out += Marked(own, "The picture of " + name);
  out += "</figure>\n";
  for (const TerminalView& view : entry.Terminals) {
    const std::string terminal = HtmlText(view.Name);
    out += "<figure><figcaption><b>" + terminal + "</b>: " + HtmlText(view.Verdict);
    out += "</figcaption>";
    // Both names are escaped by now, as Marked passes the alt text on unchanged.
    out += Marked(view, "What the " + terminal + " shows of " + name);
    out += "</figure>\n";
  }
  out += "</div>\n";
  out += kEnd;
  return out;
}
