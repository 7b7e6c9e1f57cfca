// The player records through the started client: the own record and another player's record name
// their players by one rule, so both tables and the user folder agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "characters/WorldPlayerSeams.h"
#include "map/se_MapFrame.h"
#include "net/FConnect.h"
#include "platform/IniFile.h"
#include "platform/NameOnDisk.h"
#include "runtime/Big5Text.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "skills/LH_NpcStrengthenForm.h"
#include "social/LH_MailManage.h"
#include "social/SocialSeams.h"
#include "support/Bytes.h"
#include "support/ShellFixture.h"
#include "trade/SM_MallForm.h"
#include "widgets/CY_MsgFlash.h"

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
    RecordSends();
    Player->SetId(kOwnId);
  }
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

// Without the login marked done, closing the old line's connection read as a full line and cleared
// the switch, so the new line never got the ticket (1/52).
TEST_F(PlayerRecordsWiring, TheOwnRecordEndsTheLoginSoALineSwitchOutlivesTheOldConnection) {
  EXPECT_EQ(FCtrl->LoggedIn, 0);
  FConnect->RevMsg(3, OwnRecord("Hero"));
  EXPECT_EQ(FCtrl->LoggedIn, 1);
  Player->RelogFlag = 1;  // as the move to another line (1/11) leaves it
  FCtrl->Connected = 1;
  form->GameLink.ClientSocket1Disconnect();
  EXPECT_EQ(Player->RelogFlag, 1);
}

// A renamed player keeps the server's name in his record, but a name that is no safe file name never
// becomes part of a mail box's path: the box stays in memory and nothing outside his folder is touched.
TEST_F(PlayerRecordsWiring, ANewNameThatIsNoSafeFileNameNamesNoMailBox) {
  FConnect->RevMsg(3, OwnRecord("Hero"));
  ASSERT_FALSE(FCtrl->UserFolder.empty());
  ASSERT_TRUE(LH_MailManage);
  const std::string outside = folder.Path() + "hrSentMail.dat";
  folder.WriteFile("hrSentMail.dat", "kept");
  const std::string name = "../../../hr";
  FConnect->RevMsg(1, Bytes().U8(35).U32(kOwnId).Text(name).b);
  EXPECT_EQ(Player->Name, name);
  EXPECT_EQ(social_seams::ShellHooks.AcceptedName(), "");
  Bytes mail;
  mail.U8(1).U8(1).U32(0).F64(46000).U8(3).Text("Ann").U8(2).Text("hi").U16(2).Text("yo").U8(0);
  FConnect->RevMsg(18, mail.b);
  EXPECT_EQ(LH_MailManage->Box(0).size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(outside));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "hrInBox.dat"));

  FConnect->RevMsg(1, Bytes().U8(35).U32(kOwnId).Text("Hero2").b);
  EXPECT_EQ(social_seams::ShellHooks.AcceptedName(), "Hero2") << "a safe name names the boxes again";
}

// A mall grant or a general left in the strengthening window by the last session does not carry
// into the world just entered.
TEST_F(PlayerRecordsWiring, EnteringTheWorldForgetsTheMallGrantAndEmptiesTheStrengtheningWindow) {
  ASSERT_TRUE(SM_MallForm && LH_NpcStrengthenForm);
  SM_MallForm->OpenGranted = true;
  LH_NpcStrengthenForm->GeneralId = 3001;
  LH_NpcStrengthenForm->TeamSlot = 2;
  LH_NpcStrengthenForm->SummonItems = {1, 2};
  FConnect->RevMsg(3, OwnRecord("Hero"));
  EXPECT_FALSE(SM_MallForm->OpenGranted);
  EXPECT_EQ(LH_NpcStrengthenForm->GeneralId, 0);
  EXPECT_EQ(LH_NpcStrengthenForm->TeamSlot, 0);
  EXPECT_TRUE(LH_NpcStrengthenForm->SummonItems.empty());
}

// A notice queued at the login screens does not rise in the world just entered.
TEST_F(PlayerRecordsWiring, EnteringTheWorldClearsTheRisingNotices) {
  ASSERT_TRUE(MsgFlash);
  MsgFlash->AddMessage("queued at the server list", 16, 0xFFFFFF, 0);
  MsgFlash->Visible = false;
  FConnect->RevMsg(3, OwnRecord("Hero"));
  EXPECT_TRUE(MsgFlash->Messages.empty());
  EXPECT_TRUE(MsgFlash->Visible);
}

