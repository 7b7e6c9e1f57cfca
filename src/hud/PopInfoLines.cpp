// The item tooltip's lines: the title table, the set, spirit, fight-soul and trade blocks, and the
// description box with its usage hints and dates.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "hud/EffectNames.h"
#include "hud/Se_PopInfoForm.h"
#include "items/ThingData.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"
#include "tables/FSuit.h"
#include "tables/RD_FightSoulMgr.h"
#include "tables/TextDataManager.h"
#include "widgets/Se_ItemImage.h"
#include "widgets/Se_Memo.h"

namespace {

// Colours are 0xBBGGRR with red in the low byte, so 0xFF is red and 0xFFFF is yellow.
constexpr uint32_t kWhite = 0xFFFFFF, kYellow = 0xFFFF, kRed = 0xFF, kBrightRed = 0x1818FF, kGrey = 0xC0C0C0;
constexpr uint32_t kOrange = 0x2DB2FF, kPink = 0xF4C4FA;
// Indexed by item grade; AddTitleLines reads entries 1 to 4 and uses white for any other grade.
constexpr uint32_t kGradeColours[5] = {kWhite, 0x05FBB3, 0xFBA105, 0xFE01E9, 0x1594FF};
// Indexed by soul grade 1 to 3; entry 0 only fills the place of a grade that does not occur.
constexpr uint8_t kSoulMaxLevel[4] = {0, 50, 35, 20};

// Reading past the end gives 0, so a short or empty record looks like one whose fields are unset.
// U16 and I32 build on this and need no length check of their own.
uint8_t U8(const std::string& R, size_t At) {
  return At < R.size() ? uint8_t(R[At]) : 0;
}
// Low byte first: the bytes 0x2C, 0x01 give 300.
uint16_t U16(const std::string& R, size_t At) {
  return uint16_t(U8(R, At) | U8(R, At + 1) << 8);
}
// Signed 32-bit values are widened so that "value - 100" never overflows.
int64_t I32(const std::string& R, size_t At) {
  return int32_t(uint32_t(U16(R, At)) | uint32_t(U16(R, At + 2)) << 16);
}

bool BodyPosition(uint8_t P) {
  return P >= 1 && P <= 13;
}
bool CostumePosition(uint8_t P) {
  return P >= 14 && P <= 20;
}

// The name of an effect with its "%%" turned into "%".
std::string Shown(int32_t Code) {
  const std::string& name = EffectName(Code);
  return name.empty() ? name : rtl::Format(name);
}

// Returns an empty string for a missing table, id 0 or an id without a record. A non-empty result
// therefore also proves that FSkill is loaded, which callers rely on before they use it directly.
std::string SkillName(uint16_t Id) {
  return FSkill && Id != 0 && FSkill->RecordIndex(Id) != 0 ? FSkill->GetName(Id) : std::string();
}

// Status records count from 1 up to and including Count; 0 means none. The pointer leads into the
// table's own memory.
const uint8_t* StatusBlock(uint16_t StatusRecord, size_t At) {
  if (!FStatusSkill || StatusRecord == 0 || StatusRecord > FStatusSkill->Count) return nullptr;
  return FStatusSkill->Records.Record(StatusRecord) + At;
}

// Only in these two slot kinds are the hooks asked about the wearer. Elsewhere a set counts as one
// piece worn, and mount and skill conditions count as met.
bool IconOfWornView(const TSe_ItemImage& Icon) {
  return Icon.SlotKind == 2 || Icon.SlotKind == 18;
}

std::string Date(double When, const char* Pattern) {
  return rtl::FormatDateTime(Pattern, When);
}

}  // namespace

