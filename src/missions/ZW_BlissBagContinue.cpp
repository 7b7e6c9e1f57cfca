/*
 * Repeats the use of one carried item up to an entered count. OfferItem picks the item and its
 * kind, Start sets the counters and makes the first use, and ItemUsed makes the next through
 * OneUse. UseAccepted ties a use to its request: OneUse clears it, NoteUseSent sets it, and
 * AcceptanceCheck ends the run if it is still clear, so NoteUseSent must be called before UseSlot
 * returns. StopAutoOpen is the common end for finish, cancel, failure and closing.
 */
#include "missions/ZW_BlissBagContinue.h"

#include <algorithm>
#include <charconv>

#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

namespace {

constexpr int kCarriedSlots = 25;
constexpr uint32_t kYellow = 0xFFFF;
constexpr uint8_t kOpenableSubClasses[] = {3, 4, 12, 26, 27, 30, 34, 36, 41, 43, 52, 53, 54};
constexpr uint8_t kOpenableUseTypes[] = {5, 7, 8, 33, 40, 44, 47, 48, 58, 59, 61, 72, 73, 74, 75};

void Notice(const char* Utf8) {
  if (MsgFlash) MsgFlash->AddMessage(B5(Utf8), 16, 0xFFFFFF, 0);
}

template <typename T, size_t N>
bool Listed(const T (&List)[N], T Value) {
  return std::find(std::begin(List), std::end(List), Value) != std::end(List);
}

// The editor's plain number; 0 for anything that is not one.
int32_t Number(const std::string& Text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  // The whole text must parse: "12a", an empty text, a negative number or one too large for
  // int32_t gives 0.
  return error == std::errc() && end == Text.data() + Text.size() && value > 0 ? value : 0;
}

TSe_Button* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, 72, 25, false);
  return b;
}

}  // namespace

TZW_BlissBagContinue::TZW_BlissBagContinue() {
  Name = "TZW_BlissBagContinue";
  TSe_Form::SetupPicture("Form_Bliss", 0, 0, kWidth, kHeight, false);
  SetPosition((ScreenWidth - 200) / 2, (ScreenHeight - 134) / 2);
  SetMargins(55, 55, 55, 55);
  SetCloseButtonPos(Width - 25, 6);
  Icon = new TLH_ItemImage(this);
  Icon->SetPosition(166, 60);
  Icon->SetSize(30, 30);
  CountEdit = new TSe_Editor(this);
  CountEdit->SetupPicture("editorBG", 180, 122, 48, 18, false);
  CountEdit->SetTextColor(kYellow);
  CountEdit->SetInputFilter(1);
  CountEdit->SetMaxLength(4);
  CountEdit->OnChange = [this] { EditorChanged(); };
  Button(this, "btn_close", 144, 165)->OnLeftUp = [this] { Hide(); };
  StartButton = Button(this, "Btn_Start_B", 47, 165);
  StartButton->OnLeftUp = [this] { Start(); };
  CancelButton = Button(this, "btn_Cancel", 47, 165);
  CancelButton->OnLeftUp = [this] { StopAutoOpen(); };
  // Shares its place with StartButton, so only one of the two is visible at a time.
  CancelButton->Visible = false;
  Visible = false;
}

bool TZW_BlissBagContinue::IsOpenable(uint8_t Class, uint8_t SubClass, uint8_t UseType) {
  if (Class == 77) return true;
  return Class == 38 && Listed(kOpenableSubClasses, SubClass) && Listed(kOpenableUseTypes, UseType);
}

bool TZW_BlissBagContinue::IsOpenable(uint16_t Id) const {
  uint8_t cls = 0, sub = 0, type = 0;
  return Id != 0 && BlissBagHooks.Kinds && BlissBagHooks.Kinds(Id, cls, sub, type) && IsOpenable(cls, sub, type);
}

int32_t TZW_BlissBagContinue::Carried() const {
  return ItemId != 0 && BlissBagHooks.CountItem ? BlissBagHooks.CountItem(ItemId) : 0;
}

bool TZW_BlissBagContinue::BagTooFull() const {
  // Only bliss bags are tested. Missing hooks give 0 free and 0 needed, which does not count as
  // too full.
  if (RepeatKind != kBlissBag) return false;
  const int free = BlissBagHooks.FreeSlots ? BlissBagHooks.FreeSlots() : 0;
  const int need = BlissBagHooks.NeedSlots ? BlissBagHooks.NeedSlots(ItemId) : 0;
  return free < need;
}

