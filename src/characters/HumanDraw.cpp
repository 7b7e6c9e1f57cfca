/*
 * Draws a figure as a stack of sprite layers, with its shadow, horse, aura, effects, afterimages,
 * HP bar and emote. Draw first rejects figures that are off screen or not to be shown, then lays
 * the shadow and picks one of several paths by fight, seat, mount and kind. Most paths end in
 * DrawBodyLayers, which orders clothing and weapon around the body by sprite row. DrawTrails calls
 * Draw again for each copy, moving ScreenX and ScreenY for a while, so DrawingTrail and the trail
 * claim keep it from recursing or repeating.
 */
#include <algorithm>
#include <cmath>

#include "characters/CharacterSeams.h"
#include "characters/FigureCanvas.h"
#include "characters/FigureSteps.h"
#include "characters/Horse.h"
#include "characters/HumManage.h"
#include "characters/Human.h"
#include "characters/Player.h"
#include "map/PictureS.h"
#include "runtime/EffectView.h"

namespace cs = character_seams;
namespace fc = figure_canvas;

namespace {

bool In(uint8_t r, uint8_t lo, uint8_t hi) {
  return r >= lo && r <= hi;
}

// One layer of the stack: the archive names of set 1 and set 2, the equipment slot and costume
// slot it shows, and the LayerFlags bit that hides it (-1: none).
struct LayerSpec {
  const char* Set1;
  const char* Set2;
  int Slot;
  int Costume;
  int HideBit;
};
// The last number is a bit position in LayerFlags, not a mask: 4 here means the layer is hidden by
// 0x10.
constexpr LayerSpec kSlot2{"002m", "003m", 2, 4, 4};
constexpr LayerSpec kSlot7{"002l", "003l", 7, 5, 6};
constexpr LayerSpec kWeapon{"002w", "003w", 6, 3, 5};
constexpr LayerSpec kSlot1{"002c", "003c", 1, 1, 1};
constexpr LayerSpec kSlot3{"002e", "003e", 3, 2, -1};
constexpr LayerSpec kSlot4{"002a", "003a", 4, 7, 2};
constexpr LayerSpec kSlot5{"002s", "003s", 5, 6, 3};

// Either of bits 2 and 3 is enough.
bool Shadowless(uint8_t weather) {
  return (weather & 0x0C) != 0;
}

}  // namespace

// True when the slot 2 layer must be drawn before the body for sprite row r. Row 27 changes within
// the animation: frames 0 and 1 are behind, later ones in front.
bool THuman::Slot2Behind(uint8_t r, uint8_t f) {
  if (r == 27) return f < 2;
  return In(r, 2, 6) || In(r, 10, 14) || r == 17 || In(r, 20, 24) || r == 29 || r == 31 || r == 33 ||
         r == 35 || r == 37 || r == 39 || In(r, 43, 45) || r == 47 || r == 48 || In(r, 52, 56);
}

// Written as the list of rows where slot 7 is in front, then negated; rows from 58 up are in
// front.
bool THuman::Slot7Behind(uint8_t r) {
  return !(In(r, 3, 5) || r == 12 || r == 18 || r == 19 || r == 25 || r == 29 || In(r, 40, 45) ||
           In(r, 53, 55) || r >= 58);
}

bool THuman::WeaponBehind(uint8_t r, uint8_t f) {
  return r == 26 || r == 28 || (r == 27 && (f == 2 || f == 3));
}

// Keeps the direction of the current row and swaps the action. While posing, the row is left as it
// is and A is ignored.
uint8_t THuman::RowForAction(uint8_t A) const {
  if (Posing) return SpriteRow;
  return static_cast<uint8_t>(SpriteRowDirection(SpriteRow) + A);
}

// 1000 is the answer for no picture; the callers compare against it and skip the layer.
int32_t THuman::ItemFigure(uint16_t ItemId) const {
  if (ItemId == 0) return 1000;
  return cs::Ask(cs::SceneHooks.ItemFigure, 1000, ItemId, BodySet);
}