// Lines appear in the order they are added here. Item is the table record read at fixed byte
// offsets, while ShownRecord holds the values of this one item, such as its level, flags and
// durability. Several offsets have a different meaning per item class, so the class or position
// test before each read is part of its decoding.
void TSe_PopInfoForm::AddTitleLines(const TSe_ItemImage& Icon, const std::string& Item) {
  const uint8_t cls = U8(Item, 21), sub = U8(Item, 22), position = U8(Item, 53), use = U8(Item, 54);
  const uint8_t level = ShownRecord[12];
  uint32_t grade = ShownRecord[13];
  // An item without a grade of its own takes the one from the table, but only when it is worn on
  // the body.
  if (grade == 0 && BodyPosition(position)) grade = uint32_t(I32(Item, 131));
  const uint32_t nameColour = grade >= 1 && grade <= 4 ? kGradeColours[grade] : kWhite;
  TitleLines.AddColored(ItemNameWithSex(ShownItem), nameColour);
  const uint8_t flags = ShownRecord[26];
  // One flag line at most, the first match winning: flags of 5 have bits 0 and 2 set and show only
  // the first text. The mask 0x0A accepts bit 1 or bit 3.
  if (flags & 1)
    TitleLines.AddColored(B5("物品異常，請連絡客服！"), kBrightRed);
  else if (flags & 4)
    TitleLines.AddColored(B5("巳綁定(分紅)"), kBrightRed);
  else if (flags & 0x0A)
    TitleLines.AddColored(B5("已綁定"), kBrightRed);
  if (cls == 38 && sub == 11) {
    const std::string name = SkillName(U16(Item, 107));
    if (!name.empty()) TitleLines.AddColored(rtl::Format(B5("使用技能：%s"), name), nameColour);
  }
  if (cls == 71) TitleLines.AddColored(B5("(生活技能材料)"), nameColour);
  const bool placed = position >= 1 && position <= 20;
  if (use != 49 && placed) {
    std::string text = rtl::Format(B5("裝備位置:%s"), PositionName(position));
    if (cls == 1 && sub >= 7 && sub <= 9) text += " " + B5(sub == 7 ? "戟類" : sub == 8 ? "槍類" : "斧類");
    TitleLines.AddColored(text, kWhite);
  }
  const uint16_t required = U16(Item, 96);
  const uint8_t material = U8(Item, 51);
  if (required != 0 || (BodyPosition(position) && material >= 1 && material <= 4)) {
    std::string text = required != 0 ? rtl::Format(B5("等級限制:%d"), required) + "  " : std::string();
    static const char* kMaterials[5] = {"", "一般", "絲綢", "皮革", "金屬"};
    if (BodyPosition(position) && material >= 1 && material <= 4) text += B5(kMaterials[material]);
    // Without the hook the level is -1, meaning unknown, and the line stays white. Red needs slot
    // kind 1 and a known level below the required one.
    const int32_t shownLevel = PopInfoHooks.EquipWindowLevel ? PopInfoHooks.EquipWindowLevel() : -1;
    const bool tooLow = Icon.SlotKind == 1 && shownLevel >= 0 && shownLevel < required;
    TitleLines.AddColored(text, tooLow ? kRed : kWhite);
  }
  // Codes 74 to 76 pick entries 0 to 2 of kBase, so baseCode has to be tested before the array is
  // indexed. Values in the record are stored 100 higher than shown: a stored 150 prints as 50.
  const int32_t mainCode = U16(Item, 33);
  const int64_t mainValue = I32(Item, 39);
  const bool baseCode = mainCode >= 74 && mainCode <= 76;
  const char* kBase[3] = {"基礎攻擊:%d", "基礎法傷:%d", "基礎防禦:%d"};
  if (placed && baseCode) {
    std::string text = rtl::Format(B5(kBase[mainCode - 74]), mainValue - 100);
    // Appends what strengthening adds on top of the base. With a stored value of 150 and a
    // calculated total of 62, the line ends in "50+12".
    if (Strengthened && Calculator)
      text += "+" + std::to_string(Calculator->EquipBaseValue(ShownRecord.data()) - (mainValue - 100));
    TitleLines.AddColored(text, kWhite);
  }
  if (cls == 38 && sub == 19 && baseCode)
    TitleLines.AddColored(rtl::Format(B5(kBase[mainCode - 74]), mainValue - 100), kWhite);
  // Two further effects, each a code offset paired with its value offset. A stored 100 means no
  // change and is skipped. The plus sign is written only for gains, since %d brings its own minus:
  // 120 gives ":+20" and 90 gives ":-10", with a percent sign for codes 134 to 137.
  for (const auto& [codeAt, valueAt] : {std::pair{35, 43}, std::pair{37, 47}}) {
    const int32_t code = U16(Item, size_t(codeAt));
    const int64_t value = I32(Item, size_t(valueAt));
    const std::string name = Shown(code);
    if (name.empty() || value == 100) continue;
    const bool percent = code >= 134 && code <= 137;
    const char* pattern = value - 100 > 0 ? (percent ? ":+%d%%" : ":+%d") : (percent ? ":%d%%" : ":%d");
    TitleLines.AddColored(name + rtl::Format(pattern, value - 100), kWhite);
  }
  // The same field that serves as the fallback grade of body items above; here it must be 1 to 9.
  const int64_t grade32 = I32(Item, 131);
  if (cls == 70 && sub == 3 && use == 64 && grade32 >= 1 && grade32 <= 9)
    TitleLines.AddColored(B5("可煉化"), kWhite);
  if (cls == 17 && sub == 2 && U16(Item, 135) != 0) {
    // The remainder keeps the minute count within one day: 1170 prints as 19:30:00 and 1445 as
    // 0:05:00.
    const int32_t minutes = U16(Item, 135) % 1440;
    TitleLines.AddColored(B5("進食時間:") + rtl::Format("%d:%.2d:00", minutes / 60, minutes % 60), kWhite);
  }
  const uint16_t maxDurability = uint16_t(ShownRecord[3] | ShownRecord[4] << 8);
  const uint16_t durability = uint16_t(ShownRecord[5] | ShownRecord[6] << 8);
  // A maximum of 0 means the item has no durability and gets no line. Otherwise 0 left is red, 1
  // to 5 yellow and more than that white.
  if (BodyPosition(position) && maxDurability != 0)
    TitleLines.AddColored(rtl::Format(B5("耐久:%d/%d"), durability, maxDurability), durability == 0 ? kRed
                                                                                    : durability <= 5
                                                                                        ? kYellow
                                                                                        : kWhite);
  if (BodyPosition(position) && use != 49) {
    // Once one shown bonus is still locked, the ones after it stay grey too, whatever their own
    // unlock level. Entries without a name or with a stored 100 are skipped before they can affect
    // this.
    bool grey = false;
    for (int k = 0; k < 3; ++k) {
      const int32_t code = U16(Item, size_t(141 + 2 * k));
      const int64_t value = I32(Item, size_t(147 + 4 * k));
      const std::string name = Shown(code);
      if (name.empty() || value == 100) continue;
      grey = grey || StrengthenUnlockLevels[k] > level;
      TitleLines.AddColored(
          rtl::Format(B5("強化+%2d:%s"), StrengthenUnlockLevels[k], name) + rtl::Format("+%d", value - 100),
          grey ? kGrey : kWhite);
    }
  }
  const uint16_t skill = U16(Item, 159);
  const std::string skillName = SkillName(skill);
  if (BodyPosition(position) && !skillName.empty())
    TitleLines.AddColored(rtl::Format(B5("強化技能:%s LV%d"), skillName, U8(Item, 161)),
                          level < 10 ? kGrey : kYellow);
  if (CostumePosition(position) && !skillName.empty()) {
    // FSkill and the record index need no check, because skillName is empty when either is
    // missing.
    const int32_t skillLevel = FSkill->Records.Word(FSkill->RecordIndex(skill), 71);
    // In a worn view the hook decides, and a missing hook counts as not met; in other views the
    // line is always yellow.
    const bool meets = !IconOfWornView(Icon) ||
                       (PopInfoHooks.MeetsSkillLevel && PopInfoHooks.MeetsSkillLevel(skillLevel, Icon));
    const uint32_t colour = meets ? kYellow : kGrey;
    TitleLines.AddColored(rtl::Format(B5("專屬技能:%s LV%d"), skillName, U8(Item, 161)), colour);
    if (skillLevel > 1) TitleLines.AddColored(rtl::Format(B5("技能限制：LV%d"), skillLevel), colour);
  }
  static const char* kJobs[5] = {"不限", "猛將", "豪傑", "鬼謀", "醫者"};
  // The low four bits are one job each, bit 0 standing for kJobs[1]. A value of 5 lists entries 1
  // and 3; with no bit set there is no line, as the item is not tied to a job.
  if (placed && (U8(Item, 135) & 0x0F) != 0) {
    std::string text = B5("職業:");
    for (int bit = 0; bit < 4; ++bit)
      if (U8(Item, 135) & (1 << bit)) text += " " + B5(kJobs[bit + 1]);
    TitleLines.AddColored(text, kWhite);
  }
  if (use == 67 && FSkill) {
    const uint16_t taught = uint16_t(FItem->UseValue(ShownItem));
    const uint16_t record = taught != 0 ? FSkill->RecordIndex(taught) : 0;
    // 255 marks a skill without a record, so the test below drops the line. Job 0 is valid here
    // and prints the first entry, "不限".
    const uint8_t job = record ? FSkill->Records.Byte(record, 31) : 255;
    if (job <= 4) TitleLines.AddColored(B5("職業:") + " " + B5(kJobs[job]), kWhite);
  }
  const uint16_t npc = uint16_t(I32(Item, 162) & 0xFFFF);
  if (npc != 0 && FNpc && FNpc->RecordIndex(npc) != 0)
    TitleLines.AddColored(rtl::Format(B5("%s專用"), FNpc->Records.ShortString(FNpc->RecordIndex(npc), 0, 20)),
                          kWhite);
}

