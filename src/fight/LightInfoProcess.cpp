/*
 * Plays the light pictures of a fight action from fixed-layout records. A record is read from
 * bytes or built in code, SetActors names the fighters and the side, and Start turns the record
 * into an animated picture in its slot. DrawPicture then draws that slot, first shifting it if it
 * follows a fighter. Pictures and Follows share the slot index, so a picture and its follow state
 * belong together.
 */
#include "fight/LightInfoProcess.h"

#include "fight/FightChance.h"
#include "fight/FightField.h"
#include "map/CombineBitmapManage.h"
#include "map/PictureS.h"
#include "render/FigureServices.h"
#include "runtime/EffectView.h"

namespace fc = fight_chance;
namespace fg = fight_geometry;

namespace {

// Low byte first: 209 followed by 7 reads as 2001.
uint16_t Word(const uint8_t* P) {
  return static_cast<uint16_t>(P[0] | P[1] << 8);
}

TLightRecord::TSpot Spot(const uint8_t* P) {
  return {P[0], Word(P + 1), Word(P + 3)};
}

// Random(Spread) − Spread div 2: a spread of 0 or 1 leaves the value as it is.
int32_t Jitter(uint16_t Spread) {
  return Spread == 0 ? 0 : fc::Random(Spread) - Spread / 2;
}

bool ValidSlot(int Slot) {
  return Slot >= 0 && Slot < TFightField::kSlots;
}

// A fighter's point; its jump base while it jumps.
fg::TPoint FighterPoint(int Slot) {
  if (!FightField || !ValidSlot(Slot)) return {};
  const TFightHum& f = FightField->Fighter(Slot);
  // During a jump the saved height is used, so a following picture keeps to the ground while still
  // moving sideways.
  return {f.ScreenX, f.Jumping ? f.SavedScreenY : f.ScreenY};
}

}  // namespace

// P must reach at least through byte 53, as nothing is checked here. Bytes 8, 12, 15 and 52 are
// not read.
TLightRecord TLightRecord::Read(const uint8_t* P) {
  TLightRecord r;
  r.SideFilter = P[0];
  r.PictureSlot = P[1];
  r.Picture = Word(P + 2);
  r.Time = Word(P + 4);
  r.First = P[6];
  r.Last = P[7];
  r.Motion = P[9];
  r.Level = P[10];
  r.Order = P[11];
  r.Speed = Word(P + 13);
  r.DrawMode = P[16];
  r.Angle = Word(P + 17);
  r.Adjust1 = P[19];
  r.Adjust2 = P[20];
  r.ColourKind = P[21];
  r.PerTarget = P[22];
  r.From = Spot(P + 23);
  r.To = Spot(P + 28);
  // The five setup bytes are not contiguous: SetupValue sits at 36 and 37 between the third and
  // the fourth. Bytes() has to keep the same split.
  r.SetupBytes = {P[33], P[34], P[35], P[38], P[39]};
  r.SetupValue = Word(P + 36);
  for (size_t i = 0; i < 4; ++i) r.Spreads[i] = Word(P + 40 + 2 * i);
  r.TimeSpread = Word(P + 48);
  r.SpeedSpread = Word(P + 50);
  r.Follow = P[53];
  return r;
}

