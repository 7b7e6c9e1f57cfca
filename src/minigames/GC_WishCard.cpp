/*
 * Supplies the widgets for wishes: a button for one wish, and a card that has a writing and a
 * reading form. The card's constructor creates the text panel, memo and scrolling parts without
 * giving them bounds; each form must call PlaceText for that and may then adjust the memo.
 * Painting is shared: the base draws the writer's name and hands the rest of the line to the
 * form's PaintTitle. Hiding a visible card reports through OnHidden.
 */
#include "minigames/GC_WishCard.h"

#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint32_t kGrey = 8421504, kTitle = 0xFFFFFF, kOutline = 1978176;
constexpr int32_t kComboX = 230, kComboY = 70;

}  // namespace

namespace wish_tree {

std::string CategoryName(uint8_t Category) {
  static const char* const kNames[] = {"戀愛", "學業", "生活", "工作", "遊戲", "其他"};
  // Categories count from 1. Values outside 1..6 give an empty string instead of reading past the
  // table.
  return Category >= 1 && Category <= 6 ? B5(kNames[Category - 1]) : std::string();
}

std::string SexMark(uint8_t Sex) {
  // Everything except 1 gets the second mark, so a caller that may hold an unset value must test
  // it first, as the card's Paint does.
  return B5(Sex == 1 ? "(♂)" : "(♀)");
}

}  // namespace wish_tree

void TGC_Memo::InputChar(char B) {
  // The limit counts bytes. The second byte of a double-byte character passes even at the limit,
  // since refusing it would leave half a character behind.
  if (!ReadOnly && !LeadPending && MemoText.size() >= wish_tree::kMaxText) {
    if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5("抱歉,你的許願字數過長"), 1200);
    return;
  }
  TSe_Memo::InputChar(B);
}

TGC_WishCardBtn::TGC_WishCardBtn(TSe_GrBasic* Parent) : TSe_FixedButton(Parent) {
  Name = "TGC_WishCardBtn";
}

void TGC_WishCardBtn::SetWish(const rWish& Wish, bool IsOwn) {
  Category = Wish.Category;
  Own = IsOwn;
  SetHintText(rtl::Format(B5("%s的願望"), Wish.Name) + wish_tree::SexMark(Wish.Sex));
}

void TGC_WishCardBtn::Paint() {
  TSe_FixedButton::Paint();
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  if (Own && Se_CachePicDB) {
    const int32_t glow = Se_CachePicDB->FindPicture("AnimWishTreeBtn");
    // Four frames of 200 ms, stacked 38 pixels apart: at tick 1000 the frame is 5 % 4 = 1, cut
    // from rows 38 to 76. The shared clock keeps all such buttons in step.
    const int32_t frame = int32_t(platform::GetTickCount() / 200 % 4);
    if (glow >= 0)
      Se_CachePicDB->DrawPart(glow, at.X - 2, at.Y - 2, TRect{0, frame * 38, 64, frame * 38 + 38});
  }
  if (DrawFont)
    DrawFont->TextOut16(at.X + 15, at.Y + 13, wish_tree::CategoryName(Category), kGrey, kOutline, 0, false);
}

