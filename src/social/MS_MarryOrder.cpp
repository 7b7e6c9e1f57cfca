/*
 * Takes the server's slot list, shows it as coloured lines and sends the chosen slot back.
 * RevSlots refills Slots and the list and opens the window, Confirm checks the selection and asks
 * about the fee, and SendBooking, run from that question, checks again and sends 45/2. A list
 * line's number is also its index in Slots, so the two have to be filled and cleared together.
 */
#include "social/MS_MarryOrder.h"

#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/MarriageNotices.h"
#include "social/MarriagePayload.h"
#include "social/SocialButton.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint32_t kFree = 0x88E7F0;  // RGB (240, 231, 136)
constexpr uint32_t kFull = 0x0000FF;  // red

}  // namespace

TMS_MarryOrder::TMS_MarryOrder() {
  Name = "TMS_MarryOrder";
  SetupPicture("Form_MarryOrder", 0, 0, 216, 207, false);
  SetMargins(22, 50, 50, 22);
  SetSize(216, 207);
  EscClosable = false;
  CanMinimise = false;
  List = new TMS_SelectTextPlus(this);
  List->SetBounds(36, 75, 143, 61);
  List->SetRowHeight(21);
  List->SetVisibleRows(3);
  List->SetTextStyle(2);
  List->SelectionColor = kFree;
  List->HoverColor = 0xFFFF00;
  List->SetTextColor(9562356);
  List->OutlineColor = 1978176;
  List->OnLineClick = [this](int32_t row) { List->SetSelected(row); };
  SocialButton(this, "btn_close_s", Width - 25, 4, 17, 17, [this] { Hide(); });
  CloseButton = SocialButton(this, "btn_close", Width / 2 + 10, Height - 40, 72, 25, [this] { Hide(); });
  OkButton = SocialButton(this, "btn_OK_B", Width / 2 - 82, Height - 40, 72, 25, [this] { Confirm(); });
  Visible = false;
}

void TMS_MarryOrder::Show() {
  TSe_Form::Show();
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
}

void TMS_MarryOrder::Hide() {
  // Read before the base hides the form, since StepDone acts only for a window that was shown.
  const bool shown = Visible;
  TSe_Form::Hide();
  ClearSlots();
  marriage::StepDone(shown);
}

void TMS_MarryOrder::ClearSlots() {
  Slots = {};
  List->Clear();
}

void TMS_MarryOrder::RevSlots(std::string_view Payload) {
  // Cleared before parsing, so a reply of another kind than 1 opens with an empty list, which
  // Confirm answers with a notice.
  ClearSlots();
  TMarriagePayload p(Payload);
  const uint8_t kind = p.U8();
  if (kind == 1) {
    for (TSlot& slot : Slots) {
      const uint8_t booked = p.U8();
      const double start = p.Date();
      // Tested before the slot is stored, so a half-read entry does not land in Slots.
      if (p.Short()) break;
      slot = {booked, start};
    }
    FillList();
  }
  Show();
}

void TMS_MarryOrder::FillList() {
  List->Clear();
  for (const TSlot& slot : Slots) {
    const bool full = slot.Booked >= kPlacesPerSlot;
    // Counts the free places: 3 booked of 5 shows "(2)", while 5 or more shows the full mark in
    // red.
    const std::string places = full ? B5("滿") : std::to_string(kPlacesPerSlot - slot.Booked);
    List->AddColoredLine(rtl::FormatKnownDate("mm/dd hh:nn", slot.Start) + "(" + places + ")",
                         full ? kFull : kFree);
  }
}

void TMS_MarryOrder::Confirm() {
  if (List->LineCount() == 0) return marriage::Notice("已過了預約時間，無法預約");
  if (List->SelectedLine < 0) return marriage::Notice("請選擇您要預約的婚禮會場。");
  if (!DialogBox) return;
  DialogBox->ShowConfirm(
      rtl::Format(B5("預約婚禮會場的費用為 %d金，您確定預約？"), kFee), true, [this] { SendBooking(); },
      [] {}, false);
}

void TMS_MarryOrder::SendBooking() {
  // The selection is read when the answer comes, not when the question was asked, so the slot, its
  // places and the money are checked as they stand now.
  const int32_t row = List->SelectedLine;
  if (row < 0 || row >= int32_t(Slots.size())) return;
  const TSlot& slot = Slots[size_t(row)];
  if (slot.Booked >= kPlacesPerSlot) return marriage::Notice("本會場預約場次已滿");
  if (marriage::Money() < kFee) return marriage::Notice("身上金錢不足夠");
  if (!FConnect) return;
  FConnect->State.Social.WeddingSlot = slot.Start;
  // Venues count from 1, so row 0 is stored as 1.
  FConnect->State.Social.WeddingVenue = uint8_t(row + 1);
  FConnect->SedMsg(45, 2);
  Hide();
}
