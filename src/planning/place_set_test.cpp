// The places' set against an exact map of the same places, in memory and
// spilled to scratch files, and where no scratch file can be made.
#include "planning/place_set.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>

#include "testing/scratch_dir.hpp"

namespace {

TEST(PlaceSet, AnswersAsAnExactMapOfThePlacesClaimed) {
  enum class Spills { Most, Some, None };
  struct Case {
    const char* Tmpdir;  // nullptr: the default
    std::size_t Slots;   // small, so runs are spilled, merged and filtered
    int Steps;
    rlim_t FileSize;  // a file-size limit, 0: none
    Spills Want;
  };
  // /proc takes no files, named or not: the table then grows in memory, as it
  // does once a merge meets the file-size limit. A table asked for with no
  // room, or a size not a power of two, still works.
  for (const Case& c :
       {Case{nullptr, 64, 40000, 0, Spills::Most}, Case{"/proc", 64, 40000, 0, Spills::None},
        Case{nullptr, 64, 40000, 4096, Spills::Some}, Case{nullptr, 0, 300, 0, Spills::Most},
        Case{nullptr, 3, 300, 0, Spills::Most}}) {
    TmpdirAs tmpdir(c.Tmpdir);
    FileSizeLimit limit(c.FileSize);
    PlaceSet set(c.Slots);
    std::map<std::string, std::uint32_t> exact;
    std::mt19937 random(19);
    std::uint32_t input = 0;
    for (int step = 0; step < c.Steps; ++step, ++input) {
      // New places mostly, and places claimed before, recently or long ago.
      const unsigned kind = random() % 8;
      const std::uint32_t known = static_cast<std::uint32_t>(exact.size());
      std::string place;
      if (kind == 0 && known > 0) {
        place = "/out/S" + std::to_string(random() % (input + 1)) + ".COL";
      } else if (kind == 1 && known > 0) {
        place = "/out/S" + std::to_string(input - 1 - random() % std::min(input, 50u)) + ".COL";
      } else {
        place = "/out/S" + std::to_string(input) + ".COL";
      }
      const auto was = exact.find(place);
      const std::optional<std::uint32_t> want =
          was == exact.end() ? std::nullopt : std::optional<std::uint32_t>(was->second);
      ASSERT_EQ(set.Find(place), want) << place;
      // Places never claimed are found nowhere, whatever the filter says.
      ASSERT_EQ(set.Find("/elsewhere/S" + std::to_string(input) + ".COL"), std::nullopt);
      ASSERT_EQ(set.Claim(place, input), want) << place;
      exact.emplace(place, input);
    }
    const std::size_t spilled = set.Spilled();
    const Spills seen = spilled > static_cast<std::size_t>(c.Steps) / 2 ? Spills::Most
                        : spilled > 0                                   ? Spills::Some
                                                                        : Spills::None;
    EXPECT_EQ(seen, c.Want) << (c.Tmpdir ? c.Tmpdir : "default") << ", " << c.Slots
                            << " slots: " << spilled << " spilled";
  }
}

}  // namespace
