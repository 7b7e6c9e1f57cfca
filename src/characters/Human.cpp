/*
 * Holds the state common to all figures: stat codes from messages are written by SetAttr and read
 * back by GetAttr, and a whole look is copied by AssignLook or reset by ClearLook. SetAttr stores
 * first and then triggers what depends on the value, such as recalculated stats, notices and
 * window refreshes. Skills go through the virtual SkillSlot, so a general and the local player
 * share one path with different slot ranges. Id and aura are changed through their setters because
 * more than a plain field hangs on them.
 */
#include "characters/Human.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "characters/CharacterSeams.h"
#include "characters/FigureSteps.h"
#include "characters/Horse.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "map/PictureS.h"
#include "runtime/Big5Text.h"

namespace cs = character_seams;

namespace {
constexpr int32_t kTradingSkill = 11006;  // opens the stalls of the money menu
}  // namespace

THuman::THuman(int32_t Pick) {
  PickIndex = Pick;
  Kind = 0;
  FightState = 0;
  MoveTick = cs::Ticks();
  // Without the hook both pictures keep their default of -1.
  if (cs::PictureHooks.Find) {
    HpBarPicture = cs::PictureHooks.Find("icon_HP2");
    HpRailPicture = cs::PictureHooks.Find("icon_rail2");
  }
}

// Defined here because the header only forward-declares THorse, TLight and TPictureS, and
// unique_ptr needs the complete types to destroy them.
THuman::~THuman() = default;