// The set record holds the piece total in byte 0, three 4-byte effects from byte 1 (pieces needed,
// code, value), the mount and its piece count in bytes 13 to 15, four 3-byte mount effects from
// byte 16 (code, value) and the name from byte 28. Sets are numbered from 1, and 0 means the item
// belongs to none.
void TSe_PopInfoForm::AddSetBlock(const TSe_ItemImage& Icon, const std::string& Item) {
  const uint8_t position = U8(Item, 53);
  const uint16_t set = U16(Item, 139);
  if (position < 1 || position > 20 || set == 0 || !FSuit || set > FSuit->Count) return;
  const uint8_t* s = FSuit->Records.Record(set);
  const int32_t worn = !IconOfWornView(Icon)        ? 1
                       : PopInfoHooks.WornSetPieces ? PopInfoHooks.WornSetPieces(set, Icon)
                                                    : 0;
  const std::string name = FSuit->Records.ShortString(set, 28, 20);
  DetailLines.AddColored(rtl::Format(B5("[%s]套裝(%d/%d)"), name, worn, s[0]), kOrange);
  bool grey = false;
  for (int k = 0; k < 3; ++k) {
    const uint8_t* b = s + 1 + 4 * k;
    const int32_t value = b[2] | b[3] << 8;
    const std::string effect = Shown(b[1]);
    if (value == 0 || value == 100 || effect.empty()) continue;
    // Grey carries over to the later lines, as with the strengthening bonuses. With 3 pieces worn
    // and needs of 2, 4 and 6, the first line is orange and the other two grey.
    grey = grey || b[0] > worn;
    DetailLines.AddColored(
        rtl::Format(B5("%d件:"), b[0]) + effect + rtl::Format(value - 100 > 0 ? "+%d" : "%d", value - 100),
        grey ? kGrey : kOrange);
  }
  const uint16_t mount = uint16_t(s[13] | s[14] << 8);
  const uint8_t extraPieces = s[15];
  const std::string mountName = FItem ? FItem->GetName(mount) : std::string();
  const bool rides =
      !IconOfWornView(Icon) || (PopInfoHooks.RidesMount && PopInfoHooks.RidesMount(mount, Icon));
  for (int k = 0; k < 4; ++k) {
    const uint8_t* b = s + 16 + 3 * k;
    const int32_t value = b[1] | b[2] << 8;
    const std::string effect = Shown(b[0]);
    if (b[0] == 0 || value == 100 || effect.empty()) continue;
    // The sign is part of the pattern, so the difference is turned round for losses: a stored 120
    // prints +20 and a stored 80 prints -20.
    const std::string text =
        value - 100 >= 0 ? rtl::Format(B5("%d件+%s:%s+%d"), extraPieces, mountName, effect, value - 100)
                         : rtl::Format(B5("%d件+%s:%s-%d"), extraPieces, mountName, effect, 100 - value);
    // Each mount effect needs both enough pieces and the right mount, so all lines of this loop
    // share one colour.
    DetailLines.AddColored(text, extraPieces > worn || !rides ? kGrey : kOrange);
  }
}

