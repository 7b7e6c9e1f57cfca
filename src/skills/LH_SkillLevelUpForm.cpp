/*
 * Shows a scrolling list of skills and asks the server to learn or raise the chosen one, paid with
 * martial points or a card from the bag. The list is filled through ClearList and AddSkill before
 * Show, which sizes the scroll bar from it. A click on a row sets Selected, which the description,
 * the checks and both requests work from. Requests go out as family 28, and the answer comes back
 * through HandleResult: it either starts the timed progress bar or ends the wait. While Pending is
 * set, the selection is locked and no second request is sent.
 */
#include "skills/LH_SkillLevelUpForm.h"

#include <algorithm>
#include <cmath>

#include "characters/Player.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillPanel.h"
#include "skills/SkillDescription.h"
#include "skills/SkillTalk.h"
#include "skills/SkillWindowParts.h"
#include "tables/FItem.h"
#include "tables/FSkill.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr int32_t kWidth = 355, kHeight = 546;
constexpr uint32_t kOutline = 0x1E2F40, kWhite = 0xF6F6F6;
constexpr uint8_t kCardClass = 68, kCardSubClass = 4;

int32_t MartialPoints() {
  // Capped before the cast so that a huge value cannot turn negative: 3000000000 becomes
  // 2147483647.
  return Player ? int32_t(std::min<uint32_t>(Player->Attr37, INT32_MAX)) : 0;
}

void Send(uint8_t Sub) {
  if (FConnect) FConnect->SedMsg(28, Sub);
}

}  // namespace

TLH_SkillLevelUpForm::TLH_SkillLevelUpForm() {
  Build("form_SkillLevelUp", true);
  Name = "TLH_SkillLevelUpForm";
}

TLH_SkillLevelUpForm::TLH_SkillLevelUpForm(const char* Picture, bool Titled) {
  Build(Picture, Titled);
}

TLH_SkillLevelUpForm::~TLH_SkillLevelUpForm() = default;

void TLH_SkillLevelUpForm::Build(const char* Picture, bool Titled) {
  SetupPicture(Picture, 0, 0, kWidth, kHeight, false);
  Visible = false;
  if (Se_CachePicDB) {
    SelectionPicture = Se_CachePicDB->FindPicture("icon_FNpcSKillLvUpSel");
    BarPicture = Se_CachePicDB->FindPicture("iconBarLifeMake");
    if (Titled) TitlePictureIndex = Se_CachePicDB->FindPicture("icon_SkillLevelUp");
  }
  // Rows count from 1, matching their Tag. Row 1 lies at y 58 and row 2 at 113; a height of 56 on
  // a step of 55 makes neighbours share one pixel line.
  for (int32_t r = 1; r <= kRows; ++r) {
    auto* row = new TLH_SkillPanel(this);
    row->SetPosition(28, 55 * r + 3);
    row->SetSize(292, 56);
    row->Tag = r;
    row->Button->Tag = r;
    row->OnLeftUp = [this, r] { SelectSkillRow(r); };
    // The button inside the row takes its own clicks, so it is wired to the same selection.
    row->Button->OnLeftUpTag = [this](int32_t tag) { SelectSkillRow(tag); };
    Rows[size_t(r)] = row;
  }
  ListBar = skill_parts::ScrollBar(this, 323, 66, 259);
  ListBar->OnScroll = [this] { ScrollSkillList(); };
  ListUp = skill_parts::Button(this, "btn_Bar2", 323, 53, 13, 13);
  ListUp->OnLeftDown = [this] { ListBar->LineUp(); };
  ListDown = skill_parts::Button(this, "btn_Bar1", 323, 325, 13, 13);
  ListDown->OnLeftDown = [this] { ListBar->LineDown(); };
  Memo = skill_parts::DescriptionMemo(this, 30, 349, 289, 95);
  MemoBar = skill_parts::ScrollBar(this, 323, 355, 77);
  MemoBar->SetRange(0, 5);
  Memo->SetScrollButton(MemoBar);
  auto* memoUp = skill_parts::Button(this, "btn_Bar2", 323, 342, 13, 13);
  memoUp->OnLeftDown = [this] { Memo->ScrollUp(); };
  auto* memoDown = skill_parts::Button(this, "btn_Bar1", 323, 432, 13, 13);
  memoDown->OnLeftDown = [this] { Memo->ScrollDown(); };
  StudyButton = skill_parts::Button(this, "btn_StudyS", 237, 449, 46, 25);
  StudyButton->OnLeftUp = [this] { StudyClick(); };
  CancelButton = skill_parts::Button(this, "btn_Cancel_M", 285, 449, 46, 25);
  CancelButton->OnLeftUp = [this] { CancelRequest(); };
  CardButton = skill_parts::Button(this, "btn_MemCard", 244, 476, 80, 25);
  CardButton->OnLeftUp = [this] { CardClick(); };
  // Stays disabled until FindSkillCard finds a card.
  CardButton->Enabled = false;
  BottomClose = skill_parts::Button(this, "btn_Close", (kWidth - 72) / 2, kHeight - 36, 72, 25);
  BottomClose->OnLeftUp = [this] { Hide(); };
}

