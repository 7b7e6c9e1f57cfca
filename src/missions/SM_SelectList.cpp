/*
 * Shows a list four lines at a time and reports a selected line to OnSelect. The base keeps
 * SelectedItem and TopLine, and DrawSelectionBar turns the two into a visible row. Paint finds the
 * line under the mouse and refreshes the hint before the base paints.
 */
#include "missions/SM_SelectList.h"

#include <algorithm>

#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "widgets/Se_HInputDevice.h"

TSM_SelectList::TSM_SelectList(TSe_GrBasic* Parent) : TLH_SelectText(Parent) {}

void TSM_SelectList::SelectLine(int32_t Index) {
  if (LineCount() == 0) return;
  SelectItem(Index);
  // The first four lines show from the top; a later one becomes the top line unless that would
  // leave empty rows. With 10 lines, Index 5 gives top 5, while Index 8 is held to 6 and lands in
  // row 2.
  int32_t top = Index < kRows ? 0 : Index;
  top = std::min(top, std::max(LineCount() - kRows, 0));
  SetTopLine(top);
  if (Index >= 0 && OnSelect) OnSelect(Index);
}

void TSM_SelectList::SetSelectionPicture(const std::string& Name) {
  const int picture = Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
  // An unknown name keeps the picture already set.
  if (picture < 0) return;
  SelectionPicture = picture;
  SetBounds(X, Y, Width, Height);
}

void TSM_SelectList::DrawSelectionBar() {
  if (!SelectionBarOn) return;
  const int32_t row = SelectedItem - TopLine;
  if (SelectedItem < 0 || SelectedItem >= LineCount() || row < 0 || row >= kRows) return;
  const TPoint at = GetAbsolutePos();
  const int32_t lineY = at.Y + row * RowHeight;
  if (SelectionPicture < 0 || !Se_CachePicDB) {
    DrawBar(TRect{at.X - 2, lineY - 3, at.X + Width, lineY - 3 + RowHeight}, ItemHoverColor);
    return;
  }
  const TRect source{0, 0, Se_CachePicDB->PictureWidth(SelectionPicture),
                     Se_CachePicDB->PictureHeight(SelectionPicture)};
  Se_CachePicDB->StretchDraw(SelectionPicture,
                             TRect{at.X - 2, lineY - 3, at.X + Width, lineY + 1 + RowHeight}, source, nullptr,
                             255);
}

void TSM_SelectList::Paint() {
  int32_t row = -1;
  if (Se_HInputDevice && Se_HInputDevice->FStopObject == this && RowHeight > 0)
    row = (Se_HInputDevice->MouseY - GetAbsolutePos().Y) / RowHeight;
  UpdateFailedHint(row < 0 ? -1 : TopLine + row);
  TLH_SelectText::Paint();
}

void TSM_SelectList::UpdateFailedHint(int32_t Index) {
  SetHintText("");
  if (Index < 0 || !MouseOver || Index >= kRows || Index != SelectedItem) return;
  const int32_t mission = ItemTag(Index);
  // Tags outside 10000..65535 never reach the hook.
  if (mission < 10000 || mission > 65535 || !FailedPartyMission || !FailedPartyMission(mission)) return;
  SetHintText(B5("任務已宣告失敗，必須刪\r除此任務後才可重新再接"));
}
