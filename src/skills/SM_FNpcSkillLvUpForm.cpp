/*
 * Runs the skill window for the player's generals, one general at a time. Order picks the general;
 * LoadGeneral turns it into TeamSlot and fills the rows, and SelectSkillRow sets Selected and
 * SkillSlot, which the description and the request buttons rely on. StudyClick and CardClick put
 * their choice in FConnect's state and send 28/2 or 28/5; HandleResult takes the answer and passes
 * it to the base class's ApplyResult.
 */
#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "hud/JobNames.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "skills/LH_SkillLevelUpForm.h"
#include "skills/SM_SkillPanel.h"
#include "skills/SkillDescription.h"
#include "skills/SkillTalk.h"
#include "skills/SkillWindowParts.h"
#include "text/DrawFont.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

TSM_FNpcSkillLvUpForm::TSM_FNpcSkillLvUpForm() : TLH_SkillLevelUpForm("Form_FNpcSKillLevelUp", false) {
  Name = "TSM_FNpcSkillLvUpForm";
  for (int32_t r = 1; r <= kGeneralRows; ++r) Rows[size_t(r)]->SetPosition(28, 55 * (r + 1) + 3);
  Rows[kRows]->Visible = false;
  // At most four skills are added for a general, one for each row shown, so nothing needs
  // scrolling.
  ListBar->Visible = ListUp->Visible = ListDown->Visible = false;
  PreviousButton = skill_parts::GeneralArrow(this, false);
  PreviousButton->OnLeftUp = [this] { PreviousGeneral(); };
  NextButton = skill_parts::GeneralArrow(this, true);
  NextButton->OnLeftUp = [this] { NextGeneral(); };
  Portrait = skill_parts::GeneralPortrait(this);
  // StudyClick and CardClick are not virtual, so the inherited buttons must be bound to this
  // class's versions.
  StudyButton->OnLeftUp = [this] { StudyClick(); };
  CardButton->OnLeftUp = [this] { CardClick(); };
}

TFollowNpc* TSM_FNpcSkillLvUpForm::General() const {
  TFollowNpc* g = Player && TeamSlot >= 1 && TeamSlot <= 4 ? Player->General(TeamSlot) : nullptr;
  // Looked up anew on each call, so a general no longer present gives null instead of an old
  // pointer.
  return g && g->Present ? g : nullptr;
}

uint8_t TSM_FNpcSkillLvUpForm::RowLevel(uint16_t SkillId) const {
  return GeneralLevelOf(SkillId);
}

uint8_t TSM_FNpcSkillLvUpForm::GeneralLevelOf(uint16_t SkillId) const {
  const TFollowNpc* g = General();
  return g ? g->GeneralSkillLevel(SkillId) : 0;
}

int32_t TSM_FNpcSkillLvUpForm::Cap() const {
  return std::min<int32_t>(Selected.MaxLevel, kGeneralCap);
}

void TSM_FNpcSkillLvUpForm::Show() {
  if (!Player || Player->PresentGeneralCount() == 0) return;
  Order = 1;
  LoadGeneral();
  if (!General()) return;
  FindSkillCard();
  Memo->Clear();
  TLH_SkillLevelUpForm::Show();
  SelectSkillRow(1);
}

void TSM_FNpcSkillLvUpForm::Hide() {
  TLH_SkillLevelUpForm::Hide();
  if (EventManage) EventManage->EndRequest = true;
}

void TSM_FNpcSkillLvUpForm::LoadGeneral() {
  // Dropping the selection first leaves Selected.Id at 0, which makes the description and both
  // clicks return until a row is picked.
  SetSelection(0);
  Selected = {};
  SkillSlot = 0;
  if (!Player || Player->PresentGeneralCount() == 0) {
    // Show calls this before the window is open; the Visible test keeps Hide, and with it
    // EndRequest, out of that case.
    if (Visible) Hide();
    return;
  }
  int32_t slot = Player->FindGeneralByOrder(Order);
  if (slot == 0) {
    Order = 1;
    slot = Player->FindGeneralByOrder(1);
  }
  if (slot == 0) {
    TeamSlot = 0;
    if (Visible) Hide();
    return;
  }
  TeamSlot = slot;
  SkillList.clear();
  TFollowNpc& g = *Player->General(slot);
  skill_parts::ShowGeneralPortrait(*Portrait, g);
  // Empty slots are skipped, so row and slot can differ: with slots 1 and 3 filled, slot 3 is in
  // row 2. SelectSkillRow therefore finds SkillSlot by skill id.
  for (int k = 1; k <= 4; ++k)
    if (const THuman::TSkillSlot* s = g.SkillSlot(k); s && s->Id != 0) AddSkill(uint16_t(s->Id));
  ScrollSkillList();
  Memo->Clear();
}

