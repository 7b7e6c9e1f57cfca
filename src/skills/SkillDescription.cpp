/*
 * Turns one skill at its current level into the text lines a player reads: fatigue, name and
 * progress, cost, effects, chance, duration and requirements. A builder object lives for one call,
 * reads the caller's input by reference, looks up the status record once and appends lines in
 * display order. Values that change with level go through one helper that evaluates them at this
 * level and the next and joins the two when they differ. Effect numbers come either from the
 * calculator or from pairs of doubles inside the raw status record.
 */
#include "skills/SkillDescription.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "hud/EffectNames.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/Calculator.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"

namespace {

// Byte offsets into a raw status record. A pair takes 16 bytes, so the duration fills 4..19 and
// the chance 20..35. The two effect blocks are 19 bytes apart, each with its pair 3 bytes in:
// 58..73 for the first.
constexpr uint32_t kDurationPair = 4, kChancePair = 20, kBlock1 = 55, kBlock2 = 74;

struct TPair {
  double A = 0, B = 0;
  int32_t At(int32_t Level, bool Exact) const { return TFStatusSkill::LevelValue(Level, A, B, Exact); }
};

// The pairs lie at odd offsets such as 58, so the bytes are copied instead of read through a
// double pointer. A null record yields the pair 0, 0, which lets callers skip their own check.
TPair PairAt(const uint8_t* Record, uint32_t Offset) {
  TPair p;
  if (!Record) return p;
  std::memcpy(&p.A, Record + Offset, 8);
  std::memcpy(&p.B, Record + Offset + 8, 8);
  return p;
}

// The range test must come before the cast: level 256 would otherwise wrap to 0 and give the value
// of another level. No calculator also gives 0.
int32_t EffectValue(uint16_t SkillId, int32_t Level, bool Bonus) {
  return Calculator && Level >= 0 && Level <= 255 ? Calculator->SkillEffectValue(SkillId, uint8_t(Level), Bonus)
                                                  : 0;
}

// The template is converted to Big5 first and formatted afterwards. Big5 second bytes start at
// 0x40, so none of them can be taken for the % (0x25) of a directive.
std::string Fill(const char* Utf8, int32_t Value) {
  return rtl::Format(B5(Utf8), Value);
}

// Holds references to the input and its record, so it must not outlive them. status_ points into
// the loaded table and stays null when the skill has no status record.
class TBuilder {
 public:
  explicit TBuilder(const TSkillDescriptionInput& In) : in_(In), r_(In.Record) {
    max_ = In.General ? std::min<int32_t>(r_.MaxLevel, 10) : r_.MaxLevel;
    if (FStatusSkill) {
      const uint16_t at = FStatusSkill->RecordIndex(r_.Id);
      if (at != 0) status_ = FStatusSkill->Records.Record(at);
    }
  }

  // The order of the calls is the order on screen. Steps with nothing to say hand Add an empty
  // string, which it drops.
  std::vector<std::string> Build() {
    const int32_t L = in_.Level;
    std::string first = Fill("疲勞度:%d", in_.Fatigue);
    if (!in_.General && r_.CoupleKind == 3) first += "(" + B5("情侶技") + ")";
    if (!in_.General && r_.CoupleKind == 4) first += "(" + B5("夫妻技") + ")";
    Add(first);
    Add(NameLine());
    // The cap of 10 can lie below a general's level, so for generals anything at or over it counts
    // as the maximum.
    const bool top = in_.General ? L >= max_ : L == max_;
    if (top) {
      Add(B5("已達極限"));
    } else {
      // The last number is what is still to be paid: a cost of 120 with 30 invested shows 90. The
      // "%10s" with a single space produces a gap of ten.
      Add(rtl::Format(B5("Lv %d => %d%10s武點:%d"), L, L + 1, " ", Cost() - in_.Invested));
    }
    const bool healKind = in_.General ? (r_.TargetKind == 7 || r_.TargetKind == 14 || r_.TargetKind == 22)
                                      : r_.TargetKind == 7;
    if ((r_.TargetKind == 1 || r_.TargetKind == 2) && (r_.Type == 1 || r_.Type == 2)) {
      // Next level 0 suppresses the comparison. It has to be decided here, because the damage line
      // checks only the record's own maximum: a general at 10 with a record maximum of 15 would
      // otherwise show level 11.
      Add(FormatSkillDamageLine(L, r_, Below() ? L + 1 : 0));
    } else if (healKind) {
      Compared([&](int32_t l) { return Fill("恢復HP%d", EffectValue(r_.Id, l, true)); });
    }
    if (status_) {
      Add(FormatStatusSkillEffect(L, status_ + kBlock1, Below() ? L + 1 : 0));
      Add(FormatStatusSkillEffect(L, status_ + kBlock2, Below() ? L + 1 : 0));
    }
    SpecialLines();
    if (status_) ChanceAndDuration();
    if (r_.RequiredLevel > 1) Add(Fill("等級限制: %d", r_.RequiredLevel));
    if (!in_.General && r_.Affection != 0)
      Add(Fill(in_.Relation == 2 ? "恩愛值限制:%d" : "親密值限制:%d", r_.Affection));
    Prerequisites();
    Add(r_.Description);
    return lines_;
  }

