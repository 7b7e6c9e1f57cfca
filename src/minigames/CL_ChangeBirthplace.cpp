/*
 * Asks for a new birthplace on two pages of one window: a choice page with three buttons and their
 * descriptions, then a question page with both hidden. Open stores the item's slot and starts on
 * the choice page; a button's tag leads to Choose, which records the pick and sets Confirming.
 * That flag decides what OK and Cancel do. Confirm hands slot and pick to the connection and sends
 * the request.
 */
#include "minigames/CL_ChangeBirthplace.h"

#include <string>
#include <string_view>

#include "characters/Player.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint32_t kText = 1123131;
// A light outline keeps the dark text readable on a dark frame.
constexpr uint32_t kOutline = 15266815;

// Each birthplace as the client holds it: the name, CR, then the description (its own CRs break
// lines).
constexpr const char* kBirthplaces[TCL_ChangeBirthplace::kPlaces] = {
    "中原\r在物理的命中、法術的攻擊力\r及閃躲率成長上較其他出生地優秀",
    "江南\r在物理的防禦力及爆擊、法術\r的命中成長上較其他出生地優秀",
    "西北\r在物理的攻擊力及閃躲、法術\r的防禦力及爆擊成長上較其他出生地優秀",
};

TSe_Memo* MakeMemo(TSe_GrBasic* Parent, uint8_t FontKind, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* memo = new TSe_Memo(Parent);
  memo->ReadOnly = true;
  memo->SetFontSize(FontKind);
  memo->SetBounds(X, Y, W, H);
  memo->SetTextColor(kText);
  memo->OutlineColor = kOutline;
  memo->CursorKind = 0;
  memo->Clear();
  return memo;
}

// N counts from 1 and isn't checked here, so callers must keep it within 1..kPlaces. With no CR in
// the entry, find gives npos and the whole text becomes the name.
std::string NameOf(int N) {
  const std::string_view text = kBirthplaces[N - 1];
  return B5(text.substr(0, text.find('\r')));
}

// The description is the text after the first CR.
std::string DescriptionOf(int N) {
  const std::string_view text = kBirthplaces[N - 1];
  const size_t cr = text.find('\r');
  return B5(cr == std::string_view::npos ? std::string_view() : text.substr(cr + 1));
}

}  // namespace

TCL_ChangeBirthplace::TCL_ChangeBirthplace() {
  Name = "TCL_ChangeBirthplace";
  SetupPicture("form_module", 0, 0, kWidth, kHeight, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  for (int n = 1; n <= kPlaces; ++n) {
    // Rows are 45 pixels apart: y is 103, 148 and 193 for n = 1, 2 and 3.
    const int32_t y = 103 + 45 * (n - 1);
    auto* b = new TSe_Button(this);
    b->SetupPicture("BirthPlace0" + std::to_string(n), 25, y, 38, 38, false);
    b->SetHintText(NameOf(n));
    b->Tag = n;
    // The tag hands Choose the same 1-based number that indexes kBirthplaces.
    b->OnLeftUpTag = [this](int32_t tag) { Choose(tag); };
    PlaceButtons[size_t(n - 1)] = b;
    TSe_Memo* memo = MakeMemo(this, 0, 68, y, 193, 46);
    memo->WrapText(DescriptionOf(n), 0);
    Descriptions[size_t(n - 1)] = memo;
  }
  OkButton = new TSe_Button(this);
  OkButton->SetupPicture("btn_ok_B", 50, kHeight - 39, 72, 25, false);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = new TSe_Button(this);
  CancelButton->SetupPicture("btn_Cancel", 160, kHeight - 39, 72, 25, false);
  CancelButton->OnLeftUp = [this] { Cancel(); };
  CloseButton = new TSe_Button(this);
  CloseButton->SetupPicture("btn_close_s", kWidth - 25, 3, 17, 17, false);
  CloseButton->OnLeftUp = [this] { Hide(); };
  // Made last, so the buttons it lies over take the clicks (the first child is hit first).
  Prompt = MakeMemo(this, 1, 30, 45, 222, 243);
  Visible = false;
}

void TCL_ChangeBirthplace::SetPrompt(const std::string& Text) {
  Prompt->Clear();
  Prompt->WrapText(Text, 0);
}

// Undoes what Choose hid. Open needs it too: the close button hides the window without leaving the
// question page, so the next opening would otherwise still show the old question.
void TCL_ChangeBirthplace::ReturnToChoice() {
  SetPrompt(B5("請問你要選擇何地當你的新出生地?"));
  for (TSe_Button* b : PlaceButtons) b->Visible = true;
  for (TSe_Memo* m : Descriptions) m->Visible = true;
  Confirming = false;
}

void TCL_ChangeBirthplace::Open(uint8_t Slot) {
  ItemSlot = Slot;
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  ReturnToChoice();
  Show();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TCL_ChangeBirthplace::Choose(int32_t N) {
  if (N < 1 || N > kPlaces) return;
  // Picking the current birthplace leaves the choice page up and sends nothing. Without a Player
  // the comparison is skipped.
  if (Player && Player->Attr48 == N) {
    if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5("與目前出生地相同"), 1000);
    return;
  }
  Choice = uint8_t(N);
  std::string ask = B5("你確定要將你的新出生地設為[%s]?");
  if (const size_t at = ask.find("%s"); at != std::string::npos) ask.replace(at, 2, NameOf(N));
  SetPrompt(ask);
  for (TSe_Button* b : PlaceButtons) b->Visible = false;
  for (TSe_Memo* m : Descriptions) m->Visible = false;
  Confirming = true;
}

void TCL_ChangeBirthplace::Confirm() {
  // OK is visible on both pages; without this test a press on the choice page would send 0 or an
  // earlier pick.
  if (!Confirming) return;
  if (FConnect) {
    // SedMsg receives just two numbers, so slot and pick must be in State.Item before the call.
    FConnect->State.Item.BirthplaceItem = ItemSlot;
    FConnect->State.Item.Birthplace = Choice;
    FConnect->SedMsg(23, 76);
  }
  Hide();
}

// Steps back one page at a time: from the question to the choice, from the choice to closed.
void TCL_ChangeBirthplace::Cancel() {
  if (Confirming) return ReturnToChoice();
  Hide();
}
