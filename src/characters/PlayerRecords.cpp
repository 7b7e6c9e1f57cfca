/*
 * Decodes two server records into the local player's fields. The entry record carries place,
 * looks, worn items and name, and then runs the hooks that bring the player into the world; the
 * stats record carries attributes, limits and learned skills, and ends by recalculating the
 * bonuses. Both go through a bounds-checked reader whose failure flag stays set, so several reads
 * can share one check. Fixed lengths are tested before the fields are overwritten.
 */
#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PlayerSeams.h"
#include "fight/CL_Cheat.h"
#include "fight/CL_CheatPages.h"
#include "map/Map.h"
#include "net/SceneSetOrMap.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "runtime/ShortString.h"

namespace cs = character_seams;

namespace {

// Little-endian reads of a payload; a read past the end fails the reader and gives 0.
class Reader {
 public:
  // The reader only views the payload, so the bytes must outlive it.
  explicit Reader(std::string_view b) : b_(b) {}
  bool Failed() const { return failed_; }
  uint64_t Uint(size_t at, size_t width) {
    // Split in two so that at + width cannot overflow. With 8 bytes, reading 4 at offset 5 fails
    // because only 3 remain.
    if (at > b_.size() || width > b_.size() - at) {
      failed_ = true;
      return 0;
    }
    uint64_t v = 0;
    // Each byte goes through uint8_t first, or one above 0x7F could be sign-extended and spoil the
    // higher bits. Bytes 0x34 0x12 give 0x1234.
    for (size_t i = 0; i < width; ++i) v |= uint64_t(uint8_t(b_[at + i])) << (8 * i);
    return v;
  }
  uint8_t U8(size_t at) { return uint8_t(Uint(at, 1)); }
  uint16_t U16(size_t at) { return uint16_t(Uint(at, 2)); }
  uint32_t U32(size_t at) { return uint32_t(Uint(at, 4)); }
  int32_t I32(size_t at) { return int32_t(U32(at)); }
  // A date-time; anything else reads as 0, no date.
  double Date(size_t at) { return rtl::DateTimeFromBits(Uint(at, 8)); }

 private:
  std::string_view b_;
  bool failed_ = false;
};

}  // namespace

// Sorts records by the id at byte 1: another player's goes on to the world-player table, the own
// one is applied here. The own one is dropped whole if it cannot hold its fixed part and its item
// list.
void TPlayer::ReadPlayerRecord(std::string_view P) {
  Reader r(P);
  const int32_t id = r.I32(1);
  // Another player's record is shorter than the own one and checked by the world-player table.
  if (!r.Failed() && id != Id) {
    cs::Call(cs::RecordHooks.WorldPlayerRecord, P);
    // A player announced on this map stands there at once, without waiting for its position.
    if (HumManage) HumManage->PlaceRecordedPlayer(id, MapNo);
    return;
  }
  if (r.Failed() || P.size() < 50) {
    Memo1.Add("player record: " + std::to_string(P.size()) + " bytes, too short");
    return;
  }
  const uint8_t n = r.U8(29);
  // 50 fixed bytes plus two for each worn item, so three items need at least 56. The name takes
  // whatever follows.
  if (P.size() < 50u + 2u * n) {
    Memo1.Add("player record: " + std::to_string(n) + " worn items do not fit");
    return;
  }
  // These two hooks run once for each login, as Reset clears the flag; later records, such as
  // those for a change of map, skip them.
  if (!EnteredWorld) {
    EnteredWorld = true;
    cs::Call(cs::RecordHooks.FirstEntry);
    cs::Call(cs::RecordHooks.ResetBroadcast);
  }
  Present = 1;
  BodySet = r.U8(5);
  RecordFlag = r.U8(6);
  Jinxed = r.U8(7);
  MapNo = r.U16(8);
  // Set before the war-scene, weather and scene-name hooks, which take it as their argument.
  SceneNumber = SceneSetOrMap(r.U16(10), MapNo);
  ArmyBattleScene = cs::Ask(cs::RecordHooks.IsWarScene, false, SceneNumber) ? 1 : 0;
  cs::Call(cs::RecordHooks.SetSceneWeather, SceneNumber);
  const int32_t x = r.U16(12), y = r.U16(14);
  StatusValue = r.U16(16);
  if (HumManage) HumManage->KeepScene(cs::Ask(cs::RecordHooks.SceneName, std::string(), SceneNumber), MapNo);
  FaceId = r.U8(18);
  HairId = r.U8(19);
  BodyId = r.U8(20);
  cs::Call(cs::RecordHooks.OwnWorldEntry, BodySet, BodyId);
  // The override comes after OwnWorldEntry, which is therefore given the body values of the
  // record.
  if (cs::IsGmBody(id)) {
    BodySet = 0;
    BodyId = 569;
  }
  cs::Call(cs::RecordHooks.UnpackDye, Id, r.U32(21), r.U32(25));
  // Copies digits 27..29 to 42..44. It has to follow UnpackDye and come before the digits are
  // saved.
  for (int i = 28; i <= 30; ++i) DyeDigits[i + 14] = DyeDigits[i - 1];
  std::copy(std::begin(DyeDigits), std::end(DyeDigits), SavedDyeDigits.begin());
  for (int i = 0; i < n; ++i) {
    const uint16_t item = r.U16(30 + 2 * size_t(i));
    const int32_t slot = cs::Ask(cs::RecordHooks.EquipSlot, -1, item);
    // A costume position or an unknown item has no Equip object of its own.
    if (slot < 0 || slot > 13) continue;
    TEquip& e = Equip[size_t(slot)];
    e.Clear();
    e.Record[0] = uint8_t(item);
    e.Record[1] = uint8_t(item >> 8);
    e.SlotNo = uint8_t(slot);
    e.PicIndex = cs::Ask(cs::RecordHooks.ItemPicture, -1, item);
  }
  // The fields after the items shift with their number: with three items they start at byte 36.
  // The name at t + 20 is byte 50 + 2n, the length tested above, so substr cannot start past the
  // end; a record of just that length gives an empty name.
  const size_t t = 30 + 2 * size_t(n);
  ArenaWins = r.U16(t);
  ArenaRank = r.U8(t + 2);
  ChallengeWins = r.U8(t + 3);
  Profession = r.U8(t + 5);
  BankRentUntil = r.Date(t + 6);  // no date: never rented
  MartialCapStep = r.U8(t + 14);
  ResetsToday = r.U8(t + 15);
  EventRankKind = r.U8(t + 16);
  EventRank = r.U8(t + 17);
  Attr51 = int16_t(r.U16(t + 18));
  Name = CutShortString(P.substr(t + 20), kNameBytes);
  WuzhuCoins = 0;
  // RelogFlag is tested here and cleared only near the end, so the silver survives a relog;
  // clearing the flag earlier would lose it.
  if (!RelogFlag) OfficialSilver = 0;
  SetMapPos(x, y);
  ApplyMapKind(MapNo);
  cs::Call(cs::RecordHooks.EnterWorld);
  if (Map) Map->CentreViewOn(x, y);
  SetMapPos(x, y);
  PlaceGeneralsAround(x, y);
  if (MapKind == 0) cs::Call(cs::RecordHooks.LayOutClouds);
  cs::Call(cs::RecordHooks.AskServerTime);
  cs::Call(cs::RecordHooks.ClearForumLists);
  cs::Call(cs::RecordHooks.MarkStatusPanel);
  cs::Call(cs::RecordHooks.AfterEntry);
  player_seams::Call(player_seams::LifeHooks.ResetGatherOnEntry);
  QuizOpen = 0;
  RelogFlag = 0;
  cs::Call(cs::RecordHooks.ClearChessFlag);
  cs::Call(cs::RecordHooks.SendEntryMessages);
}

