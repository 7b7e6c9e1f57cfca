// Achievements, titles and achievement statistics of the local player (family 89).
#include <cstring>

#include "characters/CharacterSeams.h"
#include "characters/KeyBits.h"
#include "characters/Player.h"
#include "characters/PlayerStatistics.h"
#include "characters/PurseSeams.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FEffortData.h"
#include "tables/FMark.h"
#include "tables/FTitleData.h"

namespace cs = character_seams;
namespace ps = purse_seams;

namespace {

// Handlers unpack 89/x payloads into bit sets, recent-id lists, timed titles and counters held on
// TPlayer, and the query methods read that same state back. Single-flag messages go through
// SetAchievement and SetTitle, which also update the recent lists and call interface hooks, while
// OnAchievementBlock overwrites whole arrays without calling hooks. Statistics share one code
// space: EffortStatStore and EffortStatValue map a stored code to the same bytes, and the value
// side also computes codes that have no stored field. A payload that is too short, or a switch
// that On() reports as off, leaves the state unchanged.
constexpr int kAchievements = 800;
constexpr int kTitles = 500;
// Ids are 1-based, so id 500 falls in byte (500 - 1) / 8 = 62, the last one this bound admits.
constexpr size_t kTitleBytes = 63;  // only these bytes of the title bits are addressed

// Fields of the achievement record.
constexpr uint32_t kEffortNameAt = 2, kEffortNameLength = 30;
constexpr uint32_t kEffortFlagsAt = 33;
constexpr uint32_t kEffortAnnounceAt = 34;
constexpr uint32_t kEffortGroupAt = 35;
// Fields of the title record.
constexpr uint32_t kTitleKindAt = 20;
// Each effect is a code byte with its value starting one byte later, so the first pair is read at
// 24 and 25 and the second at 29 and 30.
constexpr uint32_t kTitleEffectAt[2] = {24, 29};

bool On() {
  return ps::Ask(ps::SwitchHooks.AchievementsOn, false);
}

// Keeps the newest three ids in slots 1 to 3, oldest first; slot 0 is never touched. A zero slot
// means free, which is why id 0 is refused. With 5, 6, 7 stored, pushing 9 leaves 6, 7, 9.
// Duplicates are not looked for, so a caller that wants none must test first.
void Push(std::array<uint16_t, 4>& Recent, uint16_t Id) {
  if (Id == 0) return;
  for (int i = 1; i <= 3; ++i) {
    if (Recent[size_t(i)] == 0) {
      Recent[size_t(i)] = Id;
      return;
    }
  }
  Recent[1] = Recent[2];
  Recent[2] = Recent[3];
  Recent[3] = Id;
}

// Where a stat code lives in the counter block, and its width; width 0 for none.
struct TCounterPlace {
  uint8_t Offset = 0, Width = 0;
};
// The places are packed back to back without alignment, from offset 0 to the end of code 70 at 47
// + 2 = 49 bytes, so changing one width moves every later offset. OnAchievementBlock copies the
// block in raw, which ties this table to the message layout.
TCounterPlace BlockPlace(int32_t Code) {
  static const struct {
    uint8_t Code, Offset, Width;
  } kPlaces[] = {{42, 0, 2},  {43, 2, 4},  {44, 6, 2},  {45, 8, 1},  {46, 9, 1},  {47, 10, 1},
                 {48, 11, 1}, {49, 12, 2}, {50, 14, 1}, {51, 15, 1}, {52, 16, 1}, {53, 17, 1},
                 {54, 18, 2}, {55, 20, 2}, {56, 22, 1}, {57, 23, 2}, {59, 25, 1}, {60, 26, 1},
                 {71, 27, 2}, {72, 29, 2}, {73, 31, 2}, {74, 33, 2}, {75, 35, 2}, {76, 37, 2},
                 {77, 39, 2}, {79, 41, 2}, {38, 43, 1}, {58, 44, 1}, {69, 45, 2}, {70, 47, 2}};
  for (const auto& p : kPlaces)
    if (p.Code == Code) return {p.Offset, p.Width};
  return {};
}

// Assembles the value byte by byte, so unaligned offsets and host byte order do not matter. Width
// must not exceed 4, or the shift would pass 31 bits.
uint32_t ReadLe(const uint8_t* At, size_t Width) {
  uint32_t v = 0;
  for (size_t i = 0; i < Width; ++i) v |= uint32_t(At[i]) << (8 * i);
  return v;
}
// Keeps only the low Width bytes: 300 stored in one byte becomes 44.
void WriteLe(uint8_t* At, size_t Width, uint32_t Value) {
  for (size_t i = 0; i < Width; ++i) At[i] = uint8_t(Value >> (8 * i));
}

}  // namespace

