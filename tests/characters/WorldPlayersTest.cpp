/*
 * Checks the table of other players' records and the messages that change it. A test builds a
 * record or message byte by byte, hands it to WHumManage, then compares the table entry, the
 * figure in HumManage that shows the same player, and the side effects. Those effects (dye codes,
 * chat lines, boxes, sounds, party refreshes) are strings appended to calls in the order they
 * happen. Entry and figure are separate copies, so many tests look at both, and the local player,
 * id 77, is often handled on a path of its own.
 */
#include <cstring>

#include "CharacterFixtures.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayerSeams.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "support/Bytes.h"

using characters_test::CharacterTest;
namespace cs = character_seams;

namespace {

using testsupport::Bytes;

// Another player's record (family byte first): set 1, map 1002 at (300, 200), the worn items, arena
// wins 7 and rank 2, profession 5, event rank 3/4, the name.
std::string Record(int32_t id, std::vector<uint16_t> items, const std::string& name, uint8_t set = 1) {
  // Offsets matter to the tests below: the id is at bytes 1 to 4, x at 13 and 14, the item count
  // at 28 and the items from 29. What follows moves by two bytes for each item, and the name runs
  // to the end with no length or terminator.
  Bytes r;
  r.U8(3).U32(uint32_t(id)).U8(set).U8(9).U8(24).U16(30).U8(1).U16(1002).U16(300).U16(200);
  r.U8(6).U8(7).U8(8).U32(0x11).U32(0x22).U8(int(items.size()));
  for (uint16_t i : items) r.U16(i);
  r.U16(7).U8(2).U8(0xA).U8(3).U8(0xB).U8(5).U8(3).U8(4).Text(name);
  return r.b;
}

// A handler's payload from the sub-code on.
std::string Msg(int sub, const Bytes& rest) {
  // The family byte is left out, because the handlers get the payload after it.
  return std::string(1, char(sub)) + rest.b;
}

}  // namespace

class WorldPlayersTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    WHumManage = std::make_unique<TWHumManage>();
    // The memo is global and tests count its lines, so lines from earlier tests must go.
    Memo1.Clear();
    // Items 100..1399 sit in slot id / 100; 1500 is a costume (slot 15); 9999 is unknown.
    cs::RecordHooks.EquipSlot = [](uint16_t id) { return id == 9999 ? -1 : int32_t(id / 100); };
    cs::RecordHooks.ItemPicture = [](uint16_t id) { return int32_t(id) + 1; };
    auto& w = cs::WorldPlayerHooks;
    // Builds a code that shows its inputs: item 520, set 1 and group 1 give 5200 + 100 + 1 = 5301.
    w.ItemColourCode = [](uint16_t item, uint8_t set, int g) { return uint32_t(item * 10 + set * 100 + g); };
    w.UnpackDyeCode = [this](uint8_t*, uint32_t code, int kind, int group) {
      calls.push_back("dye " + std::to_string(code) + "/" + std::to_string(kind) + "/" +
                      std::to_string(group));
    };
    w.RecalcDyeDigits = [this](THuman& f) { calls.push_back("recalc " + std::to_string(f.Id)); };
    w.AddChatLine = [this](int32_t who, const std::string& text, uint8_t channel) {
      calls.push_back("chat" + std::to_string(channel) + " " + std::to_string(who) + " " + text);
    };
    w.SystemLine = [this](const std::string& text, uint8_t channel) {
      // A line on a channel other than 10 is recorded with a different prefix, so it cannot match
      // an expected "system " string.
      calls.push_back(channel == 10 ? "system " + text : "system?" + text);
    };
    w.PlaySound = [this](const std::string& file) { calls.push_back("sound " + file); };
    w.RefreshPartyMember = [this](int32_t id) { calls.push_back("party " + std::to_string(id)); };
    cs::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
      calls.push_back("box " + text + " " + std::to_string(ms));
    };
    Player->Id = 77;
  }
  void TearDown() override {
    WHumManage.reset();
    cs::RecordHooks = {};
    cs::WorldPlayerHooks = {};
    CharacterTest::TearDown();
  }
  // Goes through the real record reader, which also records dye calls; tests that compare calls
  // therefore clear it after adding. An id added again gets its entry replaced.
  TWorldPlayer& Add(int32_t id, std::vector<uint16_t> items = {}, const std::string& name = "p") {
    WHumManage->AddFromRecord(Record(id, std::move(items), name));
    TWorldPlayer* e = WHumManage->WorldPlayerById(id);
    EXPECT_NE(e, nullptr);
    return *e;
  }
  std::vector<std::string> Dyes() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind("dye ", 0) == 0) out.push_back(c);
    return out;
  }
};

