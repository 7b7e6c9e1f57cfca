// The player records through the started client: the own record and another player's record name
// their players by one rule, so both tables and the user folder agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "net/FConnect.h"
#include "platform/NameOnDisk.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "support/Bytes.h"
#include "support/ShellFixture.h"

namespace {

using testsupport::Bytes;
using testsupport::ShellFixture;

constexpr int32_t kOwnId = 1001;

// The own record (without its family byte): map and scene 1002 at (300, 200), nothing worn.
std::string OwnRecord(const std::string& name) {
  Bytes r;
  r.U32(kOwnId).U8(1).U8(0).U8(0).U16(1002).U16(1002).U16(300).U16(200).U16(0);
  r.U8(1).U8(1).U8(0).U32(0).U32(0).U8(0);
  r.U16(0).U8(0).U8(0).U8(0).U8(0).F64(0).U8(0).U8(0).U8(0).U8(0).U16(0).Text(name);
  return r.b;
}

// Another player's record on map 1002 at (320, 210).
std::string OtherRecord(int32_t id, const std::string& name) {
  Bytes r;
  r.U32(uint32_t(id)).U8(1).U8(0).U8(0).U16(10).U8(0).U16(1002).U16(320).U16(210).U8(1).U8(1).U8(0);
  r.U32(0).U32(0).U8(0).U16(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).Text(name);
  return r.b;
}

class PlayerRecordsWiring : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    SendGate = 1;
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    Player->SetId(kOwnId);
  }
  void TearDown() override {
    SendGate = 0;
    ShellFixture::TearDown();
  }

  std::vector<std::string> sent;
};

TEST_F(PlayerRecordsWiring, ATwentyCharacterNameIsSeventeenBytesInBothTablesAndInTheFolder) {
  const struct {
    const char* what;
    std::string name, kept;
  } cases[] = {
      {"letters", "abcdefghijklmnopqrst", "abcdefghijklmnopq"},
      {"two-byte characters", B5("路人甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未"), B5("路人甲乙丙丁戊己")},
  };
  int32_t other = 2000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FConnect->RevMsg(3, OwnRecord(c.name));
    FConnect->RevMsg(3, OtherRecord(++other, c.name));
    EXPECT_EQ(Player->Name, c.kept);
    ASSERT_NE(WHumManage->WorldPlayerById(other), nullptr);
    EXPECT_EQ(WHumManage->WorldPlayerById(other)->Name, c.kept);
    const std::string& userFolder = FCtrl->UserFolder;
    ASSERT_GE(userFolder.size(), c.kept.size() + 1);
    EXPECT_EQ(userFolder.substr(userFolder.size() - c.kept.size() - 1), "\\" + c.kept);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "User/" + platform::NameOnDisk(c.kept)));
  }
}

TEST_F(PlayerRecordsWiring, ARecordAloneBringsAPlayerOnTheMapAndTheTickKeepsTheSceneName) {
  FConnect->RevMsg(3, OwnRecord("Hero"));
  FConnect->RevMsg(3, OtherRecord(2001, "Guest"));
  const int32_t slot = HumManage->FindHumanSlot(2001);
  ASSERT_NE(slot, 0);
  EXPECT_EQ(HumManage->Players[size_t(slot)]->MapX, 320);
  EXPECT_EQ(HumManage->Players[size_t(slot)]->Name, "Guest");
  // The own record ends with 95/4 and 20/6.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2].substr(0, 2), std::string("\x5F\x04", 2));
  EXPECT_EQ(sent.back().substr(0, 2), std::string("\x14\x06", 2));

  HumManage->SceneName = "kept";
  form->DXTimer1Timer();
  EXPECT_EQ(HumManage->SceneName, "kept");
  Player->MapNo = 1003;
  form->DXTimer1Timer();
  EXPECT_EQ(HumManage->SceneName, "");
}

}  // namespace