// Unlike HasTitle, this does not ask the switch, so bits already stored stay visible while it is
// off.
bool TPlayer::HasAchievement(int32_t Id) const {
  return Id >= 1 && Id <= kAchievements && key_bits::Get(AchievementBits, Id);
}

bool TPlayer::HasTitle(int32_t Id) const {
  return On() && Id >= 1 && Id <= kTitles && size_t(Id - 1) / 8 < kTitleBytes && key_bits::Get(TitleBits, Id);
}

// Needs the effort table: an id without a record, or one whose flag bit 0 is clear, is neither set
// nor cleared. The panel hook runs for group 2 on clearing as well as on setting.
void TPlayer::SetAchievement(int32_t Id, bool Value) {
  if (!On() || Id < 1 || Id > kAchievements || !FEffortData) return;
  const uint32_t record = FEffortData->RecordIndex(uint16_t(Id));
  if (record == 0 || (FEffortData->Records.Byte(record, kEffortFlagsAt) & 1) == 0) return;
  key_bits::Set(AchievementBits, Id, Value);
  if (Value) PushRecentAchievement(uint16_t(Id));
  if (FEffortData->Records.Byte(record, kEffortGroupAt) == 2)
    ps::Call(ps::AchievementHooks.RefreshInfoPanel, uint16_t(Id));
}

void TPlayer::SetTitle(int32_t Id, bool Value) {
  if (!On() || Id < 1 || Id > kTitles || size_t(Id - 1) / 8 >= kTitleBytes) return;
  if (Value) {
    // The old bit has to be tested before it is set, so that a title already held does not enter
    // the recent list again. The ShowNewTitle hook below runs even for such a repeat.
    if (!key_bits::Get(TitleBits, Id)) PushRecentTitle(uint16_t(Id));
    key_bits::Set(TitleBits, Id, true);
    ps::Call(ps::AchievementHooks.ShowNewTitle, uint16_t(Id));
  } else {
    key_bits::Set(TitleBits, Id, false);
  }
  ps::Call(ps::AchievementHooks.RefreshTitleRow, uint16_t(Id));
}

void TPlayer::PushRecentAchievement(uint16_t Id) {
  Push(RecentAchievements, Id);
}

void TPlayer::PushRecentTitle(uint16_t Id) {
  Push(RecentTitles, Id);
}

// Returns 0 both when the title has no timed entry and when the switch is off. The first matching
// slot wins. Id 0 is refused because it marks free slots and would match one.
double TPlayer::TitleExpiry(uint16_t TitleId) const {
  if (!On() || TitleId == 0) return 0;
  for (const TTimedTitle& t : TimedTitles)
    if (t.TitleId == TitleId) return t.Expiry;
  return 0;
}

