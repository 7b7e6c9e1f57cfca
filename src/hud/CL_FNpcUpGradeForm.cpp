/*
 * Runs the window that upgrades a following general with an item from the bag. SelectGeneral picks
 * the general by order number, and later steps look it up again from that number instead of
 * keeping a pointer. Paint also refreshes the item count and bag slot that Upgrade relies on, and
 * closes the window once the general is gone or a fight begins. Upgrade only sends a request;
 * Result shows the outcome by comparing the new level with PreviewLevel. Repeated upgrades are
 * left to the Series panel, which this window opens, starts and stops.
 */
#include "hud/CL_FNpcUpGradeForm.h"

#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "hud/LH_SuccessiveNpcUpgrade.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/CL_StarLight.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint8_t kLevelLimitedUse = 45;

// Without the hook the player counts as not fighting.
bool InFight() {
  return UpgradeFormHooks.InFight && UpgradeFormHooks.InFight();
}

TSe_Button* MakeButton(TSe_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* b = new TSe_Button(parent);
  b->SetupPicture(picture, x, y, w, h, false);
  return b;
}

void ShowIn(TLH_RoleImage& Preview, const TFollowNpc& General) {
  THumanLook look(0);
  ReadLook(General, look);
  Preview.SetHuman(&look);
}

}  // namespace

TCL_FNpcUpGradeForm::TCL_FNpcUpGradeForm() {
  Name = "TCL_FNpcUpGradeForm";
  SetupPicture("Form_FNpcUpGrade", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight,
               false);
  CanMinimise = false;
  // Paint tests these indexes for being negative before it draws them.
  if (Se_CachePicDB) {
    TitlePicture = Se_CachePicDB->FindPicture("title_FNpcUpGrade");
    UpgradePicture = Se_CachePicDB->FindPicture("FNpc_UpGrade");
    ArrowUp = Se_CachePicDB->FindPicture("Arrow_U6");
    ArrowDown = Se_CachePicDB->FindPicture("Arrow_D6");
  }
  Stars = new TCL_StarLight(this);
  Stars->SetPosition(65, 92);
  LeftArrow = new TSe_FixedButton(this);
  LeftArrow->SetupPicture("FNpcArrowLeft", 77, 200, 14, 26, false);
  LeftArrow->OnLeftUp = [this] { PrevGeneral(); };
  RightArrow = new TSe_FixedButton(this);
  RightArrow->SetupPicture("FNpcArrowRight", 211, 200, 14, 26, false);
  RightArrow->OnLeftUp = [this] { NextGeneral(); };
  Preview = new TLH_RoleImage(this);
  Preview->SetPosition(121, 155);
  Preview->SetSize(66, 105);
  Preview->SetAction(8);
  OkButton = MakeButton(this, "btn_OK", 59, 396, 72, 25);
  OkButton->OnLeftUp = [this] { Upgrade(); };
  MakeButton(this, "btn_close", 114, 433, 72, 25)->OnLeftUp = [this] { Hide(); };
  MakeButton(this, "btn_Cancel_BRed", 171, 396, 72, 25)->OnLeftUp = [this] { Hide(); };
  // Lies almost on top of the Cancel button, in the same row; ApplySeriesSwitch decides whether it
  // shows.
  SeriesButton = MakeButton(this, "btn_SpecNpcUpgrade", 165, 396, 72, 25);
  SeriesButton->OnLeftUp = [this] { ToggleSeries(); };
  MakeButton(this, "btn_close_s", kWidth - 25, 15, 17, 17)->OnLeftUp = [this] { Hide(); };
  NameBox = new TSe_Editor(this);
  NameBox->SetPosition(81, 62);
  NameBox->SetSize(140, 16);
  NameBox->ReadOnly = true;
  NameBox->SetAlignment(1);
  NameBox->SetTextColor(0xF6F6F6);
  NameBox->OutlineColor = 0x1E2F40;
  ItemSlot = new TLH_ItemImage(this);
  ItemSlot->SetupPicture("", 220, 342, 34, 34, true, 0, 0, 32, 32);
  ItemSlot->SetHintText(B5("請放入武將升級道具\r可藉由任務獎勵,商城福袋或各類福袋中取得"));
  MakeButton(this, "Btn_RR", 181, 274, 17, 21)->OnLeftUp = [this] { Preview->TurnRight(); };
  MakeButton(this, "Btn_RL", 103, 274, 17, 21)->OnLeftUp = [this] { Preview->TurnLeft(); };
  Series = new TLH_SuccessiveNpcUpgrade(this);
  BindIcon = new TSe_panel(this);
  BindIcon->SetupPicture("Icon_BLock", 65, 114, 13, 14, false);
  BindIcon->StateRows = false;
}

