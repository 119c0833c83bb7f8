// Names given back in byte order, held, spilled in runs or with no scratch
// file to be had, against a plain sort of the same names.
#include "planning/sorted_names.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "testing/scratch_dir.hpp"

namespace {

TEST(SortedNames, GivesTheNamesInByteOrderHoweverTheyAreHeld) {
  struct Case {
    const char* Tmpdir;  // nullptr: the default; /proc takes no files
    std::size_t Budget;
    int Names;
    rlim_t FileSize = 0;  // a file-size limit the runs meet, 0: none
  };
  std::mt19937 random(7);
  for (const Case& c :
       {Case{nullptr, 1 << 20, 3000}, Case{nullptr, 2000, 3000}, Case{nullptr, 100, 500},
        Case{"/proc", 2000, 3000}, Case{nullptr, 2000, 1}, Case{nullptr, 2000, 3000, 40000}}) {
    TmpdirAs tmpdir(c.Tmpdir);
    FileSizeLimit limit(c.FileSize);
    SortedNames sorted(c.Budget);
    std::vector<std::string> want;
    for (int n = 0; n < c.Names; ++n) {
      // Short and long names (past a read's piece), shared beginnings, bytes
      // above 7Fh, and the same name twice.
      std::string name = n % 97 == 0 ? std::string(3000 + random() % 3000, 'x') : "S";
      const int extra = static_cast<int>(random() % 12);
      for (int i = 0; i < extra; ++i) name += static_cast<char>(1 + random() % 255);
      if (n % 50 == 1) name = want.back();
      want.push_back(name);
      sorted.Add(name);
    }
    sorted.Seal();
    std::sort(want.begin(), want.end());
    std::vector<std::string> got;
    for (std::string name; sorted.Next(name);) got.push_back(name);
    EXPECT_EQ(sorted.Error(), 0);
    EXPECT_EQ(sorted.Count(), want.size());
    EXPECT_TRUE(got == want) << "budget " << c.Budget << ": " << got.size() << " names";
  }
}

}  // namespace
