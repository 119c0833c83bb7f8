// Names found by number as they were added, from memory and from the
// scratch files, and none once a scratch file cannot be had.
#include "planning/name_log.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testing/scratch_dir.hpp"

namespace {

TEST(NameLog, GivesEachNumbersNameAsItWasAdded) {
  struct Case {
    const char* Tmpdir;  // nullptr: the default; /proc takes no files
    bool Lasts;          // every name is given to the end
  };
  for (const Case& c : {Case{nullptr, true}, Case{"/proc", false}}) {
    TmpdirAs tmpdir(c.Tmpdir);
    NameLog log;
    std::vector<std::string> names;
    std::mt19937 random(11);
    int given = 0;
    for (int n = 0; n < 20000; ++n) {
      // Names of every length (empty for standard input), some longer than a
      // piece written at once.
      std::string name(n % 1000 == 7 ? 70000 : random() % 40, 'a');
      for (char& ch : name) ch = static_cast<char>(1 + random() % 255);
      log.Add(name);
      names.push_back(name);
      const auto asked = static_cast<std::uint32_t>(random() % names.size());
      if (std::optional<std::string> got = log.Name(asked)) {
        ASSERT_EQ(*got, names[asked]) << "input " << asked << " of " << names.size();
        ++given;
      }
    }
    EXPECT_EQ(log.Name(static_cast<std::uint32_t>(names.size())), std::nullopt);
    EXPECT_EQ(given == 20000, c.Lasts) << given;
    EXPECT_GT(given, 0);  // the latest are given from memory before any file is needed
  }
}

}  // namespace
