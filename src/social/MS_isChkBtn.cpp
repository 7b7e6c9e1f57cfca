/*
 * Lays a tick picture four pixels in from the box's corner while Checked is non-zero and the
 * picture was found at construction.
 */
#include "social/MS_isChkBtn.h"

#include "render/Se_CachePicDB.h"

TMS_isChkBtn::TMS_isChkBtn(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Tick = Se_CachePicDB ? Se_CachePicDB->FindPicture("channel_isSel") : -1;
}

void TMS_isChkBtn::Paint() {
  TSe_panel::Paint();
  if (Checked == 0 || Tick < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->Draw(Tick, at.X + 4, at.Y + 4);
}