TGC_WishCard::TGC_WishCard(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TGC_WishCard";
  // Without a parent the card's own size stands in, which puts it at 0, 0.
  const int32_t pw = Parent ? Parent->Width : kWidth, ph = Parent ? Parent->Height : kHeight;
  SetupPicture("From_WishCard", (pw - kWidth) / 2, (ph - kHeight) / 2, kWidth, kHeight, false);
  Category = new TCL_ComboBox(this);
  Category->SetupPicture("Editor_S", kComboX, kComboY, 50, 26, true, 0, 0, 61, 24);
  Category->SetMargins(5, 5, 5, 5);
  Category->ReadOnly = true;
  Category->SetText(wish_tree::CategoryName(1));
  TextPanel = new TSe_panel(this);
  Memo = new TGC_Memo(TextPanel);
  Memo->WrapOn = true;
  Memo->SetLineLength(24);
  ScrollBar = new TSe_ScrollButton(TextPanel);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetCapSizes(10, 50);
  UpButton = new TSe_FixedButton(TextPanel);
  UpButton->OnLeftUp = [this] { ScrollBar->LineUp(); };
  DownButton = new TSe_FixedButton(TextPanel);
  DownButton->OnLeftUp = [this] { ScrollBar->LineDown(); };
  CancelButton = new TSe_Button(this);
  CancelButton->SetupPicture("btn_Cancel_Red", kWidth - 150, kHeight - 40, 72, 25, false);
  CancelButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

// Everything inside follows from W and H. For 202 by 100 the memo is 180 by 90, the rail runs from
// 15 to 85 at X 187, and the arrows sit above and below it.
void TGC_WishCard::PlaceText(int32_t X, int32_t Y, int32_t W, int32_t H) {
  TextPanel->SetPosition(X, Y);
  TextPanel->SetSize(W, H);
  Memo->SetBounds(5, 5, W - 22, H - 10);
  ScrollBar->SetupPicture("rail_H6", W - 15, 15, 13, H - 30, true, 0, 0, 13, 101);
  UpButton->SetupPicture("btn_Bar2", W - 15, 2, 13, 13, false);
  DownButton->SetupPicture("btn_Bar1", W - 15, H - 15, 13, 13, false);
  Memo->SetScrollButton(ScrollBar);
  UpdateScrollBar();
}

// Scrolling parts appear only when the lines outnumber the visible rows. Paint calls this too, so
// they follow the text while it is being typed.
void TGC_WishCard::UpdateScrollBar() {
  const bool more = int32_t(Memo->Lines.size()) > Memo->VisibleRows;
  ScrollBar->Visible = UpButton->Visible = DownButton->Visible = more;
  Memo->SetScrollButton(ScrollBar);
}

void TGC_WishCard::SetWriter(const std::string& Name, uint8_t Sex) {
  WriterName = Name;
  WriterSex = Sex;
}

void TGC_WishCard::SetText(const std::string& Text) {
  Memo->Clear();
  // Empty text leaves the memo just cleared, with nothing wrapped into it.
  if (!Text.empty()) Memo->WrapText(Text, 0);
  UpdateScrollBar();
}

std::string TGC_WishCard::Text() const {
  return Memo->MemoText;
}

void TGC_WishCard::Hide() {
  // Remembered before the base class hides the card, so hiding it twice reports once. The callback
  // runs last and finds the card already hidden.
  const bool was = Visible;
  TSe_panel::Hide();
  if (was && OnHidden) OnHidden();
}

void TGC_WishCard::Paint() {
  TSe_panel::Paint();
  if (!Visible || !DrawFont) return;
  UpdateScrollBar();
  const TPoint at = GetAbsolutePos();
  std::string writer = rtl::Format(B5("%s的"), WriterName);
  if (WriterSex == 1 || WriterSex == 2) writer += wish_tree::SexMark(WriterSex);
  // Right-aligns the name against the combo box at 8 pixels a byte, a double-byte character taking
  // 16. Eight bytes start at 230 - 4 - 64 = 162.
  DrawFont->TextOut16(at.X + kComboX - 4 - int32_t(writer.size()) * 8, at.Y + kComboY + 5, writer, kTitle,
                      kOutline, 1, false);
  PaintTitle(at.X, at.Y + kComboY + 5);
}

TGC_WriteWish::TGC_WriteWish(TSe_GrBasic* Parent) : TGC_WishCard(Parent) {
  Name = "TGC_WriteWish";
  // The 30-px cell stretched over the text: its rims kept, its middle tiled.
  TextPanel->SetupPicture("Panel_Item01", 128, 100, 202, 100, true, 0, 0, 30, 30);
  TextPanel->SetMargins(3, 3, 3, 3);
  Memo->SetFontSize(1);
  Memo->SetTextColor(0xFFFFFF);
  PlaceText(128, 100, 202, 100);
  Memo->SetBounds(5, 5, 180, 90);
  // Added in category order, so an item's index is its category minus one.
  for (uint8_t c = 1; c <= 6; ++c) Category->AddItem(wish_tree::CategoryName(c));
  Category->SetItemIndex(0);
  OkButton = new TSe_Button(this);
  OkButton->SetupPicture("btn_ok", kWidth - 230, kHeight - 40, 72, 25, false);
}

void TGC_WriteWish::PaintTitle(int32_t X, int32_t Y) {
  // Right of the combo box's drop button.
  DrawFont->TextOut16(X + kComboX + 50 + 20, Y, B5("願望"), kTitle, kOutline, 1, false);
}

TGC_ReadWish::TGC_ReadWish(TSe_GrBasic* Parent) : TGC_WishCard(Parent) {
  Name = "TGC_ReadWish";
  // The reader cannot change the category, so PaintTitle writes its name where the combo box would
  // be.
  Category->Visible = false;
  TextPanel->SetupPicture("", 74, 100, 300, 100, false);
  Memo->SetFontSize(2);
  Memo->SetTextColor(0xFFFFFF);
  Memo->ReadOnly = true;
  Memo->CursorKind = 0;
  PlaceText(74, 100, 300, 100);
  // Must follow PlaceText, which sets a width of 278 and would overwrite this one.
  Memo->SetBounds(5, 5, 280, 90);
  Memo->OnLeftUp = [this] { Hide(); };
}

// Only fills the card; making it visible is left to the caller.
void TGC_ReadWish::ShowWish(const rWish& Wish) {
  SetWriter(Wish.Name, Wish.Sex);
  Shown = Wish.Category;
  SetText(Wish.Text);
}

void TGC_ReadWish::PaintTitle(int32_t X, int32_t Y) {
  DrawFont->TextOut16(X + kComboX, Y, wish_tree::CategoryName(Shown) + B5("願望"), kTitle, kOutline, 1,
                      false);
}