void TSe_PopInfoForm::AddSpiritBlock(uint16_t ItemId, uint16_t RequiredLevel) {
  const int32_t level = ShownRecord[14];
  DetailLines.AddColored(rtl::Format(B5("靈性等級:%d/%d"), level, ShownRecord[27]), kPink);
  uint32_t experience;
  // The four experience bytes start at odd offset 15, so they are copied out rather than read
  // through a cast pointer.
  std::memcpy(&experience, ShownRecord.data() + 15, 4);
  // The stored experience is a running total, so the sum for the levels already reached is taken
  // off to show progress within the current one. The caps make level 10 use the same two figures
  // as level 9, which keeps the last step on display once it is complete.
  const int32_t done = Calculator ? Calculator->TotalSpiritExp(ItemId, std::min(9, level)) : 0;
  const int32_t next = Calculator ? Calculator->SpiritLevelExp(RequiredLevel, std::min(10, level + 1)) : 0;
  DetailLines.AddColored(rtl::Format(B5("靈性經驗值:%d/%d"), int64_t(experience) - done, next), kPink);
  // Level 1 gives 1 + 1 + 1 = 3, and level 10 gives about 89.1 + 10 + 1, rounded to 100. Level 0
  // is handled apart because the formula would give 1.
  const int64_t v = level > 0 ? rtl::Round(std::pow(double(level), 1.95) + level + 1) : 0;
  static const char* kElements[5] = {"", "地", "水", "火", "風"};
  DetailLines.AddColored(rtl::Format(B5("靈性效果:%s屬性攻擊+%d"), B5(kElements[ShownRecord[19]]), v), kPink);
}

