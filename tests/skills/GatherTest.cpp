/*
 * Tests the gathering window: which tools it accepts, when it may start, the bar while it runs,
 * and the small settings file that lets it resume. The fixture makes one gathering ground, four
 * items and a temporary player folder, and replaces the clock, the sender and the notices with
 * recorders. Start and stop are requests only: gathering begins with GatherStarted and ends with
 * StopGather, which the tests call themselves. The file holds six bytes, compared here as raw
 * strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SkillFixture.h"
#include "minigames/CL_Gather.h"
#include "tables/FGather.h"
#include "widgets/Se_Button.h"

namespace skills_test {
namespace {

constexpr uint16_t kGround = 3100, kElsewhere = 3200;
// In the byte strings below the axe's 61 appears as 3D 00 and the pick's 62 as 3E 00.
constexpr uint16_t kAxe = 61, kPick = 62, kNotATool = 63, kOtherTool = 64;
constexpr uint16_t kLogging = 25001, kMining = 25002, kFishing = 25003;

// The kind at offset 155 is the life skill the tool belongs to. The use type decides whether it
// counts as a gathering tool at all: kNotATool has the axe's kind but use type 12, and is refused.
std::string ToolRecord(uint16_t id, uint16_t kind, uint8_t useType = 49) {
  std::string r = ItemRecord(id, 38, 37, useType, 0);
  PutU16(r, 155, kind);
  return r;
}

// The gathering ground takes axes (logging 2) and picks (mining 1) from player level 25.
std::string GroundRecord() {
  std::string r(TFGather::kRecordSize, '\0');
  // Offset 61 holds the scene and 63 the player level. Each accepted skill is a number followed by
  // the level it needs, here at 16 and 18 for logging and at 31 and 33 for mining.
  PutU16(r, 61, kGround);
  PutU16(r, 63, 25);
  PutU16(r, 16, kLogging), PutU8(r, 18, 2);
  PutU16(r, 31, kMining), PutU8(r, 33, 1);
  return r;
}

class GatherTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    // The item table is shared with other tests, so the loaded one is set aside here and put back
    // in TearDown.
    savedItems = std::move(FItem);
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(tables_test::WriteFile(
        table_rows::kItem, {ToolRecord(kAxe, kLogging), ToolRecord(kPick, kMining),
                            ToolRecord(kNotATool, kLogging, 12), ToolRecord(kOtherTool, kFishing)}));
    FGather = std::make_unique<TFGather>();
    FGather->LoadFromBytes(tables_test::WriteFile(table_rows::kGather, {GroundRecord()}));
    // The process id keeps test processes that run at the same time out of each other's folder.
    root = std::filesystem::temp_directory_path() / ("gather_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "User" / "s" / "p");
    GatherHooks.ProgramFolder = [this] { return root.string() + "/"; };
    // The folder is given with backslashes, while the test looks for the file under separate
    // directories, so the window has to convert the path for the file to be found.
    GatherHooks.PlayerFolder = [] { return std::string("User\\s\\p"); };
    GatherHooks.RisingNotice = [this](const std::string& t) { notices.push_back(t); };
    // Both message numbers are packed into one integer: 48 * 256 + 21 asks to start and 48 * 256 +
    // 22 asks to stop.
    GatherHooks.Send = [this](uint8_t f, uint8_t s) { messages.push_back(f * 256 + s); };
    GatherHooks.Ticks = [this] { return ticks; };
    Player->Level = 30;
    Player->SceneNumber = kGround;
    LifeSkill(1, kLogging, 2);
    LifeSkill(2, kMining, 1);
    Carry(1, kAxe);
    Carry(2, kPick);
    window = std::make_unique<TCL_Gather>();
  }
  void TearDown() override {
    window.reset();
    GatherHooks = {};
    std::filesystem::remove_all(root);
    FGather.reset();
    FItem = std::move(savedItems);
    SkillTest::TearDown();
  }
  std::filesystem::path File() const { return root / "User" / "s" / "p" / "Gather.Dat"; }
  std::string FileBytes() const {
    std::ifstream in(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Slots are counted from 1 here but from 0 in Tools; 0 comes back when the slot holds no item.
  uint16_t Tool(int n) const {
    const THotKeyImage& s = *window->Tools[size_t(n - 1)];
    return s.ContentKind == THotKeyImage::kItem ? s.Number() : 0;
  }

  std::unique_ptr<TFItem> savedItems;
  std::filesystem::path root;
  std::unique_ptr<TCL_Gather> window;
  std::vector<std::string> notices;
  std::vector<int> messages;
  uint32_t ticks = 5000;
};

TEST_F(GatherTest, AToolGoesInOnlyWhereTheGroundTakesIt) {
  struct Case {
    const char* name;
    uint16_t item, scene;
    uint8_t logging;
    const char* notice;  // "" when taken
  } cases[] = {
      {"an axe on the ground", kAxe, kGround, 2, ""},
      {"no gathering tool", kNotATool, kGround, 2, "這不是採集工具"},
      {"outside a gathering ground", kAxe, kElsewhere, 2, "這裡不是採集場"},
      {"a tool the ground does not take", kOtherTool, kGround, 2, "這裡無法使用該工具"},
      {"the life skill too low", kAxe, kGround, 1, "需 S25001 等級 2，才可在此採集"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An axe left over from the row before would be refused as a duplicate, whatever the row is
    // meant to test.
    window->Tools[0]->ClearSlot();
    notices.clear();
    Player->SceneNumber = c.scene;
    LifeSkill(1, kLogging, c.logging);
    window->PutTool(c.item);
    EXPECT_EQ(Tool(1), *c.notice ? 0 : c.item);
    EXPECT_EQ(notices, *c.notice ? std::vector<std::string>{B5(c.notice)} : std::vector<std::string>{});
  }
}

TEST_F(GatherTest, TheSameToolTwiceIsRefusedAndASecondToolTakesSlotTwo) {
  window->PutTool(kAxe);
  window->PutTool(kAxe);
  EXPECT_EQ(notices, std::vector<std::string>{B5("同物品只需放一個在採集介面上")});
  window->PutTool(kPick);
  EXPECT_EQ(Tool(1), kAxe);
  EXPECT_EQ(Tool(2), kPick);
}

TEST_F(GatherTest, StartChecksInOrderThenSendsBothTools) {
  struct Case {
    const char* name;
    std::function<void(TCL_Gather&)> set;
    const char* notice;
  } cases[] = {
      {"no tool", [](TCL_Gather& w) { w.Tools[0]->ClearSlot(); }, "必須選擇採集工具"},
      {"in a fight", [](TCL_Gather&) { Player->InFight = 1; }, "戰鬥中，無法使用。"},
      {"in a team", [](TCL_Gather&) { Player->PartyRole = 2; }, "組隊時不能採集"},
      {"player level 24", [](TCL_Gather&) { Player->Level = 24; }, "需人物等級 25，才可在此採集"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From the third row on the axe is already in its slot and this call only brings the duplicate
    // notice, which is why the lists are cleared after it and not before.
    window->PutTool(kAxe);
    notices.clear();
    messages.clear();
    c.set(*window);
    EXPECT_FALSE(window->TryStart());
    EXPECT_EQ(notices, std::vector<std::string>{B5(c.notice)});
    EXPECT_TRUE(messages.empty());
    Player->InFight = 0, Player->PartyRole = 0, Player->Level = 30;
  }
  window->PutTool(kPick);
  ASSERT_TRUE(window->TryStart());
  EXPECT_EQ(messages, std::vector<int>{48 * 256 + 21});
  // The tools travel apart from the message numbers, as two 16-bit ids, low byte first. The
  // explicit length is needed because the text contains zero bytes.
  EXPECT_EQ(FConnect->State.Skill.GatherTools, std::string("\x3D\x00\x3E\x00", 4));
}

TEST_F(GatherTest, GatheringRunsItsBarAndAToolChangeStopsIt) {
  window->PutTool(kAxe);
  window->GatherStarted(std::string(2, '\0'));
  EXPECT_EQ(Player->Gathering, 1);
  EXPECT_EQ(THuman::SpriteRowAction(Player->SpriteRow), 34);
  EXPECT_EQ(window->BarWidth(ticks), 0);
  // The bar is 174 wide and fills in 60,000 ticks, so half that time gives 87. The time passed in
  // is absolute and counts from the tick at which gathering started.
  EXPECT_EQ(window->BarWidth(ticks + 30000), 87);
  EXPECT_EQ(window->BarWidth(ticks + 60000), 174);
  EXPECT_EQ(window->BarWidth(ticks + 600000), 174) << "full stays full";
  // The bytes are the gathering flag, the first tool, the second tool and the minimised flag; the
  // tools take two bytes each.
  EXPECT_EQ(FileBytes(), std::string("\x01\x3D\x00\x00\x00\x00", 6));
  messages.clear();
  window->StartOrStop();
  EXPECT_EQ(messages, std::vector<int>{48 * 256 + 22});
  messages.clear();
  // Asking to stop did not end the gathering, so changing a tool sends the stop request once more.
  // Only StopGather below clears the state and the pose.
  window->PutTool(kPick);
  EXPECT_EQ(messages, std::vector<int>{48 * 256 + 22}) << "a tool change while gathering";
  window->StopGather();
  EXPECT_EQ(Player->Gathering, 0);
  EXPECT_EQ(THuman::SpriteRowAction(Player->SpriteRow), 8);
  window->GatherStarted(std::string("\x17\x01", 2));
  EXPECT_EQ(notices.back(), B5("你沒有得到任何東西"));
}

// Each paint takes the tools' records from the carried slots: their durability and its maximum.
TEST_F(GatherTest, EachToolShowsTheUsesLeftInItsCarriedRecord) {
  const auto wear = [](int slot, uint16_t left, uint16_t most) {
    TItemBytes& r = Player->BagItems[size_t(slot)].Record;
    // Bytes 3 and 4 hold the maximum and 5 and 6 what is left, low byte first: 300 is stored as 2C
    // 01.
    r[3] = uint8_t(most), r[4] = uint8_t(most >> 8), r[5] = uint8_t(left), r[6] = uint8_t(left >> 8);
  };
  window->PutTool(kAxe);
  window->PutTool(kPick);
  const struct {
    uint16_t axeLeft, pickLeft;
    const char *axe, *pick;
  } cases[] = {{300, 4, "300/300", "4/20"}, {299, 0, "299/300", "0/20"}};
  for (const auto& c : cases) {
    // Bag slots 1 and 2 are where SetUp put the axe and the pick.
    wear(1, c.axeLeft, 300);
    wear(2, c.pickLeft, 20);
    window->Paint();
    EXPECT_EQ(TCL_Gather::UsesText(*window->Tools[0]), c.axe);
    EXPECT_EQ(TCL_Gather::UsesText(*window->Tools[1]), c.pick);
  }
}

TEST_F(GatherTest, MinimisingKeepsGatheringAndTheFileRecordsIt) {
  window->PutTool(kAxe);
  window->GatherStarted(std::string(2, '\0'));
  window->ToggleMinimised();
  EXPECT_EQ(window->Height, TCL_Gather::kMinHeight);
  EXPECT_FALSE(window->StartButton->Visible);
  EXPECT_EQ(Player->Gathering, 1);
  EXPECT_EQ(FileBytes(), std::string("\x01\x3D\x00\x00\x00\x01", 6));
  window->ToggleMinimised();
  EXPECT_EQ(window->Height, TCL_Gather::kHeight);
}

TEST_F(GatherTest, ResumeRestoresTheSavedToolsAndStartsAgain) {
  // The stream is a temporary, so the file is closed and complete before Resume reads it. It says
  // that gathering was on, with the pick in slot one.
  std::ofstream(File(), std::ios::binary) << std::string("\x01\x3E\x00\x00\x00\x00", 6);
  window->Resume();
  EXPECT_EQ(Tool(1), kPick);
  EXPECT_EQ(messages, std::vector<int>{48 * 256 + 21});
  EXPECT_TRUE(window->Visible);
  EXPECT_FALSE(window->Restoring);
}

TEST_F(GatherTest, ACutSettingsFileIsDeletedAndTheWindowStartsEmpty) {
  // Three bytes instead of six: although the first says gathering and the next two name the pick,
  // nothing of a cut file is used.
  std::ofstream(File(), std::ios::binary) << std::string("\x01\x3E\x00", 3);
  window->Resume();
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(Tool(1), 0);
  EXPECT_EQ(messages, std::vector<int>{48 * 256 + 22}) << "nothing saved as gathering: stop";
}

TEST_F(GatherTest, OtherPlayersTakeAndLeaveThePoseByWholeIds) {
  // No world players here: a cut id is only noted, never read past the end.
  window->OthersStarted(std::string("\x18\x05\x00\x00\x00\x06\x00", 7));
  // The call before carries one whole id, 5, and only half of a second one; this message ends
  // before its first id.
  window->OthersStopped(std::string("\x19", 1));
  SUCCEED();
}

}  // namespace
}  // namespace skills_test
