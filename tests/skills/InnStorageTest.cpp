/*
 * Sends hand-built messages of command 31 through FConnect and checks what the inn manager stores,
 * what the inn window sends back and which boxes appear. Entry and List build the server's list
 * byte by byte. The fixture's Inn passes a payload to FConnect, whose handlers update the places,
 * the team generals and the window. In the other direction the tests click through the window and
 * read the queued bytes with Sent. The manager, window and hooks are globals, so SetUp wires them
 * after the base fixture has made the connection, and TearDown undoes that before the connection
 * goes.
 */
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "characters/PlayerSeams.h"
#include "characters/PromptSeams.h"
#include "items/ThingManage.h"
#include "net/EventReplySeams.h"
#include "net/ShortReplies.h"
#include "runtime/MemoLines.h"
#include "shell/InnWiring.h"
#include "skills/INNFNpcForm.h"
#include "skills/INNManage.h"

namespace {

using skills_test::kGeneralNpc;
using skills_test::kTransformNpc;
using skills_test::SkillTest;

constexpr uint16_t kExpansion = 3801;

// Low byte first, as the messages expect: 3801 is 0x0ED9 and becomes D9 0E. The brace list also
// keeps zero bytes, which a C string would end at.
std::string U16(uint16_t v) { return {char(v), char(v >> 8)}; }
std::string U32(uint32_t v) { return U16(uint16_t(v)) + U16(uint16_t(v >> 16)); }

// One entry of the inn list (31/6).
struct Entry {
  uint8_t Inn = 1, Place = 1;
  uint16_t Npc = kGeneralNpc;
  std::string Name = "Ann";
  uint16_t Level = 12, Hp = 300, Vitality = 80, HpMax = 420;
  uint8_t Bind = 0;
  uint16_t Skill = 0;
  uint16_t FirstItem = 0;

