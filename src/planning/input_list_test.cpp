// Inputs from lists of names: newline- and NUL-ended, and directories for --decode.
#include "planning/input_list.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "testing/scratch_dir.hpp"

namespace fs = std::filesystem;

namespace {

// Flattens each item to its shown name, then "|arg" for a file named directly as an argument, then
// "|" and any error, so one string comparison checks all three.
std::vector<std::string> Shown(const InputNames& names) {
  std::vector<std::string> shown;
  for (const InputItem& item : ListInputs(names)) {
    shown.push_back(item.Shown() + (item.Argument ? "|arg" : "") +
                    (item.Error.empty() ? "" : "|" + item.Error));
  }
  return shown;
}

TEST(InputSource, ArgumentsThenTheListsNamesInEitherForm) {
  ScratchDir scratch;
  fs::create_directories("art");
  std::ofstream("art/B.BIN") << "x";
  std::ofstream("art/a.ans") << "x";
  std::ofstream("art/C.COL") << "x";
  // The empty line gives no input, "art\r" keeps its CR and so is not the directory art, and the
  // last name counts without a newline.
  const std::string lines = "one.BIN\n\nart\r\nart\ntwo words.BIN\n-\nlast.BIN";
  std::ofstream("lines") << lines;
  std::string nul = "one.BIN";
  // The NUL is appended as a char because appending a string literal stops at its first NUL.
  nul += '\0';
  nul += "new\nline.BIN";
  nul += '\0';
  nul += '\0';
  nul += "art";
  std::ofstream("nul", std::ios::binary) << nul;

  EXPECT_EQ(Shown({{"X.BIN", "-"}, "lines", false, false}),
            (std::vector<std::string>{
                "X.BIN|arg", "standard input", "one.BIN", "art\r", "art/B.BIN", "art/a.ans",
                "two words.BIN", "-|standard input is named only as an argument", "last.BIN"}));
  // With NUL as separator, the newline inside a name survives and the empty name between two NULs
  // is dropped.
  EXPECT_EQ(Shown({{}, "nul", true, false}),
            (std::vector<std::string>{"one.BIN", "new\nline.BIN", "art/B.BIN", "art/a.ans"}));
  // --decode takes a directory's colour files and ANSI art.
  EXPECT_EQ(Shown({{"art"}, {}, false, true}),
            (std::vector<std::string>{"art/C.COL", "art/a.ans"}));
  // An unreadable list gives one item under the list's own name, then the source ends.
  EXPECT_EQ(Shown({{}, "no-list", false, false}), (std::vector<std::string>{"no-list|not found"}));
  fs::create_directories("plain");
  std::ofstream("plain/B.BIN") << "x";
  EXPECT_EQ(Shown({{"plain"}, {}, false, true}),
            (std::vector<std::string>{
                "plain|no colour files (.COL, .ANS, .ICE, .DIZ or .NFO files) in this directory"}));
}

}  // namespace