// Describes the soul an item stands for, not one already raised, so the level is fixed at 1 and
// the attributes come from level record 1.
void TSe_PopInfoForm::AddSoulBlock(uint32_t SoulId) {
  std::string soul;
  if (!RD_FightSoulMgr || !RD_FightSoulMgr->GetSoulRecord(SoulId, soul)) return;
  DetailLines.AddColored(" ", kYellow);
  const uint8_t grade = U8(soul, 6);
  if (grade >= 1 && grade <= 3) {
    DetailLines.AddColored(rtl::Format(B5("等級:%d/%d"), 1, kSoulMaxLevel[grade]), kYellow);
    std::string levels;
    if (RD_FightSoulMgr->GetLevelRecord(1, levels)) {
      // Each grade takes 14 bytes after a leading byte, and its five attribute words start 4 bytes
      // in: offset 5 for grade 1, 19 for grade 2 and 33 for grade 3.
      const size_t group = 1 + 14 * size_t(grade - 1) + 4;
      static const char* kAttrs[5] = {"力量:%d", "智慧:%d", "體質:%d", "能量:%d", "HP:%d"};
      for (size_t a = 0; a < 5; ++a)
        DetailLines.AddColored(rtl::Format(B5(kAttrs[a]), U16(levels, group + 2 * a)), kYellow);
    }
  }
  DetailLines.AddColored(" ", kYellow);
  DetailLines.AddColored(B5("戰魂抗性效果："), kYellow);
  const std::array<int32_t, 3> texts = {int32_t(I32(soul, 20)), int32_t(I32(soul, 24)),
                                        int32_t(I32(soul, 28))};
  // Active 0 matches no entry, so every resistance is shown in red as not in force.
  if (AddSoulResistances(SoulId, texts, 0) == 0) DetailLines.AddColored(B5("無"), kYellow);
  DetailLines.AddColored(" ", kYellow);
}