// The counterpart of Read with the same offsets; a change to one needs the other. Byte 8 is always
// written as 1, and bytes 12, 15 and 52 stay 0, so a record read in and written out can differ
// there.
std::string TLightRecord::Bytes() const {
  std::string b(kSize, '\0');
  const auto put = [&b](size_t at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
  };
  const auto spot = [&](size_t at, const TSpot& s) {
    b[at] = static_cast<char>(s.Anchor);
    put(at + 1, static_cast<uint16_t>(s.X));
    put(at + 3, static_cast<uint16_t>(s.Y));
  };
  b[0] = static_cast<char>(SideFilter);
  b[1] = static_cast<char>(PictureSlot);
  put(2, Picture);
  put(4, Time);
  b[6] = static_cast<char>(First);
  b[7] = static_cast<char>(Last);
  b[8] = 1;
  b[9] = static_cast<char>(Motion);
  b[10] = static_cast<char>(Level);
  b[11] = static_cast<char>(Order);
  put(13, Speed);
  b[16] = static_cast<char>(DrawMode);
  put(17, Angle);
  b[19] = static_cast<char>(Adjust1);
  b[20] = static_cast<char>(Adjust2);
  b[21] = static_cast<char>(ColourKind);
  b[22] = static_cast<char>(PerTarget);
  spot(23, From);
  spot(28, To);
  b[33] = static_cast<char>(SetupBytes[0]);
  b[34] = static_cast<char>(SetupBytes[1]);
  b[35] = static_cast<char>(SetupBytes[2]);
  put(36, SetupValue);
  b[38] = static_cast<char>(SetupBytes[3]);
  b[39] = static_cast<char>(SetupBytes[4]);
  for (size_t i = 0; i < 4; ++i) put(40 + 2 * i, Spreads[i]);
  put(48, TimeSpread);
  put(50, SpeedSpread);
  b[53] = static_cast<char>(Follow);
  return b;
}

TLightRecord TLightRecord::Default() {
  TLightRecord r;
  r.PictureSlot = 2;
  r.Time = 500;
  r.First = r.Last = 1;
  r.Motion = 1;
  r.Level = 255;
  r.Speed = 360;
  r.From = {1, 2001, 2000};
  r.To = {1, 2001, 2000};
  return r;
}

TLightRecord TLightRecord::Flash() {
  TLightRecord r;
  r.PictureSlot = 5;
  r.Picture = 12006;
  r.Time = 500;
  r.First = 1;
  r.Last = 13;
  r.Motion = 1;
  r.Level = 255;
  r.Speed = 360;
  r.DrawMode = 4;
  r.From = {1, 2000, 2030};  // 30 px below the actor's point
  r.To = {0, 0, 0};
  r.Follow = 1;
  return r;
}

// Null means the record passes. Start relies on this before it uses PictureSlot as an array index.
const char* TLightRecord::Fault() const {
  if (PictureSlot >= TLightInfoProcess::kPictures) return "picture slot";
  if (From.Anchor > 6 || To.Anchor > 6) return "anchor kind";
  return nullptr;
}

TLightInfoProcess::TLightInfoProcess() = default;
TLightInfoProcess::~TLightInfoProcess() = default;

// Must be called before Start, which takes the anchors, the side filter and the followed fighter
// from these values.
void TLightInfoProcess::SetActors(int ActorSlot, int TargetSlot, uint8_t ActorSide) {
  Actor = ActorSlot;
  Target = TargetSlot;
  Side = ActorSide;
}

TPictureS* TLightInfoProcess::Picture(int Slot) const {
  return Slot >= 0 && Slot < kPictures ? Pictures[static_cast<size_t>(Slot)].get() : nullptr;
}

bool TLightInfoProcess::Stopped(int Slot) const {
  const TPictureS* p = Picture(Slot);
  // An empty slot counts as stopped, so waiting on a picture that was never started ends at once.
  return !p || p->Motion == 0;
}