// Fills slots 0 and 1 from the first title and 2 and 3 from the second. Out is cleared up front,
// so each early return hands back four empty effects. Without a first title the second one counts
// for nothing.
void TPlayer::TitleEffects(std::array<TTitleEffect, 4>& Out) const {
  Out = {};
  if (!On() || !FTitleData || TitleId1 == 0) return;
  const uint32_t first = FTitleData->RecordIndex(uint16_t(TitleId1));
  const uint32_t second = TitleId2 ? FTitleData->RecordIndex(uint16_t(TitleId2)) : 0;
  const auto effects = [](uint32_t record, TTitleEffect* to) {
    for (int e = 0; e < 2; ++e) {
      to[e].Code = FTitleData->Records.Byte(record, kTitleEffectAt[e]);
      to[e].Value = int32_t(FTitleData->Records.Long(record, kTitleEffectAt[e] + 1));
    }
  };
  if (first == 0) return;
  if (TitleId2 == 0) {
    effects(first, &Out[0]);
    return;
  }
  // Two worn titles give effects only as a pair: if the second has no record or the kinds differ,
  // the first title's effects are withheld too.
  if (second == 0 ||
      FTitleData->Records.Byte(first, kTitleKindAt) != FTitleData->Records.Byte(second, kTitleKindAt))
    return;
  effects(first, &Out[0]);
  effects(second, &Out[2]);
}

// Codes without a stored field, such as 34 or 41, fall through and are ignored, because
// EffortStatValue computes them from other player state. Values are cut to the width of their
// field.
void TPlayer::EffortStatStore(int32_t Code, uint32_t Value) {
  if (!On()) return;
  if (Code == 1) {
    StatCode1 = uint16_t(Value);
  } else if (Code == 23 || Code == 24) {
    (Code == 23 ? CounterGroupA : CounterGroupB)[2] = uint8_t(Value);
  } else if (Code == 25 || Code == 26) {
    // Codes 25 and 26 use the first two bytes of a group and codes 23 and 24 its third, so the two
    // kinds of store do not disturb each other.
    WriteLe((Code == 25 ? CounterGroupA : CounterGroupB).data(), 2, Value);
  } else if (Code >= 27 && Code <= 33) {
    CounterWords[size_t(Code - 27)] = uint16_t(Value);
  } else if (const TCounterPlace p = BlockPlace(Code); p.Width) {
    WriteLe(AchievementCounterBlock.data() + p.Offset, p.Width, Value);
  }
}

namespace {

// Finished quests of the kinds the mark table keeps in its kind set.
int32_t MaskedQuestDoneCount(const std::array<uint8_t, 400>& Done) {
  if (!FMark) return 0;
  int32_t n = 0;
  for (size_t i = 0; i < Done.size(); ++i) n += std::popcount(uint8_t(Done[i] & FMark->KindSet()[i]));
  return n;
}

}  // namespace

// Stored codes are read from where EffortStatStore puts them; the others are worked out at call
// time. Unknown codes and a switched-off feature both give 0, so a caller cannot tell these from a
// true zero.
int64_t TPlayer::EffortStatValue(int32_t Code) {
  if (!On()) return 0;
  int64_t v = 0;
  if (Code == 1) {
    v = StatCode1;
  } else if (Code == 2) {
    v = GetAttr(35, 0);
  } else if (Code == 3 || Code == 4) {
    v = GetAttr(Code == 3 ? 205 : 206, 0);
  } else if (Code >= 5 && Code <= 10) {
    // The attribute order is not ascending, so the table is indexed by Code - 5: code 5 reads
    // attribute 28, code 8 reads 29 and code 10 reads 27.
    static constexpr uint8_t kAttrs[] = {28, 30, 31, 29, 32, 27};
    v = GetAttr(kAttrs[Code - 5], 0);
  } else if (Code == 23 || Code == 24) {
    v = (Code == 23 ? CounterGroupA : CounterGroupB)[2];
  } else if (Code == 25 || Code == 26) {
    v = ReadLe((Code == 25 ? CounterGroupA : CounterGroupB).data(), 2);
  } else if (Code >= 27 && Code <= 33) {
    v = CounterWords[size_t(Code - 27)];
  } else if (Code == 34) {
    v = Gold;
  } else if (Code >= 17 && Code <= 22) {
    // Codes 17 to 22 map to skill ids 25001 to 25006.
    v = LifeSkillLevel(uint16_t(25001 + Code - 17));
  } else if (Code == 41) {
    v = MaskedQuestDoneCount(QuestDoneBits);
  } else if (const TCounterPlace p = BlockPlace(Code); p.Width) {
    v = ReadLe(AchievementCounterBlock.data() + p.Offset, p.Width);
    // Four-byte counters are signed. Stored FFFFFFFF becomes -1 here and is returned as 0 by the
    // clamp at the end, instead of as about 4.29 billion.
    if (p.Width == 4) v = int32_t(v);
  } else if (Code >= 11 && Code <= 16) {
    v = CombatStatistic(*this, Code);
  } else if (Code == 35) {
    v = EquipScoreSum();
  } else if (Code == 36) {
    v = FightingGeneralScore();
  } else if (Code == 37) {
    v = CardBitCount();
  } else if (Code == 39 || Code == 40) {
    v = Code == 39 ? LadderRankA() : LadderRankB();
  }
  return v < 0 ? 0 : v;
}