// Shared by the item tooltip and BuildSoulInfo. Active counts from 1 and names the entry drawn in
// yellow. The result is the number of named skills, which callers use to decide whether to print
// "無".
int TSe_PopInfoForm::AddSoulResistances(uint32_t SoulId, const std::array<int32_t, 3>& Texts, int Active) {
  std::string soul;
  if (!RD_FightSoulMgr || !RD_FightSoulMgr->GetSoulRecord(SoulId, soul)) return 0;
  const int entries = RD_FightSoulMgr->IsSingleEffectSoul(SoulId) ? 1 : 3;
  int counted = 0;
  for (int e = 0; e < entries; ++e) {
    const uint16_t skill = U16(soul, size_t(9 + 2 * e));
    const std::string name = SkillName(skill);
    if (name.empty()) continue;
    // Counted before any text is found, so a skill that ends up without a line still keeps "無"
    // from appearing.
    ++counted;
    const uint32_t colour = e + 1 == Active ? kYellow : kRed;
    const uint32_t text = uint32_t(Texts[size_t(e)]);
    // A text id replaces the generated description. Only without one are the two effects of the
    // skill's status record formatted, from bytes 55 and 74.
    if (text != 0) {
      AddSplitLines(rtl::Format("%s: %s", name, TextData ? TextData->GetText(text) : std::string()), colour);
      continue;
    }
    const uint16_t status = FSkill->StatusRecord(skill);
    if (status == 0) continue;
    DetailLines.AddColored(
        rtl::Format("%s: %s %s", name, FormatStatusSkillEffect(1, StatusBlock(status, 55), 0),
                    FormatStatusSkillEffect(1, StatusBlock(status, 74), 0)),
        colour);
  }
  return counted;
}

void TSe_PopInfoForm::AddTradeLines(uint16_t ItemId, const std::string& Item) {
  const uint8_t restrict = U8(Item, 109);
  std::string text;
  // Both bits can be set, and their texts then share one line: 0x12 shows the two together.
  if (restrict & 0x02) text += B5("(不可交易)");
  if (restrict & 0x10) text += B5("(不可賣Npc)");
  if (!text.empty()) DetailLines.AddColored(text, kWhite);
  // The one-time trade line takes the place of the transfer charm line, so the two never appear
  // together.
  if (ShownRecord[28] & 1)
    DetailLines.AddColored(B5("可交易一次"), kRed);
  else if (FItem->CanUseTransferCharm(ItemId))
    DetailLines.AddColored(B5("(可使用物換星移符)"), kRed);
}