// Draws the figure's body with all it wears. Player kinds with set 1 or 2 are layered, other kinds
// and set 0 use a single "001" sprite, and a player kind with any further set draws nothing and
// keeps its old FigureHeight.
void THuman::DrawBodyLayers(int Mode, uint8_t Alpha, uint32_t Colour, uint8_t Force) {
  const bool layered = IsPlayerKind() && (BodySet == 1 || BodySet == 2);
  if (layered) {
    // Both must run before LayerFlags and Costumes are read below.
    UpdateLayerFlags();
    FillCostumeGaps();
  }
  if (!layered) {
    if (IsPlayerKind() && BodySet != 0) return;
    fc::Layer("001", BodyId + 1000, SpriteRow, *this, Force, Mode, Alpha, Colour);
    FigureHeight = BodyHeight;
    return;
  }
  const bool set1 = BodySet == 1;
  const bool costume = (LayerFlags & 0x100) != 0;
  const uint8_t row = SpriteRow, frame = Frame;
  const auto draw = [&](const char* set, int32_t id, int kind) {
    fc::Layer(set, id, row, *this, Force, Mode, Alpha, Colour, kind);
  };
  // Draws one worn piece, unless the figure is a silhouette, its hide bit is set or the item has
  // no figure. A silhouette is therefore the bare body sprite alone.
  const auto item = [&](const LayerSpec& l, int kind = 0) {
    if (Silhouette) return;
    if (l.HideBit >= 0 && (LayerFlags >> l.HideBit & 1)) return;
    uint16_t id = 0;
    if (costume) {
      const auto& r = Costumes[l.Costume];
      // The id is stored low byte first: bytes 0x34, 0x12 give 0x1234.
      id = static_cast<uint16_t>(r[0] | r[1] << 8);
    } else {
      id = Equip[l.Slot].ItemId();
    }
    const int32_t figure = ItemFigure(id);
    if (figure != 1000) draw(set1 ? l.Set1 : l.Set2, figure, kind);
  };
  const bool gathering = IsGathering();
  // The gathering tool takes the place of the weapon, and slot 7 is not drawn while gathering.
  const auto tool = [&] {
    const int32_t figure = GatherFigure();
    if (!Silhouette && figure != 1000) draw(set1 ? "002w" : "003w", figure, 6);
  };
  const auto weapon = [&] {
    if (ShowWeapon) item(kWeapon, 6);
  };
  // Rows above 63 are not looked up and count as in front. Each of these flags is tested once
  // before the body and once, inverted, after it, so a piece is drawn on exactly one side.
  const bool s2Behind = row <= 63 && Slot2Behind(row, frame);
  const bool s7Behind = Slot7Behind(row);
  const bool wBehind = WeaponBehind(row, frame);

  if (s2Behind) item(kSlot2);
  if (gathering && wBehind) tool();
  if (!gathering && s7Behind) item(kSlot7);
  if (!gathering && wBehind) weapon();
  draw(set1 ? "002" : "003", BodyId + (set1 ? 2000 : 3000), 0);
  const auto hair = [&] {
    // Bit 0 of LayerFlags hides the hair and bit 7 the face.
    if (!Silhouette && !(LayerFlags & 1)) draw(set1 ? "002h" : "003h", HairId + (set1 ? 2800 : 3800), 0);
  };
  const auto face = [&] {
    if (!Silhouette && !(LayerFlags >> 7 & 1)) draw(set1 ? "002f" : "003f", FaceId + (set1 ? 2500 : 3500), 0);
  };
  if (!costume) {
    // Slots 5, 4, 3 (then the face) and 1 (after the hair), top-down.
    item(kSlot5);
    item(kSlot4);
    item(kSlot3);
    face();
    hair();
    item(kSlot1);
  } else {
    // Costumes swap the order of the first two layers compared with plain equipment, so slot 5
    // covers slot 4 here.
    item(kSlot4);  // costume 7
    item(kSlot5);  // costume 6
    item(kSlot3);  // costume 2
    face();
    hair();
    item(kSlot1);  // costume 1
  }
  if (gathering && !wBehind) tool();
  if (!gathering && !wBehind) weapon();
  if (!gathering && !s7Behind) item(kSlot7);
  if (!s2Behind) item(kSlot2);
  FigureHeight = BodyHeight;
  // Borrowed costume entries last for this draw only. Clearing them restores the gaps, so a later
  // draw does not take them for costumes of the figure's own.
  if (costume)
    for (int i = 1; i <= 7; ++i)
      if (CostumeBorrowed[i]) {
        Costumes[i] = {};
        CostumeBorrowed[i] = 0;
      }
}