 private:
  bool Below() const { return in_.Level < max_; }

  int32_t Cost() const { return FSkill ? FSkill->LevelUpCost(r_.Id, in_.Level) : 0; }

  void Add(const std::string& Line) {
    if (!Line.empty()) lines_.push_back(Line);
  }

  // The line at L, and " => " the line at L + 1 while below the maximum when the two differ.
  void Compared(const std::function<std::string(int32_t)>& At) {
    // At is called for the next level only below the maximum, and equal texts collapse into one. A
    // template giving 20 now and 25 next therefore prints both full texts, not just the numbers.
    std::string text = At(in_.Level);
    if (Below()) {
      const std::string next = At(in_.Level + 1);
      if (next != text) text += " => " + next;
    }
    Add(text);
  }

  // Pads between the type and the percentage by byte count, two bytes for each Big5 character. A
  // name of 8 bytes and a type of 6 get 25 - 8 - 6 = 11 spaces; long names still get one.
  std::string NameLine() const {
    const std::string& type = SkillTypeName(r_.Type);
    const int32_t cost = Cost();
    std::string line = r_.Name + "(" + type + ")";
    // Leaves before the division below, which would otherwise divide by zero. With a cost of 120
    // and 30 invested the result is "(25.00%)".
    if (cost == 0) return line;
    const int32_t width = 25 - int32_t(r_.Name.size()) - int32_t(type.size());
    line += std::string(size_t(std::max(width, 1)), ' ');
    char percent[32];
    std::snprintf(percent, sizeof percent, "(%2.2f%%)", double(in_.Invested) / cost * 100.0);
    return line + percent;
  }

  TPair First() const { return PairAt(status_, kBlock1 + 3); }
  TPair Second() const { return PairAt(status_, kBlock2 + 3); }

  void FirstValue(const char* Utf8) {
    const TPair p = First();
    Compared([&](int32_t l) { return Fill(Utf8, p.At(l, false)); });
  }