void THuman::SetAttr(uint8_t Code, int32_t Index, int32_t Arg1, int32_t Arg2, int64_t Value) {
  // Keeps HP and SP within 0..2100000000, which fits int32_t: -5 becomes 0 and 3000000000 becomes
  // 2100000000.
  const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, 2100000000)); };
  // The narrowing casts below keep just the low bits of this, so 300 stored in a uint8_t field
  // becomes 44.
  const auto u = static_cast<uint64_t>(Value);
  // Null for every figure but the local player; the recalculations and some window refreshes
  // depend on it.
  TPlayer* const local = Kind == kKindLocalPlayer ? dynamic_cast<TPlayer*>(this) : nullptr;
  switch (Code) {
    case 23:
      if (auto* g = Kind == kKindGeneral ? dynamic_cast<TFollowNpc*>(this) : nullptr)
        g->Vitality = static_cast<uint16_t>(u);
      break;
    case 24:
      Attr24 = static_cast<uint8_t>(u);
      break;
    case kAttrHP:
      HP = clamp(Value);
      break;
    case kAttrSP:
      SP = clamp(Value);
      break;
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
      // Codes 27..32 map to entries 0..5, so code 30 writes SixAttrs[3].
      SixAttrs[Code - 27] = static_cast<uint16_t>(u);
      break;
    case kAttrLevel:
      Level = static_cast<uint16_t>(u);
      ShowLevelUpEffect();
      if (local) {
        local->RecalcStats();
        cs::Call(cs::HudHooks.RefreshAfterLevel);
        purse_seams::Call(purse_seams::AchievementHooks.LevelChanged);
      }
      break;
    case kAttrExperience:
      Experience = Value;
      break;
    case 37:
      Attr37 = static_cast<uint32_t>(u);
      break;
    case 38:
      Attr38 = static_cast<uint16_t>(u);
      break;
    case 39:
      Attr39 = static_cast<uint16_t>(u);
      break;
    case 40:
      if (local) local->MartialCapStep = static_cast<uint8_t>(u);
      break;
    case kAttrBodySet:
      // Other values leave BodySet as it was. The GM look comes afterwards so that it overrides
      // whatever the message set.
      if (Value == 1 || Value == 2) BodySet = static_cast<uint8_t>(Value);
      if (cs::IsGmBody(Id)) {
        BodySet = 0;
        BodyId = 569;
      }
      cs::Call(cs::HudHooks.RefreshOwnPortraits);
      break;
    case 48:
      Attr48 = static_cast<uint8_t>(u);
      break;
    case kAttrProfession:
      Profession = static_cast<uint8_t>(u);
      // The index is unchanged; passing it again replaces the aura lights once Profession has its
      // new value.
      SetAura(AuraIndex);
      if (local) cs::Call(cs::WorldPlayerHooks.RefreshEquipWindow);
      if (Profession >= 1 && Profession <= 4)
        StartEffectPicture1(11037, ScreenX - 5, ScreenY - 140, 0.7, 4, 0);
      if (local) local->ShowSixAttrResetPrompt();
      break;
    case kAttr50:
      // The index comes from the message: only the six entries there are.
      if (Index >= 0 && Index < 6) Attr50[Index] = static_cast<uint16_t>(u);
      break;
    case 51:
      Attr51 = static_cast<int16_t>(u);
      break;
    case 62:
      Attr62 = static_cast<uint8_t>(u);
      break;
    case 63:
      Attr63 = static_cast<uint32_t>(u);
      break;
    case 64:
      if (Kind != kKindGeneral) break;
      // The notice needs the old loyalty, so it must come before the store below. Going from 80 to
      // 75 reports a fall of 5. During a fight the value changes silently.
      if (!LocalPlayerFighting() && cs::HudHooks.MessageBox && Value != Loyalty) {
        char text[96];
        const bool down = Value < Loyalty;
        const int diff = std::abs(static_cast<int>(Value) - Loyalty);
        std::snprintf(text, sizeof text, (down ? B5("%s 忠誠度 下降 %d") : B5("%s 忠誠度 上升 %d")).c_str(),
                      Name.c_str(), diff);
        cs::HudHooks.MessageBox(text, 2000);
      }
      Loyalty = static_cast<uint8_t>(u);
      break;
    case kAttrSkill: {
      const bool general = Kind == kKindGeneral;
      // The arguments swap roles: a general's message carries the slot in Arg1 and the experience
      // in Arg2, a player's the other way round. Figures without such a slot get null and leave
      // before any refresh.
      TSkillSlot* slot = SkillSlot(general ? Arg1 : Arg2);
      if (!slot) break;
      if (general) {
        if (Value != 0)
          *slot = {Index, static_cast<uint8_t>(u), Arg2};
        else
          *slot = {};
      } else {
        const std::string name = cs::OtherHooks.SkillName ? cs::OtherHooks.SkillName(Index) : std::string();
        // A skill the tables do not name is learned without a notice: a blank name tells nothing.
        const bool learned = slot->Level == 0 && Value != 0, forgotten = slot->Level != 0 && Value == 0;
        if (!name.empty() && learned) cs::Call(cs::HudHooks.MessageBox, B5("你學會了 ") + name + " ", 1500u);
        if (!name.empty() && forgotten)
          cs::Call(cs::HudHooks.MessageBox, B5("你遺忘了 ") + name + " ", 1500u);
        slot->Id = Value > 0 ? Index : 0;
        slot->Level = static_cast<uint8_t>(u);
        slot->Experience = Arg1;
        // The trading skill lights the status panel's money button until the money menu opens.
        if (Index == kTradingSkill && Value != 0) cs::Call(cs::HudHooks.TradingSkillLearned);
      }
      // Runs after the slot is written, so the count and the bonuses see the new skill.
      if (local) {
        local->CountLearnedSkills();
        local->RecalcBonusAttrs();
      }
      cs::Call(cs::HudHooks.RefreshSkillWindows);
      break;
    }
    case kAttrMaxHP:
      // The maxima take the low 32 bits as they are, without the clamp used for HP and SP.
      MaxHP = static_cast<int32_t>(static_cast<uint32_t>(u));
      break;
    case kAttrMaxSP:
      MaxSP = static_cast<int32_t>(static_cast<uint32_t>(u));
      break;
    default:
      break;
  }
}

// Reads what SetAttr stored, widened to 64 bits. A code with no case, or an Attr50 index outside
// 0..5, gives 0.
int64_t THuman::GetAttr(uint8_t Code, int32_t Index) const {
  switch (Code) {
    case 23:
    case 207: {
      // A general's vitality and its maximum; every other figure answers 0.
      const auto* g = dynamic_cast<const TFollowNpc*>(this);
      if (!g) return 0;
      return Code == 23 ? g->Vitality : g->MaxVitality;
    }
    case 24:
      return Attr24;
    case kAttrHP:
      return HP;
    case kAttrSP:
      return SP;
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
      return SixAttrs[Code - 27];
    case kAttrLevel:
      return Level;
    case kAttrExperience:
      return Experience;
    case 37:
      return Attr37;
    case 38:
      return Attr38;
    case 39:
      return Attr39;
    case kAttr50:
      return Index >= 0 && Index < 6 ? Attr50[Index] : 0;
    case 62:
      return Attr62;
    case 63:
      return Attr63;
    case kAttrMaxHP:
      return MaxHP;
    case kAttrMaxSP:
      return MaxSP;
    default:
      return 0;
  }
}