namespace {

// The horse under a rider: its back part before the rider, its front part (row + 59) after.
void DrawHorse(THuman& Rider, bool Front) {
  // A hook, when set, draws the horse in place of the code below.
  if (cs::SceneHooks.Horse) return cs::SceneHooks.Horse(Rider, Front);
  THorse* h = Rider.Horse.get();
  if (!h) return;
  if (Front)
    h->DrawFront(Rider);
  else
    h->DrawBehind(Rider);
}

// Horse_Shadow holds two 128 x 64 cells per direction: the even one for maps of kind 0 outside
// fights, the odd one otherwise.
void DrawHorseShadow(const THuman& f, int32_t OffsetKind0, int32_t OffsetOther, bool Fighting) {
  const int32_t pic = HumManage ? HumManage->HorseShadowPicture : -1;
  const bool kind0 = f.MapKind == 0 && !Fighting;
  // Example: direction 3 on a map of kind 0 gives cell 6, which starts at row 384 of the picture;
  // on another map it is cell 7 at 448. In a fight the direction is fixed at 1, so the cell is 3.
  const int32_t r = Fighting ? 1 : THuman::SpriteRowDirection(f.SpriteRow);
  const int32_t cell = 2 * r + (kind0 ? 0 : 1);
  fc::PictureBand(pic, f.ScreenX - 62, f.ScreenY - (kind0 ? OffsetKind0 : OffsetOther), 1, cell * 64, 64,
                  128);
}

// Returns 0 for a figure that is not seated or has no seat link, so callers can compare kinds
// without checking either.
uint8_t SeatKind(const THuman& f) {
  return f.Seated && f.SeatLink ? f.SeatLink->SeatKind : 0;
}

// The sprite drawer runs the draw phases around every layer, but the afterimage copies are whole
// figures: one draw of a figure makes them once, before its first layer. A copy's own draw (and a
// draw phase outside any draw) leaves the claim alone.
class TTrailClaim {
 public:
  // The claims form a stack through outer_, and the destructor puts the enclosing draw's claim
  // back. They must therefore end in reverse order of creation, as locals do, and may not be
  // copied.
  TTrailClaim(const THuman& Figure, bool Copy) : figure_(&Figure), outer_(current_) {
    if (!Copy) current_ = this;
  }
  ~TTrailClaim() { current_ = outer_; }
  TTrailClaim(const TTrailClaim&) = delete;
  TTrailClaim& operator=(const TTrailClaim&) = delete;
  // False when this draw of the figure has made its copies already.
  static bool Claim(const THuman& Figure) {
    // Outside any draw, or for a figure other than the one being drawn, there is nothing to count
    // against, so the copies are allowed.
    if (!current_ || current_->figure_ != &Figure) return true;
    if (current_->done_) return false;
    current_->done_ = true;
    return true;
  }

 private:
  const THuman* figure_;
  TTrailClaim* outer_;
  bool done_ = false;
  static inline TTrailClaim* current_ = nullptr;
};

}  // namespace