void TSM_FNpcSkillLvUpForm::NextGeneral() {
  const int32_t n = Player ? Player->PresentGeneralCount() : 0;
  Order = skill_parts::StepOrder(Order, n, true);
  LoadGeneral();
}

void TSM_FNpcSkillLvUpForm::PreviousGeneral() {
  const int32_t n = Player ? Player->PresentGeneralCount() : 0;
  Order = skill_parts::StepOrder(Order, n, false);
  LoadGeneral();
}

void TSM_FNpcSkillLvUpForm::SelectSkillRow(int32_t Row) {
  const int32_t entry = Row + std::max(ListBar->Position, 0) - 1;
  // A running request blocks a new choice, so a click cannot swap Selected while the bar is
  // running.
  if (Pending || Row < 1 || Row > kGeneralRows || entry < 0 || entry >= int32_t(SkillList.size())) return;
  SetSelection(Row);
  Selected = SkillRecordOf(SkillList[size_t(entry)]);
  const TFollowNpc* g = General();
  SkillSlot = g ? g->FindGeneralSkillSlot(Selected.Id) : 0;
  BuildDescription();
}

void TSM_FNpcSkillLvUpForm::BuildDescription() {
  if (Selected.Id == 0 || !Player) return;
  TFollowNpc* g = General();
  if (!g) {
    LoadGeneral();
    g = General();
    if (!g) return;
  }
  TSkillDescriptionInput in;
  in.Record = Selected;
  in.General = true;
  // Level and points are taken only if the slot still holds the selected skill; otherwise the
  // input keeps its defaults.
  if (const THuman::TSkillSlot* s = g->SkillSlot(SkillSlot); s && s->Id == Selected.Id) {
    in.Level = s->Level;
    in.Invested = s->Experience;
  }
  in.Fatigue = Player->Attr39;
  ShowDescription(BuildSkillDescription(in));
}

void TSM_FNpcSkillLvUpForm::StudyClick() {
  if (Selected.Id == 0 || !Player) return;
  // The clamp comes before the cast: 3000000000 would otherwise turn negative and be taken for no
  // points.
  if (int32_t(std::min<uint32_t>(Player->Attr37, INT32_MAX)) <= 0) {
    skill_talk::Notice("您目前沒有任何武點");
    return;
  }
  const TFollowNpc* g = General();
  const THuman::TSkillSlot* s = g ? const_cast<TFollowNpc*>(g)->SkillSlot(SkillSlot) : nullptr;
  if (s && s->Level >= Cap()) {
    skill_talk::Notice("已達極限");
    return;
  }
  if (Pending) return;
  if (!g || g->Retired) {
    skill_talk::Box("武將已下野", 1200);
    return;
  }
  if (!FConnect) return;
  FConnect->State.Skill.GeneralSlot = uint8_t(TeamSlot);
  FConnect->State.Skill.Skill = Selected.Id;
  FConnect->SedMsg(28, 2);
}

void TSM_FNpcSkillLvUpForm::CardClick() {
  if (Selected.Id == 0 || CardSlot == 0) return;
  if (GeneralLevelOf(Selected.Id) >= Cap()) {
    skill_talk::Notice("已達極限");
    return;
  }
  if (Pending || !FConnect) return;
  FConnect->State.Skill.GeneralSlot = uint8_t(TeamSlot);
  FConnect->State.Skill.Skill = Selected.Id;
  FConnect->State.Skill.Further = CardSlot;
  FConnect->SedMsg(28, 5);
}

void TSM_FNpcSkillLvUpForm::HandleResult(std::string_view Payload) {
  if (Payload.size() < 2) return;
  // Result 1 opens the window; below, 2 starts the bar, 3 is success and 4 failure.
  if (Payload[1] == 1) {
    Show();
    BuildDescription();
    return;
  }
  ApplyResult(uint8_t(Payload[1]), 2, 3, 4, kGeneralRows);
}

void TSM_FNpcSkillLvUpForm::Paint() {
  for (int32_t r = 1; r <= kGeneralRows; ++r) {
    TLH_SkillPanel& row = *Rows[size_t(r)];
    if (row.Skill == 0) continue;
    // Each row needs its own cap, as Cap() goes by the selected skill. With a MaxLevel of 12 and
    // level 7 the text is LV 7/10, set before the base Paint runs.
    const int32_t cap = std::min<int32_t>(SkillRecordOf(row.Skill).MaxLevel, kGeneralCap);
    row.LevelText = rtl::Format("LV %d/%d", GeneralLevelOf(row.Skill), cap);
  }
  TLH_SkillLevelUpForm::Paint();
  if (const TFollowNpc* g = General()) skill_parts::DrawGeneralHeader(*this, *g);
}