// Fields are read first and Short is asked afterwards, so the values must not be used until it has
// returned false. The other handlers that call Short follow the same order. A flag byte other than
// 1 clears the achievement.
void TPlayer::OnAchievementFlag(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t id = p.U16(2);
  const uint8_t on = p.U8(4);
  if (!p.Short("89/1")) SetAchievement(id, on == 1);
}

void TPlayer::OnTitleFlag(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t id = p.U16(2);
  const uint8_t on = p.U8(4);
  if (!p.Short("89/2")) SetTitle(id, on == 1);
}

void TPlayer::OnWearTitles(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t first = p.U16(2), second = p.U16(4);
  if (p.Short("89/3") || !On()) return;
  // The titles must be in place before the hook recalculates bonus attributes, or it would work
  // from the previous pair.
  SetTitles(int16_t(first), int16_t(second));
  cs::Call(cs::RecordHooks.RecalcBonusAttrs);
}

void TPlayer::OnStatValue(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t code = p.U16(2);
  const uint32_t value = p.U32(4);
  if (!p.Short("89/4")) EffortStatStore(code, value);
}

void TPlayer::AnnounceAchievement(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  // The name length sits in a four-byte field, but only its low 16 bits are used.
  const uint16_t length = uint16_t(p.U32(2));
  // The name starts at 6 and a four-byte id follows it: a name of 5 bytes puts the id at 11. Has
  // checks both together before either is read, since their extent depends on the received length.
  if (p.Short("89/5") || !p.Has(6, size_t(length) + 4)) return;
  const std::string name(p.From(6).substr(0, length));
  const uint16_t id = uint16_t(p.U32(6 + size_t(length)));
  if (!On() || !FEffortData) return;
  const uint32_t record = FEffortData->RecordIndex(id);
  if (record == 0) return;
  const std::string text = B5("恭喜") + name + B5("達成成就：") +
                           FEffortData->Records.ShortString(record, kEffortNameAt, kEffortNameLength);
  // The record's announce byte picks the output: 1 for a chat line, 2 for a system line, anything
  // else for silence.
  switch (FEffortData->Records.Byte(record, kEffortAnnounceAt)) {
    case 1:
      ps::Call(ps::TalkHooks.ChatLine, 20, text);
      break;
    case 2:
      cs::Call(cs::WorldPlayerHooks.SystemLine, text, uint8_t{21});
      break;
    default:
      break;
  }
}