  // Order and width of each field matter, because the reader finds the next entry only by
  // consuming this one exactly. The name is the one part of variable length: a length byte, then
  // its bytes. Fields that no test varies get fixed numbers.
  std::string Bytes() const {
    std::string e{char(Inn), char(Place)};
    e += U16(Npc) + U32(5000) + U32(0) + U16(Level) + U16(Hp) + U16(40);
    for (int k = 0; k < 6; ++k) e += U16(uint16_t(10 + k));
    e += std::string{char(1), char(90), char(1)} + U16(7);
    e += char(Name.size()) + Name;
    // Four skill slots of 5 bytes each: a 4-byte id and a level. Only the first is filled, with
    // level 3 if there is a skill, and the other 15 bytes stay zero.
    e += U32(Skill) + char(Skill ? 3 : 0) + std::string(4 * 5 - 5, '\0');
    e += std::string{1, 0, 1};
    std::string items(13 * 40, '\0');
    items[0] = char(FirstItem), items[1] = char(FirstItem >> 8), items[2] = 1;
    e += items;
    e += U16(100) + U16(Vitality) + U16(HpMax) + U16(60) + char(2) + char(3) + char(Bind) + U32(0);
    return e;
  }
};

// Payload of 31/6: the sub-command, the capacities of inns 1 to 3, then the entries with no count
// in front. The reader stops where the bytes run out.
std::string List(uint8_t c1, uint8_t c2, uint8_t c3, const std::vector<Entry>& entries) {
  std::string p{char(6), char(c1), char(c2), char(c3)};
  for (const Entry& e : entries) p += e.Bytes();
  return p;
}

class InnStorageTest : public SkillTest {
 protected:
  // Adds the expansion item to the base fixture's table. Loading takes a whole file, so the
  // present records are copied out first, counting from 1, and loaded again with the new one.
  static void SetUpTestSuite() {
    SkillTest::SetUpTestSuite();
    std::vector<std::string> items;
    for (uint32_t r = 1; r <= FItem->Count; ++r) items.push_back(FItem->Records.Copy(r));
    items.push_back(skills_test::ItemRecord(kExpansion, 38, 5, 0, 0));
    FItem->LoadFromBytes(tables_test::WriteFile(table_rows::kItem, items));
  }
  // The base SetUp has to run first: it makes the FConnect and the Player that the lines below
  // use.
  void SetUp() override {
    SkillTest::SetUp();
    ThingManage = std::make_unique<TThingManage>();
    WireInnStorage(*FConnect);
    TShortReplies::Register(*FConnect);
    INNFNpcForm = std::make_unique<TINNFNpcForm>();
    Player->GeneralCarryLimit = 4;
  }
  // The hook tables are globals that outlive the fixture, so they are emptied here. Otherwise a
  // later test could call into the freed manager.
  void TearDown() override {
    event_seams::Windows = {};
    player_seams::LifeHooks = {};
    character_seams::PromptHooks = {};
    FreeInnStorage();
    ThingManage.reset();
    SkillTest::TearDown();
  }
  void Inn(const std::string& payload) { FConnect->RevMsg(31, payload); }
  // Team general Slot: a known NPC with its maxima.
  TFollowNpc& Team(int slot, uint16_t npc, const std::string& name) {
    TFollowNpc& g = AddGeneral(slot, uint8_t(slot));
    g.Id = npc;
    g.Name = name;
    g.GeneralState = 1;
    // The maxima carry the slot number, so a test can tell whose they are: 502 can only come from
    // team general 2.
    g.MaxHP = 500 + slot;
    g.MaxSP = 200 + slot;
    g.HP = 321;
    g.Level = 33;
    return g;
  }
  static const rInnGeneral& At(int inn, int place) { return *TINNManage::Place(inn, place); }
  // Turns each sent message into decimal bytes parted by blanks, so 1F 03 02 03 reads "31 3 2 3".
  // Unsigned char keeps bytes from 128 up from printing as negative numbers.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) {
      std::string line;
      for (unsigned char c : m) line += (line.empty() ? "" : " ") + std::to_string(c);
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(InnStorageTest, TheListFillsThePlacesEntryAfterEntry) {
  Entry a{1, 2, kGeneralNpc, "Bob", 12, 300, 80, 420, 1, 2001, 0};
  EXPECT_EQ(a.Bytes().size(), 597u);  // a 3-character name
  Entry b{3, 4, kTransformNpc, "Cy", 7, 90, 10, 150, 0, 0, 0};
  // Inn 3 has capacity 1 here, yet b is stored at its place 4: the list does not check places
  // against the capacity.
  Inn(List(4, 2, 1, {a, b}));
  EXPECT_EQ(TINNManage::Inn(2)->Capacity, 2);
  const rInnGeneral& r = At(1, 2);
  // The skill id lies in the record as two bytes, low one first: D1 07 gives 0x07D1, which is
  // 2001.
  const uint16_t npc = r.NpcNo, level = r.Level, hp = r.Hp, vitality = r.Vitality, skill = uint16_t(r.Skills[0][0] | r.Skills[0][1] << 8);
  EXPECT_EQ(npc, kGeneralNpc);
  EXPECT_EQ(InnGeneralName(r), "Bob");
  EXPECT_EQ(level, 12);
  EXPECT_EQ(hp, 300);
  EXPECT_EQ(vitality, 80);
  EXPECT_EQ(skill, 2001);
  EXPECT_EQ(r.StarLevel, 2);
  EXPECT_EQ(r.ExtraByte, 3);
  EXPECT_EQ(r.BindFlags, 1);
  EXPECT_EQ(INNManage->HpMaxOf(1, 2), 420);
  const uint16_t second = At(3, 4).NpcNo;
  EXPECT_EQ(second, kTransformNpc);
  EXPECT_EQ(InnGeneralName(At(3, 4)), "Cy");
}

TEST_F(InnStorageTest, BadEntriesAreDroppedAndAShortOneEndsTheList) {
  Memo1.Clear();
  Entry outside{4, 1};
  Entry placeZero{1, 0};
  Entry good{2, 1, kGeneralNpc, "Dee"};
  std::string cut = Entry{2, 2, kTransformNpc, "Eve"}.Bytes();
  // The good entry follows two refused ones, so it arrives only if those are skipped at their full
  // length. The cut entry keeps 100 of its 597 bytes and must not be stored in part.
  Inn(List(1, 1, 1, {outside, placeZero, good}) + cut.substr(0, 100));
  const uint16_t kept = At(2, 1).NpcNo, lost = At(2, 2).NpcNo;
  EXPECT_EQ(kept, kGeneralNpc);
  EXPECT_EQ(lost, 0);
  for (int inn = 1; inn <= 3; ++inn)
    for (int place = 1; place <= 4; ++place)
      if (!(inn == 2 && place == 1)) {
        const uint16_t npc = At(inn, place).NpcNo;
        EXPECT_EQ(npc, 0) << inn << "/" << place;
      }
  EXPECT_TRUE(Memo1.Contains("In <procedure TINNManage.RevInitINNFNpc>"));
  EXPECT_TRUE(Memo1.Contains("2 entries outside the inns dropped"));
  // Single-place messages out of range change nothing.
  Team(1, kTransformNpc, "T");
  // In turn: inn 4, place 5, inn 0 and team slot 9. The explicit lengths are needed because a
  // plain literal would end at the zero byte of the third message.
  for (const std::string& m : {std::string("\x03\x04\x01\x01", 4), std::string("\x03\x01\x05\x01", 4),
                               std::string("\x04\x00\x01", 3), std::string("\x05\x02\x01\x09", 4)})
    Inn(m);
  const uint16_t still = At(2, 1).NpcNo;
  EXPECT_EQ(still, kGeneralNpc);
  EXPECT_EQ(Player->General(1)->Id, kTransformNpc);
}

TEST_F(InnStorageTest, StoringAndTakingOutCopyTheGeneral) {
  Inn(List(4, 4, 4, {}));
  TFollowNpc& g = Team(2, kGeneralNpc, "Fay");
  g.GeneralSkills[1] = {2002, 4, 77};
  g.UpgradeStar = 3;
  g.MaxVitality = 90, g.Vitality = 45;
  g.GeneralDate = 41234.5;
  Inn(std::string("\x03\x02\x03\x02", 4));  // 31/3: inn 2, place 3, team general 2
  const rInnGeneral& r = At(2, 3);
  const uint16_t npc = r.NpcNo, hp = r.Hp, vitality = r.Vitality;
  EXPECT_EQ(npc, kGeneralNpc);
  EXPECT_EQ(InnGeneralName(r), "Fay");
  EXPECT_EQ(hp, 321);
  EXPECT_EQ(vitality, 45);
  EXPECT_EQ(r.StarLevel, 3);
  EXPECT_EQ(INNManage->HpMaxOf(2, 3), 502);
  // With the team slot emptied, everything found in slot 4 afterwards must have come from the
  // inn's copy.
  Player->RemoveGeneral(2);
  Inn(std::string("\x05\x02\x03\x04", 4));  // 31/5: back into team general 4
  const TFollowNpc& back = *Player->General(4);
  EXPECT_TRUE(back.Present);
  EXPECT_EQ(back.Id, kGeneralNpc);
  EXPECT_EQ(back.Name, "Fay");
  EXPECT_EQ(back.HP, 321);
  EXPECT_EQ(back.MaxHP, 502);
  EXPECT_EQ(back.GeneralSkills[1].Id, 2002);
  EXPECT_EQ(back.GeneralSkills[1].Experience, 77);
  EXPECT_EQ(back.Vitality, 45);
  EXPECT_EQ(back.GeneralDate, 41234.5);
  // Taking the general out already forgets its maximum HP, before 31/4 clears the place itself.
  EXPECT_EQ(INNManage->HpMaxOf(2, 3), 0);
  Inn(std::string("\x04\x02\x03", 3));  // 31/4 clears the place
  const uint16_t cleared = At(2, 3).NpcNo;
  EXPECT_EQ(cleared, 0);
}

TEST_F(InnStorageTest, AListKeepsTheDateOfTheGeneralStillInThePlace) {
  Inn(List(4, 4, 4, {Entry{2, 3}, Entry{1, 1}}));
  TINNManage::Place(2, 3)->Date = 41234.5;
  TINNManage::Place(1, 1)->Date = 7;
  // The list carries no date. Place 2/3 names the same NPC as before and keeps 41234.5, while
  // place 1/1 changes from NPC 51 to 50 and drops to 0.
  Inn(List(4, 4, 4, {Entry{2, 3}, Entry{1, 1, kTransformNpc}}));
  const double kept = At(2, 3).Date, dropped = At(1, 1).Date;
  EXPECT_EQ(kept, 41234.5);
  EXPECT_EQ(dropped, 0);
}

TEST_F(InnStorageTest, ADepositGoesToTheFirstEmptyPlace) {
  Inn(List(4, 4, 4, {Entry{2, 1}, Entry{2, 2, kTransformNpc}}));
  Team(3, 52, "Gus");
  INNFNpcForm->Show();
  INNFNpcForm->SelectInn(2);
  INNFNpcForm->Deposit();
  EXPECT_EQ(Boxes().back(), B5("請在右側選擇一位要儲存的武將"));
  INNFNpcForm->SelectTeam(3);
  INNFNpcForm->Deposit();
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 3 2 3"});
  // The maximum is noted when the request is sent, without waiting for the server's answer: 500 +
  // 3 for team general 3.
  EXPECT_EQ(INNManage->HpMaxOf(2, 3), 503);
  INNFNpcForm->Withdraw();
  EXPECT_EQ(Boxes().back(), B5("請在左側選擇一位要提領的武將"));
  // A second click clears the choice. With both a team general and a place chosen, Withdraw would
  // ask for an exchange instead.
  INNFNpcForm->SelectTeam(3);  // unselects
  INNFNpcForm->SelectInnPlace(2);
  INNFNpcForm->Withdraw();
  EXPECT_EQ(Sent().back(), "31 2 2 2");
}

TEST_F(InnStorageTest, TeamGeneralsThatMayNotBeStoredAreRefused) {
  TFollowNpc& quest = Team(1, kGeneralNpc, "Hal");
  quest.GeneralState = 0;
  Team(2, kTransformNpc, "Ivy");
  Player->FallenGenerals[2] = 1;
  TFollowNpc& retired = Team(3, 52, "Jo");
  retired.Retired = 1;
  INNFNpcForm->Show();
  INNFNpcForm->SelectTeam(1);
  INNFNpcForm->SelectTeam(2);
  EXPECT_EQ(INNFNpcForm->SelectedTeam, 0);
  // The first two are refused as soon as they are clicked, but a retired general can be chosen and
  // is refused by Deposit. Were it refused on the click, Deposit would add a fourth box asking for
  // a choice.
  INNFNpcForm->SelectTeam(3);
  INNFNpcForm->Deposit();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Hal" + B5(" 無法存放在客棧裡"), B5("城戰期間,陣亡武將不能存回客棧"),
                                               B5("武將已下野")}));
}