void TLightInfoProcess::Start() {
  const TLightRecord& r = Record;
  // A SideFilter of 0 plays for both sides. Leaving here or at the next check keeps whatever
  // picture the slot already holds.
  if (r.Picture == 0 || (r.SideFilter != 0 && r.SideFilter != Side)) return;
  if (r.Fault() || !CombineBitmapManage) return;
  const auto slot = static_cast<size_t>(r.PictureSlot);
  TFollow& follow = Follows[slot];
  if (r.Follow == 1 && (r.From.Anchor == 1 || r.From.Anchor == 2)) {
    follow.Mode = 1;
    follow.Slot = static_cast<uint8_t>(r.From.Anchor == 1 ? Actor : Target);
  } else if (r.Follow == 2) {
    follow.Mode = 2;
  }
  // Points are kept on the screen; a following picture is moved along with its fighter when drawn.
  const auto point = [&](const TLightRecord::TSpot& s) {
    // Even anchors are measured from the target, the others from the actor.
    const bool onTarget = s.Anchor == 2 || s.Anchor == 4 || s.Anchor == 6;
    return fg::PointFromAnchor(onTarget ? Target : Actor, s.Anchor, s.X, false, s.Y);
  };
  StartPoint = point(r.From);
  TargetPoint = point(r.To);
  StartPoint.X += Jitter(r.Spreads[0]);
  StartPoint.Y += Jitter(r.Spreads[1]);
  TargetPoint.X += Jitter(r.Spreads[2]);
  TargetPoint.Y += Jitter(r.Spreads[3]);
  // Remembers where the fighter stands now, so that the first draw moves the picture only by what
  // the fighter has moved since.
  if (follow.Mode == 1) follow.At = FighterPoint(follow.Slot);
  auto picture = std::make_unique<TPictureS>(*CombineBitmapManage);
  // The two adjustments are stored with 100 added: 100 means no change and 80 means -20.
  picture->SetColourEffect(r.Level, r.Angle, r.Adjust1 - 100, r.Adjust2 - 100, r.ColourKind);
  // Speed and time are stored in thousandths: 360 becomes 0.36, and a time of 500 becomes 0.5.
  const double speed = (r.Speed + Jitter(r.SpeedSpread)) / 1000.0;
  const auto time = static_cast<float>((r.Time + Jitter(r.TimeSpread)) / 1000.0);
  if (!picture->StartAnimation(r.Picture, r.Motion, r.Order != 0, r.First, r.Last, StartPoint.X, StartPoint.Y,
                               TargetPoint.X, TargetPoint.Y, speed, time, r.DrawMode, r.SetupBytes[4] != 0,
                               true, r.SetupBytes[0], r.SetupBytes[1], r.SetupBytes[2], r.SetupValue,
                               static_cast<int8_t>(r.SetupBytes[3]))) {
    // A failed start also drops the slot's earlier picture, so Stopped reports true for it.
    Pictures[slot].reset();
    return;
  }
  Pictures[slot] = std::move(picture);
}

void TLightInfoProcess::DrawPicture(int Slot) {
  TPictureS* p = Picture(Slot);
  if (!p) return;
  TFollow& follow = Follows[static_cast<size_t>(Slot)];
  if (follow.Mode == 1) {
    const fg::TPoint now = FighterPoint(follow.Slot);
    // Start and end of the path shift by the same amount, which keeps its shape. If the fighter
    // went from X 400 to 410, X and TargetX both grow by 10 and 410 becomes the new reference.
    const int32_t dx = now.X - follow.At.X, dy = now.Y - follow.At.Y;
    p->X += dx;
    p->Y += dy;
    p->TargetX += dx;
    p->TargetY += dy;
    follow.At = now;
  }
  if (!figure_services::BackBuffer) return;
  if (ScenePoints) {
    p->DrawFrame(*figure_services::BackBuffer);
    return;
  }
  // Fight points are screen points.
  const int32_t keepX = effect_view::OffsetX, keepY = effect_view::OffsetY;
  // The view offset is shared by all effect drawing, so it is zeroed for this one call and then
  // put back; otherwise screen points would be shifted by the map's scroll.
  effect_view::OffsetX = effect_view::OffsetY = 0;
  p->DrawFrame(*figure_services::BackBuffer);
  effect_view::OffsetX = keepX;
  effect_view::OffsetY = keepY;
}

void TLightInfoProcess::FreePictures() {
  // Empties every slot, after which Stopped is true for each and DrawPicture does nothing.
  for (auto& p : Pictures) p.reset();
}
