// The ladder window's drawing: header, rows of the current page, status line and page text.
#include <cstdio>

#include "army/CY_Organ.h"
#include "army/Ensign.h"
#include "army/Ladder/SM_LadderForm.h"
#include "army/MR_Form.h"
#include "characters/Player.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint32_t kText = 9563124;
constexpr uint32_t kOutline = 1978176;
// The army layout's fixed value columns.
constexpr int32_t kArmyColumnX[] = {312, 378, 469};
constexpr int32_t kArmyColumnW[] = {60, 90, 94};

void Text(int32_t X, int32_t Y, const std::string& S) {
  if (DrawFont) DrawFont->TextOut16(X, Y, S, kText, kOutline, 1, false);
}

// Centred by 8 pixels a byte in a column Width wide from X.
void Centred(int32_t X, int32_t Y, int32_t Width, const std::string& S) {
  // Width is counted in bytes, not characters: a Big5 character has two bytes and takes 16 pixels.
  // Four of them in a column 118 wide start at (118 - 64) / 2 = 27. A text wider than the column
  // gets a negative offset and spills over both edges alike.
  Text(X + (Width - 8 * int32_t(S.size())) / 2, Y, S);
}

void DrawNamed(const std::string& Name, int32_t X, int32_t Y) {
  if (!Se_CachePicDB) return;
  // A negative index means the cache has no picture of that name; nothing is drawn then.
  const int index = Se_CachePicDB->FindPicture(Name);
  if (index >= 0) Se_CachePicDB->Draw(index, X, Y);
}

}  // namespace

// The grouping is chosen by text length. 12345 becomes three spaces and "12,345", 123456 two
// spaces and "123,456", both nine characters, so they end at the same column. 1234567 becomes
// "1,234,567" without padding. Other lengths come back as plain digits: 1234 stays "1234".
std::string TSM_LadderForm::MoneyText(int32_t Money) {
  const std::string digits = std::to_string(Money);
  const int n = int(digits.size());
  if (n == 5 || n == 6)
    return std::string(size_t(8 - n), ' ') + digits.substr(0, size_t(n - 3)) + "," +
           digits.substr(size_t(n - 3));
  if (n == 7) return digits.substr(0, 1) + "," + digits.substr(1, 3) + "," + digits.substr(4);
  return digits;
}

// What Value1 to Value3 mean depends on Category and SubList, so E must come from the sub-list now
// selected. The results are in column order and have to match the sub-list's Captions, which
// PaintHeader puts over the same columns.
std::array<std::string, 3> TSM_LadderForm::ValueTexts(const rLadderEntry& E) const {
  const auto num = [](int32_t v) { return std::to_string(v); };
  const auto b5 = [](const char* s) { return *s ? B5(s) : std::string(); };
  switch (Category) {
    case 1:
      if (SubList == 1) return {num(E.Value1), b5(ladder::JobName(E.Value2)), ""};
      return {num(E.Value1), b5(ladder::AttributeName(E.Value2)), b5(ladder::BirthplaceName(E.Value3))};
    case 2:
      return {MoneyText(E.Value1), "", ""};
    case 3:
      if (SubList == 1) return {b5(ladder::JobName(E.Value1)), num(E.Value2), ""};
      // Outside sub-list 1 the first column is a second name and Value1 is not shown.
      return {E.SecondName, num(E.Value2), ""};
    case 4:
      return {num(E.Value1), num(E.Value2), num(E.Value3)};
    case 5:
      if (SubList <= 4) return {num(E.Value1), b5(ladder::JobName(E.Value2)), num(E.Value3)};
      // A Value2 of 0 is shown as "not ranked" instead of a number.
      return {num(E.Value1), E.Value2 == 0 ? B5("未上榜") : num(E.Value2), num(E.Value3)};
    default:
      return {};
  }
}

// Category 4 speaks of the army, the others of the player. An OwnRank of 0 or less means unranked:
// the army line then falls back to the army's score. The rank is padded with zeros to three
// digits, so 7 reads 007.
std::string TSM_LadderForm::StatusLine() const {
  if (Category == 4) {
    const std::string army = CY_OrganManage ? CY_OrganManage->ArmyName : std::string();
    if (army.empty()) return B5("您未擁有軍團身份");
    if (OwnRank > 0) return rtl::Format(B5("%s目前排名為第%.3d名"), army, OwnRank);
    return rtl::Format(B5("%s目前積分:%d"), army, TMR_ArmyForm::ArmyScore());
  }
  const std::string name = Player ? Player->Name : std::string();
  if (OwnRank > 0) return rtl::Format(B5("%s目前排名為第%.3d名"), name, OwnRank);
  return rtl::Format(B5("%s目前排名為未上榜"), name);
}

std::string TSM_LadderForm::PageText() const {
  // Both numbers get at least two digits: page 3 of 12 reads "03/12".
  return rtl::Format("%.2d/%-.2d", Page, PageCount);
}