// Returns one or two lines parted by '\r', already wrapped in colour codes, or an empty string
// when there is nothing to say. FillBox splits the result, since it adds the box's text line by
// line.
std::string TSe_PopInfoForm::UsageHint(uint8_t Class, uint8_t Sub, uint16_t ItemId) const {
  std::string hint;
  auto closed = false;
  switch (Class) {
    case 1:
    case 2:
    case 3:
      hint = "雙擊裝備";
      break;
    case 16:
    case 50:
      hint = "戰鬥中使用";
      break;
    case 17:
    case 19:
    case 48:
    case 49:
    case 67:
    case 77:
    case 79:
    case 80:
      hint = "雙擊使用";
      break;
    case 70:
      if (Sub != 9) hint = "雙擊使用";
      break;
    case 53:
      if (Sub == 1) hint = "拖曳使用";
      if (Sub == 2) hint = "雙擊使用";
      break;
    case 38: {
      // Pairs a sub-class with the number of the feature switch that must be on for it. A missing
      // hook counts as off, which replaces the hint with the "not yet open" text.
      static constexpr uint8_t kSwitched[6][2] = {{11, 5}, {28, 11}, {41, 12}, {43, 14}, {50, 23}, {51, 25}};
      // These sub-classes get no hint. The test comes first, so a sub-class added to kSwitched
      // must not be listed here or be 53 and above.
      if (Sub == 0 || Sub == 14 || Sub == 31 || Sub == 44 || Sub == 46 || Sub == 49 || Sub >= 53) break;
      if (Sub == 19) {
        hint = "雙擊騎乘";
        break;
      }
      if (Sub == 20) {
        hint = "雙擊打開、右鍵可連續使用";
        break;
      }
      if (Sub == 25) {
        hint = "雙擊兌換";
        break;
      }
      hint = "雙擊使用";
      for (const auto& s : kSwitched) {
        if (s[0] != Sub) continue;
        if (!(PopInfoHooks.FeatureSwitch && PopInfoHooks.FeatureSwitch(s[1]))) {
          hint.clear();
          closed = true;
        }
      }
      break;
    }
    default:
      break;
  }
  std::string out = hint.empty() ? std::string() : B5(hint.c_str());
  // Independent of the class: the repeat text follows the hint or stands alone, and it is added
  // even when a switch has just cleared the hint.
  if (PopInfoHooks.OpensRepeatedly && PopInfoHooks.OpensRepeatedly(ItemId))
    out = out.empty() ? B5("右鍵可連續使用") : out + B5("、右鍵可連續使用");
  if (!out.empty()) out = "%CD" + out + "%E";
  // The separator is written only after an earlier hint; otherwise the split in FillBox would give
  // an empty first line.
  if (closed) out += (out.empty() ? "" : "\r") + std::string("%C9") + B5("暫未開放") + "%E";
  return out;
}

void TSe_PopInfoForm::FillBox(const TSe_ItemImage& Icon, const std::string& Item) {
  TSe_Memo& box = *DescriptionBox;
  box.Clear();
  if (!DescriptionText.empty()) box.AddLine(DescriptionText);
  if (Icon.SlotKind == 19 && PopInfoHooks.EscortSender)
    box.AddLine(rtl::Format(B5("%s 運給你的鏢"), PopInfoHooks.EscortSender(Icon)));
  box.AddLine(rtl::Format(B5("最大堆疊:%d"), U8(Item, 122)));
  const uint8_t cls = U8(Item, 21), sub = U8(Item, 22), position = U8(Item, 53), use = U8(Item, 54);
  // Slot kind 33 gets neither the preview line nor the usage hints.
  if (Icon.SlotKind != 33) {
    if (CostumePosition(position) || use == 18 || use == 31 || sub == 20)
      box.AddLine("%CB" + B5("右鍵預覽") + "%E");
    const std::string hint = UsageHint(cls, sub, ShownItem);
    // When no '\r' is left, find returns npos, which min turns into the text's size; from then
    // passes the end and the loop stops. For "A\rB" the cuts are at 1 and 3, and an empty hint
    // adds no line.
    for (size_t from = 0; from < hint.size();) {
      const size_t cut = std::min(hint.find('\r', from), hint.size());
      box.AddLine(hint.substr(from, cut - from));
      from = cut + 1;
    }
  }
  if (cls == 38 && sub == 55)
    box.AddLine(
        "%C4" +
        rtl::Format(B5("可重置次數：%d"), PopInfoHooks.ResetCounter ? PopInfoHooks.ResetCounter() : 0) +
        "%E");
  const double expiry = thing_data::DateAt(ShownRecord, thing_data::kExpireDate),
               usableFrom = thing_data::DateAt(ShownRecord, thing_data::kUsableDate);
  const auto text = [](int64_t Id) { return TextData ? TextData->GetText(Id) : std::string(); };
  // A date of 0 means the item does not expire. In the pattern "nn" is the minutes, as "mm"
  // already stands for the month.
  if (expiry != 0) box.AddLine("%C1" + text(4462) + Date(expiry, "yyyy-mm-dd hh:nn:ss"));
  const double now = PopInfoHooks.ServerNow ? PopInfoHooks.ServerNow() : 0;
  // Without a server clock now is 0, so any start date that is set is shown.
  if (usableFrom > 0 && now <= usableFrom)
    box.AddLine("%C1" + text(4506) + Date(usableFrom, "yyyy-mm-dd hh:nn"));
}