void TZW_BlissBagContinue::OfferItem(int Slot) {
  // Refused during a run, because OneUse reads ItemId and RepeatKind for each use.
  if (AutoOpenRunning) return Notice("物品連開中，無法開啟其他物品");
  RepeatKind = kNone;
  if (Slot < 1 || Slot > kCarriedSlots || !BlissBagHooks.CarriedItem) return;
  const uint16_t id = BlissBagHooks.CarriedItem(Slot);
  if (id == 0) return;
  // The bliss bag test goes first, so a bag that is also openable still gets the room check.
  if (BlissBagHooks.IsBlissBag && BlissBagHooks.IsBlissBag(id))
    RepeatKind = kBlissBag;
  else if (IsOpenable(id))
    RepeatKind = kOpenable;
  else
    return;
  if (BlissBagHooks.InFight && BlissBagHooks.InFight()) return Notice("戰鬥中，無法使用連開功能。");
  ItemId = id;
  const int32_t carried = Carried();
  // The icon's count is one byte: 300 carried shows as 255, while the editor gets 300.
  Icon->SetItem(ItemId, uint8_t(std::clamp(carried, 0, 255)));
  CountEdit->SetText(std::to_string(carried));
  Show();
}

void TZW_BlissBagContinue::EditorChanged() {
  const int32_t n = Number(CountEdit->GetText());
  // Above the number carried the text stays; the next frame lowers it.
  if (n > Carried()) return Notice("超過物品最大數量");
  // Rewrites the text as a plain number: an empty text becomes "0", and "007" becomes "7" when at
  // least 7 are carried.
  CountEdit->SetText(std::to_string(n));
}

void TZW_BlissBagContinue::Start() {
  if (AutoOpenRunning) return;
  if (Carried() == 0) {
    Notice("無可用物品");
    CountEdit->SetText("0");
    return;
  }
  if (BagTooFull()) return Notice("物品欄已滿，無法使用自動連開功能！");
  const int32_t n = Number(CountEdit->GetText());
  if (n == 0) return Notice("請輸入連開的次數!");
  StartButton->Visible = false;
  CancelButton->Visible = true;
  CountEdit->ReadOnly = true;
  // Set before OneUse, which ends the run unless this flag is set and OpenedCount is below
  // TargetCount.
  AutoOpenRunning = true;
  OpenedCount = 0;
  TargetCount = n;
  OneUse();
  AcceptanceCheck();
}

void TZW_BlissBagContinue::StopAutoOpen() {
  StartButton->Visible = true;
  CancelButton->Visible = false;
  AutoOpenRunning = false;
  CountEdit->ReadOnly = false;
}

void TZW_BlissBagContinue::OneUse() {
  const int slot = BlissBagHooks.FindItemSlot ? BlissBagHooks.FindItemSlot(ItemId) : 0;
  // The slot found must still hold the item: a use never goes to another slot's item.
  if (slot < 1 || slot > kCarriedSlots || !BlissBagHooks.CarriedItem || BlissBagHooks.CarriedItem(slot) != ItemId)
    return StopAutoOpen();
  if (BagTooFull()) {
    Notice("物品欄已滿，無法使用自動連開功能！");
    return StopAutoOpen();
  }
  // With TargetCount 3, Start makes use 1, and the first two results make uses 2 and 3. The third
  // result finds OpenedCount at 3 and ends the run.
  if (!AutoOpenRunning || OpenedCount >= TargetCount) return StopAutoOpen();
  // Cleared before the call, since NoteUseSent can set it during UseSlot; clearing it afterwards
  // would lose the answer and stop the run.
  UseAccepted = false;
  if (BlissBagHooks.UseSlot) BlissBagHooks.UseSlot(slot);
  ++OpenedCount;
}

void TZW_BlissBagContinue::AcceptanceCheck() {
  if (RepeatKind != kNone && !UseAccepted) StopAutoOpen();
}

void TZW_BlissBagContinue::NoteUseSent(uint16_t Id) {
  if (RepeatKind != kNone && Id == ItemId) UseAccepted = true;
}

void TZW_BlissBagContinue::ItemUsed() {
  if (AutoOpenRunning) OneUse();
  AcceptanceCheck();
}

void TZW_BlissBagContinue::Recount() {
  const int32_t carried = Carried();
  Icon->SetItem(ItemId, uint8_t(std::clamp(carried, 0, 255)));
  // TargetCount is a separate copy, so lowering the text during a run does not shorten the run.
  if (Number(CountEdit->GetText()) > carried) CountEdit->SetText(std::to_string(carried));
}

void TZW_BlissBagContinue::Hide() {
  // Closing ends the run; otherwise later results would go on using items with the window hidden.
  StopAutoOpen();
  TLH_Form::Hide();
}

void TZW_BlissBagContinue::Paint() {
  if (Visible) Recount();
  TLH_Form::Paint();
}
