/*
 * Pairs carried rebirth tokens with the generals they fit and shows one pair at a time, the
 * present general on the left and the token's target on the right. Show runs BuildCandidates,
 * ShowCandidate and LoadSkillIcons in that order, since each reads what the one before it stored;
 * the arrows move Candidate and repeat the last two. Paint and Render draw from these stored
 * values, while DoRebirth goes through the bag and the team afresh before it sends the request.
 */
#include "skills/Se_NPCUpgradeForm.h"

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "items/ThingManage.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "skills/SkillRecord.h"
#include "skills/SkillTalk.h"
#include "skills/SkillWindowParts.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "text/DrawFont.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr int32_t kWidth = 422, kHeight = 360;
constexpr int32_t kSkillIconSize = 32;

// The look of an NPC number, read through a figure of its own; gives back the figure's element.
uint8_t ShowNpcLook(TLH_RoleImage& Figure, uint16_t Npc) {
  THuman npc(-1);
  npc.LoadNpcLook(Npc);
  THumanLook look(0);
  ReadLook(npc, look);
  Figure.SetHuman(&look);
  return npc.Attr24;
}

// "icon_01".."icon_04" for elements 1..4; -1 for none.
int32_t ElementIcon(uint8_t Element) {
  if (Element < 1 || Element > 4 || !Se_CachePicDB) return -1;
  return Se_CachePicDB->FindPicture("icon_0" + std::to_string(Element));
}

TPoint SkillIconAt(int Side, int K) {
  // Side 0 is the present general and 1 the new one, with K from 0 to 2. Side 1, K 2 gives x = 93
  // + 201 + 72 = 366.
  return {93 + 201 * Side + 36 * K, 48};
}

}  // namespace

TSe_NPCUpgradeForm::TSe_NPCUpgradeForm() {
  Name = "TSe_NPCUpgradeForm";
  SetupPicture("form_NPCUpgrade", 378, 0, kWidth, kHeight, false);
  Visible = false;
  CloseCornerButton = skill_parts::Button(this, "btn_close_s", kWidth - 20, 0, 20, 20);
  CloseCornerButton->OnLeftUp = [this] { Hide(); };
  OkButton = skill_parts::Button(this, "btn_ok_B", 113, 314, 72, 25);
  OkButton->OnLeftUp = [this] { DoRebirth(); };
  CancelButton = skill_parts::Button(this, "btn_cancel", 238, 314, 72, 25);
  CancelButton->OnLeftUp = [this] { Hide(); };
  OkButton->SetTextColor(0x00FFFF);
  CancelButton->SetTextColor(0x00FFFF);
  PrevButton = skill_parts::Button(this, "Arrow_L2", 42, 132, 27, 19);
  PrevButton->OnLeftUp = [this] { PrevCandidate(); };
  NextButton = skill_parts::Button(this, "Arrow_R2", 155, 132, 27, 19);
  NextButton->OnLeftUp = [this] { NextCandidate(); };
  for (int i = 0; i < 2; ++i) {
    auto* figure = new TLH_RoleImage(this);
    figure->SetSize(66, 105);
    // Each figure is placed by the middle of its base, at x 107 or 309 and y 185, which puts the
    // corners at (74, 80) and (276, 80).
    figure->SetPosition(107 + 202 * i - 33, 185 - 105);
    (i == 0 ? CurrentFigure : NewFigure) = figure;
  }
  // Zero would pass as a picture number when drawing, so the empty value has to be -1.
  for (auto& side : SkillIcons) side.fill(-1);
}

TSe_NPCUpgradeForm::~TSe_NPCUpgradeForm() = default;

void TSe_NPCUpgradeForm::SetTextColor(uint32_t Color) {
  TSe_FixedForm::SetTextColor(Color);
  TextStyle = Color == 0x00FFFF ? 2 : 0;
}

bool TSe_NPCUpgradeForm::IsToken(uint16_t ItemId) {
  return FItem && ItemId != 0 && FItem->ItemClass(ItemId) == kTokenClass && FItem->EffectNumber(ItemId) == kTokenMark &&
         FItem->ThirdValue(ItemId) == kTokenMark;
}

uint16_t TSe_NPCUpgradeForm::TokenGeneral(uint16_t ItemId) {
  return FItem ? uint16_t(FItem->CountedUseAmount(ItemId)) : 0;  // the 32-bit value at 39
}

uint16_t TSe_NPCUpgradeForm::TokenTarget(uint16_t ItemId) {
  return FItem ? uint16_t(FItem->SecondValue(ItemId)) : 0;  // the word at 43
}