void THuman::Draw(int Mode, uint8_t Alpha, uint32_t Colour) {
  const TTrailClaim trails(*this, DrawingTrail != 0);
  const int32_t w = fc::ScreenWidth(), h = fc::ScreenHeight();
  // Engines and seated figures get wider margins before they are dropped as off screen.
  const bool wide = Kind == kKindEngine || Seated;
  const int32_t left = wide ? -300 : -50, top = wide ? -300 : -50;
  const int32_t right = wide ? w + 850 : w + 50, bottom = wide ? h + 750 : h + 150;
  if (ScreenX < left || ScreenY < top || ScreenX >= right || ScreenY >= bottom) return;
  const bool fighting = LocalPlayerFighting();
  if (figure_services::CurrentWorld().FightScreen) return;
  if (!fighting && MapX == 0 && MapY == 0) return;
  if (ScreenX == 0 && ScreenY == 0) return;

  if (CellAttr == 2 || CellAttr == 6) {
    if (PartyRole == 2) return;
    int32_t figure = 0;
    uint8_t row = RowForAction(IdleActionCode());
    if (FightState >= 1 && FightState <= 3) {
      // Idle is cleared before the row is asked for again, so the map NPC's row is worked out from
      // the new state.
      Idle = 0;
      if (Kind == kKindMapNpc) {
        figure = 1353;
        row = RowForAction(IdleActionCode());
      } else {
        figure = 1171;
        row = 0;
      }
    } else if (IsPlayerKind()) {
      figure = figure_services::CurrentWorld().LocalScene == 54882 ? 2652 : 1353;
    } else if (Kind == kKindMapNpc || Kind == kKindActor) {
      figure = 1353;
    } else if (Kind == kKindForeignNpc) {
      figure = 1043;
    }
    if (figure) fc::Layer("001", figure, row, *this, kNoFrame, 1, 255, 0);
    if (Seated) cs::Call(cs::SceneHooks.Seat, *this);
    return;
  }

  const uint8_t seat = SeatKind(*this);
  // The shadow is drawn before everything else so that it lies under the figure. Weather
  // suppresses it only outside fights.
  const bool noShadow = (Kind == kKindPlayer && fighting) || seat == 2 || seat == 3 || seat == 7 ||
                        (!fighting && Shadowless(cs::Ask(cs::SceneHooks.WeatherBits, uint8_t{0})));
  if (!noShadow) {
    if (NpcKind == 12) {
      DrawHorseShadow(*this, 42, 30, fighting);
    } else if (ShowShadow && NpcKind != 11 && NpcKind != 18 && TrailKind != 7) {
      // A rider gets the horse's shadow only when neither fighting nor seated; otherwise the plain
      // one is used.
      if (!Riding || fighting || Seated) {
        const int32_t pic = HumManage ? HumManage->ShadowPicture : -1;
        if (ShadowStyle == 2 && SpriteRow == 16)
          fc::Picture(pic, ScreenX - 8, ScreenY - 8, 1);
        else
          fc::Picture(pic, ScreenX - 15, ScreenY - 13, 1);
      } else {
        DrawHorseShadow(*this, 47, 40, fighting);
      }
    }
  }

  const auto aura = [&](bool front) {
    if (front)
      DrawAuraInFront();
    else
      DrawAuraBehind();
  };
  // The id range names the archive: 3000 and up is "003w", 2000 to 2999 is "002w", anything lower
  // "001w".
  const auto extraWeapon = [&] {
    if (!ShowWeaponBody || !ShowWeapon || Kind == kKindPlayer || WeaponBodyId == 0) return;
    if (Action == 8 && HoldFrame == kNoFrame) return;
    const char* set = WeaponBodyId >= 3000 ? "003w" : WeaponBodyId >= 2000 ? "002w" : "001w";
    fc::Layer(set, WeaponBodyId, SpriteRow, *this, Frame, 1, 255, 0, 6);
  };

  // The fight path returns here, so effect pictures are neither drawn nor released during a fight.
  if (fighting) {
    aura(false);
    if (Action == 18) DrawHorse(*this, false);
    DrawBodyLayers(Mode, Alpha, Colour, HoldFrame);
    extraWeapon();
    if (Action == 18) DrawHorse(*this, true);
    aura(true);
    return;
  }

  // Outside the local player's fight, a figure with fight state 1 to 3 is replaced by one sprite.
  // Map NPCs and four seat kinds are left to the normal paths.
  if (Kind != kKindMapNpc && FightState >= 1 && FightState <= 3 &&
      !(Seated && (seat == 6 || seat == 11 || seat == 15 || seat == 16))) {
    if (Kind == kKindEngine) {
      DrawBodyLayers(Mode, Alpha, Colour, HoldFrame);
      // A 400 ms loop of three frames: frame 0 up to 129 ms, frame 1 up to 259, frame 2 for the
      // rest.
      const uint32_t t = cs::Ticks() % 400;
      const uint8_t frame = t < 130 ? 0 : t < 260 ? 1 : 2;
      const auto* engine = dynamic_cast<const TGarNpc*>(this);
      const uint8_t k = engine ? engine->EngineKind : 0;
      // Uses the FigureHeight that DrawBodyLayers has just set, so the body must come first. With
      // a height of 150 the lift is 60 for kinds 6, 7 and 11 and 80 for the others.
      const int32_t lift = FigureHeight - (k == 6 || k == 7 || k == 11 ? 90 : 70);
      const int32_t y = ScreenY;
      // The layer is placed by the figure's own position, so ScreenY is moved for this one call
      // and put back.
      ScreenY -= lift;
      fc::Layer("001", 1752, 0, *this, frame, 1, 255, 0);
      ScreenY = y;
    } else {
      fc::Layer("001", 1171, 0, *this, kNoFrame, 1, 255, 0);
    }
    return;
  }

  if (NpcKind == 11 || NpcKind == 17 || NpcKind == 18) {
    fc::Layer("001", BodyId + 1000, SpriteRow, *this, HoldFrame, Mode, Alpha, Colour);
  } else if (Riding && !Seated && Horse) {
    // Drawn from back to front: rear light, back of the horse, rider, front of the horse, front
    // light.
    aura(false);
    DrawHorse(*this, false);
    DrawBodyLayers(Mode, Alpha, Colour, kNoFrame);
    DrawHorse(*this, true);
    aura(true);
    DrawEffectPicture(1);
  } else if (Seated) {
    cs::Call(cs::SceneHooks.Seat, *this);
  } else {
    aura(false);
    DrawBodyLayers(Mode, Alpha, Colour, HoldFrame);
    if (Kind == kKindMapNpc || Kind == kKindActor) extraWeapon();
    aura(true);
    DrawEffectPicture(1);
  }
  DrawEffectPicture(2);
}

