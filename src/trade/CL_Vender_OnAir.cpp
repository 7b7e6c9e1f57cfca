/*
 * Repeats a typed message on a chat channel while Running is set, driven by Tick. ToggleRun clears
 * LastBroadcast, so the first Tick with a message need not wait, while later ones wait for the
 * chosen interval. Horn items are used before a broadcast and hold it back until the horn count
 * suffices. An empty message, a changed interval or a refused channel ends the run.
 */
#include "trade/CL_Vender_OnAir.h"

#include <string>

#include "characters/Player.h"
#include "hud/ChatSeams.h"
#include "hud/Se_InputBar.h"
#include "items/ItemTalk.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "trade/StallParts.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace tk = item_talk;

namespace {

constexpr double kMsPerDay = 86400000.0;
// Horns needed for one broadcast on each channel; below that, Tick tries to use a horn item.
constexpr int32_t kHornWorld = 2, kHornAll = 1;

bool ElapsedMs(double Since, double Ms) {
  // The clock counts in days, so the difference is scaled to milliseconds. A clock set back gives
  // a negative difference and simply lengthens the wait.
  return (platform::Now() - Since) * kMsPerDay >= Ms;
}

}  // namespace

void TCL_BugleItem::AssignItem(uint16_t ItemId) {
  // An item of another use type leaves the slot's present content in place.
  if (!FItem || FItem->UseType(ItemId) != kHornUseType) return;
  THotKeyImage::AssignItem(ItemId);
}

void TCL_OnAirMemo::KeyDown(uint16_t& Key, uint32_t Shift) {
  if (Key == 13) return;
  TSe_Memo::KeyDown(Key, Shift);
}

TCL_Vender_OnAir::TCL_Vender_OnAir(TSe_GrBasic* Owner) : TSe_panel(Owner) {
  Name = "TCL_Vender_OnAir";
  SetupPicture("VenderPanel_2", 19, 75, 439, 365, false);
  WorldRadio = new TLH_RadioBox(this);
  WorldRadio->SetPosition(15, 56);
  WorldRadio->SetLabel(B5("世界頻道"), 0xFFFFFF, 0, 2);
  WorldRadio->Checked = true;
  AllRadio = new TLH_RadioBox(this);
  AllRadio->SetPosition(134, 56);
  AllRadio->SetLabel(B5("全頻道"), 0xFFFFFF, 0, 2);
  MessageMemo = new TCL_OnAirMemo(this);
  MessageMemo->SetBounds(19, 120, 402, 39);
  MessageMemo->MaxLength = 60;
  MessageMemo->SetLineLength(50);
  MessageMemo->SetTextColor(9562356);
  MessageMemo->OutlineColor = 1978176;
  IntervalBox = new TCL_ComboBox(this);
  IntervalBox->SetupPicture("", 14, 199, 147, 19, false);
  IntervalBox->ReadOnly = true;
  for (int minutes : kIntervals) IntervalBox->AddItem(tk::FormatNumber("%d 分鐘", minutes));
  IntervalBox->SetItemIndex(0);
  IntervalBox->OnItemChange = [this](int32_t) { StopRun(); };
  HornCountEdit = new TSe_Editor(this);
  HornCountEdit->SetupPicture("", 94, 248, 88, 20, false);
  HornCountEdit->SetMaxLength(14);
  HornCountEdit->ReadOnly = true;
  HornCountEdit->SetTextColor(0xFFFF);
  UseHornCheck = new TLH_CheckBox(this);
  UseHornCheck->SetPosition(17, 294);
  UseHornCheck->SetLabel(B5("自動使用號角"), 0xFFFFFF, 0, 2);
  HornSlot = new TCL_BugleItem(this);
  HornSlot->SetupPicture("", 229, 288, 32, 32, false);
  StartButton = new TSe_FixedButton(this);
  StartButton->SetupPicture("btn_Start", 17, 328, 72, 25, false);
  StartButton->OnLeftUp = [this] { ToggleRun(); };
}