void TPlayer::ReadStatsRecord(std::string_view P) {
  Reader r(P);
  const uint16_t length = r.U16(2);
  // The length word counts the 74 bytes after the 4-byte header, which makes 78. The skill list
  // begins there and is not part of that length.
  if (length != 74 || P.size() < 78) {
    cs::Call(cs::RecordHooks.ModalMessage, B5("請更新Client端，玩家資料讀取錯誤"));
    return;
  }
  constexpr size_t b = 4;
  Attr24 = r.U8(b);
  HP = r.U16(b + 1);
  SP = r.U16(b + 3);
  for (size_t i = 0; i < 6; ++i) SixAttrs[i] = r.U16(b + 5 + 2 * i);
  Attr48 = r.U8(b + 17);
  RecordByte = r.U8(b + 18);
  PairValue = r.U8(b + 19);
  PairLimit = r.U8(b + 20);
  Profession = r.U8(b + 21);
  Level = r.U16(b + 22);
  // The low half comes first: low 0 and high 1 give 4294967296.
  Experience = int64_t(uint64_t(r.U32(b + 24)) | uint64_t(r.U32(b + 28)) << 32);
  Attr38 = r.U16(b + 32);
  MaxHP = r.U16(b + 34);
  MaxSP = r.U16(b + 36);
  // Kept in 16 bits for the range test below: a count of 300 must be seen as 300, not as its low
  // byte, 44.
  const uint16_t k = r.U16(b + 38);
  SkillCount = uint8_t(k);
  GeneralCarryLimit = r.U8(b + 40);
  Attr37 = r.U32(b + 41);
  Attr39 = r.U16(b + 45);
  BuffTimerValue = r.I32(b + 47);
  BuffTimerCount = r.U16(b + 51);
  if (BuffTimerCount != 0) BuffTimerTick = cs::Ticks();
  SkillLimit = r.U8(b + 53);
  VipValueA = r.I32(b + 54);
  VipValueB = r.I32(b + 58);
  GeneralExpA = r.U32(b + 62);
  GeneralExpB = r.U32(b + 66);
  GeneralExpC = r.U32(b + 70);
  const auto refuse = [] { cs::Call(cs::HudHooks.MessageBox, B5("學習技能數讀取錯誤"), 2000u); };
  if (k > 150) return refuse();
  for (size_t i = 0; i < k; ++i) {
    // Entries are 9 bytes: slot, skill, level and experience. The third one starts at 78 + 18 =
    // 96.
    const size_t at = 78 + 9 * i;
    const uint16_t slot = r.U16(at);
    const uint16_t skill = r.U16(at + 2);
    const uint8_t level = r.U8(at + 4);
    const int32_t exp = r.I32(at + 5);
    // Checked before the entry is stored, so a cut-off list never writes a half-read skill; the
    // entries before it stay.
    if (r.Failed()) {
      Memo1.Add("stats record: " + std::to_string(k) + " skills do not fit");
      return;
    }
    TSkillSlot* s = SkillSlot(slot);
    if (slot > 150) return refuse();
    if (!s) continue;  // slot 0 names no skill
    *s = {skill, level, exp};
  }
  // Runs after the whole list is stored, since the bonuses are computed from the Skills table.
  cs::Call(cs::RecordHooks.RecalcBonusAttrs);
  // Auto-play counts the experience gained from here.
  if (CL_Cheat && CL_Cheat->StatisticsPage) CL_Cheat->StatisticsPage->ExpBaseline = Experience;
}