void TLH_SkillLevelUpForm::ClearList() {
  SkillList.clear();
  SetSelection(0);
  // An empty record has Id 0, which turns StudyClick, CardClick and BuildDescription into no-ops.
  Selected = {};
}

// Leaves out skills the player's element or relation rules out; element 0 suits everyone.
// CoupleKind 3 needs relation 1, 2 or 4, and CoupleKind 4 needs relation 2, so a player with
// relation 1 sees the former but not the latter.
void TLH_SkillLevelUpForm::AddSkill(uint16_t SkillId) {
  const rSkillRecord r = SkillRecordOf(SkillId);
  if (r.Id == 0 || !Player) return;
  if (r.Element != 0 && r.Element != Player->Attr24) return;
  const uint8_t relation = Player->MarriedState;
  if (r.CoupleKind == 3 && relation != 1 && relation != 2 && relation != 4) return;
  if (r.CoupleKind == 4 && relation != 2) return;
  SkillList.push_back(SkillId);
}

void TLH_SkillLevelUpForm::Show() {
  TLH_Form::Show();
  ListBar->SetRange(int32_t(SkillList.size()), kRows);
  ListBar->SetScrollPos(0);
  // Matches the bar's reset to 0; an old value would make ScrollSkillList shift the selected row.
  LastScroll = 0;
  FindSkillCard();
  Memo->Clear();
  ScrollSkillList();
}

void TLH_SkillLevelUpForm::Hide() {
  TLH_Form::Hide();
  // Closing gives up a running request, so the server is told as well.
  CancelRequest();
  if (EventManage) EventManage->ServiceOpen = false;
}

void TLH_SkillLevelUpForm::SetSelection(int32_t Row) {
  for (int32_t r = 1; r <= kRows; ++r) Rows[size_t(r)]->Picture = -1;
  // Kept even when outside 1..kRows: the selected skill may be scrolled out of view, and
  // ScrollSkillList needs the number to bring the highlight back.
  SelectedRow = Row;
  if (Row < 1 || Row > kRows || SelectionPicture < 0) return;
  TLH_SkillPanel& row = *Rows[size_t(Row)];
  row.SetupPicture("icon_FNpcSKillLvUpSel", row.X, row.Y, row.Width, row.Height, false);
}

void TLH_SkillLevelUpForm::ScrollSkillList() {
  const int32_t p = std::max(ListBar->Position, 0);
  for (int32_t r = 1; r <= ShownRows(); ++r) {
    const size_t entry = size_t(p + r - 1);
    TLH_SkillPanel& row = *Rows[size_t(r)];
    // Rows past the end of the list are emptied, otherwise they would keep the skill drawn there
    // before.
    if (entry >= SkillList.size()) {
      row.ClearRow();
      continue;
    }
    const uint16_t id = SkillList[entry];
    row.SetRow(id, RowLevel(id), RowLearnable(id));
  }
  // Moves the highlight with its skill. Row 2 selected at position 0 becomes -1 at position 3 and
  // shows nothing; scrolling back gives -1 + 3 - 0 = 2 again.
  SetSelection(SelectedRow + LastScroll - p);
  LastScroll = p;
}

uint8_t TLH_SkillLevelUpForm::RowLevel(uint16_t SkillId) const {
  return LearnedLevel(SkillId);
}

bool TLH_SkillLevelUpForm::RowLearnable(uint16_t SkillId) const {
  // Asked for each row on every refill, so refusals must stay silent here.
  return CanLearnSkill(SkillRecordOf(SkillId), false);
}

