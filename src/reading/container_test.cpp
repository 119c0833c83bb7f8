// Which reader a file gets: by its name, and by its SAUCE record's types.
#include "reading/container.hpp"

#include <gtest/gtest.h>

namespace {

// Tables of names and type pairs run through the two lookups, with near misses that must give
// nullopt. No reader is called, so no file bytes are needed.
TEST(Container, ByNameInAnyCase) {
  const struct {
    std::string_view Name;
    std::optional<Container> Is;
  } cases[] = {
      {"LOGO.XB", Container::XBin},
      {"dir.x/logo.xb", Container::XBin},
      {"a.Adf", Container::Artworx},
      {"A.IDF", Container::IceDraw},
      {"pack/B.tnd", Container::TundraDraw},
      {"NEWS.PCB", Container::PcBoard},
      {"LOGO.XBX", std::nullopt},
      {"XB", std::nullopt},
      {"pack.xb/LOGO", std::nullopt},
      {"LOGO.ANS", std::nullopt},
      {"LOGO.BIN", std::nullopt},
      {".pcb", Container::PcBoard},
  };
  for (const auto& c : cases) EXPECT_EQ(ContainerNamed(c.Name), c.Is) << c.Name;
}

// The pairs (1, 1) and (0, 4) each get one number of a PCBoard record right and the other wrong,
// so neither number may decide alone.
TEST(Container, ByRecord) {
  EXPECT_EQ(ContainerOfRecord(6, 0), Container::XBin);
  EXPECT_EQ(ContainerOfRecord(1, 4), Container::PcBoard);
  EXPECT_EQ(ContainerOfRecord(1, 8), Container::TundraDraw);
  EXPECT_EQ(ContainerOfRecord(1, 1), std::nullopt);
  EXPECT_EQ(ContainerOfRecord(5, 40), std::nullopt);
  EXPECT_EQ(ContainerOfRecord(0, 4), std::nullopt);
}

}  // namespace
