/*
 * Extends the base text list with four arrays that run parallel to Lines: tag, outline colour,
 * text colour and style. Adding, inserting and deleting change the lines and the arrays together,
 * and FitArrays evens out the lengths afterwards. Painting goes from the hover frame through the
 * selection and hover bars to the text, so that the text stays on top. The base class keeps its
 * own selected index; SelectedItem is a separate value that decides where the selection bar
 * appears.
 */
#include "widgets/LH_SelectText.h"

#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetHooks.h"

namespace {
constexpr uint32_t kDefaultTextColor = 0x0000FFFF;
constexpr uint32_t kDefaultOutline = 0;
constexpr uint8_t kDefaultStyle = 2;
}  // namespace

TLH_SelectText::TLH_SelectText(TSe_GrBasic* Parent) : TSe_SelectText(Parent) {
  Name = "TLH_SelectText";
  ItemHoverColor = HoverColor;
}

// Growing fills the new entries with defaults and leaves existing ones alone; shrinking cuts from
// the end. A change in the middle must therefore be made in the arrays before this runs.
void TLH_SelectText::FitArrays() {
  const size_t n = Lines.size();
  Tags.resize(n, 0);
  OutlineColors.resize(n, kDefaultOutline);
  TextColors.resize(n, kDefaultTextColor);
  Styles.resize(n, kDefaultStyle);
}

void TLH_SelectText::AddItem(const std::string& Text, int32_t ItemTag, uint32_t ItemTextColor,
                             uint32_t ItemOutlineColor, uint8_t Style) {
  if (Text.empty()) return;
  AddLine(Text);
  // Gives the new line its entries first, so that the last index is valid in all four arrays
  // below.
  FitArrays();
  const size_t last = Lines.size() - 1;
  Tags[last] = ItemTag;
  OutlineColors[last] = ItemOutlineColor;
  TextColors[last] = ItemTextColor;
  Styles[last] = Style;
}

void TLH_SelectText::InsertItem(const std::string& Text, int32_t ItemTag, int32_t Index,
                                uint32_t ItemTextColor, uint32_t ItemOutlineColor, uint8_t Style) {
  // An empty text would enter the list without its entries.
  if (Text.empty() || Index < 0 || Index > LineCount()) return;
  InsertLine(Text, Index);
  // Inserting at the same index moves the attributes of later items along with their lines.
  // Calling FitArrays first would put the new entry at the end and leave those items with their
  // neighbours' colours and tags. An Index equal to the old line count appends.
  Tags.insert(Tags.begin() + Index, ItemTag);
  OutlineColors.insert(OutlineColors.begin() + Index, ItemOutlineColor);
  TextColors.insert(TextColors.begin() + Index, ItemTextColor);
  Styles.insert(Styles.begin() + Index, Style);
  FitArrays();
}

void TLH_SelectText::DeleteLine(int32_t Index) {
  if (Index < 0 || Index >= LineCount()) return;
  TSe_SelectText::DeleteLine(Index);
  // A line that came in through the base class may have no entries yet, so there may be nothing to
  // erase.
  if (ValidItem(Index)) {
    Tags.erase(Tags.begin() + Index);
    OutlineColors.erase(OutlineColors.begin() + Index);
    TextColors.erase(TextColors.begin() + Index);
    Styles.erase(Styles.begin() + Index);
  }
  FitArrays();
}

void TLH_SelectText::Clear() {
  Tags.clear();
  OutlineColors.clear();
  TextColors.clear();
  Styles.clear();
  TSe_SelectText::Clear();
}

// Sets both the base index and SelectedItem, without calling OnLineClick. An index outside the
// list keeps the current selection.
void TLH_SelectText::SelectItem(int32_t Index) {
  if (Index < 0 || Index >= LineCount()) return;
  SetSelectedIndex(Index);
  SelectedItem = Index;
}

void TLH_SelectText::SetItemColors(int32_t Index, uint32_t ItemTextColor, uint32_t ItemOutlineColor,
                                   uint8_t Style) {
  if (!ValidItem(Index)) return;
  const auto i = static_cast<size_t>(Index);
  TextColors[i] = ItemTextColor;
  OutlineColors[i] = ItemOutlineColor;
  Styles[i] = Style;
}

// The result 0 for an index without an entry cannot be told from an item whose tag is 0.
int32_t TLH_SelectText::ItemTag(int32_t Index) const {
  return ValidItem(Index) ? Tags[static_cast<size_t>(Index)] : 0;
}
uint32_t TLH_SelectText::ItemTextColor(int32_t Index) const {
  return ValidItem(Index) ? TextColors[static_cast<size_t>(Index)] : kDefaultTextColor;
}
uint32_t TLH_SelectText::ItemOutlineColor(int32_t Index) const {
  return ValidItem(Index) ? OutlineColors[static_cast<size_t>(Index)] : kDefaultOutline;
}
uint8_t TLH_SelectText::ItemStyle(int32_t Index) const {
  return ValidItem(Index) ? Styles[static_cast<size_t>(Index)] : kDefaultStyle;
}

