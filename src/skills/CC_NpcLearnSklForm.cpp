/*
 * Lets a general learn the skill of a book. OpenForBook puts the book's skill in the extra row
 * below the slots and shows the general; a row click reaches SelectSlot, and StudyClick runs the
 * checks. DoLearn then sends the request and sets Pending, and OnGeneralSkillLearned closes the
 * window once the matching answer arrives.
 */
#include "skills/CC_NpcLearnSklForm.h"

#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillPanel.h"
#include "skills/SkillRecord.h"
#include "skills/SkillTalk.h"
#include "skills/SkillWindowParts.h"
#include "tables/FItem.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kWidth = 355, kHeight = 441;
constexpr int32_t kGeneralCap = 10;

bool InFight() {
  return Player && Player->InFight != 0;
}

// The shown maximum is the smaller of the skill's own and 10: a skill with MaxLevel 20 reads "LV
// 1/10", one with 5 reads "LV 1/5".
std::string LevelText(int32_t Level, uint16_t SkillId) {
  return rtl::Format("LV %d/%d", Level, std::min<int32_t>(SkillRecordOf(SkillId).MaxLevel, kGeneralCap));
}

}  // namespace

TCC_NpcLearnSklForm::TCC_NpcLearnSklForm() : TGeneralSkillForm("Form_NpcLearnSkill", kWidth, kHeight) {
  Name = "TCC_NpcLearnSklForm";
  auto* book = new TLH_SkillPanel(this);
  book->SetPosition(28, 310);
  book->SetSize(292, 55);
  book->Tag = kRows + 1;
  // The book's row sits one past the slot rows. SelectSlot turns that row number into 0, so it
  // can't be chosen as a place to learn into.
  Rows[kRows + 1] = book;
  auto* arrow = skill_parts::Button(this, "Arrow_D4", (kWidth - 24) / 2, 282, 24, 24);
  arrow->Enabled = false;
  StudyButton = skill_parts::Button(this, "btn_StudyS", 273, 372, 46, 25);
  StudyButton->OnLeftUp = [this] { StudyClick(); };
  BottomClose = skill_parts::Button(this, "btn_Close", (kWidth - 72) / 2, kHeight - 36, 72, 25);
  BottomClose->OnLeftUp = [this] { Hide(); };
}

TCC_NpcLearnSklForm::~TCC_NpcLearnSklForm() = default;

void TCC_NpcLearnSklForm::OpenForBook(uint16_t Book, uint8_t BindKind, int32_t GeneralOrder) {
  if (GeneralOrder == 0) return skill_talk::Notice("此人無法使用!");
  if (InFight()) return skill_talk::Notice("戰鬥中，無法使用。");
  for (int32_t r = 1; r <= kRows + 1; ++r) Rows[size_t(r)]->ClearRow();
  BookItem = Book;
  BookBindKind = BindKind;
  NewSkill = FItem ? static_cast<uint16_t>(FItem->UseValue(Book)) : 0;
  // A book whose skill has no record leaves the window unopened, without a notice.
  if (SkillRecordOf(NewSkill).Id == 0) return;
  TLH_SkillPanel& row = *Rows[kRows + 1];
  row.SetRow(NewSkill, 1, true);
  row.LevelText = LevelText(1, NewSkill);
  Order = GeneralOrder;
  RefreshGeneral();
  if (!General()) return;
  Show();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TCC_NpcLearnSklForm::RefreshGeneral() {
  const TFollowNpc* g = TakeGeneral();
  // The selection is dropped even when there is no general, so a slot chosen for one general never
  // carries over to another.
  SelectSlot(0);
  if (g) ShowSlots(*g, kGeneralCap);
}

void TCC_NpcLearnSklForm::SelectSlot(int32_t Row) {
  const int32_t previous = SelectedSlot;
  SelectedSlot = Row >= 1 && Row <= kRows ? Row : 0;
  Highlight(previous, SelectedSlot);
}

void TCC_NpcLearnSklForm::StudyClick() {
  TFollowNpc* g = General();
  if (!g || !FItem) return;
  const uint32_t bound = FItem->BoundNpcNumber(BookItem);
  // Only a book bound to a general has its level requirement tested here; with 0 both tests are
  // skipped.
  if (bound != 0) {
    if (bound != g->NpcNo) return skill_talk::Notice("此武將不可使用技能書！");
    if (g->Level < FItem->RequiredLevel(BookItem)) return skill_talk::Notice("等級不足,無法使用");
  }
  if (SelectedSlot == 0) return skill_talk::Notice("尚未選擇存放技能的位置！");
  if (g->GeneralState != 1) return skill_talk::Notice("此武將不可使用技能書！");
  const rSkillRecord skill = SkillRecordOf(NewSkill);
  if (g->GeneralSkillLevel(NewSkill) != 0)
    return skill_talk::NoticeB5(rtl::Format(B5("已有%s，不可再學習相同技能！"), skill.Name));
  if (!ThingManage || ThingManage->CountItemBound(BookItem, BookBindKind) == 0)
    return skill_talk::NoticeB5(rtl::Format(B5("已無%s，無法進行學習！"), FItem->GetName(BookItem)));
  if (skill.Id == 0) return;
  // Job 0 fits every profession.
  if (skill.Job != 0 && skill.Job != g->Profession) return skill_talk::Notice("此武將職業不符，無學習此技能！");
  const THuman::TSkillSlot* s = g->SkillSlot(SelectedSlot);
  // An empty slot is filled at once; the question comes only when a skill would be overwritten.
  if (!s || s->Id == 0) return DoLearn();
  skill_talk::Confirm(B5("新技能將會直接覆蓋舊有技能，技能等級將變回一級，確定要學習新技能嗎？"), [this] { DoLearn(); },
                      nullptr);
}

void TCC_NpcLearnSklForm::DoLearn() {
  // The bag may have changed while the question was open, so the book's slot is looked up again.
  // Without a slot in 1 to 25 nothing is sent and Pending stays as it was.
  BookSlot = ThingManage ? uint8_t(std::max(0, ThingManage->FindItemSlotBound(BookItem, BookBindKind, false, 0))) : 0;
  if (BookSlot < 1 || BookSlot > 25 || !FConnect) return;
  Pending = true;
  // SedMsg takes only the two message numbers, so the general, the book slot and the skill slot
  // are put in the shared state before the call.
  TSkillStage& k = FConnect->State.Skill;
  k.BookGeneral = uint8_t(TeamSlot);
  k.Book = BookSlot;
  k.BookSkill = uint8_t(SelectedSlot);
  FConnect->SedMsg(28, 8);
}

void TCC_NpcLearnSklForm::OnGeneralSkillLearned(uint16_t NpcNo, uint16_t SkillId, uint8_t NewLevel) {
  const TFollowNpc* g = General();
  // Only the awaited answer closes the window: the same general, the book's skill, and level 1,
  // where a newly learned skill starts.
  if (!Pending || !g || g->NpcNo != NpcNo || SkillId != NewSkill || NewLevel != 1) return;
  skill_talk::BoxB5(rtl::Format(B5("%s已學會%s技能"), g->Name, SkillRecordOf(SkillId).Name), 2000);
  Pending = false;
  NewSkill = 0;
  Hide();
}

void TCC_NpcLearnSklForm::Paint() {
  // OpenForBook tests for a fight just once, so a fight that begins later closes the window at its
  // next paint.
  if (InFight()) {
    Hide();
    return;
  }
  TLH_Form::Paint();
  PaintHeader();
}
