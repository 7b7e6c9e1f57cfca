/*
 * Lists the open weddings, lets the player choose one and sends the choice, with a gift of money
 * where one is due. RevVenues refills the places and opens the window, a click runs SelectVenue,
 * which decides GiftDue, and Confirm checks choice and gift before sending. List row r, Venues[r]
 * and Selected equal to r + 1 stand for the same wedding. Hiding the window, also after a sent
 * entry, drops the choice and reports to StepDone.
 */
#include "social/CC_EnterWeddingForm.h"

#include <algorithm>
#include <charconv>

#include "characters/Player.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/MarriageNotices.h"
#include "social/MarriagePayload.h"
#include "social/SocialButton.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_panel.h"

namespace {

constexpr int kRefusalMs = 2000;

// The decimal value of a text of digits; false for an empty text or anything else.
bool Number(const std::string& Text, int64_t& Value) {
  // from_chars leaves Value untouched when it finds no digits or the number overflows, so callers
  // then get this 0. For "12a" it stores 12, and only the test of the end position makes the
  // result false.
  Value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  return !Text.empty() && error == std::errc{} && end == Text.data() + Text.size();
}

}  // namespace

TCC_EnterWeddingForm::TCC_EnterWeddingForm() {
  Name = "TCC_EnterWeddingForm";
  SetupPicture("Form_Wedding", (ScreenWidth - 314) / 2, (ScreenHeight - 406) / 2, 314, 406, false);
  CanMinimise = false;
  TitleEnter = Se_CachePicDB ? Se_CachePicDB->FindPicture("Title_WeddingEnter") : -1;
  TitleMoney = Se_CachePicDB ? Se_CachePicDB->FindPicture("Title_WeddingMoney") : -1;
  SocialButton(this, "Btn_Close_s", 289, 16, 17, 17, [this] { Hide(); });
  CloseButton = SocialButton(this, "Btn_Close", 122, 366, 72, 25, [this] { Hide(); });
  CloseButton->SetHintText("[ESC]");
  OkButton = SocialButton(this, "Btn_OK", 201, 322, 72, 25, [this] { Confirm(); });
  Gift = new TSe_Editor(this);
  Gift->SetupPicture("Editor", 29, 292, 132, 24, true, 0, 0, 132, 24);
  Gift->SetMargins(25, 5, 5, 5);
  Gift->UpdateLayout();
  Gift->SetAlignment(2);
  Gift->SetInputFilter(1);
  // Seven characters are just enough for kMostGift, 1000000.
  Gift->SetMaxLength(7);
  Gift->OnChange = [this] { ClampGift(); };
  Gift->Hide();
  MoneyLine = new TSe_Editor(this);
  MoneyLine->SetupPicture("Icon_MoneyLabel", 28, 324, 149, 18, false);
  MoneyLine->UpdateLayout();
  MoneyLine->SetAlignment(2);
  MoneyLine->ReadOnly = true;
  MoneyLine->Hide();
  auto* panel = new TSe_panel(this);
  panel->SetPosition(25, 105);
  panel->SetSize(252, 153);
  panel->PixelHit = false;
  List = new TMS_SelectTextPlus(panel);
  // Five rows of 21 pixels fill the height of 105, one for each of the kPlaces weddings.
  List->SetBounds(0, 0, 252, 105);
  List->SetRowHeight(21);
  List->SetVisibleRows(5);
  List->SetTextStyle(2);
  List->SelectionColor = 0x88E7F0;  // RGB (240, 231, 136)
  List->OnLineClick = [this](int32_t row) { SelectVenue(row); };
  ListBar = new TSe_ScrollButton(this);
  ListBar->SetupPicture("rail_H6", 280, 93, 13, 157, true, 0, 0, 13, 101);
  ListBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ListBar->SetCapSizes(10, 50);
  List->SetScrollButton(ListBar);
  SocialButton(this, "btn_Bar2", 280, 81, 13, 13, [this] { ListBar->LineUp(); });
  SocialButton(this, "btn_Bar1", 280, 250, 13, 13, [this] { ListBar->LineDown(); });
  Visible = false;
}

void TCC_EnterWeddingForm::RevVenues(std::string_view Payload) {
  Venues = {};
  TMarriagePayload p(Payload);
  VenueCount = p.U8();
  // Weddings are numbered from 1 in the order they arrive. With a count of 7 the sixth and seventh
  // are read but find no free place, while VenueCount stays 7.
  for (uint32_t i = 1; i <= VenueCount; ++i) {
    rEnterWedding venue;
    venue.Number = uint8_t(i);
    venue.Groom = p.Name();
    venue.Bride = p.Name();
    venue.FreeEntry = p.U8();
    // Tested after the whole record has been read, so a wedding cut off by the end of the payload
    // is not added.
    if (p.Short()) break;
    AddVenue(venue);
  }
  FillList();
  Show();
}