// Draws the afterimages by moving the figure to each stored point and calling Draw on it.
// DrawingTrail is tested first, so a copy being drawn starts no trails and uses up no claim.
void THuman::DrawTrails() {
  if (DrawingTrail || TrailKind < 3 || TrailKind > 7 || !TTrailClaim::Claim(*this)) return;
  const int32_t x = ScreenX, y = ScreenY;
  DrawingTrail = 1;
  const auto copy = [&](int a, int mode, uint8_t level) {
    ScreenX = TrailPoints[a][0];
    ScreenY = TrailPoints[a][1];
    Draw(mode, level, 0);
  };
  // A point with a zero coordinate counts as unset. Points equal to point 0 are dropped as well,
  // so a figure standing still does not stack copies on one spot.
  const auto skip = [&](int a, bool againstFirst) {
    const auto& p = TrailPoints[a];
    if (p[0] == 0 || p[1] == 0) return true;
    return againstFirst && a != 0 && p == TrailPoints[0];
  };
  switch (TrailKind) {
    case 3: {
      // The order of the copies follows the vertical movement, which decides which copy covers
      // which. The level falls by 48 per point: 240 for point 0, 48 for point 4, 0 for point 5.
      const bool down = TrailPoints[5][1] < y;
      for (int i = 0; i <= 5; ++i) {
        const int a = down ? 5 - i : i;
        if (!skip(a, true)) copy(a, 2, static_cast<uint8_t>(240 - 48 * a));
      }
      break;
    }
    case 4:
      if (TrailCount >= 20) {
        // From a count of 20 the figure itself moves: a full copy goes to point 1 and ScreenX and
        // ScreenY stay at point 0 on return. DrawingTrail has to be cleared here because the
        // common ending is skipped.
        copy(1, 1, 255);
        ScreenX = TrailPoints[0][0];
        ScreenY = TrailPoints[0][1];
        DrawingTrail = 0;
        return;
      }
      copy(1, 3, 128);
      copy(0, 3, 128);
      break;
    case 5:
      // One copy per draw, switching between points 1 and 2 with the low bit of TrailPhase.
      copy((TrailPhase & 1) ? 2 : 1, 3, 128);
      break;
    case 6: {
      const bool up = TrailPoints[5][1] < TrailPoints[1][1];
      for (int i = 2; i <= 5; ++i) {
        const int a = up ? 5 - i : i;
        if (!skip(a, true)) copy(a, 2, static_cast<uint8_t>(240 - 48 * a));
      }
      // Ends like the long form of kind 4, with the figure left at point 0 instead of its old
      // position.
      copy(1, 1, 255);
      ScreenX = TrailPoints[0][0];
      ScreenY = TrailPoints[0][1];
      DrawingTrail = 0;
      return;
    }
    case 7:
      if (LocalPlayerFighting()) {
        const uint8_t level = BodySet != 0 ? 35 : 128;
        copy(0, 3, level);
        copy(1, 3, level);
      }
      break;
  }
  // The real position must come back before the figure's own layers are drawn.
  ScreenX = x;
  ScreenY = y;
  DrawingTrail = 0;
}

