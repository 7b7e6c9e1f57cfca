/*
 * Shows the texts that belong to a date sent by the server, on one or two pages. RevFestival
 * decodes the date, fetches the name and texts, sets Page and PageCount and opens the form. The
 * arrows change Page, and ShowPage refills the memo from PageTexts. Paint draws the name and the
 * page numbers itself, so those follow the fields without a refill.
 */
#include "missions/MR_FestivalInfoForm.h"

#include "map/EventManage.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/Festival.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"

namespace {

constexpr uint32_t kTextColor = 0x11233B;
constexpr uint32_t kOutline = 0x79BCCA;

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

}  // namespace

TMR_FestivalInfoForm::TMR_FestivalInfoForm() {
  Name = "TMR_FestivalInfoForm";
  // The size is set up before the children, because their positions are worked out from Width and
  // Height: the bottom button lands at x = 262 - 36 = 226.
  SetupPicture("form_Festival", 0, 0, 525, 462, true, 0, 0, 525, 462);
  SetCloseButtonPos(Width - 25, 4);
  SetTitlePicture("TitleFestival");
  SetTitleOffset(230, 5);
  BottomClose = MakeButton(this, "btn_close", Width / 2 - 36, Height - 35, 72, 25);
  BottomClose->OnLeftUp = [this] { Hide(); };
  PrevArrow = MakeButton(this, "Arrow_L4", 200, Height - 60, 20, 24);
  PrevArrow->OnLeftUp = [this] { PrevPage(); };
  NextArrow = MakeButton(this, "Arrow_R4", 300, Height - 60, 20, 24);
  NextArrow->OnLeftUp = [this] { NextPage(); };
  Text = new TSe_Memo(this);
  Text->SetBounds(28, 76, Width - 45, Height - 50);
  Text->ReadOnly = true;
  Text->CursorKind = 0;
  Text->SetTextColor(kTextColor);
  Text->OutlineColor = kOutline;
  Visible = false;
}

void TMR_FestivalInfoForm::RevFestival(std::string_view Payload) {
  // The date takes bytes 1 to 4, so five bytes are the least that can be decoded; byte 0 is not
  // read here.
  if (Payload.size() < 5) {
    Memo1.Add("68/4: short message dropped");
    return;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(Payload.data());
  // Little-endian and unsigned: the bytes 10 27 00 00 (hex) give 10000. The result has no
  // fractional part.
  FestivalDate = double(uint32_t(p[1]) | uint32_t(p[2]) << 8 | uint32_t(p[3]) << 16 | uint32_t(p[4]) << 24);
  // This test comes before the texts are touched, so a date without a record neither changes the
  // pages nor opens the form.
  if (!Festival || Festival->RecordOfDate(FestivalDate) == 0) return;
  PrevArrow->Visible = NextArrow->Visible = false;
  FestivalName = Festival->GetName(FestivalDate);
  PageTexts[0] = Festival->GetPage1Text(FestivalDate);
  PageTexts[1] = Festival->GetPage2Text(FestivalDate);
  Page = PageCount = 1;
  // An empty second text means a single page. With two pages both arrows stay visible on either
  // page, and NextPage and PrevPage stop at the ends.
  if (!PageTexts[1].empty()) {
    PageCount = 2;
    PrevArrow->Visible = NextArrow->Visible = true;
  }
  ShowPage();
  Show();
}

void TMR_FestivalInfoForm::NextPage() {
  if (Page >= PageCount) return;
  ++Page;
  ShowPage();
}

void TMR_FestivalInfoForm::PrevPage() {
  if (Page <= 1) return;
  --Page;
  ShowPage();
}

void TMR_FestivalInfoForm::ShowPage() {
  // Page counts from 1 and PageTexts from 0, so a Page outside 1 and 2 must be corrected before it
  // is used as an index.
  if (Page != 1 && Page != 2) Page = 1;
  Text->Clear();
  for (const std::string& line : rtl::SplitLines(PageTexts[Page - 1])) Text->AddLine(line);
}

void TMR_FestivalInfoForm::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  // Centres the name at 12 pixels a byte: 8 bytes start 4 * 12 = 48 pixels left of the middle.
  DrawFont->TextOut24(at.X + Width / 2 - int32_t(FestivalName.size() / 2) * 12, at.Y + 50, FestivalName,
                      kTextColor, kOutline, 2);
  if (PageCount <= 1) return;
  const std::string page = std::to_string(Page);
  DrawFont->TextOut24(at.X + 264 - 24 * int32_t(page.size()), at.Y + 403, page, kTextColor, kOutline, 2);
  DrawFont->TextOut24(at.X + 255, at.Y + 403, "/" + std::to_string(PageCount), kTextColor, kOutline, 2);
}

void TMR_FestivalInfoForm::Hide() {
  TLH_Form::Hide();
  // The map event that opened the pages goes on.
  if (EventManage) EventManage->EndRequest = true;
}