TEST_F(WorldPlayersTest, ARecordWithoutItemsReadsTheArenaBytesFromByte29) {
  TWorldPlayer& e = Add(5000, {}, "Guest");
  // Slot 0 is the local player's, so the first record lands in slot 1; 0 also serves as "not
  // found".
  EXPECT_EQ(e.Slot, 1);
  EXPECT_EQ(e.BodySet, 1);
  EXPECT_EQ(e.RecordFlag, 9);
  EXPECT_EQ(e.Attr24, 24);
  EXPECT_EQ(e.Level, 30);
  EXPECT_EQ(e.Jinxed, 1);
  EXPECT_EQ(e.MapNo, 1002);
  EXPECT_EQ(e.PosX, 300);
  EXPECT_EQ(e.PosY, 200);
  EXPECT_EQ(e.FaceId, 6);
  EXPECT_EQ(e.HairId, 7);
  EXPECT_EQ(e.BodyId, 8);
  EXPECT_EQ(e.ArenaWins, 7);
  EXPECT_EQ(e.ArenaRank, 2);
  EXPECT_EQ(e.StateByteA, 0xA);
  EXPECT_EQ(e.ChallengeWins, 3);
  EXPECT_EQ(e.StateByteB, 0xB);
  EXPECT_EQ(e.Profession, 5);
  EXPECT_EQ(e.EventRankKind, 3);
  EXPECT_EQ(e.EventRank, 4);
  EXPECT_EQ(e.Name, "Guest");
  // An empty worn slot has item 0 and picture -1, so 0 is not taken for a picture number.
  for (int k = 1; k <= 13; ++k) {
    EXPECT_EQ(e.Equip[k].ItemId(), 0) << k;
    EXPECT_EQ(e.Equip[k].PicIndex, -1) << k;
  }
  // The two colour codes of the record, as slot kind 255.
  EXPECT_EQ(Dyes(), (std::vector<std::string>{"dye 17/255/1", "dye 34/255/2"}));
}

TEST_F(WorldPlayersTest, WornItemsFillTheirSlotsAndCostumesOrBadSlotsAreSkipped) {
  // 520: slot 5; 1500: a costume position; 9999: unknown, slot 0; 3000: slot byte 30.
  TWorldPlayer& e = Add(5000, {520, 1500, 9999, 3000}, "Guest");
  // The four items push the arena bytes from 29 to 37. Slots 15 and 30 get no worn item and no dye
  // codes, while the unknown 9999 is kept in slot 0 and still has its five codes unpacked.
  EXPECT_EQ(e.Equip[5].ItemId(), 520);
  EXPECT_EQ(e.Equip[5].SlotNo, 5);
  EXPECT_EQ(e.Equip[5].PicIndex, 521);
  EXPECT_EQ(e.Equip[0].ItemId(), 9999);
  EXPECT_EQ(e.ArenaWins, 7);  // read after the four items
  EXPECT_EQ(e.Name, "Guest");
  // Set 1's five codes of each worn item, with the item's slot as the kind.
  const std::vector<std::string> want{"dye 17/255/1",   "dye 34/255/2",   "dye 5301/5/1",   "dye 5302/5/2",
                                      "dye 5303/5/3",   "dye 5304/5/4",   "dye 5305/5/5",   "dye 100091/0/1",
                                      "dye 100092/0/2", "dye 100093/0/3", "dye 100094/0/4", "dye 100095/0/5"};
  EXPECT_EQ(Dyes(), want);
}

TEST_F(WorldPlayersTest, ShortRecordsAreDroppedAndNamesAreCutAtSeventeenBytes) {
  const std::string full = Record(5000, {520}, "Guest");
  // Six bytes are the five of "Guest" and the event rank before it.
  WHumManage->AddFromRecord(full.substr(0, full.size() - 6));  // the last arena byte missing
  EXPECT_EQ(WHumManage->FindWorldSlot(5000), 0);
  EXPECT_EQ(Memo1.Lines().size(), 1u);
  // 16 ASCII bytes and a Big5 character would make 18: the character is left out whole.
  EXPECT_EQ(Add(5001, {}, "abcdefghijklmnop" + B5("名")).Name, "abcdefghijklmnop");
  // Nineteen letters are cut to seventeen; single bytes need no whole-character rule.
  EXPECT_EQ(Add(5002, {}, "abcdefghijklmnopqrs").Name, "abcdefghijklmnopq");
}