void THuman::DrawHpBar() {
  int32_t y = (Jumping ? LiftedScreenY : ScreenY) - FigureHeight;
  // In a fight the anchor is held at 80 or lower on the screen, so a tall figure's bar stays in
  // view: its top is at least 64, or 14 for kKindActor.
  if (LocalPlayerFighting()) y = std::max(y, 80);
  const int32_t top = y - (Kind == kKindActor ? 66 : 16);
  fc::Picture(HpRailPicture, ScreenX - 18, top, 0);
  // A full bar is 52 px: 50 of 100 gives 2600 / 100.01, rounded to 26. The 0.01 prevents a
  // division by zero when MaxHP is 0, and the min keeps HP above the maximum from overrunning the
  // rail.
  const int32_t width = RoundEven(std::min(HP, MaxHP) * 52.0 / (MaxHP + 0.01));
  if (width > 0) fc::PictureBand(HpBarPicture, ScreenX - 18, top, 0, 0, 8, width);
}

void THuman::DrawEmote() {
  if (!EmoteCode) {
    EmotePicture.reset();
    return;
  }
  // The clock counts in days, so the difference is multiplied by the milliseconds in a day; an
  // emote lasts 2000 ms.
  if (std::llround((cs::Now() - EmoteTime) * 86400000.0) >= 2000) {
    EmotePicture.reset();
    effect_view::OffsetX = effect_view::OffsetY = 0;
    EmoteCode = 0;
    return;
  }
  if (!EmotePicture || !figure_services::BackBuffer) return;
  // Shifts the picture by the distance the figure has moved from EmoteX and EmoteY.
  EmotePicture->SetOffset(ScreenX - EmoteX, ScreenY - EmoteY);
  EmotePicture->DrawFrame(*figure_services::BackBuffer);
}