bool TSe_NPCUpgradeForm::Fits(const TFollowNpc& General, uint16_t TokenGeneralNpc) {
  // Both limits are inclusive: level 30 with loyalty 60 passes, level 29 fails whatever the
  // loyalty.
  return General.Present && General.Id == TokenGeneralNpc && General.Level >= kMinLevel &&
         General.Loyalty >= kMinLoyalty;
}

void TSe_NPCUpgradeForm::Show() {
  TSe_FixedForm::Show();
  // BuildCandidates does not touch the index, and one kept from an earlier opening could lie past
  // the end of a shorter list.
  Candidate = 0;
  BuildCandidates();
  ShowCandidate();
  LoadSkillIcons();
}

void TSe_NPCUpgradeForm::Hide() {
  TSe_FixedForm::Hide();
  // Reached from the corner button, from Cancel and from the end of DoRebirth alike.
  if (EventManage) EventManage->EndRequest = true;
}

void TSe_NPCUpgradeForm::BuildCandidates() {
  CandidateGenerals.clear();
  CandidateTokens.clear();
  // The null tests sit in the loop condition, so without a bag or a player both lists just stay
  // empty.
  for (int s = 1; ThingManage && Player && s <= TThingManage::kCarriedSlots; ++s) {
    const TThing* t = ThingManage->Carried(s);
    if (!t || t->Count() == 0 || !IsToken(t->ItemId())) continue;
    for (int g = 1; g <= 4; ++g) {
      const TFollowNpc* general = Player->General(g);
      if (general && Fits(*general, TokenGeneral(t->ItemId()))) {
        // The lists run in parallel and one Candidate index reads both. A general that fits two
        // tokens gets two entries.
        CandidateGenerals.push_back(g);
        CandidateTokens.push_back(t);
      }
    }
  }
}

void TSe_NPCUpgradeForm::ShowCandidate() {
  // Cleared first, so that an early return leaves neither side Known and Paint draws no old
  // values.
  sides_ = {};
  ElementIcons = {-1, -1};
  if (CandidateGenerals.empty() || !Player) return;
  const TFollowNpc* g = Player->General(CandidateGenerals[size_t(Candidate)]);
  if (!g) return;
  THumanLook look(0);
  ReadLook(*g, look);
  CurrentFigure->SetHuman(&look);
  CurrentFigure->SetAction(8);
  sides_[0] = {uint16_t(g->Id), g->Name, g->Level, g->HP, g->SP, g->Loyalty, g->SixAttrs, true};
  ElementIcons[0] = ElementIcon(g->Attr24);
  const uint16_t target = TokenTarget(CandidateTokens[size_t(Candidate)]->ItemId());
  ElementIcons[1] = ElementIcon(ShowNpcLook(*NewFigure, target));
  NewFigure->SetAction(8);
  Side& after = sides_[1];
  after.Npc = target;
  after.Name = FNpc ? FNpc->GetName(target) : std::string();
  // The new general is shown at level 1 with loyalty 60; its HP, SP and attributes keep the zeros
  // set above.
  after.Level = 1;
  after.Loyalty = kMinLoyalty;
  after.Known = target != 0;
}

void TSe_NPCUpgradeForm::NextCandidate() {
  if (CandidateGenerals.empty()) return;
  const int8_t before = Candidate;
  // Wraps past the end: of three candidates, 2 is followed by 0. A single candidate leaves the
  // index as it was, and nothing is reloaded.
  Candidate = int8_t(Candidate + 1 >= int(CandidateGenerals.size()) ? 0 : Candidate + 1);
  if (Candidate == before) return;
  ShowCandidate();
  LoadSkillIcons();
}

void TSe_NPCUpgradeForm::PrevCandidate() {
  if (CandidateGenerals.empty()) return;
  const int8_t before = Candidate;
  // Wraps the other way: of three candidates, 0 goes to 2.
  Candidate = int8_t(Candidate - 1 < 0 ? int(CandidateGenerals.size()) - 1 : Candidate - 1);
  if (Candidate == before) return;
  ShowCandidate();
  LoadSkillIcons();
}

void TSe_NPCUpgradeForm::LoadSkillIcons() {
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < 3; ++k) {
      // InnateSkill is asked for 1 to 3 while the arrays count from 0. An unknown side gets skill
      // 0, which replaces old icons with -1 and old names with empty text.
      const uint16_t skill = sides_[size_t(i)].Known && FNpc ? FNpc->InnateSkill(sides_[size_t(i)].Npc, k + 1) : 0;
      SkillIcons[size_t(i)][size_t(k)] =
          skill != 0 && Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_sk" + std::to_string(skill)) : -1;
      SkillNames[size_t(i)][size_t(k)] = skill != 0 ? SkillRecordOf(skill).Name : std::string();
    }
  }
}