void TLH_SkillLevelUpForm::SelectSkillRow(int32_t Row) {
  // Row 2 at scroll position 3 is entry 4, counted from 0.
  const int32_t entry = Row + std::max(ListBar->Position, 0) - 1;
  if (Pending || Row < 1 || entry < 0 || entry >= int32_t(SkillList.size())) return;
  SetSelection(Row);
  Selected = SkillRecordOf(SkillList[size_t(entry)]);
  if (Se_HInputDevice && Visible) Se_HInputDevice->SetFocus(ListBar);
  BuildDescription();
}

// Checks level, then prerequisites, then affection for couple skills, and stops at the first
// failure, so at most one notice appears. Cost and maximum level are left to CanRaise.
bool TLH_SkillLevelUpForm::CanLearnSkill(const rSkillRecord& Record, bool ShowMessages) const {
  const auto refuse = [ShowMessages](const char* Utf8) {
    if (ShowMessages) skill_talk::Notice(Utf8);
    return false;
  };
  if (!Player) return false;
  if (Player->Level < Record.RequiredLevel) return refuse("等級不足");
  for (const rSkillRecord::TPrerequisite& p : Record.Prerequisites) {
    // The first empty entry ends the list; anything after it is not looked at.
    if (p.SkillId == 0) break;
    if (Player->SkillLevel(p.SkillId) < p.MinLevel) return refuse("前置技能不足");
  }
  if (!TFSkill::IsCoupleSkill(Record.Id)) return true;
  if (Player->LovePoints >= Record.Affection) return true;
  return refuse(Player->MarriedState == 2 ? "恩愛值不足" : "親密值不足");
}

// A card replaces the martial points but not the level, prerequisite and affection checks. Without
// a card, a new skill needs its whole first cost at once, while a learned one needs just one
// point: with 3 points and a cost of 5, the new skill is refused and the learned one passes.
bool TLH_SkillLevelUpForm::CanRaise(bool WithCard) const {
  if (!Player) return false;
  const uint8_t level = LearnedLevel(Selected.Id);
  const bool learned = Player->FindSkillSlot(Selected.Id) != 0;
  if (learned && level >= Selected.MaxLevel) {
    skill_talk::Notice("已達極限");
    return false;
  }
  if (!WithCard) {
    if (MartialPoints() <= 0) {
      skill_talk::Notice("您目前沒有任何武點");
      return false;
    }
    if (!learned && FSkill && MartialPoints() < FSkill->LevelUpCost(Selected.Id, 0)) {
      skill_talk::Notice("武點不足");
      return false;
    }
  }
  return CanLearnSkill(Selected, true);
}

// Takes the lowest of bag slots 1 to 25 that holds a card; CardSlot 0 means none.
void TLH_SkillLevelUpForm::FindSkillCard() {
  CardSlot = 0;
  if (Player && FItem) {
    for (uint8_t s = 1; s <= 25; ++s) {
      const uint16_t id = Player->BagItems[s].ItemId();
      if (id != 0 && FItem->ItemClass(id) == kCardClass && FItem->ItemSubClass(id) == kCardSubClass) {
        CardSlot = s;
        break;
      }
    }
  }
  CardButton->Enabled = CardSlot != 0;
}

void TLH_SkillLevelUpForm::StudyClick() {
  if (Selected.Id == 0 || !Player) return;
  // A full skill list blocks new skills only; one already learned can still be raised.
  if (Player->SkillCount >= Player->SkillLimit && Player->FindSkillSlot(Selected.Id) == 0) {
    skill_talk::Notice("技能數量達到上限");
    return;
  }
  if (!CanRaise(false) || Pending || !FConnect) return;
  // The skill number goes into the connection's state before the send. Pending is not set here but
  // when the server's pending answer arrives.
  FConnect->State.Skill.Skill = Selected.Id;
  Send(1);
}

void TLH_SkillLevelUpForm::CardClick() {
  if (Selected.Id == 0 || !Player) return;
  if (Player->SkillCount >= Player->SkillLimit && Player->FindSkillSlot(Selected.Id) == 0) {
    skill_talk::Notice("技能數量達到上限");
    return;
  }
  if (!CanRaise(true) || CardSlot == 0 || Pending || !FConnect) return;
  FConnect->State.Skill.Skill = Selected.Id;
  // Names the bag slot of the card to be spent, as found by the last FindSkillCard.
  FConnect->State.Skill.Further = CardSlot;
  Send(4);
}

