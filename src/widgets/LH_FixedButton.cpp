/*
 * Draws a chosen button in picture state 2 and lays the marker picture over it, one pixel up and
 * left of its corner.
 */
#include "widgets/LH_FixedButton.h"

#include "render/Se_CachePicDB.h"

TLH_FixedButton::TLH_FixedButton(TSe_GrBasic* Parent) : TSe_FixedButton(Parent) {
  Name = "TLH_FixedButton";
  MarkerPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("ElementChosed") : -1;
}

void TLH_FixedButton::Paint() {
  if (Chosen) ButtonState = 2;
  TSe_FixedButton::Paint();
  if (!MarkerShown || !Chosen || MarkerPicture < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->DrawTo(MarkerPicture, at.X - 1, at.Y - 1);
}