void TSe_NPCUpgradeForm::DoRebirth() {
  bool sent = false;
  if (!CandidateGenerals.empty() && Player && ThingManage) {
    // Only the id is taken from the shown candidate; tokens and generals are tested again because
    // they may have changed since Show. An id of 0 skips the search and ends in the failure box.
    const TFollowNpc* current = Player->General(CandidateGenerals[size_t(Candidate)]);
    const uint16_t id = current ? uint16_t(current->Id) : 0;
    for (int s = 1; id != 0 && s <= TThingManage::kCarriedSlots; ++s) {
      const TThing* t = ThingManage->Carried(s);
      if (!t || t->Count() == 0 || !IsToken(t->ItemId()) || TokenGeneral(t->ItemId()) != id) continue;
      for (int g = 1; g <= 4; ++g) {
        const TFollowNpc* general = Player->General(g);
        if (!general || !Fits(*general, id)) continue;
        ChosenSlot = uint8_t(g);
        if (FConnect) {
          // SedMsg gets only the message numbers, so the team slot has to be in State first.
          FConnect->State.General.RebirthGeneral = ChosenSlot;
          FConnect->SedMsg(44, 1);
        }
        sent = true;
        break;
      }
    }
  }
  if (!sent) skill_talk::Box("條件不符轉生失敗", 1200);
  Hide();
}

void TSe_NPCUpgradeForm::Paint() {
  TSe_FixedForm::Paint();
  if (CandidateGenerals.empty() || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  for (int i = 0; i < 2; ++i) {
    const Side& s = sides_[size_t(i)];
    if (!s.Known) continue;
    DrawFont->TextOut16(at.X + 21 + 200 * i, at.Y + 90, s.Name, TextColor, 0, TextStyle, false);
    DrawFont->TextOut12(at.X + 42 + 202 * i, at.Y + 66, std::to_string(s.Level), 0xFFFFFF, 0, 2, false);
    DrawFont->TextOut12(at.X + 74 + 202 * i, at.Y + 204, std::to_string(s.HP), 0xFFFFFF, 0, 2, false);
    DrawFont->TextOut12(at.X + 74 + 202 * i, at.Y + 220, std::to_string(s.SP), 0xFFFFFF, 0, 2, false);
    // Maps a screen row to an index in Attrs: rows 3, 4 and 5 show Attrs 4, 5 and 3. Row 6 is the
    // loyalty, at y = 203 + 78 = 281.
    static constexpr int kAttrOrder[] = {0, 1, 2, 4, 5, 3};
    for (int k = 0; k < 7; ++k) {
      const int32_t value = k < 6 ? s.Attrs[size_t(kAttrOrder[k])] : s.Loyalty;
      // Marks the new general's values as open-ended, so its loyalty reads "60+?".
      const std::string text = std::to_string(value) + (i == 1 ? "+?" : "");
      DrawFont->TextOut12(at.X + 150 + 202 * i, at.Y + 203 + 13 * k, text, 0xFFFFFF, 0, 2, false);
    }
    if (Se_CachePicDB && ElementIcons[size_t(i)] >= 0)
      Se_CachePicDB->Draw(ElementIcons[size_t(i)], at.X + 170 + 200 * i, at.Y + 90);
    for (int k = 0; k < 3 && Se_CachePicDB; ++k)
      if (const int32_t icon = SkillIcons[size_t(i)][size_t(k)]; icon >= 0)
        Se_CachePicDB->Draw(icon, at.X + SkillIconAt(i, k).X, at.Y + SkillIconAt(i, k).Y);
  }
}

// The name of the skill under the mouse, beside its icon, over everything the window drew.
void TSe_NPCUpgradeForm::Render(TSe_HInputDevice& Input) {
  TSe_FixedForm::Render(Input);
  if (!Visible || CandidateGenerals.empty() || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  for (int i = 0; i < 2; ++i) {
    if (!sides_[size_t(i)].Known) continue;
    for (int k = 0; k < 3; ++k) {
      const std::string& name = SkillNames[size_t(i)][size_t(k)];
      const TPoint icon{at.X + SkillIconAt(i, k).X, at.Y + SkillIconAt(i, k).Y};
      // The far edges are excluded: the first icon answers from x 93 to 124 within the window.
      // Icons are 32 wide and 36 apart, so the mouse is over one at most and the search may end at
      // the first hit.
      if (name.empty() || Input.MouseX < icon.X || Input.MouseX >= icon.X + kSkillIconSize ||
          Input.MouseY < icon.Y || Input.MouseY >= icon.Y + kSkillIconSize)
        continue;
      DrawFont->TextOut16(icon.X + kSkillIconSize + 2, icon.Y + 8, name, 0xFFFFFF, 0, 2, false);
      return;
    }
  }
}
