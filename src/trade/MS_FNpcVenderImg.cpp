/*
 * Shows one listed general as a clickable head portrait. SetGeneral copies the source into an own
 * TFollowNpc, so the portrait does not depend on the source afterwards, and the menus read ids and
 * numbers from that copy. A general with id 0 counts as an empty place.
 */
#include "trade/MS_FNpcVenderImg.h"

#include "characters/FNpcManage.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "render/Blend16.h"
#include "widgets/HumanLook.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kSize = 50;

}  // namespace

TMS_FNpcVenderImg::TMS_FNpcVenderImg(TSe_GrBasic* Parent)
    : TLH_HumHead(Parent), General(std::make_unique<TFollowNpc>(-2)) {
  Name = "TMS_FNpcVenderImg";
  SetSize(kSize, kSize);
}

// Defined here because deleting General needs the complete TFollowNpc, which the header only
// declares.
TMS_FNpcVenderImg::~TMS_FNpcVenderImg() = default;

void TMS_FNpcVenderImg::SetGeneral(const TFollowNpc& Source, uint8_t Number) {
  General = std::make_unique<TFollowNpc>(-2);
  General->AssignLook(Source);
  General->UpgradeStar = Source.UpgradeStar;
  General->GeneralDate = Source.GeneralDate;
  General->Retired = Source.Retired;
  THumanLook look(0);
  ReadLook(*General, look);
  SetHuman(&look);
  GeneralNo = Number;
  Badges = Source.StrengthenLevel;
}

// Leaves Selected and DetailsRequested alone; ClearAll resets those as well.
void TMS_FNpcVenderImg::ClearSlot() {
  General = std::make_unique<TFollowNpc>(-2);
  SetHuman(nullptr);
  SlotNo = 0;
  GeneralNo = 0;
  Badges = SoulSlot = 0;
}

void TMS_FNpcVenderImg::ClearAll() {
  Selected = 0;
  DetailsRequested = 0;
  ClearSlot();
}

bool TMS_FNpcVenderImg::HasGeneral() const {
  return General && General->Id != 0;
}

void TMS_FNpcVenderImg::LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  TLH_HumHead::LeftMouseDown(Shift, X, Y);
  if (Player && Player->GeneralStallOpen) return;
  // Toggles, so a second press takes the mark away.
  Selected ^= 1;
}

void TMS_FNpcVenderImg::Paint() {
  TLH_HumHead::Paint();
  if (!HasGeneral()) return;
  const TPoint at = GetAbsolutePos();
  const rSurface16* target = UITargets.Main;
  if (Selected && target && target->Pixels)
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X - 1, at.Y, kSize + 2,
                     kSize + 2, 0x96AAAAAAu, false);
  // Puts the badge 16 pixels in from the right and bottom edges, at offset 34.
  TFNpcManage::DrawStarBadge(Badges, at.X + kSize - 16, at.Y + kSize - 16);
}