TCL_FNpcUpGradeForm::~TCL_FNpcUpGradeForm() = default;

// With the switch off the OK button moves to the middle, and an open Series panel is closed
// because its button is gone.
void TCL_FNpcUpGradeForm::ApplySeriesSwitch(bool On) {
  OkButton->SetPosition(On ? 59 : (kWidth - OkButton->Width) / 2, 396);
  SeriesButton->Visible = On;
  if (!On && Series->Visible) Series->Hide();
}

void TCL_FNpcUpGradeForm::Say(const char* Text, int Ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(Text), Ms);
}

// An order number is the general's place in the sequence, while a slot is its index from 1 to 4 in
// Player. Any other slot, or a cleared selection, gives null, so callers must test the result.
TFollowNpc* TCL_FNpcUpGradeForm::ShownGeneral() const {
  if (!Player || !HasShownGeneral) return nullptr;
  const int32_t slot = Player->FindGeneralByOrder(ShownOrder);
  return slot >= 1 && slot <= 4 ? Player->General(slot) : nullptr;
}

// Does not look at HasShownGeneral, so it can still give a slot after ClearGeneral. Upgrade calls
// it only once CanUpgrade has confirmed a general.
uint8_t TCL_FNpcUpGradeForm::ShownSlot() const {
  const int32_t slot = Player ? Player->FindGeneralByOrder(ShownOrder) : 0;
  return slot >= 1 && slot <= 4 ? uint8_t(slot) : 0;
}

