#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "figures/FigureFixture.h"
#include "render/FigureSets.h"

namespace figures_test {
namespace {

class FigureSetsTest : public FigureTest {
 protected:
  void TearDown() override {
    FreeFigureSets();
    FullFigureArchive = true;
    FigureTest::TearDown();
  }
  // A base "001.jma" of the given size (sparse), with a .jxa so it reads as an empty archive.
  void BaseArchiveOfSize(uint64_t size) {
    Write("001", std::vector<fa::Figure>{});
    ASSERT_EQ(::truncate((Folder() + "jma/001.jma").c_str(), off_t(size)), 0);
  }
  static fa::Figure Wide(int32_t id, int32_t w) { return OneAction(id, {fa::SolidFrame(w, 1, 9)}); }
  int WidthOf(const char* set, int32_t id) {
    Trole_show* s = FigureSet(set);
    if (s == nullptr || !s->LoadFrameHeader(id, 0, 0)) return 0;
    return s->Width;
  }
};

TEST_F(FigureSetsTest, TheBaseArchiveSizeDecidesTheCase) {
  struct Case {
    int64_t size;  // -1: no "001.jma"
    bool full;
    int width;  // of figure 1000, which "001_001" (small) and "001_056" (complete) hold
  };
  const Case cases[] = {{115000000, false, 1}, {115000001, true, 56}, {-1, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::filesystem::remove_all(Folder() + "jma");
    Write("001_001", {Wide(1000, 1)});
    Write("001_056", {Wide(1000, 56)});
    if (c.size >= 0) BaseArchiveOfSize(uint64_t(c.size));
    platform::InvalidatePathCache(Folder());
    FullFigureArchive = !c.full;
    std::atomic<int32_t> step{3};
    CreateFigureSets(Folder(), step);
    EXPECT_EQ(step, 4);
    EXPECT_EQ(FullFigureArchive, c.full);
    EXPECT_EQ(WidthOf("001", 1000), c.width);
  }
}

TEST_F(FigureSetsTest, PatchesMergeInTheirTableOrderAndTheLastOneWins) {
  // "001_016" belongs to both cases; in the complete case later patches still replace it.
  Write("001_016", {Wide(1000, 16), Wide(1001, 16)});
  Write("001_017", {Wide(1000, 17)});
  Write("002f_001", {Wide(2500, 3)});
  Write("003c_020", {Wide(3000, 20)});
  BaseArchiveOfSize(115000001);
  platform::InvalidatePathCache(Folder());
  std::atomic<int32_t> step{0};
  CreateFigureSets(Folder(), step);
  EXPECT_EQ(WidthOf("001", 1000), 17);
  EXPECT_EQ(WidthOf("001", 1001), 16);
  EXPECT_EQ(WidthOf("002f", 2500), 3);  // a set whose base is missing still takes its patches
  EXPECT_EQ(WidthOf("003c", 3000), 20);
  EXPECT_EQ(FigureSet("002f")->Kind(), 0);
}

TEST_F(FigureSetsTest, ThePlanListsEachCasesPatchesInProcessingOrder) {
  auto names = [](bool complete) {
    std::vector<std::string> out;
    for (const auto& [set, archive] : FigurePatchPlan(complete)) {
      EXPECT_EQ(archive.substr(0, set.size() + 1), set + "_");
      out.push_back(archive);
    }
    return out;
  };
  const std::vector<std::string> small = names(false), complete = names(true);
  // Counts per set: 001 16, 001w 10, 002h 1, 002e 5, 002c 4, 002l 6, 002w 8, 002m 6, 002a 3, 002s 3,
  // then the 003 family: 1, 5, 4, 7, 9, 5, 3, 3.
  EXPECT_EQ(small.size(), 16u + 10 + 1 + 5 + 4 + 6 + 8 + 6 + 3 + 3 + 1 + 5 + 4 + 7 + 9 + 5 + 3 + 3);
  EXPECT_EQ(small.front(), "001_001");
  EXPECT_EQ(small[16], "001w_001");
  EXPECT_EQ(small[26], "002h_001");
  EXPECT_EQ(small[27], "002e_001");
  EXPECT_EQ(small.back(), "003s_003");
  const std::vector<std::string> around = {complete[40], complete[41]};  // 001 ends, 001w begins
  EXPECT_EQ(around, (std::vector<std::string>{"001_056", "001w_009"}));
  EXPECT_EQ(complete.front(), "001_016");
  auto at = [&](const std::string& n) {
    return std::find(complete.begin(), complete.end(), n) - complete.begin();
  };
  EXPECT_EQ(at("002c_020"), at("002c_013") + 1);
  EXPECT_EQ(at("002f_001"), at("002s_020") + 1);
  EXPECT_EQ(at("003f_001"), at("002f_001") + 1);
  EXPECT_EQ(at("003h_002"), at("003f_001") + 1);
  EXPECT_EQ(complete.back(), "003s_020");
  EXPECT_EQ(std::count(small.begin(), small.end(), "002f_001"), 0);
}

TEST_F(FigureSetsTest, TheTwentyTwoSetsAreCreatedWithTheirKinds) {
  for (const auto& spec : kFigureSets) Write(spec.Name, std::vector<fa::Figure>{});
  std::atomic<int32_t> step{0};
  CreateFigureSets(Folder(), step);
  for (const auto& spec : kFigureSets) {
    ASSERT_NE(FigureSet(spec.Name), nullptr) << spec.Name;
    EXPECT_EQ(FigureSet(spec.Name)->Kind(), spec.Kind) << spec.Name;
  }
  // Names are told apart by every character and by their length.
  using namespace std::string_view_literals;
  for (std::string_view other : {"004"sv, ""sv, "00"sv, "001ww"sv, "002hx"sv, "02h"sv, "001\0"sv, "003F"sv})
    EXPECT_EQ(FigureSet(other), nullptr) << other;
}

}  // namespace
}  // namespace figures_test