// The minimap's zoom comes from the player's settings at each entry and goes back into them.
TEST_F(PlayerRecordsWiring, TheMinimapKeepsItsZoomInThePlayerSettings) {
  ASSERT_TRUE(se_MapFrame && ConfigManage);
  FConnect->RevMsg(3, OwnRecord("Hero"));
  std::string settings = FCtrl->UserFolder + "/PlayerSetInfo.ini";
  std::replace(settings.begin(), settings.end(), '\\', '/');
  folder.WriteFile(settings, "[Gps]\nRatio=8\n");
  FConnect->RevMsg(3, OwnRecord("Hero"));
  EXPECT_EQ(se_MapFrame->SmallMap.Scale, 8);
  se_MapFrame->ToggleZoom();
  ASSERT_TRUE(ConfigManage->SavePlayerSettings());
  EXPECT_EQ(platform::IniFile(folder.Path() + settings).ReadInteger("Gps", "Ratio", 0), 4);
  se_MapFrame->ToggleZoom();
  folder.WriteFile(settings, "[Gps]\nRatio=5\n");
  FConnect->RevMsg(3, OwnRecord("Hero"));
  EXPECT_EQ(se_MapFrame->SmallMap.Scale, 4) << "a zoom other than 4 or 8 is read as 4";
}

// Family 8 through the started client: each message sets the attribute on its own copy.
TEST_F(PlayerRecordsWiring, AttributeMessagesReachThePlayerItsGeneralTheMapFigureAndTheWorldEntry) {
  FConnect->RevMsg(3, OwnRecord("Hero"));
  FConnect->RevMsg(3, OtherRecord(2001, "Guest"));
  const int32_t slot = HumManage->FindHumanSlot(2001);
  ASSERT_NE(slot, 0);
  THuman& guest = *HumManage->Players[size_t(slot)];
  std::vector<std::pair<int32_t, uint16_t>> friendLevels;
  character_seams::WorldPlayerHooks.FriendLevel = [&](int32_t id, uint16_t level) {
    friendLevels.emplace_back(id, level);
  };
  const auto own = [](int code, int sign, uint32_t value) {
    return Bytes().U8(1).U8(code).U8(sign).U32(value).U32(0).b;
  };
  FConnect->RevMsg(8, own(25, 1, 700));
  FConnect->RevMsg(8, own(40, 1, 3));
  FConnect->RevMsg(8, own(26, 2, 5));  // negated, clamped to 0
  // Code 36 carries 8 bytes: -5 with the index after them.
  FConnect->RevMsg(8, Bytes().U8(1).U8(36).U8(2).U32(5).U32(0).U32(0).b);
  // A skill: id 1234 in slot 6, level 2, experience 77.
  FConnect->RevMsg(8, Bytes().U8(1).U8(110).U8(1).U32(2).U32(1234).U32(77).U32(6).b);
  // General slot 1: vitality; slot 5 does not exist.
  FConnect->RevMsg(8, Bytes().U8(2).U8(4).U16(1).U8(23).U8(1).U32(40).U32(0).b);
  FConnect->RevMsg(8, Bytes().U8(2).U8(4).U16(5).U8(23).U8(1).U32(41).U32(0).b);
  // The map figure and the world entry of another player.
  FConnect->RevMsg(8, Bytes().U8(7).U32(2001).U8(38).U8(1).U32(12).U32(0).b);
  FConnect->RevMsg(8, Bytes().U8(8).U32(2001).U8(35).U8(1).U32(33).b);
  character_seams::WorldPlayerHooks.FriendLevel = nullptr;

  EXPECT_EQ(Player->HP, 700);
  EXPECT_EQ(Player->MartialCapStep, 3);
  EXPECT_EQ(Player->SP, 0);
  EXPECT_EQ(Player->Experience, -5);
  EXPECT_EQ(Player->Skills[6].Id, 1234);
  EXPECT_EQ(Player->Skills[6].Level, 2);
  EXPECT_EQ(Player->Skills[6].Experience, 77);
  EXPECT_EQ(Player->General(1)->Vitality, 40);
  EXPECT_EQ(guest.Attr38, 12);
  EXPECT_EQ(WHumManage->WorldPlayerById(2001)->Level, 33);
  EXPECT_EQ(friendLevels, (std::vector<std::pair<int32_t, uint16_t>>{{2001, 33}}));
}

}  // namespace