size_t TCC_EnterWeddingForm::FindFreeSlot() const {
  for (size_t i = 0; i < kPlaces; ++i)
    if (Venues[i].Number == 0) return i + 1;
  return 0;
}

void TCC_EnterWeddingForm::AddVenue(const rEnterWedding& Venue) {
  // FindFreeSlot counts from 1 to keep 0 for "full", hence the - 1; with no place left the wedding
  // is dropped.
  if (const size_t slot = FindFreeSlot(); slot != 0) Venues[slot - 1] = Venue;
}

void TCC_EnterWeddingForm::FillList() {
  List->Clear();
  // Empty places add no row, so the filled ones must stand first in Venues for a row to match its
  // index. Filling from the first free place after a reset ensures that. The padding to 15
  // characters lines up the brides' names.
  for (const rEnterWedding& v : Venues)
    if (v.Number != 0) List->AddLine(rtl::Format("%-15s %-15s", v.Groom, v.Bride));
}

void TCC_EnterWeddingForm::SelectVenue(int32_t Row) {
  if (Row < 0 || size_t(Row) >= kPlaces || Venues[size_t(Row)].Number == 0) return;
  List->SetSelected(Row);
  Selected = size_t(Row) + 1;
  const rEnterWedding& v = Venues[size_t(Row)];
  const std::string own = Player ? Player->Name : std::string();
  // Bride and groom enter without a gift, and so does a guest when FreeEntry is not 0.
  GiftDue = own != v.Groom && own != v.Bride && v.FreeEntry == 0;
  Gift->SetVisible(GiftDue);
  MoneyLine->SetVisible(GiftDue);
}

void TCC_EnterWeddingForm::ClampGift() {
  int64_t value = 0;
  if (!Number(Gift->Text, value)) value = 0;
  // The lower bound is 0 and not kLeastGift because this runs while the player types: the "6" on
  // the way to "6000" has to survive. Confirm checks the minimum. A typed 1500000 becomes 1000000.
  value = std::clamp<int64_t>(value, 0, kMostGift);
  Gift->SetText(std::to_string(value));
}

void TCC_EnterWeddingForm::Confirm() {
  if (VenueCount == 0) return marriage::Box("目前無會場可進入", kRefusalMs);
  if (Selected == 0) return marriage::Box("請點選要進入的會場", kRefusalMs);
  int64_t gift = 0;
  // The gift is checked only when due; otherwise it stays 0 and the amount in the field is
  // ignored.
  if (GiftDue) {
    if (Gift->Text.empty()) return marriage::Box("請輸入要送的禮金", kRefusalMs);
    Number(Gift->Text, gift);
    if (gift == 0) return marriage::Box("禮金不可為0", kRefusalMs);
    if (gift < kLeastGift) return marriage::Box("禮金不可小於6000", kRefusalMs);
    if (gift > kMostGift) return marriage::Box("禮金不可大於1000000", kRefusalMs);
    if (gift > marriage::Money()) return marriage::Box("金錢不足", kRefusalMs);
  }
  if (!FConnect) return;
  // Venue and gift are stored before SedMsg, which is given only the message codes. Selected
  // counts from 1, so choice 3 reads Venues[2].
  FConnect->State.Social.EnterVenue = Venues[Selected - 1].Number;
  FConnect->State.Social.GiftMoney = GiftDue ? uint32_t(gift) : 0;
  FConnect->SedMsg(45, 3);
  Hide();
}

void TCC_EnterWeddingForm::ResetState() {
  Selected = 0;
  List->ClearSelection();
  List->HoverRow = -1;
  GiftDue = false;
  Gift->Clear();
  Gift->Hide();
  MoneyLine->Hide();
}

void TCC_EnterWeddingForm::Hide() {
  // Read before the base hides the window, so that StepDone learns whether it was really open; a
  // Hide on a closed window passes false.
  const bool shown = Visible;
  TSe_Form::Hide();
  ResetState();
  marriage::StepDone(shown);
}

void TCC_EnterWeddingForm::Paint() {
  TSe_Form::Paint();
  // A read-only editor ignores the caret move of SetText: the layout puts the right-aligned view
  // on the new text.
  MoneyLine->SetText(std::to_string(marriage::Money()));
  MoneyLine->UpdateLayout();
  if (!Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  if (TitleEnter >= 0) Se_CachePicDB->Draw(TitleEnter, at.X + 28, at.Y + 60);
  if (GiftDue && TitleMoney >= 0) Se_CachePicDB->Draw(TitleMoney, at.X + 28, at.Y + 270);
}
