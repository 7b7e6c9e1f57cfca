/*
 * Trains one skill of a general level by level up to a target. SelectSkill proposes the target,
 * UpgradeClick checks books, army resources and money, and StartUpgrade sends the request and
 * starts the time bar. When the server reports the new level, OnGeneralSkillLevel calls
 * UpgradeClick again for the next one, so every level passes all the checks. Upgrading marks a
 * request under way, and ConfirmNeeded makes a run ask for consent just at its start.
 */
#include "skills/CC_NpcUpgradeSklForm.h"

#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "items/ThingManage.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillPanel.h"
#include "skills/SkillRecord.h"
#include "skills/SkillSeams.h"
#include "skills/SkillTalk.h"
#include "skills/SkillWindowParts.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/Formula.h"
#include "text/DrawFont.h"
#include "widgets/CC_TimeBar.h"
#include "widgets/LH_HumHead.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr int32_t kWidth = 355, kHeight = 428;
constexpr uint8_t kBookContainer = 29;

void Send(uint8_t Family, uint8_t Sub) {
  if (FConnect) FConnect->SedMsg(Family, Sub);
}

// An unset hook answers with the type's zero value. For the army scale that means 0, so
// UpgradeClick refuses.
template <class T, class... A>
T Ask(const std::function<T(A...)>& Hook, A... Args) {
  return Hook ? Hook(Args...) : T{};
}

}  // namespace

TCC_NpcUpgradeSklForm::TCC_NpcUpgradeSklForm() : TGeneralSkillForm("Form_NpcUpgradeSkill", kWidth, kHeight) {
  Name = "TCC_NpcUpgradeSklForm";
  BookIcon = new TLH_ItemImage(this);
  BookIcon->SetPosition(39, 289);
  BookIcon->SetSize(34, 34);
  BookIcon->SetSlotKind(kBookContainer, 0);
  BookIcon->Visible = false;
  TargetEditor = new TSe_Editor(this);
  TargetEditor->SetupPicture("Editor_S", 94, 330, 60, 25, true, 0, 0, 61, 24);
  TargetEditor->SetAlignment(2);
  TargetEditor->SetTextColor(0x91EBF4);
  TargetEditor->SetMaxLength(2);
  TargetEditor->SetInputFilter(1);
  TargetEditor->OnChange = [this] { ClampTarget(); };
  TargetEditor->OnEnter = [this] { ClampTarget(); };
  auto* up = skill_parts::Button(this, "arrow_up1", 158, 330, 11, 12);
  up->OnLeftUp = [this] { StepTarget(1); };
  auto* down = skill_parts::Button(this, "arrow_dw1", 158, 345, 11, 12);
  down->OnLeftUp = [this] { StepTarget(2); };
  UpgradeButton = skill_parts::Button(this, "Btn_Upgrade", 260, 331, 46, 25);
  UpgradeButton->OnLeftUp = [this] { UpgradeClick(); };
  CancelButton = skill_parts::Button(this, "btn_Cancel_M", 260, 358, 46, 25);
  CancelButton->OnLeftUp = [this] { Cancel(); };
  auto* close = skill_parts::Button(this, "btn_Close", (kWidth - 72) / 2, kHeight - 36, 72, 25);
  close->OnLeftUp = [this] { Hide(); };
  TimeBar = new TCC_TimeBar(this);
  TimeBar->SetPosition(52, 362);
  TimeBar->SetFillPicture("iconBarLifeMake");
  // A full bar only refreshes the display; the level itself is taken as raised when
  // OnGeneralSkillLevel is called.
  TimeBar->OnComplete = [this] { RefreshGeneral(); };
}

TCC_NpcUpgradeSklForm::~TCC_NpcUpgradeSklForm() = default;

// Adds up the stacks, not the slots: stacks of 3 and 5 books give 8. Without the item table or the
// bag the result is 0.
int32_t TCC_NpcUpgradeSklForm::CountBooks() {
  int32_t books = 0;
  for (int s = 1; ThingManage && FItem && s <= TThingManage::kCarriedSlots; ++s)
    if (const TThing* t = ThingManage->Carried(s); t && t->Count() > 0 && FItem->UseType(t->ItemId()) == kBookUseType)
      books += t->Count();
  return books;
}

// Uses the same test as CountBooks and returns a slot number from 1, or 0 when no book is carried.
int32_t TCC_NpcUpgradeSklForm::FirstBookSlot() {
  for (int s = 1; ThingManage && FItem && s <= TThingManage::kCarriedSlots; ++s)
    if (const TThing* t = ThingManage->Carried(s); t && t->Count() > 0 && FItem->UseType(t->ItemId()) == kBookUseType)
      return s;
  return 0;
}

void TCC_NpcUpgradeSklForm::Show() {
  TimeBar->Reset();
  Upgrading = false;
  ConfirmNeeded = true;
  UpdateBookCount();
  Send(39, 64);
  TLH_Form::Show();
  // Each opening starts at the first general, whichever was shown before.
  Order = 1;
  RefreshGeneral();
  if (Se_HInputDevice && Visible) Se_HInputDevice->SetFocus(this);
}