TEST_F(InnStorageTest, PlacesBeyondTheCapacityIgnoreClicks) {
  // Inn 1 holds two generals at most, and the one listed at place 3 lies beyond that.
  Inn(List(2, 0, 0, {Entry{1, 2}, Entry{1, 3, kTransformNpc}}));
  INNFNpcForm->Show();
  INNFNpcForm->SelectInnPlace(3);
  EXPECT_EQ(INNFNpcForm->SelectedInnPlace, 0);
  INNFNpcForm->SelectInnPlace(1);  // empty
  EXPECT_EQ(INNFNpcForm->SelectedInnPlace, 0);
  INNFNpcForm->SelectInnPlace(2);
  EXPECT_EQ(INNFNpcForm->SelectedInnPlace, 2);
  INNFNpcForm->SelectInnPlace(2);
  EXPECT_EQ(INNFNpcForm->SelectedInnPlace, 0);
}

TEST_F(InnStorageTest, AnExchangeFillsTheTeamGeneralFromTheCopyTakenBeforeSending) {
  Inn(List(4, 4, 4, {Entry{1, 1, kTransformNpc, "Kim", 20, 150, 33, 610}}));
  Team(2, kGeneralNpc, "Lu");
  INNFNpcForm->Show();
  INNFNpcForm->SelectInnPlace(1);
  INNFNpcForm->SelectTeam(2);
  // Both sides are chosen, so this asks for an exchange: sub-command 4, then inn 1, place 1 and
  // team slot 2.
  INNFNpcForm->Withdraw();
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 4 1 1 2"});
  EXPECT_EQ(INNManage->HpMaxOf(1, 1), 502);  // the team general's, for the place it will take
  Inn(std::string("\x03\x01\x01\x02", 4));   // the team general goes into place 1 first
  EXPECT_EQ(InnGeneralName(At(1, 1)), "Lu");
  // Place 1 already holds Lu, so Kim's data can come only from the copy taken when the request
  // went out. The maxima come from this message: 640 replaces the 610 of the list.
  Inn("\x0B\x02" + U16(640) + U16(120));  // 31/11
  const TFollowNpc& g = *Player->General(2);
  EXPECT_EQ(g.Id, kTransformNpc);
  EXPECT_EQ(g.Name, "Kim");
  EXPECT_EQ(g.Level, 20);
  EXPECT_EQ(g.MaxHP, 640);
  EXPECT_EQ(g.MaxSP, 120);
  EXPECT_EQ(INNFNpcForm->SelectedTeam, 2);
}