void TSM_LadderForm::PaintHeader(int32_t X, int32_t Y) {
  const ladder::TSubList* list = ladder::SubListOf(Category, SubList);
  if (!list) return;
  const int32_t y = Y + 148;
  // Layout 7 is the army layout. It has an emblem column and takes its positions from kArmyColumnX
  // and kArmyColumnW, not from LayoutOf.
  if (LayoutKind == 7) {
    DrawNamed("LadderField7", X + 33, Y + 145);
    Text(X + 37, y, B5("名次"));
    Text(X + 78, y, B5("變動"));
    Text(X + 119, y, B5("團徽"));
    Text(X + 204, y, B5("軍團名稱"));
    for (int c = 0; c < 3; ++c)
      Centred(X + kArmyColumnX[c], y, kArmyColumnW[c], B5(list->Captions[size_t(c)]));
    return;
  }
  DrawNamed("LadderField" + std::to_string(LayoutKind), X + 246, Y + 145);
  const ladder::TLayout* layout = ladder::LayoutOf(LayoutKind);
  int32_t x = X + 246;
  for (int c = 0; c < 3 && layout; ++c) {
    const char* caption = list->Captions[size_t(c)];
    if (*caption) Centred(x, y, layout->Widths[size_t(c)], B5(caption));
    // x moves on even when the caption is empty, so the columns after it stay over their values in
    // PaintRows.
    x += layout->Widths[size_t(c)];
  }
  Text(X + 38, y, B5("名次"));
  Text(X + 79, y, B5("變動"));
  // The column's centre is 116 + 130 / 2 = 181, the same centre PaintRows uses for the names.
  Centred(X + 116, y, 130, B5("玩家姓名"));
}

void TSM_LadderForm::PaintRows(int32_t X, int32_t Y) {
  const ladder::TSubList* list = ladder::SubListOf(Category, SubList);
  // The buttons are hidden before the early return below, so those of an earlier page don't stay
  // on rows that are now empty.
  if (Category == 3)
    for (int i = 1; i <= 10; ++i) WatchButtons[size_t(i)]->Visible = false;
  if (!list || Page <= 0) return;
  const bool army = LayoutKind == 7;
  const ladder::TLayout* layout = ladder::LayoutOf(LayoutKind);
  for (int i = 0; i < list->Rows; ++i) {
    // r is the 1-based rank across pages. With 10 rows a page, row 0 of page 3 is rank 21, stored
    // at index 20. The Page check above keeps the index from going negative.
    const int32_t r = i + 1 + list->Rows * (Page - 1);
    if (r > list->Entries) break;
    const rLadderEntry& e = Store[size_t(Category)][size_t(SubList)][size_t(r - 1)];
    // An empty entry leaves its row blank, and the rows after it keep their places.
    if (e.Name.empty()) continue;
    const int32_t y = army ? Y + 182 + 42 * i : Y + 173 + 21 * i;
    if (Category == 3 && i < 10) WatchButtons[size_t(i + 1)]->Visible = true;
    const std::string rank = std::to_string(r);
    // The rank is centred in 40 pixels at 6 pixels a digit: "100" starts at 34 + (40 - 18) / 2 =
    // 45.
    Text(X + 34 + (40 - 6 * int32_t(rank.size())) / 2, y, rank);
    if (e.Change >= 1 && e.Change <= 3)
      DrawNamed("icon_Change" + std::to_string(e.Change), X + 84,
                y + (e.Change == 1   ? 2
                     : e.Change == 2 ? 4
                                     : 3));
    Text((army ? X + 236 : X + 181) - 4 * int32_t(e.Name.size()), y, e.Name);
    const std::array<std::string, 3> values = ValueTexts(e);
    if (army) {
      for (int c = 0; c < 3; ++c) Centred(X + kArmyColumnX[c], y, kArmyColumnW[c], values[size_t(c)]);
      // Each army sub-list takes 11 emblem slots: rank 3 of sub-list 2 is slot 11 + 3 = 14. The
      // range check below keeps the index within Emblems.
      const int slot = 11 * (SubList - 1) + r;
      const rSurface16* target = UITargets.Main;
      // The vertical position is passed before the horizontal one.
      if (slot >= 1 && slot <= kEmblems && target && target->Pixels)
        DrawEnsignToBuffer(target->Width, target->Height, Emblems[size_t(slot)].Pixels, y - 3, X + 124,
                           target->Pitch, target->Pixels);
      continue;
    }
    int32_t x = X + 246;
    for (int c = 0; c < 3 && layout; ++c) {
      Centred(x, y, layout->Widths[size_t(c)], values[size_t(c)]);
      x += layout->Widths[size_t(c)];
    }
  }
}

void TSM_LadderForm::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  PaintHeader(at.X, at.Y);
  PaintRows(at.X, at.Y);
  if (const ladder::TSubList* list = ladder::SubListOf(Category, SubList))
    Centred(at.X + 53, at.Y + 112, 118, B5(list->Name));
  if (DrawFont) DrawFont->TextOut12(at.X + 52, at.Y + 392, StatusLine(), kText, kOutline, 1, false);
  Text(at.X + 486, at.Y + 392, PageText());
}