TEST_F(WorldPlayersTest, ARecordOfAKnownIdReplacesItsEntryAndAFullTableDropsNewOnes) {
  Add(5000, {520});
  TWorldPlayer& again = Add(5000, {}, "Again");
  EXPECT_EQ(again.Slot, 1);
  EXPECT_EQ(again.Equip[5].ItemId(), 0);
  EXPECT_EQ(WHumManage->WorldIndex.size(), 1u);
  // Id 5000 holds slot 1, so 10001 goes to slot 2 and 10005 to slot 6. The loop brings one record
  // more than there are free slots, which leaves the table full.
  for (int id = 1; id < TWHumManage::kSlots; ++id) WHumManage->AddFromRecord(Record(10000 + id, {}, "x"));
  // 0 means no slot is left for an id that has no entry.
  EXPECT_EQ(WHumManage->SlotForId(99), 0);
  WHumManage->AddFromRecord(Record(99, {}, "late"));
  EXPECT_EQ(WHumManage->FindWorldSlot(99), 0);
  WHumManage->Remove(10005);
  EXPECT_EQ(WHumManage->FindWorldSlot(10005), 0);
  // Removing 10005 frees slot 6, and a new id is offered that slot.
  EXPECT_EQ(WHumManage->SlotForId(99), 6);
  WHumManage->Clear();
  EXPECT_TRUE(WHumManage->WorldIndex.empty());
  EXPECT_NE(WHumManage->Entry(0), nullptr);  // the local player's entry stays
}

TEST_F(WorldPlayersTest, NamesMatchIgnoringAsciiCaseButBig5BytesExactly) {
  // 0xA4 0x41 and 0xA4 0x61 are two different Big5 characters whose trail bytes look like A and a.
  Add(1, {}, "ABC");
  Add(2, {}, "\xA4\x41");
  const struct {
    std::string name;
    // A slot of 0 means no match: a shorter name such as "ab" does not match "ABC", and the empty
    // name finds nobody.
    int32_t slot;
  } cases[] = {{"abc", 1}, {"ABC", 1}, {"aBc", 1}, {"ab", 0}, {"\xA4\x41", 2}, {"\xA4\x61", 0}, {"", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(WHumManage->FindWorldSlotByName(c.name), c.slot) << c.name;
    EXPECT_EQ(WHumManage->WorldPlayerByName(c.name) != nullptr, c.slot != 0) << c.name;
  }
}

TEST_F(WorldPlayersTest, AFigureShownFromTheTableTakesTheWholeLook) {
  TWorldPlayer& e = Add(5000, {520}, "Guest");
  // The aura and the dye digits are set by hand, since the record has no aura and the fake
  // unpacker writes no digits.
  e.AuraIndex = 3;
  e.DyeDigits[44] = 9;
  cs::WorldPlayerHooks.AddArmyMember = [this](THuman& f) { calls.push_back("army " + std::to_string(f.Id)); };
  // Drops the dye calls made by Add, so the army mark can be compared alone.
  calls.clear();
  EXPECT_EQ(HumManage->ShowWorldPlayer(4242), nullptr);  // no entry
  TPlayers* p = HumManage->ShowWorldPlayer(5000);
  ASSERT_NE(p, nullptr);
  Player->SceneNumber = 47103;  // the army battle marks every player shown
  // The second showing returns the same figure. The first one ran before the scene was set, so a
  // single mark is expected for the two.
  EXPECT_EQ(HumManage->ShowWorldPlayer(5000), p);
  EXPECT_EQ(calls, std::vector<std::string>{"army 5000"});
  // One placed by its record on the battle's map is marked as well.
  Add(7000, {}, "Placed").MapNo = 47103;
  calls.clear();
  EXPECT_NE(HumManage->PlaceRecordedPlayer(7000, 47103), nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"army 7000"});
  EXPECT_EQ(p->Name, "Guest");
  EXPECT_EQ(p->AuraIndex, 3);
  EXPECT_EQ(HumManage->FindHumanSlot(5000), p->PickIndex);
  // The fields checked below, such as level and worn items, are compared after this copy into the
  // figure.
  WHumManage->CopyWorldLook(5000, *p);
  EXPECT_EQ(p->Present, 1);
  EXPECT_EQ(p->BodyId, 8);
  EXPECT_EQ(p->Level, 30);
  EXPECT_EQ(p->Equip[5].ItemId(), 520);
  EXPECT_EQ(p->Equip[5].PicIndex, 521);
  EXPECT_EQ(p->DyeDigits[44], 9);
  EXPECT_EQ(p->EventRank, 4);
  EXPECT_EQ(p->RecordFlag, 9);
  // A figure reused for another entry leaves the index with the new id only.
  Add(6000, {}, "Other");
  WHumManage->CopyWorldLook(6000, *p);
  // The figure keeps its place and changes its id, so the old id must be gone from the index or it
  // would lead to the wrong player.
  EXPECT_EQ(HumManage->FindHumanSlot(5000), 0);
  EXPECT_EQ(HumManage->FindHumanSlot(6000), p->PickIndex);
}

