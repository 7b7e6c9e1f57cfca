/*
 * Builds the buttons, icons and scroll bars of the pass and award windows and passes their
 * messages and pictures on to shared services. The builders return widgets already placed under
 * the given parent, and the caller sets the remaining handlers. Notices, pictures and focus
 * requests are dropped silently while the object that would serve them is null.
 */
#include "missions/PassWidgets.h"

#include <algorithm>

#include "characters/CharacterSeams.h"
#include "render/Se_CachePicDB.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace pass_widgets {

TSe_Button* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t Width,
                   int32_t Height) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, Width, Height, true);
  return b;
}

TLH_ItemImage* Icon(TSe_GrBasic* Parent, int32_t X, int32_t Y) {
  auto* icon = new TLH_ItemImage(Parent);
  icon->SetPosition(X, Y);
  icon->SetSize(32, 32);
  icon->Visible = false;
  return icon;
}

void ShowItem(TLH_ItemImage* Icon, uint16_t ItemId, int32_t Count) {
  // A count of 300 hands 255 to SetItem and a negative one hands 0, while Count below keeps the
  // full number. Item 0 hides the icon.
  Icon->SetItem(ItemId, uint8_t(std::clamp(Count, 0, 255)));
  Icon->Count = Count;
  Icon->Visible = ItemId != 0;
}

void MessageBox(const std::string& Text) {
  character_seams::Call(character_seams::HudHooks.MessageBox, Text, 2000u);
}

void Notice(const std::string& Text) {
  if (MsgFlash) MsgFlash->AddMessage(Text, 16, 0xFFFFFF, 0);
}

void DrawPicture(const char* Name, int32_t X, int32_t Y) {
  // -1 stands for both a missing cache and an unknown name, so neither draws anything.
  const int32_t index = Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
  if (index >= 0) Se_CachePicDB->Draw(index, X, Y);
}

TBarWithArrows ScrollBar(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t Height, int32_t UpY,
                         int32_t DownY, std::function<void()> OnScroll) {
  TBarWithArrows b;
  b.Bar = new TSe_ScrollButton(Parent);
  b.Bar->SetupPicture("rail_H6", X, Y, 13, Height, true, 0, 0, 13, 101);
  b.Bar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  b.Bar->SetCapSizes(10, 50);
  b.Bar->OnScroll = std::move(OnScroll);
  b.Arrows = {Button(Parent, "btn_Bar2", X, UpY, 13, 13), Button(Parent, "btn_Bar1", X, DownY, 13, 13)};
  // The handlers copy this pointer because b is a local: a reference to it would dangle after the
  // return. The bar must live as long as its arrows can be clicked.
  TSe_ScrollButton* bar = b.Bar;
  b.Arrows[0]->OnLeftUp = [bar] { bar->LineUp(); };
  b.Arrows[1]->OnLeftUp = [bar] { bar->LineDown(); };
  return b;
}

void FocusBar(TSe_ScrollButton* Bar) {
  if (!Se_HInputDevice || !Bar) return;
  Se_HInputDevice->FStopObject = Bar;
  Se_HInputDevice->FFocusedObject = Bar;
}

}  // namespace pass_widgets