void TLH_SkillLevelUpForm::CancelRequest() {
  if (!Pending) return;
  Send(3);
  // Cleared at once without waiting for an answer, which unlocks the list.
  Pending = false;
}

int32_t TLH_SkillLevelUpForm::RequestDurationMs(uint16_t Fatigue) {
  // Grows with the square of the fatigue: 0 takes 1 second, 3 takes 10 and 10 takes 101.
  return (int32_t(Fatigue) * Fatigue + 1) * 1000;
}

void TLH_SkillLevelUpForm::StartPending() {
  Pending = true;
  RequestStart = platform::GetTickCount();
  RequestDuration = RequestDurationMs(Player ? Player->Attr39 : 0);
}

int32_t TLH_SkillLevelUpForm::BarWidth() const {
  if (!Pending || RequestDuration <= 0) return 0;
  // Capped at 1, so the bar stays full if the answer is late. After 4000 of 10000 ms it is 0.4 of
  // kBarWidth.
  const double done = std::min(1.0, double(platform::GetTickCount() - RequestStart) / RequestDuration);
  return int32_t(std::lround(done * kBarWidth));
}

// The codes are parameters, so callers with other numbering can share these steps. A code matching
// none of them just rebuilds the description.
void TLH_SkillLevelUpForm::ApplyResult(uint8_t Result, uint8_t PendingCode, uint8_t SuccessCode,
                                       uint8_t FailureCode, int32_t RowCount) {
  if (Result == PendingCode) {
    StartPending();
  } else if (Result == SuccessCode || Result == FailureCode) {
    Pending = false;
    // The bag may have changed with the request, so the card is looked up again after success and
    // failure alike.
    FindSkillCard();
    if (Result == SuccessCode) {
      ScrollSkillList();
      // SelectedRow can lie outside the visible rows after scrolling, so it is checked before it
      // indexes Rows.
      if (SelectedRow >= 1 && SelectedRow <= RowCount) Rows[size_t(SelectedRow)]->RefreshLevelText();
    }
  }
  BuildDescription();
}

void TLH_SkillLevelUpForm::HandleResult(std::string_view Payload) {
  // Byte 1 holds the result: 1 pending, 2 success, 3 failure. Shorter payloads are ignored.
  if (Payload.size() >= 2) ApplyResult(uint8_t(Payload[1]), 1, 2, 3, kRows);
}

void TLH_SkillLevelUpForm::ShowDescription(const std::vector<std::string>& Lines) {
  Memo->Clear();
  for (const std::string& line : Lines) Memo->AddLine(line);
}

void TLH_SkillLevelUpForm::BuildDescription() {
  if (Selected.Id == 0 || !Player) return;
  TSkillDescriptionInput in;
  in.Record = Selected;
  const int slot = Player->FindSkillSlot(Selected.Id);
  // For a skill not yet learned, Level and Invested keep the defaults of the input structure.
  if (slot != 0) {
    in.Level = Player->Skills[size_t(slot)].Level;
    in.Invested = Player->Skills[size_t(slot)].Experience;
  }
  in.Fatigue = Player->Attr39;
  in.Relation = Player->MarriedState;
  ShowDescription(BuildSkillDescription(in));
}

void TLH_SkillLevelUpForm::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (TitlePictureIndex >= 0 && Se_CachePicDB) {
    const int32_t w = Se_CachePicDB->PictureWidth(TitlePictureIndex);
    Se_CachePicDB->Draw(TitlePictureIndex, at.X + (Width - w) / 2, at.Y + 15);
  }
  if (DrawFont)
    DrawFont->TextOut16(at.X + Memo->X, at.Y + Memo->GetBottom() + 5, rtl::Format(B5("剩餘武點:%d"), MartialPoints()),
                        kWhite, kOutline, 2, false);
  const int32_t bar = BarWidth();
  // Draws the left part of the bar picture, as wide as the progress so far.
  if (Pending && bar > 0 && BarPicture >= 0 && Se_CachePicDB)
    Se_CachePicDB->DrawPart(BarPicture, at.X + 53, at.Y + 480, TRect{0, 0, bar, 17});
}