// The byte at 2 selects which array the rest replaces. Recent lists, hooks and bonus attributes
// are not updated as a side effect of loading the bits.
void TPlayer::OnAchievementBlock(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t kind = p.U8(2);
  if (p.Short("89/6") || !On()) return;
  const std::string_view block = p.From(3);
  // All or nothing: a short block is logged and the target keeps its old content, while surplus
  // bytes are ignored.
  const auto copy = [&](void* to, size_t size) {
    if (block.size() < size) {
      Memo1.Add("89/6: block " + std::to_string(kind) + " of " + std::to_string(block.size()) +
                " bytes, too short");
      return;
    }
    std::memcpy(to, block.data(), size);
  };
  switch (kind) {
    case 1:
      copy(AchievementBits.data(), AchievementBits.size());
      break;
    case 2:
      copy(TitleBits.data(), TitleBits.size());
      break;
    case 3:
      // Five entries of 10 bytes, a two-byte id and then eight bytes of date bits, make up the 50.
      // The loop runs over TimedTitles.size(), so array size and limit must change together. In
      // the short case copy is called just for its log entry; the null target is never reached
      // because the size test fails first.
      if (block.size() >= 50)
        for (size_t i = 0; i < TimedTitles.size(); ++i) {
          TimedTitles[i].TitleId = uint16_t(uint8_t(block[10 * i]) | uint8_t(block[10 * i + 1]) << 8);
          uint64_t bits = 0;
          std::memcpy(&bits, block.data() + 10 * i + 2, sizeof bits);
          TimedTitles[i].Expiry = rtl::DateTimeFromBits(bits);
        }
      else
        copy(nullptr, 50);
      break;
    case 4:
    case 5: {
      auto& recent = kind == 4 ? RecentAchievements : RecentTitles;
      // Copy again serves just to log the short block. The three ids then go to slots 1 to 3,
      // matching the layout Push maintains.
      if (block.size() < 6) return copy(nullptr, 6);
      for (size_t i = 0; i < 3; ++i)
        recent[i + 1] = uint16_t(uint8_t(block[2 * i]) | uint8_t(block[2 * i + 1]) << 8);
      break;
    }
    case 6:
      copy(AchievementCounterBlock.data(), AchievementCounterBlock.size());
      break;
    default:
      break;
  }
}

void TPlayer::OnTakeOffTitles() {
  if (!On()) return;
  SetTitles(0, 0);
  cs::Call(cs::RecordHooks.RecalcBonusAttrs);
}

// The words fill the fields behind codes 27 onward, so word 0 is code 27. The length is tested
// before the switch, so a short payload is logged even when the feature is off.
void TPlayer::SetCounterWords(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  if (!p.Has(2, 2 * CounterWords.size())) {
    Memo1.Add("89/8: " + std::to_string(p.Size()) + " bytes, too short");
    return;
  }
  if (!On()) return;
  for (size_t i = 0; i < CounterWords.size(); ++i) CounterWords[i] = p.U16(2 + 2 * i);
}

// Fills the group behind codes 24 and 26. Bytes 34, 12, 05 in hex make code 26 read 1234 hex, or
// 4660, and code 24 read 5.
void TPlayer::SetCounterTriple2(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t a = p.U8(2), b = p.U8(3), c = p.U8(4);
  if (!p.Short("89/9") && On()) CounterGroupB = {a, b, c};
}

// The same layout for the group behind codes 23 and 25.
void TPlayer::SetCounterTriple1(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t a = p.U8(2), b = p.U8(3), c = p.U8(4);
  if (!p.Short("89/10") && On()) CounterGroupA = {a, b, c};
}

// Takes the first free slot, marked by id 0; when all slots are taken the title is dropped
// silently. A zero expiry is refused because TitleExpiry uses 0 to say there is no entry.
void TPlayer::AddTimedTitle(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t id = p.U16(2);
  const double expiry = p.Date(4);
  if (p.Short("89/11") || !On()) return;
  if (id == 0 || expiry == 0) return;
  for (TTimedTitle& t : TimedTitles) {
    if (t.TitleId == 0) {
      t = {id, expiry};
      return;
    }
  }
}
