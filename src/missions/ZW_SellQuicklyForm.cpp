/*
 * Edits the 39 quick-sale flags as check boxes. Show loads the flags through QuickSaleHooks, a
 * click on a box updates the all box, and Confirm stores the whole set before hiding. The index in
 * Boxes is the flag number shared with the hooks: 0..20 equipment, 21..35 accessories, 36..38 item
 * groups. The boxes hold edits only while the window is open, so closing it without Confirm drops
 * them.
 */
#include "missions/ZW_SellQuicklyForm.h"

#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/Se_Button.h"

namespace {

constexpr int32_t kWidth = 585, kHeight = 440;
constexpr uint32_t kText = 9563124, kOutline = 1978176, kGrey = 8421504;

TLH_CheckBox* Box(TSe_GrBasic* Parent, int32_t X, int32_t Y) {
  auto* b = new TLH_CheckBox(Parent);
  b->SetupPicture("Btn_UnCheck", X, Y, 16, 16, false);
  return b;
}

}  // namespace

TZW_SellQuicklyForm::TZW_SellQuicklyForm() {
  Name = "TZW_SellQuicklyForm";
  TSe_Form::SetupPicture("form_QuickSale", 0, 0, kWidth, kHeight, false);
  SetPosition((ScreenWidth - kWidth) / 4, (ScreenHeight - kHeight) / 4);
  SetCloseButtonPos(Width - 25, 4);
  AllBox = Box(this, 121, 74);
  // SetAll gets the state AllBox holds when the handler runs, so the box must have toggled by
  // then.
  AllBox->OnLeftUp = [this] { SetAll(AllBox->Checked); };
  // Three flags per position: p 3 and q 2 give index 7, placed at x 156, y 180.
  for (int p = 1; p <= 7; ++p)
    for (int q = 1; q <= 3; ++q) Boxes[size_t(3 * (p - 1) + q - 1)] = Box(this, 45 * q + 66, 25 * p + 105);
  // Continues after the 21 equipment flags: k 2 and q 3 give index 26.
  for (int k = 1; k <= 5; ++k)
    for (int q = 1; q <= 3; ++q)
      Boxes[size_t(21 + 3 * (k - 1) + q - 1)] = Box(this, Width / 2 + 45 * q + 46, 25 * k + 105);
  for (int g = 1; g <= 3; ++g) Boxes[size_t(36 + g - 1)] = Box(this, Width / 2 + 91, 25 * g + 285);
  for (TLH_CheckBox* b : Boxes) b->OnLeftUp = [this] { UpdateAllBox(); };
  OkButton = new TSe_Button(this);
  OkButton->SetupPicture("btn_OK_B", 266, 404, 75, 25, false);
  OkButton->OnLeftUp = [this] { Confirm(); };
  Visible = false;
}

void TZW_SellQuicklyForm::Show() {
  for (int i = 0; i < kFlags; ++i) Boxes[size_t(i)]->Checked = QuickSaleHooks.Flag && QuickSaleHooks.Flag(i);
  UpdateAllBox();
  TLH_Form::Show();
}

void TZW_SellQuicklyForm::Hide() {
  TLH_Form::Hide();
  for (TLH_CheckBox* b : Boxes) b->Checked = false;
  AllBox->Checked = false;
}

void TZW_SellQuicklyForm::UpdateAllBox() {
  bool all = true;
  for (const TLH_CheckBox* b : Boxes) all = all && b->Checked;
  AllBox->Checked = all;
}

void TZW_SellQuicklyForm::SetAll(bool On) {
  for (TLH_CheckBox* b : Boxes) b->Checked = On;
  AllBox->Checked = On;
}

void TZW_SellQuicklyForm::Confirm() {
  std::array<uint8_t, kFlags> flags{};
  for (int i = 0; i < kFlags; ++i) flags[size_t(i)] = Boxes[size_t(i)]->Checked ? 1 : 0;
  if (QuickSaleHooks.StoreFlags) QuickSaleHooks.StoreFlags(flags);
  // The filter is applied after the flags are stored, so it can work from the new set, and only
  // while the sell window is shown.
  if (QuickSaleHooks.SellWindowShown && QuickSaleHooks.SellWindowShown() && QuickSaleHooks.ApplyQuickFilter)
    QuickSaleHooks.ApplyQuickFilter();
  // Hide unchecks the boxes, so the flags must be collected before it.
  Hide();
}

void TZW_SellQuicklyForm::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const auto text = [&](int32_t x, int32_t y, const std::string& s, uint32_t colour) {
    DrawFont->TextOut16(at.X + x, at.Y + y, s, colour, kOutline, 2, false);
  };
  text(30, 45, B5("選擇預快速篩選販賣物品種類:"), kText);
  text(30, 75, B5("全部種類全選"), kText);
  const auto header = [](const char* kind) {
    // Each word is converted before padding, so the column widths apply to the converted text.
    return rtl::Format("%-11s%-6s%-6s%-6s", B5(kind), B5("白裝"), B5("綠裝"), B5("藍裝"));
  };
  text(30, 105, header("裝備類"), kText);
  text(Width / 2 + 10, 105, header("飾品類"), kText);
  text(Width / 2 + 10, 285, B5("物品類"), kText);
  static const char* kPositions[] = {"武器", "副手武器", "頭部", "背部", "衣服", "護腕", "鞋子"};
  static const char* kKinds[] = {"項鍊", "佩玉", "香囊", "戒指", "手鐲"};
  static const char* kGroups[] = {"補品", "雜貨", "軍團物資"};
  static const int32_t kPositionY[] = {130, 155, 180, 205, 230, 255, 285};
  for (int p = 0; p < 7; ++p) text(30, kPositionY[p], B5(kPositions[p]), kGrey);
  // Row k here is k + 1 in the constructor, so y 130 matches its first box row, 25 * 1 + 105.
  for (int k = 0; k < 5; ++k) text(Width / 2 + 10, 130 + 25 * k, B5(kKinds[k]), kGrey);
  for (int g = 0; g < 3; ++g) text(Width / 2 + 10, 310 + 25 * g, B5(kGroups[g]), kGrey);
}
