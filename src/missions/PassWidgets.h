#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class TLH_ItemImage;
class TSe_Button;
class TSe_GrBasic;
class TSe_ScrollButton;

// The small parts the pass and award windows share.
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
// A scroll bar "rail_H6" / "bar_H6" with caps 10 and 50, its up arrow "btn_Bar2" at UpY and its
// down arrow "btn_Bar1" at DownY (13 x 13, at the bar's X); OnScroll runs on each position change.
struct TBarWithArrows {
  TSe_ScrollButton* Bar = nullptr;
  std::array<TSe_Button*, 2> Arrows{};
};
TBarWithArrows ScrollBar(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t Height, int32_t UpY,
                         int32_t DownY, std::function<void()> OnScroll);
// Makes a scroll bar the element under the mouse and the focused one, so the wheel scrolls it.
void FocusBar(TSe_ScrollButton* Bar);

}  // namespace pass_widgets
