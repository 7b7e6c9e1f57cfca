#pragma once
#include <cstdint>
#include <string>

class TLH_ItemImage;
class TSe_Button;
class TSe_GrBasic;

// The small parts the pass windows share.
namespace pass_widgets {

// A picture button with its three state rows.
TSe_Button* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t Width,
                   int32_t Height);
// A hidden 32 x 32 item icon.
TLH_ItemImage* Icon(TSe_GrBasic* Parent, int32_t X, int32_t Y);
// Shows an item with the number drawn on the icon (the icon's own count byte holds at most 255).
void ShowItem(TLH_ItemImage* Icon, uint16_t ItemId, int32_t Count);
// The message box for 2000 ms.
void MessageBox(const std::string& Text);
// A rising notice line, 16-pixel font, white.
void Notice(const std::string& Text);
void DrawPicture(const char* Name, int32_t X, int32_t Y);

}  // namespace pass_widgets