void TCL_Vender_OnAir::ToggleRun() {
  // Zero stands for "nothing sent yet" and lets Tick skip the interval check.
  LastBroadcast = 0;
  Running = Running ? 0 : 1;
  StartButton->SetupPicture(Running ? "btn_Stop" : "btn_Start", 17, 328, 72, 25, false);
}

void TCL_Vender_OnAir::StopRun() {
  Running = 0;
  StartButton->SetupPicture("btn_Start", 17, 328, 72, 25, false);
}

void TCL_Vender_OnAir::ResetPanel() {
  StopRun();
  WorldRadio->Checked = true;
  AllRadio->Checked = false;
  MessageMemo->Clear();
  IntervalBox->SetItemIndex(0);
  IntervalBox->ApplySelection();
  UseHornCheck->Checked = false;
  HornSlot->ClearQuiet();
}

std::string TCL_Vender_OnAir::MessageText() const {
  std::string text;
  for (char c : MessageMemo->MemoText)
    if (c != '\r' && c != '\n') text += c;
  return text;
}

void TCL_Vender_OnAir::Broadcast(uint8_t SubCode) {
  if (!FConnect) return;
  const std::string text = MessageText();
  // The line is lent to the input bar and the connection state just for this send and cleared
  // afterwards, so SedMsg has to read it before returning.
  if (Se_InputBar) Se_InputBar->OutgoingText = text;
  FConnect->State.Social.Line = text;
  FConnect->SedMsg(2, SubCode);
  FConnect->State.Social.Line.clear();
  if (Se_InputBar) Se_InputBar->OutgoingText.clear();
}

void TCL_Vender_OnAir::Tick() {
  if (!Running) return;
  if (MessageText().empty()) {
    tk::Notice("請輸入訊息");
    return StopRun();
  }
  const int32_t entry = IntervalBox->GetItemIndex();
  // Keeps the index inside kIntervals; with no valid entry the run stays on but sends nothing.
  if (entry < 0 || entry > 3) return;
  // Entry 1 means 10 minutes, so 600000 ms must have passed since the last broadcast.
  if (LastBroadcast != 0 && !ElapsedMs(LastBroadcast, kIntervals[entry] * 60000.0)) return;
  const int32_t horns = Player ? Player->HornCount() : 0;
  if (UseHornCheck->Checked && HornSlot->Number() != 0) {
    const bool low = (WorldRadio->Checked && horns < kHornWorld) || (AllRadio->Checked && horns < kHornAll);
    const int slot = low && ThingManage ? ThingManage->FindItemSlot(HornSlot->Number(), false, 0) : 0;
    if (slot != 0) {
      // With too few horns and an item in the bag, one item is used at most every five seconds and
      // the broadcast is put off. LastBroadcast is still unchanged, so the next Tick tries again.
      // Without an item the code goes on to the channel's own check.
      if (LastHornUse == 0 || ElapsedMs(LastHornUse, kHornUseMs)) {
        ThingManage->UseItem(slot, 1, 0, 0);
        LastHornUse = platform::Now();
      }
      return;
    }
  }
  // Stamped before the checks below, so a muted player sees the message once per interval and not
  // on every frame.
  LastBroadcast = platform::Now();
  const auto& maySpeak = chat_seams::ChatLogHooks.MaySpeak;
  if (maySpeak && !maySpeak()) return tk::Box("被禁言無法發話", 1000);
  if (WorldRadio->Checked) {
    if (Se_InputBar && !Se_InputBar->CanSpeakWorld()) return StopRun();
    Broadcast(8);
  } else if (AllRadio->Checked) {
    if (Se_InputBar && !Se_InputBar->CanSpeakAll()) return StopRun();
    Broadcast(1);
  }
}

void TCL_Vender_OnAir::Paint() {
  TSe_panel::Paint();
  stall_parts::SetText(*HornCountEdit, std::to_string(Player ? Player->HornCount() : 0));
}
