/*
 * Lets the player pick a number of tokens and buy them with silver. Typing, the arrows and OK all
 * pass through ClampCount, which limits the number to the room left under kMaxTokens and writes it
 * back to the editor. Derived classes supply the tokens held, the over-limit text and the sending.
 */
#include "minigames/TokenBuyForm.h"

#include <cstdlib>
#include <string>

#include "minigames/CC_Slot.h"
#include "minigames/MiniGameKit.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

TTokenBuyForm::TTokenBuyForm(const char* WindowName, int32_t UnitPrice) : Price(UnitPrice) {
  Name = WindowName;
  SetupPicture("Panel_MallPop", (ScreenWidth - 180) / 2, (ScreenHeight - 194) / 2, 180, 194, false);
  CountEditor = new TSe_Editor(this);
  CountEditor->SetupPicture("Editor_S", 85, 91, 61, 24, false);
  CountEditor->SetAlignment(2);
  CountEditor->SetMaxLength(3);
  CountEditor->SetInputFilter(1);
  // Set before OnChange is hooked: that handler reaches Held(), which is pure virtual and must not
  // be called while this constructor runs.
  CountEditor->SetText("1");
  CountEditor->OnChange = [this] { ClampCount(TypedCount()); };
  CountEditor->OnEnter = [this] { Buy(); };
  OkButton = minigame_kit::MakeButton(this, "btn_OKS", 33, 153);
  OkButton->OnLeftUp = [this] { Buy(); };
  CancelButton = new TSe_Button(this);
  CancelButton->SetupPicture("btn_Cancel_S", 103, 153, 46, 25, false);
  CancelButton->SetHintText("[ESC]");
  CancelButton->OnLeftUp = [this] { Hide(); };
  for (int32_t tag : {1, 2}) {
    auto* arrow = new TSe_Button(this);
    arrow->SetupPicture(tag == 1 ? "arrow_up1" : "arrow_dw1", 148, tag == 1 ? 90 : 105, 12, 11, false);
    arrow->Tag = tag;
    arrow->OnLeftUpTag = [this](int32_t Tag) { StepCount(Tag); };
  }
  Visible = false;
}

void TTokenBuyForm::Hide() {
  TSe_Form::Hide();
  Count = 1;
  if (CountEditor) CountEditor->SetText("1");
}

uint8_t TTokenBuyForm::TypedCount() const {
  if (!CountEditor) return Count;
  return uint8_t(std::strtoul(CountEditor->GetText().c_str(), nullptr, 10));
}

// With 95 tokens held there is room for 5, so a typed 10 becomes 5 and the message appears.
// Holding more than kMaxTokens leaves room 0.
void TTokenBuyForm::ClampCount(int32_t Typed) {
  int32_t room = kMaxTokens - Held();
  if (room < 0) room = 0;
  if (Typed > room) {
    Typed = room;
    if (SlotHooks.Message) SlotHooks.Message(B5(OverLimitText()), 1500);
  }
  Count = uint8_t(Typed < 0 ? 0 : Typed);
  if (CountEditor) CountEditor->SetText(std::to_string(Count));
}

void TTokenBuyForm::StepCount(int32_t Tag) {
  int32_t n = TypedCount();
  if (Tag == 1 && n < kMaxTokens) ++n;
  // The down arrow stops at 1, and an empty editor, read as 0, stays at 0.
  if (Tag == 2 && n >= 2 && n <= kMaxTokens) --n;
  ClampCount(n);
}

void TTokenBuyForm::Buy() {
  // Clamped again, since the tokens held may have changed after the last edit.
  ClampCount(TypedCount());
  if (Count == 0) return;
  const int32_t silver = SlotHooks.Silver ? SlotHooks.Silver() : 0;
  // Multiplied in 64 bits, so a large price cannot overflow the comparison.
  if (int64_t(silver) < int64_t(Count) * Price) {
    if (SlotHooks.RisingNotice) SlotHooks.RisingNotice(B5("伺服器官銀不足"));
    return;
  }
  SendBuy(Count);
}