TEST_F(InnStorageTest, LookUpsAndCapacities) {
  Inn(List(4, 4, 3, {Entry{1, 1}, Entry{3, 2}, Entry{1, 2, kTransformNpc}, Entry{1, 3}, Entry{1, 4}}));
  // NPC 51 is stored in inns 1 and 3, and the answer is the later inn.
  EXPECT_EQ(INNManage->FindStoredGeneral(kGeneralNpc), 3);
  EXPECT_EQ(INNManage->FindStoredGeneral(kTransformNpc), 1);
  EXPECT_EQ(INNManage->FindStoredGeneral(99), 0);
  EXPECT_EQ(INNManage->FindFreePlace(1), 0);
  EXPECT_EQ(INNManage->FindFreePlace(3), 1);
  // Inn 1 is full, while inns 2 and 3 both have room.
  EXPECT_EQ(INNManage->FindFreePlace(0), 3);
  EXPECT_TRUE(character_seams::PromptHooks.InnStoresGeneral(kGeneralNpc));
  EXPECT_TRUE(character_seams::PromptHooks.InnHasFreeRow());
  Carry(5, kExpansion);
  Carry(6, skills_test::kCard);
  EXPECT_TRUE(INNManage->CanUseInnExpansion(5));
  EXPECT_FALSE(INNManage->CanUseInnExpansion(6));
  Inn(std::string("\x0F\x03\x01\x09\x01", 5));  // 31/15: inn 3 + 1, an unknown inn
  EXPECT_EQ(TINNManage::Inn(3)->Capacity, 4);
  // Raising inn 3 from 3 to 4 puts all three inns at 4, so the same item in bag slot 5 can no
  // longer be used.
  EXPECT_FALSE(INNManage->CanUseInnExpansion(5));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{B5("客棧可存放武將數量增加"), B5("客棧 3 可用空間到達上限！")}));
  Inn(std::string("\x0F\x01\x00\x02\x00", 5));  // two pairs: the message twice
  EXPECT_EQ(Boxes().size(), 4u);
  // After the count of 2 come entries of 8 bytes: inn, place and three 16-bit numbers. The first
  // number becomes the vitality, the second the maximum HP.
  Inn("\x0E\x02" + std::string("\x01\x01", 2) + U16(9) + U16(700) + U16(300) + std::string("\x07\x01", 2) +
      U16(1) + U16(1) + U16(1));  // 31/14: the second entry names no inn
  const uint16_t vitality = At(1, 1).Vitality;
  EXPECT_EQ(vitality, 9);
  EXPECT_EQ(INNManage->HpMaxOf(1, 1), 700);
  player_seams::LifeHooks.InnDropGenerals();
  EXPECT_EQ(INNManage->FindStoredGeneral(kGeneralNpc), 0);
  EXPECT_EQ(TINNManage::Inn(1)->Capacity, 0);
}

TEST_F(InnStorageTest, TheServerOpensTheWindowAndTellsOfFullInnsAndSavePoints) {
  Inn("\x07");
  EXPECT_TRUE(INNFNpcForm->Visible);
  EXPECT_EQ(INNFNpcForm->CurrentInn, 1);
  // Two messages differing only in their last byte, for full inns and again for save points. The
  // four together give just two boxes.
  Inn(std::string("\x10\x02\x01", 3));
  Inn(std::string("\x10\x02\x00", 3));
  Inn(std::string("\x13\x00", 2));
  Inn(std::string("\x13\x01", 2));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{B5("客棧 2 可用空間到達上限！"), B5("您成功紀錄儲存點！")}));
  INNFNpcForm->CloseWindow();
  EXPECT_FALSE(INNFNpcForm->Visible);
}

}  // namespace
