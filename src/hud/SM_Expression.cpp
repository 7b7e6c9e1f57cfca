/*
 * Draws a frame picture, looked up once at construction, ahead of the inherited panel render so
 * that the cell's content lands on top.
 */
#include "hud/SM_Expression.h"

#include "render/Se_CachePicDB.h"
#include "widgets/WidgetHooks.h"

TSM_Expression::TSM_Expression(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TSM_Expression";
  if (Se_CachePicDB) GridPicture = Se_CachePicDB->FindPicture("icon_EmoteGrid");
}

void TSM_Expression::Render(TSe_HInputDevice& Input) {
  if (Visible && GridPicture >= 0 && Se_CachePicDB) {
    const TPoint at = GetAbsolutePos();
    if (Layer == 1) {
      // When no side target is active the frame is skipped.
      SideTargetScope scope;
      if (scope.Active()) Se_CachePicDB->Draw(GridPicture, at.X - 1, at.Y - 1);
    } else {
      Se_CachePicDB->Draw(GridPicture, at.X - 1, at.Y - 1);
    }
  }
  TSe_panel::Render(Input);
}
