/*
 * Sets a panel up to stretch a whole cached picture over its area. When the cache is absent or
 * does not find the name, the panel's own size serves as the source size.
 */
#include "widgets/NineSlice.h"

#include "render/Se_CachePicDB.h"
#include "widgets/Se_panel.h"

void SetupNineSlice(TSe_panel& Panel, const std::string& Picture, int32_t X, int32_t Y, int32_t Width,
                    int32_t Height, int32_t Margin) {
  const int index = Se_CachePicDB ? Se_CachePicDB->FindPicture(Picture) : -1;
  const int32_t pw = index >= 0 ? Se_CachePicDB->PictureWidth(index) : Width;
  const int32_t ph = index >= 0 ? Se_CachePicDB->PictureHeight(index) : Height;
  Panel.SetupPicture(Picture, X, Y, Width, Height, true, 0, 0, pw, ph);
  if (Margin >= 0) Panel.SetMargins(Margin, Margin, Margin, Margin);
  Panel.StateRows = false;
}