TEST_F(WorldPlayersTest, TakingOffTheSlotFiveItemCopiesTheLastDyeDigitsOnEntryAndFigure) {
  TWorldPlayer& e = Add(5000, {520, 610});
  TPlayers* p = HumManage->ShowWorldPlayer(5000);
  WHumManage->CopyWorldLook(5000, *p);
  for (int i = 0; i < 3; ++i) {
    // Digits 42 to 44 become 1, 2, 3 and digits 27 to 29 become 8, so a copy from the first group
    // to the second is visible.
    e.DyeDigits[42 + i] = p->DyeDigits[42 + i] = uint8_t(i + 1);
    e.DyeDigits[27 + i] = p->DyeDigits[27 + i] = 8;
  }
  calls.clear();
  // Sub-code 1 takes an item off. Item 520 is in slot 5, whose removal copies digits 42 to 44 over
  // 27 to 29 in both the entry and the figure.
  WHumManage->OnEquipChange(Msg(1, Bytes().U32(5000).U16(520)));
  EXPECT_EQ(e.Equip[5].ItemId(), 0);
  EXPECT_EQ(p->Equip[5].ItemId(), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(e.DyeDigits[27 + i], i + 1);
    EXPECT_EQ(p->DyeDigits[27 + i], i + 1);
  }
  // Another slot leaves the digits alone.
  e.DyeDigits[27] = 8;
  // Item 610 is in slot 6; it comes off with a party refresh but without the copy, so digit 27
  // keeps its 8.
  WHumManage->OnEquipChange(Msg(1, Bytes().U32(5000).U16(610)));
  EXPECT_EQ(e.Equip[6].ItemId(), 0);
  EXPECT_EQ(e.DyeDigits[27], 8);
  EXPECT_EQ(calls, (std::vector<std::string>{"party 5000", "party 5000"}));
}

TEST_F(WorldPlayersTest, PuttingOnFillsEntryFigureAndFighterButNeverTheLocalPlayer) {
  TWorldPlayer& e = Add(5000);
  TPlayers* p = HumManage->ShowWorldPlayer(5000);
  TPlayers fighter(0);
  fighter.Id = 5000;
  // The fighter is a third holder of the same id, reached through this hook and kept neither in
  // the table nor among the figures.
  cs::WorldPlayerHooks.FindFighter = [&](int32_t id) -> THuman* { return id == 5000 ? &fighter : nullptr; };
  calls.clear();
  WHumManage->OnEquipChange(Msg(2, Bytes().U32(5000).U16(730)));
  // Item 730 gives slot 730 / 100 = 7 and picture 731, the same in all three holders.
  for (const TEquip* slot : {&e.Equip[7], &p->Equip[7], &fighter.Equip[7]}) {
    EXPECT_EQ(slot->ItemId(), 730);
    EXPECT_EQ(slot->SlotNo, 7);
    EXPECT_EQ(slot->PicIndex, 731);
  }
  // The five dye codes are unpacked once although three holders change; the recalculation runs
  // twice and the party refresh once.
  EXPECT_EQ(calls, (std::vector<std::string>{"dye 7401/7/1", "dye 7402/7/2", "dye 7403/7/3", "dye 7404/7/4",
                                             "dye 7405/7/5", "recalc 5000", "recalc 5000", "party 5000"}));
  // A costume item or the local player's id changes nothing; a short message gives a memo line.
  calls.clear();
  WHumManage->OnEquipChange(Msg(2, Bytes().U32(5000).U16(1500)));
  // A mark in the local player's slot 7, so that a take-off applied to id 77 would show.
  Player->Equip[7].Record[0] = 1;
  WHumManage->OnEquipChange(Msg(1, Bytes().U32(77).U16(730)));
  EXPECT_EQ(Player->Equip[7].Record[0], 1);
  // One byte stands where the two-byte item number should be, so the message is too short.
  WHumManage->OnEquipChange(Msg(1, Bytes().U32(5000).U8(1)));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Memo1.Lines().size(), 1u);
}

