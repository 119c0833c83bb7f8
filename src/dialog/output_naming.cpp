// The output kind question (colour or black & white) and the output file's
// name derived from the image's name. Creating the file is a later stage.
#include "dialog/output_naming.hpp"

#include "common/blanks.hpp"
#include "common/output_name.hpp"
#include "dialog/key_choice.hpp"
#include "platform/pc/pc_colours.hpp"
#include "screen/console.hpp"
#include "screen/video_writer.hpp"

namespace {

constexpr std::string_view kColourLine = "   Press A  for ANSI Color    (ZK extensions .CBS)";
constexpr std::string_view kPlainLine = "   Press B  for Black & White (ZK extensions .BBS) ...";

// Asks A or B and sets BlackWhite and OutName from the answer.
void AskKind() {
  FastWriteAt(4, 24, kYellow, kBlack, kColourLine);
  FastWriteAt(4, 25, kYellow, kBlack, kPlainLine);
  KeyChoice("AB");
  FastWriteAt(4, 24, kYellow, kBlack, Blanks(kColourLine.size()));
  FastWriteAt(4, 25, kYellow, kBlack, Blanks(kPlainLine.size()));
  Dialog.BlackWhite = UpperCase(Dialog.LastKey) == 'B';
  Dialog.OutName = DeriveOutName(Dialog.InName.View(), Dialog.BlackWhite);
}

// Creating the output would empty the screen image file itself (an image
// named like an output, or linked to one). Says so and waits for a key.
void RefuseImageAsOutput() {
  FastWriteAt(4, 24, kYellow, kBlack, "The Output would Overwrite the Binary File itself !!");
  FastWriteAt(4, 25, kYellow, kBlack, "Press Any Key to Enter another Name .... ");
  // A key without a character comes as two codes; take both, so that the
  // second does not turn up as typing in the name line.
  if (WaitKey() == 0) WaitKey();
}

}  // namespace

FileName DeriveOutName(std::string_view inName, bool blackWhite) {
  // The typed name holds 14 characters at most, and so does the result.
  FileName name = inName;
  return FileName(OutputFileName(name.View(), blackWhite));
}

OutputChoice AskOutputFormat() {
  AskKind();
  if (!DosSameFile(Dialog.OutName.View(), Dialog.InName.View())) return OutputChoice::Chosen;
  RefuseImageAsOutput();
  return OutputChoice::WouldOverwriteTheImage;
}
