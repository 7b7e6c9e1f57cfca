/*
 * Drives the parts shared by windows that show one general and his first three skill slots. The
 * arrows step Order and call RefreshGeneral of the derived window; TakeGeneral turns Order into
 * TeamSlot, and General() reads TeamSlot for the later steps. TakeGeneral therefore has to run
 * before anything that needs the shown general.
 */
#include "skills/GeneralSkillForm.h"

#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillPanel.h"
#include "skills/SkillRecord.h"
#include "skills/SkillWindowParts.h"
#include "widgets/Se_Button.h"

TGeneralSkillForm::TGeneralSkillForm(const char* Picture, int32_t Width, int32_t Height) {
  SetupPicture(Picture, 0, 0, Width, Height, false);
  Visible = false;
  if (Se_CachePicDB) highlight_ = Se_CachePicDB->FindPicture("Icon_NpcLearnSkill");
  PreviousButton = skill_parts::GeneralArrow(this, false);
  PreviousButton->OnLeftUp = [this] { PreviousGeneral(); };
  NextButton = skill_parts::GeneralArrow(this, true);
  NextButton->OnLeftUp = [this] { NextGeneral(); };
  Portrait = skill_parts::GeneralPortrait(this);
  for (int32_t r = 1; r <= kRows; ++r) {
    auto* row = new TLH_SkillPanel(this);
    // Rows lie 55 apart, at y 113, 168 and 223.
    row->SetPosition(28, 55 * r + 58);
    row->SetSize(292, 55);
    row->Tag = r;
    row->OnLeftUp = [this, r] { OnRow(r); };
    row->Button->OnLeftUpTag = [this, r](int32_t) { OnRow(r); };
    Rows[size_t(r)] = row;
  }
}

TFollowNpc* TGeneralSkillForm::General() const {
  // The slot is resolved anew on each call, so a general who has left gives null instead of an old
  // pointer.
  TFollowNpc* g = Player && TeamSlot >= 1 && TeamSlot <= 4 ? Player->General(TeamSlot) : nullptr;
  return g && g->Present ? g : nullptr;
}

void TGeneralSkillForm::PreviousGeneral() {
  Order = skill_parts::StepOrder(Order, Player ? Player->PresentGeneralCount() : 0, false);
  RefreshGeneral();
}

void TGeneralSkillForm::NextGeneral() {
  Order = skill_parts::StepOrder(Order, Player ? Player->PresentGeneralCount() : 0, true);
  RefreshGeneral();
}

TFollowNpc* TGeneralSkillForm::TakeGeneral() {
  int32_t slot = Player && Player->PresentGeneralCount() != 0 ? Player->FindGeneralByOrder(Order) : 0;
  // Order may point past the last general after one has left; the window then falls back to order
  // 1.
  if (Player && slot == 0) {
    Order = 1;
    slot = Player->FindGeneralByOrder(1);
  }
  TeamSlot = slot;
  TFollowNpc* g = General();
  if (!g) {
    if (Visible) Hide();
    return nullptr;
  }
  skill_parts::ShowGeneralPortrait(*Portrait, *g);
  return g;
}

void TGeneralSkillForm::ShowSlots(const TFollowNpc& G, int32_t Cap) {
  auto& g = const_cast<TFollowNpc&>(G);
  for (int32_t r = 1; r <= kRows; ++r) {
    TLH_SkillPanel& row = *Rows[size_t(r)];
    // Cleared before the slot is tested, so an empty slot shows nothing of the general shown
    // before.
    row.ClearRow();
    const THuman::TSkillSlot* s = g.SkillSlot(r);
    if (!s || s->Id == 0) continue;
    row.SetRow(s->Id, s->Level, true);
    const int32_t most = SkillRecordOf(s->Id).MaxLevel;
    // With a maximum of 10 and Cap 5, level 3 reads "LV 3/5"; with Cap 0 it reads "LV 3/10".
    row.LevelText = rtl::Format("LV %d/%d", s->Level, Cap > 0 ? std::min(most, Cap) : most);
  }
}

void TGeneralSkillForm::Highlight(int32_t Previous, int32_t Row) {
  // The old frame goes before Row is tested, which is how Row 0 removes the highlight.
  if (Previous >= 1 && Previous <= kRows) Rows[size_t(Previous)]->Picture = -1;
  if (Row < 1 || Row > kRows || highlight_ < 0) return;
  TLH_SkillPanel& row = *Rows[size_t(Row)];
  row.SetupPicture("Icon_NpcLearnSkill", row.X, row.Y, row.Width, row.Height, false);
}

void TGeneralSkillForm::PaintHeader() {
  if (const TFollowNpc* g = General()) skill_parts::DrawGeneralHeader(*this, *g);
}