TEST_F(WorldPlayersTest, GroupRankingPrintsOneLinePerPlaceWithGroups) {
  // Each place sends a count and then that many group numbers. Here place 1 has 0 groups, place 2
  // has 2 (4 and 11) and place 3 has 0, so one line is printed, for place 2.
  WHumManage->OnGroupRanking(Msg(5, Bytes().U32(0).U32(2).U32(4).U32(11).U32(0)));
  EXPECT_EQ(calls, std::vector<std::string>{"chat0 77 " + B5("第") + "2" + B5("名") + ":  " + B5("第") + "4" +
                                            B5("組") + " " + B5("第") + "11" + B5("組") + " "});
  // A list that runs past the end drops the whole message.
  calls.clear();
  // Place 1 is complete with group 3, but place 2 claims 9 groups and one number is left. Nothing
  // is printed, not even place 1, so lines may go out only after the whole list has been read.
  WHumManage->OnGroupRanking(Msg(5, Bytes().U32(1).U32(3).U32(9).U32(0)));
  // A count of 0xFFFFFFFF must be refused by comparing it with the bytes left, not by arithmetic
  // that could wrap.
  WHumManage->OnGroupRanking(Msg(5, Bytes().U32(0xFFFFFFFF).U32(0).U32(0)));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Memo1.Lines().size(), 2u);
}

TEST_F(WorldPlayersTest, OnlyJinxKindOneChangesAnything) {
  TWorldPlayer& e = Add(5000);
  TPlayers* p = HumManage->ShowWorldPlayer(5000);
  calls.clear();
  WHumManage->OnJinxed(Msg(8, Bytes().U32(5000).U16(2).U8(7)));
  // Kind 2 leaves the 1 that came with the record. The figure is still 0, because showing it did
  // not copy this field.
  EXPECT_EQ(e.Jinxed, 1);
  EXPECT_EQ(p->Jinxed, 0);
  WHumManage->OnJinxed(Msg(8, Bytes().U32(5000).U16(1).U8(7)));
  EXPECT_EQ(e.Jinxed, 7);
  EXPECT_EQ(p->Jinxed, 7);
  // The local player hears the bad luck leave only when it goes from set to 0.
  Player->Jinxed = 1;
  WHumManage->OnJinxed(Msg(8, Bytes().U32(77).U16(1).U8(0)));
  // The value is already 0, so the sound and the box must not come a second time.
  WHumManage->OnJinxed(Msg(8, Bytes().U32(77).U16(1).U8(0)));
  EXPECT_EQ(Player->Jinxed, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"sound sound\\WA0006.ogg",
                                             "box " + B5("衰神已經離開你了!") + " 2000"}));
}

TEST_F(WorldPlayersTest, ArenaValuesGoToEntryAndFigureOrTheLocalPlayerAndClearTogether) {
  TWorldPlayer& e = Add(5000);
  TPlayers* p = HumManage->ShowWorldPlayer(5000);
  // The other player's messages change the table entry and its figure; those for id 77 change
  // Player, and the event rank also reaches entry 0.
  WHumManage->OnArenaWins(Msg(1, Bytes().U32(5000).U16(300)));
  WHumManage->OnArenaRank(Msg(2, Bytes().U32(5000).U8(9)));
  WHumManage->OnChallengeWins(Msg(6, Bytes().U32(5000).U8(4)));
  WHumManage->OnArenaWins(Msg(1, Bytes().U32(77).U16(12)));
  WHumManage->OnEventRank(Msg(50, Bytes().U32(77).U8(2).U8(6)));
  EXPECT_EQ(e.ArenaWins, 300);
  EXPECT_EQ(p->ArenaWins, 300);
  EXPECT_EQ(p->ArenaRank, 9);
  EXPECT_EQ(e.ChallengeWins, 4);
  EXPECT_EQ(Player->ArenaWins, 12);
  EXPECT_EQ(Player->EventRank, 6);
  EXPECT_EQ(WHumManage->Entry(0)->EventRank, 6);
  WHumManage->ClearArena();
  EXPECT_EQ(e.ArenaWins + e.ArenaRank + p->ArenaWins + p->ArenaRank + Player->ArenaWins, 0);
  // Challenge wins are not among the values that ClearArena resets.
  EXPECT_EQ(e.ChallengeWins, 4);
}