void TLH_SelectText::Click() {
  if (IsBlockedByModal(this)) return;
  const int32_t current = GetSelectedIndex();
  if (current < 0) return;
  // The handler runs before SelectedItem changes, so it can still compare the clicked line with
  // the previous selection. The index was read beforehand, so a handler that moves the base
  // selection does not alter what is stored next.
  if (OnLineClick) OnLineClick(current);
  SelectedItem = current;
}

void TLH_SelectText::Render(TSe_HInputDevice& Input) {
  TSe_SelectText::Render(Input);
  MouseOver = Visible && HitTest(Input.MouseX, Input.MouseY);
}

void TLH_SelectText::Paint() {
  DrawHoverFrame();
  DrawSelectionBar();
  DrawHoverBar();
  DrawItems();
}

void TLH_SelectText::DrawHoverFrame() {
  const rSurface16* target = Target();
  if (!target || !target->Pixels || !FrameOn || IsBlockedByModal(this) || !IsStop()) return;
  const TPoint at = GetAbsolutePos();
  FrameRect16(target->Width, target->Height, target->Pixels,
              TRect{at.X - 1, at.Y - 3, at.X + Width + 2, at.Y + Height}, FrameColor, 1);
}

void TLH_SelectText::DrawBar(const TRect& Bar, uint32_t Color) {
  const rSurface16* target = Target();
  if (!target || !target->Pixels) return;
  if (SelectionPicture >= 0 && Se_CachePicDB) {
    Se_CachePicDB->StretchDraw(SelectionPicture, Bar, Se_CachePicDB->GetPictureRect(SelectionPicture), target,
                               255);
    return;
  }
  // The tint takes a rectangle whose right and bottom edges are included, while Bar excludes them:
  // a bar from 0 to 20 is tinted from 0 to 19.
  TRect inclusive{Bar.Left, Bar.Top, Bar.Right - 1, Bar.Bottom - 1};
  TintRect16(target->Width, target->Height, target->Pixels, inclusive, Color);
}

void TLH_SelectText::DrawSelectionBar() {
  if (!SelectionBarOn || !ScrollBar) return;
  // SelectedItem counts from the top of the list, the bar from the first visible row. With TopLine
  // 5, item 7 and a RowHeight of 20, the row is 2 and the bar starts 38 pixels below the widget's
  // top. The checks below also cover a SelectedItem left over from a longer list.
  const int32_t row = SelectedItem - TopLine;
  if (row < 0 || SelectedItem >= LineCount() || row >= ScrollBar->PageSize) return;
  if (GetLine(SelectedItem).empty()) return;
  const TPoint at = GetAbsolutePos();
  const int32_t top = at.Y + RowHeight * row - 2;
  DrawBar(TRect{at.X, top, at.X + Width, top + RowHeight}, HoverColor);
}

void TLH_SelectText::DrawHoverBar() {
  if (!HoverBarOn || !MouseOver || HoverRow < 0 || TopLine + HoverRow >= LineCount()) return;
  if (GetLine(TopLine + HoverRow).empty()) return;
  const TPoint at = GetAbsolutePos();
  const int32_t top = at.Y + RowHeight * HoverRow - 2;
  DrawBar(TRect{at.X, top, at.X + Width, top + RowHeight}, ItemHoverColor);
}

void TLH_SelectText::DrawItems() {
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const bool picture = SelectionPicture >= 0;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t n = TopLine + i;
    const std::string line = GetLine(n);
    if (line.empty()) continue;
    // With a selection picture the text moves further in, 9 pixels right and 1 down instead of 2
    // and 0.
    const int32_t x = at.X + (picture ? 9 : 2), y = at.Y + i * RowHeight + (picture ? 1 : 0);
    DrawFont->TextOut16(x, y, line, ItemTextColor(n), ItemOutlineColor(n), ItemStyle(n), true);
  }
}

void TLH_SelectText::SetSelectionPicture(const std::string& PictureName) {
  SelectionPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture(PictureName) : -1;
  if (SelectionPicture < 0) return;
  const int32_t height = Se_CachePicDB->PictureHeight(SelectionPicture);
  // Rows take the picture's height so that the bar is not squeezed; a height of 0 keeps the old
  // spacing.
  if (height > 0) RowHeight = height;
  SetBounds(X, Y, Width, Height);
}

void TLH_SelectText::DrawHint() {
  TSe_SelectText::DrawHint();
  if (!IsStop() || HoverRow < 0 || RowHintText.empty() || !WidgetHooks.ShowRowHint) return;
  const TPoint at = GetAbsolutePos();
  // Places the hint 26 pixels above the top of the hovered row: row 2 at a RowHeight of 20 gives
  // 14 pixels below the widget's top.
  WidgetHooks.ShowRowHint(RowHintText, at.X, at.Y + HoverRow * RowHeight - 26);
}
