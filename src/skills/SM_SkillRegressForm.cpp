/*
 * Lists the player's skills by tab, twelve at a time, and lets one be forgotten or lowered with
 * the bag item in ItemSlot. ItemSlot must hold a slot from 1 to 25 before Show, which locks that
 * item and fills the list. A click on an icon goes through ConfirmForget, which stores ChosenSkill
 * and asks, to DoForget, which sends the request; HandleResult then reports the answer and closes
 * the window. Hide unlocks the item and clears both fields, so the next use starts from nothing.
 */
#include "skills/SM_SkillRegressForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "hud/JobNames.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "skills/SM_SKillForm.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SM_SkillPanel.h"
#include "skills/SkillRecord.h"
#include "skills/SkillTalk.h"
#include "skills/SkillWindowParts.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr int32_t kWidth = 404, kHeight = 470;
constexpr uint32_t kForgetAll = 255;
constexpr const char* kTabPictures[5] = {"", "TabAttack", "TabAssist", "TabSpec", "TabPassive"};

uint16_t SlotItem(uint8_t Slot) {
  return Player && Slot >= 1 && Slot <= 25 ? Player->BagItems[Slot].ItemId() : 0;
}

}  // namespace

TSM_SkillRegressForm::TSM_SkillRegressForm() {
  Name = "TSM_SkillRegressForm";
  SetupPicture("form_skill", 0, 100, kWidth, kHeight, false);
  Visible = false;
  if (Se_CachePicDB) titlePicture_ = Se_CachePicDB->FindPicture("Title_SkillRegress");
  const auto wheel = [this](TSe_GrBasic* e) {
    e->OnWheelUp = [this] { ScrollBar->LineUp(); };
    e->OnWheelDown = [this] { ScrollBar->LineDown(); };
  };
  Portrait = new TLH_HumHead(this);
  Portrait->SetPosition(89, 73);
  Portrait->SetSize(50, 50);
  Memo = skill_parts::BookFrame(this, CloseSmall, CloseButton);
  for (int32_t t = 1; t <= 4; ++t) {
    auto* b = new TSe_FixedButton(this);
    b->SetupPicture(kTabPictures[t], 52 * t + 116, 37, 52, 29, false);
    b->Tag = t;
    b->OnLeftDownTag = [this](int32_t tag) { SelectTab(tag); };
    TabButtons[size_t(t)] = b;
  }
  auto* up = skill_parts::Button(this, "btn_Bar2", 372, 124, 13, 13);
  ScrollBar = skill_parts::ScrollBar(this, 372, 137, 215);
  up->OnLeftDown = [this] { ScrollBar->LineUp(); };
  auto* down = skill_parts::Button(this, "btn_Bar1", 372, 352, 13, 13);
  down->OnLeftDown = [this] { ScrollBar->LineDown(); };
  wheel(this);
  wheel(up);
  wheel(down);
  for (int32_t i = 1; i <= kPanels; ++i) {
    TSM_SkillPanel* p = skill_parts::BookPanel(this, i);
    wheel(p);
    auto* b = new TSM_SkRegressBtn(p);
    b->SetPosition(3, 3);
    b->SetSize(32, 32);
    b->Tag = i;
    b->OnLeftUpTag = [this](int32_t tag) { ConfirmForget(tag); };
    Panels[size_t(i)] = p;
    Buttons[size_t(i)] = b;
  }
  TabButtons[1]->Latched = true;
}

TSM_SkillRegressForm::~TSM_SkillRegressForm() = default;

void TSM_SkillRegressForm::SetLock(uint8_t Value) {
  // The mark goes to whatever slot ItemSlot names now, so ItemSlot must not change between locking
  // and unlocking.
  if (Player && ItemSlot >= 1 && ItemSlot <= 25) Player->BagItems[ItemSlot].LockMark = Value;
}