TEST_F(WorldPlayersTest, WorldNoticesShowTheirTextWhereTheTableSays) {
  // Notice 9 names a general by index, so one is placed at index 2. Index 3 is empty and 200 lies
  // past the list; both must give no line.
  Player->Generals[2] = std::make_unique<TFollowNpc>(0);
  Player->Generals[2]->Name = B5("關羽");
  Player->Generals[2]->Id = 501;
  const struct {
    std::vector<uint8_t> bytes;
    std::string want;
  } cases[] = {
      {{12, 2}, "box " + B5("您的出生地已換成[江南]") + " 3000"},
      {{12, 4}, ""},
      {{1, 3}, "box " + B5("活動期間內該場景禁止丟棄物品。") + " 2000"},
      {{1, 2}, "chat0 0 " + B5("各位親愛的玩家,發禮物的活動已經結束了")},
      {{11}, "box " + B5("屬性轉換成功") + " 3000"},
      {{14, 3}, "system " + B5("新年禮物從天降的活動，即將在8點整開始，趕緊前往涿郡準備拿大獎吧！")},
      {{19, 2}, "system " + B5("潑水節活動已經結束了，感謝各位玩家熱情的參與！")},
      {{9, 2}, "chat0 0 " + B5("您的武將 關羽 已經下野")},
      {{9, 3}, ""},
      {{9, 200}, ""},
      {{14, 11}, ""},
      {{99, 1}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    calls.clear();
    // The sub-code 57 comes first, then the notice kind and its argument. The last case sends 57
    // alone, which must be ignored without reading past the end.
    WHumManage->OnWorldNotice(std::string(1, char(57)) + std::string(c.bytes.begin(), c.bytes.end()));
    // An empty want means that no hook may be called at all.
    EXPECT_EQ(calls, c.want.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.want})
        << int(c.bytes.empty() ? 0 : c.bytes[0]);
  }
}

TEST_F(WorldPlayersTest, CelebrationsStartOnlyOnTheirScenesAndResetsStopAtFive) {
  cs::WorldPlayerHooks.StartCelebration = [this](int kind) {
    calls.push_back("celebrate " + std::to_string(kind));
  };
  cs::WorldPlayerHooks.ClearCountdown = [this] { calls.push_back("countdown"); };
  const std::string notice = std::string(1, char(57)) + char(16);
  Player->SceneNumber = 1002;
  WHumManage->OnWorldNotice(notice + char(3));
  WHumManage->OnWorldNotice(notice + char(5));
  // On scene 12002 the arguments 3 and 5 start celebrations 2 and 3; on scene 1002 the same
  // notices started none.
  Player->SceneNumber = 12002;
  WHumManage->OnWorldNotice(notice + char(3));
  WHumManage->OnWorldNotice(notice + char(5));
  EXPECT_EQ(calls, (std::vector<std::string>{"countdown", "countdown", "celebrate 2", "celebrate 3"}));
  Player->ResetsToday = 4;
  // The first notice raises the count from 4 to 5 and the second leaves it there.
  for (int i = 0; i < 2; ++i) WHumManage->OnWorldNotice(std::string(1, char(57)) + char(13));
  EXPECT_EQ(Player->ResetsToday, 5);
}

TEST_F(WorldPlayersTest, ChatNoticesOfArenaFlowersAndLottery) {
  Add(5000, {}, "Rose");
  calls.clear();
  WHumManage->OnArenaNotice(Msg(3, Bytes().U8(6)));
  WHumManage->OnArenaNotice(Msg(3, Bytes().U8(8)));
  WHumManage->OnFlowerResult(Msg(31, Bytes().U8(2)));
  WHumManage->OnFlowerResult(Msg(31, Bytes().U8(3)));
  WHumManage->OnFlowersReceived(Msg(32, Bytes().U32(5000)));
  WHumManage->OnFlowersReceived(Msg(32, Bytes().U32(5001)));
  WHumManage->OnLottoNumbers(Msg(4, Bytes().U8(1).U8(2).U8(3).U8(4).U8(42).U8(7)));
  WHumManage->OnLottoWinner(Msg(10, Bytes().Text("Lucky")));
  // Eight messages give six lines: one of the two arena notices has no text, and flowers from
  // 5001, an id without an entry, print nothing. In the draw, five numbers are each followed by
  // two spaces and the sixth is the special one.
  const std::vector<std::string> want{
      "chat0 0 " + B5("--鬥陣擂台 團P-- 開始比賽了,請大家踴躍前往喔!"),
      "chat10 0 " + B5("對方物品欄己滿"),
      "box " + B5("金錢不足") + " 1500",
      "chat10 0 " + B5("您收到") + "Rose" + B5("寄送的花束"),
      "chat0 0 " + B5("本期樂透號碼:") + "1  2  3  4  42  " + B5("，特別號碼:") + "7",
      "chat0 0 " + B5("恭喜本期樂透頭獎得獎人:") + "Lucky",
  };
  EXPECT_EQ(calls, want);
}