void TCC_NpcUpgradeSklForm::Hide() {
  TLH_Form::Hide();
  // Cancel sends 28/7 even when no upgrade is running, so every Hide tells the server to stop.
  Cancel();
  if (EventManage) EventManage->EndRequest = true;
}

void TCC_NpcUpgradeSklForm::RefreshGeneral() {
  const TFollowNpc* g = TakeGeneral();
  if (!g) return;
  // Switching to another general ends the run. A refresh for the same general during an upgrade
  // keeps the selected row, which the next level still needs.
  if (Upgrading && g->Id != shownGeneral_) Cancel();
  shownGeneral_ = g->Id;
  if (!Upgrading) SelectSkill(0);
  ShowSlots(*g, 0);
}

void TCC_NpcUpgradeSklForm::SelectSkill(int32_t Row) {
  const int32_t previous = SelectedRow;
  SelectedRow = Row >= 1 && Row <= kRows && Rows[size_t(Row)]->Skill != 0 ? Row : 0;
  Highlight(previous, SelectedRow);
  if (SelectedRow == 0) return;
  const TLH_SkillPanel& row = *Rows[size_t(SelectedRow)];
  // The proposed target is as far as the books reach: level 12 with 5 books gives 17, and with 12
  // books 24 is cut to a MaxLevel of 20. Below level 10 it is 0, which UpgradeClick can't start
  // from.
  Target = row.Level >= 10 ? std::min<int32_t>(CountBooks() + row.Level, SkillRecordOf(row.Skill).MaxLevel) : 0;
  ShowTarget();
}

void TCC_NpcUpgradeSklForm::ShowTarget() {
  TargetEditor->SetText(std::to_string(Target));
}

int32_t TCC_NpcUpgradeSklForm::EditorValue() const {
  const std::string& text = TargetEditor->GetText();
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  // Nine digits at most keep std::stoi within int32_t, so a long text can't make it throw.
  return std::stoi(text.substr(0, 9));
}

void TCC_NpcUpgradeSklForm::ClampTarget() {
  Target = std::min(EditorValue(), kMostTarget);
  // The text is rewritten only when it differs: "25" becomes "20", "07" becomes "7" and an empty
  // field "0". If the write raises OnChange again, the second pass finds equal text and stops.
  if (TargetEditor->GetText() != std::to_string(Target)) ShowTarget();
}

// Direction 1 raises and 2 lowers. Steps start from the typed text and stay within 1 to 20; from 0
// neither direction moves.
void TCC_NpcUpgradeSklForm::StepTarget(int32_t Direction) {
  Target = EditorValue();
  if (Direction == 1 && Target >= 1 && Target <= 19) ++Target;
  if (Direction == 2 && Target >= 2 && Target <= 20) --Target;
  ShowTarget();
}

void TCC_NpcUpgradeSklForm::RefuseB5(const std::string& Big5, bool ToChat) {
  skill_talk::NoticeB5(Big5);
  if (ToChat && GeneralUpgradeHooks.ChatLine) GeneralUpgradeHooks.ChatLine(Big5);
}

void TCC_NpcUpgradeSklForm::Refuse(const char* Utf8, bool ToChat) {
  RefuseB5(B5(Utf8), ToChat);
}

void TCC_NpcUpgradeSklForm::UpgradeClick() {
  // Takes in the editor's current text first, so the checks below see the number on display.
  ClampTarget();
  if (SelectedRow == 0) return Refuse("尚未選擇要升級的技能", false);
  if (Upgrading) return Refuse("技能升級中", false);
  const TFollowNpc* g = General();
  if (!g) return;
  if (g->GeneralState != 1) return Refuse("此武將不可使用技能升級書", false);
  const TLH_SkillPanel& row = *Rows[size_t(SelectedRow)];
  const int32_t level = row.Level;
  if (level <= 9) return Refuse("此技能尚未學習完畢，無法進行修練升級！", false);
  if (level >= SkillRecordOf(row.Skill).MaxLevel) return Refuse("此技能等級已達上限，無法再升級！", false);
  const int32_t books = CountBooks();
  if (books == 0) return Refuse("已無技能升級書，無法再進行修練升級！", false);
  if (Target <= level) return Refuse("此技能已達目標等級", false);
  // Books have to cover the whole run, while resources and money are tested for one level at a
  // time. From level 12 to target 15, Remaining is 3 and fewer than 3 books refuse.
  Remaining = Target - level;
  if (books < Remaining) return Refuse("技能升級書不足，無法進行修練升級！", false);
  if (Ask(GeneralUpgradeHooks.ArmyScale) <= 5) return Refuse("軍團規模未達:6", true);
  // Costs follow the level in the NPC table, not the general's current one. At 50 a level needs
  // 5000 food and 500 of each other resource.
  const uint8_t n = FNpc ? FNpc->GetLevel(g->NpcNo) : 0;
  struct Need {
    int k;
    int32_t amount;
    const char* text;
  };
  const Need needs[] = {{2, n * 100, "升級需要軍團糧食:%d"}, {1, n * 10, "升級需要軍團黃金:%d"},
                        {3, n * 10, "升級需要軍團礦產:%d"},  {4, n * 10, "升級需要軍團木材:%d"},
                        {5, n * 10, "升級需要軍團布料:%d"},  {6, n * 10, "升級需要軍團皮革:%d"}};
  for (const Need& need : needs)
    if (Ask(GeneralUpgradeHooks.ArmyResource, need.k) < need.amount)
      return RefuseB5(rtl::Format(B5(need.text), need.amount), true);
  const int32_t money = TFormula::GeneralSkillUpgradeCost(Ask(GeneralUpgradeHooks.CostFactor), n,
                                                          Ask(GeneralUpgradeHooks.Contribution));
  if (!Player || Player->Gold < money) return RefuseB5(rtl::Format(B5("升級需要金錢:%d"), money), true);
  if (ConfirmNeeded) {
    const std::string text = rtl::Format(B5("每級消耗金幣：%d\r每級消耗軍團資源：\r糧：%d 礦：%d\r木：%d 布：%d\r皮：%d"),
                                         money, n * 100, n * 10, n * 10, n * 10, n * 10);
    skill_talk::Confirm(text, [this] { StartUpgrade(); }, [this] { AllowConfirm(); });
  } else {
    StartUpgrade();
  }
  // Levels after the first go on without a question, and the last one arms it again. From 10 to
  // 12, the first pass asks and leaves false (Remaining 2); the second starts directly and leaves
  // true (Remaining 1).
  ConfirmNeeded = Remaining == 1;
}