  // Lines tied to particular skill ids. The tests are independent, so an id listed in several of
  // them gets several lines, in this order. FirstValue reads the pair of the first block, while
  // Second serves the extra SP or HP cost.
  void SpecialLines() {
    const uint16_t id = r_.Id;
    const auto is = [id](std::initializer_list<uint16_t> ids) {
      return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    const bool g = in_.General;
    if (!g && is({11010, 11011, 11012})) FirstValue("主手修練:+%d");
    if (!g && is({11013, 11014, 11015})) FirstValue("副手修練:+%d");
    if (is({12030, 20339, 22199})) {
      const TPair p = First();
      Compared([&](int32_t l) {
        std::string t = Fill("受到物理傷害恢復HP%d%%", p.At(l, false));
        if (id == 20339) t += B5("(當曹植在隊伍時，增加效果範圍與機率。)");
        return t;
      });
    }
    if (is({12041, 20251, 20676})) FirstValue("物理傷害反彈:%d%%");
    if (id == 12042) Compared([&](int32_t l) { return Fill("恢復HP%d", EffectValue(id, l, true)); });
    if (id == 13011 || id == 13012) {
      FirstValue(id == 13011 ? "物理傷害減免:%d%%" : "物理傷害增加:%d%%");
      const TPair p = Second();
      Compared([&](int32_t l) { return Fill("SP扣除:%d", p.At(l, false)); });
    }
    if (is({13033, 13051})) FirstValue("被擊破率:%d%%");
    if (is({14032, 22321, 22338})) FirstValue("恢復HP%d");
    if (is({14041, 20345})) FirstValue("以敵人攻擊力%d%%反擊敵人(參考防禦)");
    if (is({14047, 20333, 22077})) FirstValue("反彈機率:%d%%");
    if (id == 15037) {
      // The HP taken is twice the SP restored: an effect value of 50 gives 100 HP and 50 SP.
      Compared([&](int32_t l) { return Fill("扣除HP%d", EffectValue(id, l, true) * 2); });
      Compared([&](int32_t l) { return Fill("恢復SP%d", EffectValue(id, l, true)); });
    }
    if (id == 15044) {
      FirstValue("增加治療量:%d");
      if (!g) {
        const TPair p = Second();
        Compared([&](int32_t l) { return Fill("扣除HP%d%%", p.At(l, true)); });
      }
    }
    if (!g && is({15063, 29003, 29004}))
      Compared([&](int32_t l) { return Fill("成功機率:+%d", EffectValue(id, l, false)); });
    if (is({15068, 20351})) FirstValue("增加治療量:%d");
    if (id == 20257) Add(EffectName(111) + "+100%");
    if (id == 20262) FirstValue("發動機率:%d%%");
    if (id == 20274) Add(B5("法術傷害:+150"));
    if (id == 20287) FirstValue("將所受傷害的%d%%轉化為攻擊(所加攻擊最大值為現有HP)");
    // Texts without a value go through B5 alone, so the single percent sign is plain text here.
    // Passed through Fill it would start a format directive.
    if (id == 20290) Add(B5("(小喬在隨身武將隊伍時，增加範圍與100%消除狀態)"));
    if (id == 20292) Add(B5("(大喬在隨身武將隊伍時，增加範圍與1200法術傷害)"));
    if (id == 20666) Add(B5("(當溫若瀾在隊伍時，效果會變化)"));
    if (IsLifeDrain(id) && !is({12030, 20339, 22199, 12041, 20251, 20676}))
      FirstValue("吸取生命:%d%%");
  }

  static bool IsLifeDrain(uint16_t Id) {
    static constexpr uint16_t kIds[] = {12011, 13019, 20144, 12055, 20233, 20267, 20320, 20337,
                                        20341, 20363, 20386, 20399, 20402, 20408, 20468};
    return std::find(std::begin(kIds), std::end(kIds), Id) != std::end(kIds);
  }

  void ChanceAndDuration() {
    const int32_t L = in_.Level;
    // These two ids already got a rate line of their own in SpecialLines.
    if (r_.Id != 13033 && r_.Id != 13051) {
      // Outside the general case the next level decides whether the chance is zero, so a skill
      // that has 0 now and 20 at the next level still shows its line. A chance of 100 at the
      // current level is left out as certain.
      const TPair c = PairAt(status_, kChancePair);
      const bool shown = in_.General ? c.At(L, false) != 0 && c.At(L, false) != 100
                                     : c.At(L + 1, true) != 0 && c.At(L, true) != 100;
      if (shown) Compared([&](int32_t l) { return Fill("發動機率:%d%%", c.At(l, !in_.General)); });
    }
    const TPair d = PairAt(status_, kDurationPair);
    // Tested at the current level only, so a duration that first appears at the next level is not
    // announced.
    if (d.At(L, true) > 0) Compared([&](int32_t l) { return Fill("持續回合:%d", d.At(l, true)); });
  }

  void Prerequisites() {
    // Joins two neighbouring slots into one line and passes over empty ones (id 0), giving for
    // example "ALv3  BLv5  ". The four slots thus make at most two lines.
    const auto joined = [&](size_t From) {
      std::string line;
      for (size_t i = From; i < From + 2; ++i) {
        const rSkillRecord::TPrerequisite& p = r_.Prerequisites[i];
        if (p.SkillId == 0) continue;
        line += SkillRecordOf(p.SkillId).Name + "Lv" + std::to_string(p.MinLevel) + "  ";
      }
      return line;
    };
    const std::string first = joined(0), second = joined(2);
    if (!first.empty()) {
      Add(B5("前置技能:"));
      Add(first);
    }
    Add(second);
  }

  const TSkillDescriptionInput& in_;
  const rSkillRecord& r_;
  int32_t max_ = 0;
  const uint8_t* status_ = nullptr;
  std::vector<std::string> lines_;
};

}  // namespace

std::string FormatSkillDamageLine(int32_t Level, const rSkillRecord& Record, int32_t NextLevel) {
  // Callers other than the builder can pass any type, so the check is repeated here.
  if (Record.Type != 1 && Record.Type != 2) return {};
  const char* word = Record.Type == 1 ? "物理傷害" : "法術傷害";
  const int32_t v = EffectValue(Record.Id, Level, true);
  std::string text = B5(word) + "+" + std::to_string(v);
  if (NextLevel != 0 && NextLevel <= Record.MaxLevel) {
    const int32_t w = EffectValue(Record.Id, NextLevel, true);
    // With 120 now and 150 next the line ends "+120 => " and the word again with "+150". A next
    // value of 0 counts as no value and is not shown.
    if (w != 0 && w != v) text += " => " + B5(word) + "+" + std::to_string(w);
  }
  return text;
}

std::vector<std::string> BuildSkillDescription(const TSkillDescriptionInput& In) {
  // Id 0 marks a record that was not found, so there is nothing to describe.
  if (In.Record.Id == 0) return {};
  return TBuilder(In).Build();
}