TEST_F(WorldPlayersTest, CostumesOfOtherPlayersKeepOnlyTheIdAndTheLocalPlayerTheWholeRecord) {
  TWorldPlayer& e = Add(5000);
  TPlayers* p = HumManage->ShowWorldPlayer(5000);
  cs::WorldPlayerHooks.ShowEquipStatChanges = [this](uint16_t item, int mode) {
    calls.push_back("stats " + std::to_string(item) + " " + std::to_string(mode));
  };
  calls.clear();
  // The two 32-bit values fill the same eight bytes that the local player's message uses for a
  // date.
  WHumManage->OnCostumeOn(Msg(13, Bytes().U32(5000).U16(1500).U8(3).U32(1).U32(2)));
  EXPECT_EQ(e.Costumes[2][0] | e.Costumes[2][1] << 8, 1500);
  EXPECT_EQ(p->Costumes[2][0] | p->Costumes[2][1] << 8, 1500);
  // Byte 26 stays 0 for another player, although the message carried a 3.
  EXPECT_EQ(p->Costumes[2][26], 0);
  // Set to a value other than 0 so that the reset by the costume can be seen.
  Player->FigureHeight = 40;
  WHumManage->OnCostumeOn(Msg(13, Bytes().U32(77).U16(1500).U8(3).F64(46000.5)));
  EXPECT_EQ(Player->Costumes[2][26], 3);
  double date = 0;
  // The date begins at byte 37, which need not be aligned for a double, so it is copied out and
  // not read through a cast pointer. 46000.5 is exact in binary, which allows the equality check.
  std::memcpy(&date, Player->Costumes[2].data() + 37, sizeof date);
  EXPECT_EQ(date, 46000.5);
  EXPECT_EQ(Player->FigureHeight, 0);
  // Taking off sends just the id and the item, so the costume position has to come from the item.
  WHumManage->OnCostumeOff(Msg(14, Bytes().U32(5000).U16(1500)));
  EXPECT_EQ(e.Costumes[2][0], 0);
  // A worn (not costume) item is no costume.
  WHumManage->OnCostumeOn(Msg(13, Bytes().U32(5000).U16(520).U8(3).U32(1).U32(2)));
  EXPECT_EQ(calls, (std::vector<std::string>{"recalc 5000", "party 5000", "recalc 77", "stats 1500 1",
                                             "recalc 5000", "party 5000"}));
}

TEST_F(WorldPlayersTest, RefinesAndAurasGoRecordByRecord) {
  TWorldPlayer& a = Add(5000);
  TWorldPlayer& b = Add(6000);
  TPlayers* p = HumManage->ShowWorldPlayer(6000);
  // Each record is a four-byte id and three bytes, stored at 12, 13 and 19 of the slot 6 item. The
  // last byte, 9, is the start of an incomplete record and changes nothing.
  WHumManage->OnWeaponRefine(Msg(11, Bytes().U32(5000).U8(1).U8(2).U8(3).U32(6000).U8(4).U8(5).U8(6).U8(9)));
  EXPECT_EQ(a.Equip[6].Record[12], 1);
  EXPECT_EQ(a.Equip[6].Record[19], 3);
  EXPECT_EQ(b.Equip[6].Record[13], 5);
  EXPECT_EQ(p->Equip[6].Record[19], 6);
  // The 200 for id 6000 is refused on its own; the record after it is still read and gives the
  // local player aura 2.
  WHumManage->OnAuraList(Msg(16, Bytes().U32(5000).U8(4).U32(6000).U8(200).U32(77).U8(2)));
  EXPECT_EQ(a.AuraIndex, 4);
  EXPECT_EQ(b.AuraIndex, 0);  // out of range
  EXPECT_EQ(Player->AuraIndex, 2);
}

TEST_F(WorldPlayersTest, AGarbageAuraListWritesAHandfulOfMemoLines) {
  Add(5000);
  Bytes garbage;
  // The aura values run from 16 to 215, so each of the 13000 records is refused.
  for (int i = 0; i < 13000; ++i) garbage.U32(uint32_t(i)).U8(uint8_t(16 + i % 200));
  Memo1.Clear();
  WHumManage->OnAuraList(Msg(16, garbage));
  // Three refusals are written out and one line sums up the other 12997, so a bad list cannot
  // flood the memo.
  EXPECT_LE(Memo1.Lines().size(), 4u);
  EXPECT_TRUE(Memo1.Contains("5/16: 12997 more like these not shown"));
}