void TSM_SkillRegressForm::Show() {
  if (ItemSlot < 1 || ItemSlot > 25 || !Player) return;
  // RefreshSkills returns at once while the form is hidden, so the base Show has to come before
  // it.
  TSe_Form::Show();
  SetLock(1);
  THumanLook look(0);
  ReadLook(*Player, look);
  Portrait->SetHuman(&look);
  RefreshSkills();
  Memo->Clear();
  const uint16_t item = SlotItem(ItemSlot);
  Memo->AddLine(rtl::Format(B5("使用中：%s"), FItem && item != 0 ? FItem->GetName(item) : std::string()));
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TSM_SkillRegressForm::Hide() {
  TSe_Form::Hide();
  // Must precede the reset of ItemSlot: with slot 0 SetLock does nothing and the item would stay
  // locked.
  SetLock(0);
  ItemSlot = 0;
  ChosenSkill = 0;
}

void TSM_SkillRegressForm::SelectTab(int32_t NewTab) {
  if (NewTab < 1 || NewTab > 4) return;
  Tab = NewTab;
  for (int32_t t = 1; t <= 4; ++t) TabButtons[size_t(t)]->Latched = t == NewTab;
  ScrollBar->SetScrollPos(0);
  // Kept equal to the new scroll position so that Render does not take it for a scroll and fill
  // the list a second time.
  LastScroll = 0;
  if (Se_HInputDevice && Visible) Se_HInputDevice->SetFocus(this);
  RefreshSkills();
}

void TSM_SkillRegressForm::RefreshSkills() {
  if (!Visible || !Player) return;
  const int32_t n = TSM_SKillForm::CountSkillsOfTab(Tab, true, false);
  // Two skills share a row and six rows show, so 15 skills make (15 + 1) / 2 = 8 rows.
  ScrollBar->SetRange((n + 1) / 2, 6);
  for (int32_t i = 1; i <= kPanels; ++i) Buttons[size_t(i)]->ClearSkill();
  // Number of the first skill to show, counted from 1 within the tab: at scroll position 2 it is 2
  // * 2 + 1 = 5, so four skills are passed over.
  const int32_t first = 2 * std::max(ScrollBar->Position, 0) + 1;
  int32_t ordinal = 0, button = 1;
  for (size_t s = 1; s <= 150 && button <= kPanels; ++s) {
    const uint16_t id = uint16_t(Player->Skills[s].Id);
    if (id == 0 || TSM_SKillForm::SkillTabOf(id) != Tab) continue;
    if (++ordinal < first) continue;
    SetSkillButton(*Buttons[size_t(button)], button, id, Player->Skills[s].Level);
    ++button;
  }
}

void TSM_SkillRegressForm::ConfirmForget(int32_t Button) {
  if (Button < 1 || Button > kPanels || Buttons[size_t(Button)]->Skill == 0) return;
  // Stored before the question is asked, because the answer comes through callbacks that take no
  // arguments; a refusal clears it again.
  ChosenSkill = uint16_t(Buttons[size_t(Button)]->Skill);
  const uint16_t item = SlotItem(ItemSlot);
  const uint32_t v = FItem && item != 0 ? FItem->UseValue(item) : 0;
  const std::string name = SkillRecordOf(ChosenSkill).Name;
  const std::string question =
      v == kForgetAll
          ? rtl::Format(B5("若此技能為前置技能，後置技能未學到等級上限，消除此技能後，後置技能將無法再學，您是否確定要遺忘 %s?"),
                        name)
          : rtl::Format(B5("您是否確定取消 %s %d級？"), name, v);
  skill_talk::Confirm(question, [this] { DoForget(); }, [this] { ClearChoice(); });
}

void TSM_SkillRegressForm::DoForget() {
  // The conditions are tested here because the bag or the skills may have changed while the
  // question was open. If one fails, nothing is sent and the window stays open.
  const uint16_t item = SlotItem(ItemSlot);
  if (!Player || ChosenSkill == 0 || Player->FindSkillSlot(ChosenSkill) == 0 || item == 0 || !FItem ||
      FItem->UseType(item) != kForgettingUse || !FConnect)
    return;
  // SedMsg gets only the message numbers, so the request's data is put in State first; ForgetTab
  // carries the bag slot, not a tab.
  FConnect->State.Skill.ForgetTab = ItemSlot;
  FConnect->State.Skill.ForgetSkill = ChosenSkill;
  FConnect->SedMsg(42, 2);
}

void TSM_SkillRegressForm::HandleResult(std::string_view Payload) {
  if (Payload.size() < 2) return;
  // The result is the second byte. A value other than 0 or 1 gives no notice but still closes the
  // window, while a payload under two bytes is ignored and leaves it open.
  const uint8_t result = uint8_t(Payload[1]);
  if (result == 0) skill_talk::Notice("遺忘成功！");
  if (result == 1) skill_talk::Notice("遺忘失敗！");
  Hide();
}

void TSM_SkillRegressForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_Form::Render(Input);
  const TPoint at = GetAbsolutePos();
  if (titlePicture_ >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(titlePicture_, at.X + (Width - 72) / 2, at.Y + 15);
  // Comparing with the last position catches a scroll by wheel or by arrow button alike, without a
  // handler on the bar.
  if (ScrollBar->Position != LastScroll) {
    LastScroll = ScrollBar->Position;
    RefreshSkills();
  }
  DrawSkillTexts();
}

void TSM_SkillRegressForm::DrawSkillTexts() {
  for (int32_t i = 1; i <= kPanels; ++i) {
    const TSM_SkRegressBtn& b = *Buttons[size_t(i)];
    if (b.Skill != 0) DrawSkillNameAndLevel(*Panels[size_t(i)], uint16_t(b.Skill), b.Level, true);
  }
  if (Player) skill_parts::DrawHeader(*this, *Player, 0xF6F6F6);
}
