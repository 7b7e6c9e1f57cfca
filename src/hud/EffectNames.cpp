/*
 * Turns effect codes, equipment positions and status-skill blocks into display text. The name
 * tables are converted through B5 once, on first use, and handed out as references to static
 * strings. FormatStatusSkillEffect decodes a block, takes its value at a level from TFStatusSkill
 * and lets Filled join name and value. A code without a name ends in an empty text.
 */
#include "hud/EffectNames.h"

#include <array>
#include <cstring>
#include <utility>

#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FStatusSkill.h"

namespace {

// Each code is used as an index into a 256-entry array, so it must stay within 0..255. Names are
// format patterns: a literal percent sign has to be written "%%".
constexpr std::pair<int32_t, const char*> kNames[] = {
    {23, "活力"},
    {25, "HP"},
    {26, "SP"},
    {27, "智慧"},
    {28, "力量"},
    {29, "精神"},
    {30, "敏捷"},
    {31, "體質"},
    {32, "能量"},
    {68, "經驗增加 "},
    {70, "物理閃躲"},
    {71, "法術閃躲"},
    {72, "物理命中"},
    {73, "法術命中"},
    {74, "物理傷害"},
    {75, "法術傷害"},
    {76, "物理防禦"},
    {77, "法術防禦"},
    {78, "物理暴擊率"},
    {79, "法術暴擊率"},
    {80, "出手速度"},
    {85, "地系傷害"},
    {86, "水系傷害"},
    {87, "火系傷害"},
    {88, "風系傷害"},
    {95, "斬技傷害"},
    {96, "刺技傷害"},
    {97, "弓技傷害"},
    {98, "盾防禦"},
    {99, "抗膽怯機率"},
    {100, "抗內鬨、混亂、誘敵機率"},
    {101, "抗封印機率"},
    {102, "抗衰弱機率"},
    {103, "被補血技能效果"},
    {104, "治療量"},
    {105, "受到傷害"},
    {106, "受物理傷害無效"},
    {107, "物理傷害無效"},
    {108, "逃跑機率(%%)"},
    {109, "捕捉機率(%%)"},
    {111, "抗計謀機率"},
    {116, "降低爆擊傷害"},
    {117, "傷害血量(%%)"},
    {118, "原等級%d%%以下"},
    {119, "發動機率:%d%%"},
    {120, "雙武修練"},
    {122, "增加力量%d%%的攻擊"},
    {123, "消耗SP"},
    {124, "伴侶分攤傷害"},
    {125, "自身經驗加成"},
    {126, "合擊率"},
    {127, "暗器傷害"},
    {128, "連擊機率"},
    {129, "物理傷害"},
    {130, "物理傷害"},
    {131, "物理傷害"},
    {132, "受法術傷害無效"},
    {133, "法術傷害無效"},
    {134, "物理傷害"},
    {135, "法術傷害"},
    {136, "物理防禦"},
    {137, "法術防禦"},
    {138, "增加爆擊傷害"},
    {205, "最大HP"},
    {206, "最大SP"},
    {226, "降封印抗性"},
    {227, "降衰弱抗性"},
    {228, "降計謀抗性"},
};

// Entry 0 is a filler so that a position can index the table directly.
constexpr const char* kPositions[21] = {
    "",         "頭部",     "背部",     "衣服",     "護腕",     "鞋子",     "武器",
    "副手",     "特殊",     "手鐲",     "戒指",     "香囊",     "佩玉",     "項鍊",
    "時裝頭部", "時裝衣服", "時裝武器", "時裝背部", "時裝副手", "時裝鞋子", "時裝護腕"};

// ValueText adds a percent sign for these. Codes 108, 109 and 117 are absent because their names
// already carry one.
constexpr int32_t kPercentCodes[] = {78,  79,  99,  100, 101, 102, 105, 106, 107, 111,
                                     116, 124, 125, 128, 132, 133, 138, 226, 227, 228};

const std::array<std::string, 256>& Names() {
  static const std::array<std::string, 256> names = [] {
    std::array<std::string, 256> n;
    for (const auto& [code, name] : kNames) n[size_t(code)] = B5(name);
    return n;
  }();
  return names;
}

// The doubles sit at odd offsets in the block, so they are copied out bytewise; reading through a
// cast pointer would break alignment and aliasing rules.
double ReadDouble(const uint8_t* At) {
  double d;
  std::memcpy(&d, At, 8);
  return d;
}

std::string ValueText(int32_t Code, int32_t Value, bool PercentFlag) {
  // A negative number brings its own minus: 5 becomes "+5", 0 becomes "+0" and -3 stays "-3".
  std::string text = (Value >= 0 ? "+" : "") + std::to_string(Value);
  if (PercentFlag) text += "%";
  if (IsPercentEffect(Code)) text += "%";
  return text;
}

std::string Filled(int32_t Code, int32_t Value, bool PercentFlag) {
  const std::string& name = EffectName(Code);
  // These three patterns hold the number inside the name, so 119 with 30 gives "發動機率:30%". The
  // other names are formatted without a value, which turns "%%" into "%", and the value is
  // appended.
  if (Code == 118 || Code == 119 || Code == 122) return rtl::Format(name, Value);
  return rtl::Format(name) + ValueText(Code, Value, PercentFlag);
}

}  // namespace

const std::string& EffectName(int32_t Code) {
  static const std::string none;
  return Code >= 0 && Code <= 255 ? Names()[size_t(Code)] : none;
}

const std::string& PositionName(int32_t Position) {
  static const std::array<std::string, 21> names = [] {
    std::array<std::string, 21> n;
    for (size_t i = 0; i < n.size(); ++i) n[i] = B5(kPositions[i]);
    return n;
  }();
  static const std::string none;
  return Position >= 1 && Position <= 20 ? names[size_t(Position)] : none;
}

bool IsPercentEffect(int32_t Code) {
  for (int32_t c : kPercentCodes)
    if (c == Code) return true;
  return false;
}

std::string FormatStatusSkillEffect(int32_t Level, const uint8_t* Block, int32_t NextLevel) {
  if (!Block) return {};
  // Low byte first: the bytes 0x4A 0x00 give code 74.
  const int32_t code = Block[0] | Block[1] << 8;
  if (code == 0 || EffectName(code).empty()) return {};
  const bool percent = Block[2] != 0;
  // The block is packed: two code bytes, one flag byte, then the doubles at offsets 3 and 11.
  const double factor = ReadDouble(Block + 3), constant = ReadDouble(Block + 11);
  const int32_t v = TFStatusSkill::LevelValue(Level, factor, constant, false);
  std::string text = Filled(code, v, percent);
  if (NextLevel != 0) {
    const int32_t w = TFStatusSkill::LevelValue(NextLevel, factor, constant, false);
    // The name is repeated with the second value: code 74 without the flag, going from 10 to 12,
    // gives "物理傷害+10 => 物理傷害+12".
    if (w != 0 && w != v) text += " => " + Filled(code, w, percent);
  }
  return text;
}