TEST_F(WorldPlayersTest, AnotherPlayersRecordReachesTheTableThroughThePlayerRecord) {
  cs::RecordHooks.WorldPlayerRecord = [](std::string_view r) { WHumManage->AddFromRecord(r); };
  Player->ReadPlayerRecord(Record(5000, {}, "Guest"));  // shorter than any own record
  ASSERT_NE(WHumManage->WorldPlayerById(5000), nullptr);
  EXPECT_EQ(WHumManage->WorldPlayerById(5000)->Name, "Guest");
  // The id is not the player's own, so the record goes to the hook and the player's name stays
  // empty.
  EXPECT_EQ(Player->Name, "");
}

TEST_F(WorldPlayersTest, ARecordOnThePlayersMapMakesItsFigure) {
  cs::RecordHooks.WorldPlayerRecord = [](std::string_view r) { WHumManage->AddFromRecord(r); };
  // Kind 2 makes 5002 a game master, whose figure gets body set 0 and body 569 in place of the
  // record's 1 and 8.
  cs::ShellHooks.GmKindOf = [](int32_t id) -> uint8_t { return id == 5002 ? 2 : 0; };
  const struct {
    const char* what;
    uint16_t playerMap;
    int32_t id;
    bool figure;
    uint8_t bodySet;
    uint16_t body;
  } cases[] = {
      {"on the player's map", 1002, 5000, true, 1, 8},
      {"on another map", 1003, 5001, false, 0, 0},
      {"a game master", 1002, 5002, true, 0, 569},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player->MapNo = c.playerMap;
    Player->ReadPlayerRecord(Record(c.id, {305}, "Guest"));
    ASSERT_NE(WHumManage->WorldPlayerById(c.id), nullptr);
    const int32_t slot = HumManage->FindHumanSlot(c.id);
    // The figure must exist exactly when the record's map, 1002, is the map the player is on.
    ASSERT_EQ(slot != 0, c.figure);
    if (!c.figure) continue;
    const TPlayers& p = *HumManage->Players[size_t(slot)];
    EXPECT_EQ(p.Present, 1);
    EXPECT_EQ(p.Name, "Guest");
    EXPECT_EQ(p.FaceId, 6);
    EXPECT_EQ(p.HairId, 7);
    EXPECT_EQ(p.BodySet, c.bodySet);
    EXPECT_EQ(p.BodyId, c.body);
    EXPECT_EQ(p.Equip[3].ItemId(), 305);
    EXPECT_EQ(p.MapX, 300);
    EXPECT_EQ(p.MapY, 200);
    EXPECT_EQ(p.MapKind, 1);
    EXPECT_GE(HumManage->HighestPlayerSlot, slot);
    // The game master's look is put on the figure alone.
    EXPECT_EQ(WHumManage->WorldPlayerById(c.id)->BodyId, 8);  // the table keeps the record's body
  }
  // A second record moves the same figure; it makes no other.
  Player->MapNo = 1002;
  const int32_t slot = HumManage->FindHumanSlot(5000);
  std::string moved = Record(5000, {}, "Guest");
  // Bytes 13 and 14 hold x, low byte first: 500 is 0xF4 then 0x01.
  moved[13] = char(500 & 0xFF);  // x 500
  moved[14] = char(500 >> 8);
  Player->ReadPlayerRecord(moved);
  EXPECT_EQ(HumManage->FindHumanSlot(5000), slot);
  EXPECT_EQ(HumManage->Players[size_t(slot)]->MapX, 500);
  int figures = 0;
  for (const auto& p : HumManage->Players) figures += p != nullptr;
  // One figure for 5000 and one for 5002; 5001 was on another map, and the repeated record added
  // none.
  EXPECT_EQ(figures, 2);
  cs::ShellHooks = {};
}

TEST_F(WorldPlayersTest, NamesAreSeventeenBytesInTheTableAsInTheOwnRecord) {
  cs::RecordHooks.WorldPlayerRecord = [](std::string_view r) { WHumManage->AddFromRecord(r); };
  const std::string twenty = "abcdefghijklmnopqrst";
  const std::string wide = B5("路人甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未");
  const struct {
    std::string sent, kept;
  } cases[] = {
      {twenty, twenty.substr(0, 17)}, {wide, wide.substr(0, 16)}, {"a" + wide, "a" + wide.substr(0, 16)}};
  int32_t id = 6000;
  for (const auto& c : cases) {
    Player->ReadPlayerRecord(Record(++id, {}, c.sent));
    EXPECT_EQ(WHumManage->WorldPlayerById(id)->Name, c.kept);
  }
}