void TCC_NpcUpgradeSklForm::StartUpgrade() {
  // This can run after the question was answered, so the book, the row and the general are all
  // looked up afresh; if one is gone, nothing is started or sent.
  const int32_t slot = FirstBookSlot();
  if (slot < 1 || slot > 25) return;
  BookSlot = uint8_t(slot);
  const TLH_SkillPanel* row = SelectedRow != 0 ? Rows[size_t(SelectedRow)] : nullptr;
  UpgradingSkill = row ? row->Skill : 0;
  const TFollowNpc* g = General();
  if (UpgradingSkill == 0 || !g) return;
  TimeBar->Start(int32_t(TFormula::GeneralSkillUpgradeTimeMs(row->Level, g->Level)), platform::GetTickCount());
  Upgrading = true;
  if (!FConnect) return;
  TSkillStage& k = FConnect->State.Skill;
  k.BookGeneral = uint8_t(TeamSlot);
  k.Book = BookSlot;
  // In this request BookAmount carries the skill number, not an amount.
  k.BookAmount = UpgradingSkill;
  FConnect->SedMsg(28, 6);
}

void TCC_NpcUpgradeSklForm::OnGeneralSkillLevel(uint16_t NpcNo, uint16_t SkillId, uint8_t NewLevel) {
  const TFollowNpc* g = General();
  // Training starts at level 10, so the first level it can reach is 11 and lower reports are
  // ignored. After Cancel, Upgrading is false and a late report starts no further level.
  if (!Upgrading || !g || g->NpcNo != NpcNo || SkillId != UpgradingSkill || NewLevel <= 10) return;
  Upgrading = false;
  UpgradingSkill = 0;
  // UpgradeClick reads the level from the selected row, so the rows have to be refreshed before
  // this method runs, while Upgrading still protects the selection. With target 13 and the row at
  // 11, Remaining becomes 2; a row still at 10 would give 3 again.
  if (Remaining > 1) UpgradeClick();
}

void TCC_NpcUpgradeSklForm::Cancel() {
  TimeBar->Reset();
  Upgrading = false;
  ConfirmNeeded = true;
  Send(28, 7);
}

// Resets the same state as Cancel but sends 39/64 instead of 28/7, and the refusal also goes to
// the chat.
void TCC_NpcUpgradeSklForm::HandleFailure() {
  TimeBar->Reset();
  Upgrading = false;
  ConfirmNeeded = true;
  Send(39, 64);
  Refuse("武將技能升級失敗", true);
}

void TCC_NpcUpgradeSklForm::UpdateBookCount() {
  const int32_t books = CountBooks();
  // The icon's amount is one byte, so 300 books show as 255.
  BookIcon->SetItem(kBookPicture, uint8_t(std::min(books, 255)));
  if (books > 0) {
    BookIcon->Visible = true;
  } else if (BookIcon->Visible) {
    BookIcon->Visible = false;
    Cancel();  // running out of books stops the upgrade
  }
}

void TCC_NpcUpgradeSklForm::Paint() {
  TLH_Form::Paint();
  PaintHeader();
  UpdateBookCount();
  if (BookIcon->Visible && DrawFont && FItem) {
    const TPoint at = GetAbsolutePos();
    DrawFont->TextOut16(at.X + 85, at.Y + 297, FItem->GetName(kBookPicture), 0x91E8F4, 0x1E2F40, 2, false);
  }
  // The bar advances only as the window paints, with the same clock StartUpgrade gave it.
  TimeBar->Update(platform::GetTickCount());
}
