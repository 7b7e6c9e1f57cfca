/*
 * Paints a head portrait from a private figure copy. SetHuman fills the copy; Paint refreshes it,
 * lends it the worn head item where needed, chooses the frame to hold and sets its position.
 * DrawHeadLayers comes after that because it reads the values Paint has just written.
 */
#include "widgets/LH_HumHead.h"

#include "platform/Clock.h"
#include "render/FigureSets.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "widgets/PortraitHooks.h"

namespace {

constexpr int kHeadAction = 76;
constexpr uint32_t kIdleRestMs = 9000;

// The head item's graphic for a body set: the 16-bit value at 29 (set 1) or 31 (set 2) of its
// table record; 0 when the item or the bytes are missing.
int32_t HeadGraphic(uint16_t itemId, uint8_t bodySet) {
  rItemLook item;
  const size_t at = bodySet == 1 ? 29 : 31;
  // Both bytes must be present, so set 1 needs a record of at least 31 bytes. The low byte comes
  // first: 0x34, 0x12 gives 0x1234.
  if (!FindItemLook(itemId, item) || item.Record.size() < at + 2) return 0;
  return item.Record[at] | item.Record[at + 1] << 8;
}

}  // namespace

TLH_HumHead::TLH_HumHead(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  SetupPicture("", 0, 0, 50, 50, false);
  CursorKind = 0;
  figure_ = MakePortraitFigure(0);
  IdleStamp = RandomIdleStamp();
  PressSound = 255;
  ReleaseSound = false;
  if (Se_CachePicDB) NoEntryPicture = Se_CachePicDB->FindPicture("Icon_Prohibition");
}

TLH_HumHead::~TLH_HumHead() = default;

double TLH_HumHead::RandomIdleStamp() const {
  return platform::Now() - rtl::Random(4);
}

void TLH_HumHead::SetHuman(const THumanLook* Human) {
  if (Human != nullptr) figure_->AssignLook(*Human);
}

void TLH_HumHead::Paint() {
  TSe_GrBasic::Paint();
  THumanLook& f = *figure_;
  if (f.Id == 0) return;
  const THumanLook* local = PortraitHooks.LocalPlayer ? PortraitHooks.LocalPlayer() : nullptr;
  // A difference in LayerFlags is what triggers a new copy; figures of another Kind keep the look
  // last passed to SetHuman.
  if (f.Kind == 1 && local != nullptr && f.LayerFlags != local->LayerFlags) SetHuman(local);

  // In costume mode without a costume head, the portrait shows the worn head item as one.
  bool borrowedHead = false;
  if (local != nullptr && local->HasLookFlags(1) && !local->HasLookFlags(2) && local->Costume[1] == 0) {
    f.Costume[1] = f.Equipment[1];
    borrowedHead = true;
  }
  f.RecalcDyeDigits(true);
  f.UpdateLayerFlags();

  // The portrait plays its first frames, then rests on frame 0.
  const double now = platform::Now();
  // A clock set back would leave the stamp in the future and stretch the rest, so a new stamp is
  // drawn.
  if (now < IdleStamp) IdleStamp = RandomIdleStamp();
  if (rtl::Round((now - IdleStamp) * rtl::MSecsPerDay) >= int64_t{kIdleRestMs}) {
    IdleStamp = RandomIdleStamp();
    f.HoldFrame = 255;
  } else if (f.CurrentFrame == 2) {
    f.HoldFrame = 0;
  }

  const TPoint at = GetAbsolutePos();
  // At 50 x 50 this anchors the figure 25 px right of and 20 px below the portrait's corner.
  f.ScreenX = at.X + Width / 2;
  f.ScreenY = at.Y + Height - 30;
  f.PickIndex = -2;  // no horse lift, no picking, no glow
  f.MapKind = 255;
  DrawHeadLayers();

  if (f.Kind == 4 && PortraitHooks.IsBenchedGeneral && PortraitHooks.IsBenchedGeneral(f.Id) &&
      Se_CachePicDB && NoEntryPicture >= 0)
    Se_CachePicDB->Draw(NoEntryPicture, at.X + 2, at.Y + 5, true);
  // The loan ends with the drawing, or the worn item would stay in the figure as a costume.
  if (borrowedHead) f.Costume[1] = 0;
}

void TLH_HumHead::DrawHeadLayers() {
  THumanLook& f = *figure_;
  auto layer = [&f](const char* set, int32_t id) {
    if (Trole_show* s = FigureSet(set))
      s->DrawFigure(id, kHeadAction, f.FrameCount, f.CurrentFrame, f, f.HoldFrame, 1, 255, 0, 0);
  };
  if (f.BodySet == 0) {
    layer("001", f.BodyId + 1000);
    return;
  }
  // Only sets 1 and 2 have separate layers. For set 2 and FaceId 4 the face is 3000 + 500 + 4 =
  // 3504 from "003f".
  if (f.BodySet > 2) return;
  const bool second = f.BodySet == 2;
  const int32_t base = second ? 3000 : 2000;
  layer(second ? "003" : "002", base);
  layer(second ? "003f" : "002f", f.FaceId + base + 500);
  if ((f.LayerFlags & 0x0001) == 0) layer(second ? "003h" : "002h", f.HairId + base + 800);
  const bool secondHeadLayer = (f.LayerFlags & 0x0002) != 0;
  const char* cap = second ? "003c" : "002c";
  // At most one head item is drawn. Bit 0x0100 switches from Equipment to Costume, and bit 0x0002
  // then picks Costume[2] over Costume[1]; 0x0002 without 0x0100 draws none.
  if ((f.LayerFlags & 0x0100) == 0) {
    if (!secondHeadLayer && f.Equipment[1] != 0) layer(cap, HeadGraphic(f.Equipment[1], f.BodySet));
  } else if (!secondHeadLayer && f.Costume[1] != 0) {
    layer(cap, HeadGraphic(f.Costume[1], f.BodySet));
  } else if (secondHeadLayer && f.Costume[2] != 0) {
    layer(second ? "003e" : "002e", HeadGraphic(f.Costume[2], f.BodySet));
  }
}