// The base version serves generals alone; any other kind gets null unless its class overrides
// this. Entry 0 of GeneralSkills is not handed out.
THuman::TSkillSlot* THuman::SkillSlot(int32_t Slot) {
  if (Kind != kKindGeneral || Slot < 1 || Slot > 4) return nullptr;
  return &GeneralSkills[Slot];
}

void THuman::AssignLook(const THuman& Source) {
  Present = Source.Present;
  // Virtual, so a class that overrides SetId runs its own handling instead of a bare copy of the
  // number.
  SetId(Source.Id);
  Name = Source.Name;
  BodySet = Source.BodySet;
  FigureHeight = Source.FigureHeight;
  Attr48 = Source.Attr48;
  PairValue = Source.PairValue;
  PairLimit = Source.PairLimit;
  Attr39 = Source.Attr39;
  Kind = Source.Kind;
  NpcNo = Source.NpcNo;
  Riding = Source.Riding;
  NpcKind = Source.NpcKind;
  WeaponBodyId = Source.WeaponBodyId;
  BodyId = Source.BodyId;
  HairId = Source.HairId;
  ShadowStyle = Source.ShadowStyle;
  NpcWord = Source.NpcWord;
  std::copy(std::begin(Source.DyeDigits), std::end(Source.DyeDigits), std::begin(DyeDigits));
  Attr24 = Source.Attr24;
  Jinxed = Source.Jinxed;
  // Starts at 1, so entry 0 of this figure's Equip stays as it was; ClearLook clears all 14.
  for (int i = 1; i <= 13; ++i) Equip[i] = Source.Equip[i];
  CostumeFlags = Source.CostumeFlags;
  Costumes = Source.Costumes;
  Level = Source.Level;
  Experience = Source.Experience;
  ExtraLookNo = Source.ExtraLookNo;
  FaceId = Source.FaceId;
  MaxHP = Source.MaxHP;
  MaxSP = Source.MaxSP;
  HP = Source.HP;
  SP = Source.SP;
  SixAttrs = Source.SixAttrs;
  Attr38 = Source.Attr38;
  WeaponGlowFrame = Source.WeaponGlowFrame;
  WeaponGlowKind = Source.WeaponGlowKind;
  WeaponGlowColour = Source.WeaponGlowColour;
  LayerFlags = Source.LayerFlags;
  Profession = Source.Profession;
  // The lights are held by unique_ptr and cannot be copied, so this figure gets its own from the
  // index.
  SetAura(Source.AuraIndex);
  // Taken over only from a general; with any other source this figure keeps its own stars.
  if (dynamic_cast<const TFollowNpc*>(&Source)) UpgradeStar = Source.UpgradeStar;
}

void THuman::ClearLook() {
  Present = 0;
  SetId(0);
  Name.clear();
  BodySet = 0;
  BodyId = HairId = 0;
  FaceId = WeaponBodyId = 0;
  NpcNo = 0;
  NpcKind = 0;
  ExtraLookNo = 0;
  std::fill(std::begin(DyeDigits), std::end(DyeDigits), 0);
  for (auto& e : Equip) e.Clear();
  CostumeFlags = 0;
  Costumes = {};
  Attr24 = Attr48 = Attr62 = 0;
  HP = SP = 0;
  SixAttrs = {};
  Attr50 = {};
  Level = Attr38 = Attr39 = 0;
  Attr37 = Attr63 = 0;
  Attr51 = 0;
  Experience = 0;
  // The maxima go to 1 instead of 0, so a cleared figure stands at 0 of 1.
  MaxHP = MaxSP = 1;
  LayerFlags = 0;
  Profession = 0;
  SetAura(0);
  UpgradeStar = 0;
}

// Asks the world state, not this figure's FightState, so the answer is the same whichever figure
// is asked.
bool THuman::LocalPlayerFighting() const {
  return figure_services::CurrentWorld().InFight;
}