// Does not choose a general itself: one must already be selected through SelectGeneral, or the
// next Paint finds none and hides the window again.
void TCL_FNpcUpGradeForm::Show() {
  if (InFight()) return Say("戰鬥中，無法使用。", 1500);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  if (!Player || Player->GeneralCount == 0) return Say("現在還沒有任何武將跟隨你", 1500);
  ResultMark = 0;
  if (const TFollowNpc* g = ShownGeneral()) Stars->TargetLevel = g->UpgradeStar;
  TSe_Form::Show();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TCL_FNpcUpGradeForm::Hide() {
  if (Series->Visible) Series->Hide();
  TSe_Form::Hide();
}

// Orders of 5 and above close the window, and those below 1 count as 1. If the order has no
// general, the player's first order is tried instead: with order 3 empty and 1 the first, it calls
// itself with 1.
void TCL_FNpcUpGradeForm::SelectGeneral(int32_t Order) {
  if (Order >= 5) return Hide();
  ShownOrder = uint8_t(std::max(Order, 1));
  const int32_t slot = Player ? Player->FindGeneralByOrder(ShownOrder) : 0;
  TFollowNpc* g = slot >= 1 && slot <= 4 ? Player->General(slot) : nullptr;
  if (!g) {
    HasShownGeneral = false;
    // The comparison with Order ends the recursion: if the first order itself leads to no general,
    // the window is hidden.
    if (Player && Player->GeneralCount > 0 && Player->FirstGeneralOrder() != Order &&
        Player->FirstGeneralOrder() > 0)
      return SelectGeneral(Player->FirstGeneralOrder());
    return Hide();
  }
  HasShownGeneral = true;
  ShowIn(*Preview, *g);
  PreviewLevel = g->UpgradeStar;
  NameBox->SetText(g->Name);
  Stars->TargetLevel = g->UpgradeStar;
  ResultMark = 0;
}

void TCL_FNpcUpGradeForm::NextGeneral() {
  const int32_t count = Player ? Player->GeneralCount : 0;
  // Wraps round: with 3 generals, order 1 gives 2, 2 gives 3 and 3 gives 1. The count test also
  // prevents a remainder by zero.
  if (count > 0) SelectGeneral(ShownOrder % count + 1);
}

void TCL_FNpcUpGradeForm::PrevGeneral() {
  const int32_t count = Player ? Player->GeneralCount : 0;
  // Wraps the other way: with 3 generals, order 1 goes to 3.
  if (count > 0) SelectGeneral(ShownOrder <= 1 ? count : ShownOrder - 1);
}

// A missing general is refused silently, the other cases with a message. The lock is tested first,
// so a locked general gets that message whatever its state.
bool TCL_FNpcUpGradeForm::CanUpgrade() const {
  const TFollowNpc* g = ShownGeneral();
  if (!g) return false;
  if (g->BindState & TFollowNpc::kLocked) {
    Say("已鎖定 : 異常武將，請聯絡客服人員處理");
    return false;
  }
  if (g->GeneralState != 1) {
    Say("此武將不能升級");
    return false;
  }
  return true;
}

void TCL_FNpcUpGradeForm::Upgrade() {
  if (!CanUpgrade()) return;
  // The pointer can be followed without a test because CanUpgrade has just refused a null one.
  const TFollowNpc& g = *ShownGeneral();
  if (Series->Running()) return Say("正在進行連續強化");
  // ItemCount and ItemBagSlot date from the last RefreshItem, normally the last Paint.
  if (ItemCount == 0) return Say("請放入武將升級道具\r可藉由任務獎勵,商城福袋或各類福袋中取得");
  // Items of this use carry a star limit in the word at 135, and the general must be below it: a
  // limit of 5 accepts 4 stars and refuses 5. The test is skipped when the item table or the
  // item's record is not found.
  if (ItemBagSlot >= 1 && ItemBagSlot <= 25 && FItem) {
    const uint16_t record = FItem->RecordIndex(Player->BagItems[ItemBagSlot].ItemId());
    if (record != 0 && FItem->Records.Byte(record, 54) == kLevelLimitedUse &&
        FItem->Records.Word(record, 135) <= g.UpgradeStar)
      return Say("無法使用該物品進行強化");
  }
  if (g.UpgradeStar >= kTopLevel) return Say("該武將已升至最高等級");
  if (!FConnect) return;
  // The request carries the general's slot, not its order number, and both values must be stored
  // before SedMsg.
  FConnect->State.General.UpgradeSlot = ShownSlot();
  FConnect->State.General.UpgradeItem = ItemBagSlot;
  FConnect->SedMsg(15, 7);
}

// Must run before RefreshPreview, which overwrites the old level compared here. From level 5, a 6
// gives the up arrow, a 4 the down arrow and a 5 no arrow, though an unchanged level still gets
// the failure sound and line. Nothing happens while the window is hidden.
void TCL_FNpcUpGradeForm::Result(uint8_t NewLevel) {
  if (!Visible) return;
  // A running series gets the new level and its Ready mark before the outcome is shown.
  if (Series->Running()) {
    Series->CurrentLevel = NewLevel;
    Series->Ready = 1;
  }
  const bool up = NewLevel > PreviewLevel;
  if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect(up ? "sound\\WA0196.ogg" : "sound\\WA0165.ogg");
  ResultMark = up ? 1 : NewLevel < PreviewLevel ? 2 : 0;
  if (UpgradeFormHooks.ChatLine) UpgradeFormHooks.ChatLine(B5(up ? "武將強化成功" : "武將強化失敗"));
}

// Takes over the general's present star as the level the next Result is compared with.
void TCL_FNpcUpGradeForm::RefreshPreview() {
  const TFollowNpc* g = Visible ? ShownGeneral() : nullptr;
  if (!g) return;
  PreviewLevel = g->UpgradeStar;
  Preview->SetStarLevel(g->UpgradeStar);
  Preview->SetAura(g->AuraIndex);
}

// Acts only if the third byte is 1; shorter payloads are ignored. The notice appears even when the
// window is hidden, and a running series ends.
void TCL_FNpcUpGradeForm::CurrencyShort(std::string_view Payload) {
  if (Payload.size() < 3 || uint8_t(Payload[2]) != 1) return;
  if (MsgFlash) MsgFlash->AddMessage(B5("伺服器官銀不足"), 16, 0xFFFFFF, 0);
  if (Series->Running()) Series->Stop();
}

// ShownOrder is kept, but ShownGeneral now gives null, so the next Paint closes the window.
void TCL_FNpcUpGradeForm::ClearGeneral() {
  HasShownGeneral = false;
}

void TCL_FNpcUpGradeForm::ToggleSeries() {
  if (Series->Visible) return Series->Hide();
  const TFollowNpc* g = ShownGeneral();
  if (!g) return;
  if (g->GeneralState != 1) return Say("此武將不能升級");
  if (g->UpgradeStar >= kTopLevel) return Say("該武將已升至最高等級");
  Series->Show();
  // The panel opens to the right of the window, so the window moves left if both would not fit.
  // With a screen of 800, a window of 300 and a panel of 200, the limit is 300, and an X of 400
  // becomes 300.
  const int32_t left = ScreenWidth - Width - Series->Width;
  if (left < X) X = left;
  Series->SetPosition(Width, 11);
  Series->TargetBox->SetText(std::to_string(g->UpgradeStar + 1));
  Series->TriesBox->SetText("1");
}

// Checks the general's state and level again, since they may have changed after the panel was
// opened.
void TCL_FNpcUpGradeForm::StartSeries() {
  const TFollowNpc* g = ShownGeneral();
  if (!g) return;
  if (g->GeneralState != 1) return Say("此武將不能升級");
  if (g->UpgradeStar >= kTopLevel) return Say("該武將已升至最高等級");
  if (InFight()) return Say("請離開戰鬥後再進行強化");
  if (UpgradeFormHooks.EventBusy && UpgradeFormHooks.EventBusy()) return Say("您正在忙碌中請稍後再進行強化");
  const int32_t typed = TLH_SuccessiveNpcUpgrade::NumberIn(Series->TargetBox->GetText());
  int32_t target = typed;
  // A target that is not above the present star is raised to the next one: at 4 stars, a typed 2
  // becomes 5. A target above kTopLevel ends the start without a message.
  if (target <= g->UpgradeStar) target = g->UpgradeStar + 1;
  if (target > kTopLevel) return;
  Series->TargetLevel = uint8_t(target);
  Series->CurrentLevel = g->UpgradeStar;
  // The corrected target is written back so that the box shows what the series will aim for.
  Series->TargetBox->SetText(std::to_string(target));
  Series->Begin(ShownOrder);
}

// Recounts the bag on each call, because the item slot holds just a copy of a record and does not
// notice when items are used up or moved.
void TCL_FNpcUpGradeForm::RefreshItem() {
  ItemCount = 0;
  ItemBagSlot = 0;
  const uint16_t id = ItemSlot->ItemId();
  for (uint8_t s = 1; Player && id != 0 && s <= 25; ++s) {
    const TThing& t = Player->BagItems[s];
    // Only unlocked items with the same id and the same byte 28 count. With 5 in slot 3 and 2 in
    // slot 7, ItemCount is 7 and ItemBagSlot is 3, the first match.
    if (t.ItemId() != id || t.Record[28] != ItemSlot->Record[28] || t.LockMark != 0) continue;
    ItemCount += t.Count();
    if (ItemBagSlot == 0) ItemBagSlot = s;
  }
  // Once no match is left, the copy is cleared too, so the window does not show an item the bag
  // lacks.
  if (ItemCount == 0) ItemSlot->ClearItem();
  if (Series->Running()) {
    const int32_t slot = Player ? Player->FindGeneralByOrder(ShownOrder) : 0;
    const TFollowNpc* g = slot >= 1 && slot <= 4 ? Player->General(slot) : nullptr;
    if (!g || g->Id == 0) Series->Stop();
  }
  std::string bindHint;
  const TFollowNpc* shown = ShownGeneral();
  if (shown) shown->BindStateText(bindHint);
  BindIcon->Picture = shown ? shown->BindIconPicture() : -1;
  BindIcon->SetHintText(bindHint);
}

// Copies the record and leaves the bag as it is. A locked item is accepted here, but RefreshItem
// does not count it and clears the slot unless an unlocked match exists.
bool TCL_FNpcUpGradeForm::TakeBagItem(int Slot) {
  if (!Player || Slot < 1 || Slot > 25 || Player->BagItems[size_t(Slot)].ItemId() == 0) return false;
  uint8_t record[TLH_ItemImage::kRecordSize]{};
  std::copy_n(Player->BagItems[size_t(Slot)].Record.begin(), sizeof record, record);
  ItemSlot->SetItemRecord(record);
  return true;
}

void TCL_FNpcUpGradeForm::Render(TSe_HInputDevice& Input) {
  // While dragged with the panel open, the window snaps so that the panel ends at the screen edge,
  // starting 5 pixels before it. This comes before the base Render so that the frame is drawn at
  // the corrected place.
  if (Visible && Dragging && !Minimised && Series->Visible && X + Width + Series->Width > ScreenWidth - 5)
    X = ScreenWidth - Width - Series->Width;
  TSe_Form::Render(Input);
}

void TCL_FNpcUpGradeForm::Paint() {
  const TFollowNpc* g = ShownGeneral();
  // Checked on every paint, so a fight that starts or a general that leaves closes an open window.
  if (!g || InFight()) return Hide();
  TSe_panel::Paint();
  RefreshItem();
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) {
    if (TitlePicture >= 0) Se_CachePicDB->Draw(TitlePicture, at.X + 118, at.Y + 17);
    if (UpgradePicture >= 0) Se_CachePicDB->Draw(UpgradePicture, at.X + 34, at.Y + 333);
  }
  const double now = platform::GetTickCount();
  // The arrow switches between two frames every 300 ms or more. They lie one above the other in
  // the picture, so frame 1 is cut from rows 12 to 24.
  if (now - BlinkTime >= 300) {
    BlinkFrame ^= 1;
    BlinkTime = now;
  }
  const int32_t arrow = ResultMark == 1 ? ArrowUp : ResultMark == 2 ? ArrowDown : -1;
  if (arrow >= 0 && Se_CachePicDB) {
    const TRect frame{0, 12 * BlinkFrame, 12, 12 * BlinkFrame + 12};
    Se_CachePicDB->DrawPart(arrow, at.X + 167, at.Y + 340, frame);
    Se_CachePicDB->DrawPart(arrow, at.X + 167, at.Y + 368, frame);
  }
  // Set again on each paint, so the stars follow a level that changed while the window was open.
  Stars->TargetLevel = g->UpgradeStar;
  // Only text follows, so without a font everything else has already been drawn.
  if (!DrawFont) return;
  const double percent =
      UpgradeFormHooks.UpgradePercent ? UpgradeFormHooks.UpgradePercent(g->UpgradeStar) : 0;
  // One decimal and a percent sign: 12.5 becomes 12.5%. Without the hook the chance is shown as
  // zero.
  const std::string text = rtl::Format("%-2.1n%%", percent);
  DrawFont->TextOut16(at.X + 125, at.Y + 338, text, 0x91EBF4, 0x1E2F40, 1, false);
  DrawFont->TextOut16(at.X + 125, at.Y + 367, text, 0x91EBF4, 0x1E2F40, 1, false);
}
