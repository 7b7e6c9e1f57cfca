/*
 * Paints the fight in passes and carries the entry, exit and fade animations from one call to the
 * next. DrawEntry shows the field while the transition runs; Draw and DrawFighters return at once
 * as long as FightScreen is set. After that Draw handles the ground, and DrawFighters sorts the
 * figures by depth and paints effects behind, around and in front of them. Drawing also changes
 * state here: RunFade advances the fade level with each call, and DrawEntry keeps random values
 * per tile.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "characters/FigureCanvas.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "fight/FightChance.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "fight/SkillPlayer.h"
#include "render/Blend16.h"
#include "render/FigureServices.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/FStatusSkill.h"
#include "widgets/CL_Font.h"

// The field's drawing: the entry and exit transitions, the fades, the fighters in their order, the
// HP bars, the names and the inspect lines.

namespace canvas = figure_canvas;
namespace fc = fight_chance;

namespace {

// 20 x 15 tiles of 40 pixels cover 800 x 600, the area the transitions work on.
constexpr int kTile = 40;
constexpr int kEntrySteps = 14;
constexpr uint8_t kWatching = 4;

bool ThinksAboutCommands(uint8_t Kind) {
  return Kind == 1 || Kind == 2 || Kind == 4 || Kind == 9 || Kind == 13 || Kind == 15;
}

}  // namespace

void TFightField::DrawBackground(int32_t X, int32_t Y) {
  if (BackPicture < 0) return;
  // BackPicture indexes the JPGs in this case, so it must not reach the ordinary piece drawing
  // below.
  if (PictureBackground == 0) {
    if (Se_CachePicDB) Se_CachePicDB->DrawJpg(BackPicture, X, Y, 0);
    return;
  }
  canvas::Piece(BackPicture, X, Y, BackRect.Left, BackRect.Top, BackRect.Right - BackRect.Left,
                BackRect.Bottom - BackRect.Top);
}

void TFightField::DrawEntryPiece(int32_t SrcX, int32_t SrcY, int32_t W, int32_t H, int32_t X, int32_t Y) {
  if (W <= 0 || H <= 0 || BackPicture < 0) return;
  canvas::Piece(BackPicture, X, Y, SrcX, SrcY, W, H);
}

// Gives a tile 60 to 135 pixels per step, in multiples of 15. EntryDelays is reused: it holds the
// falling speeds of the entry in style 6 and those of the exit in style 7.
void TFightField::GiveFallSpeeds() {
  for (auto& column : EntryDelays)
    for (int32_t& speed : column) speed = 15 * fc::Random(6) + 60;
}

// Draws one step of the transition in the field's style. Random tile values are rolled at step 1
// and read by the later steps of the entry; the exit counts down and goes on using them until it
// is back at 1. Some styles leave gaps at the last step, which EntryDone covers by drawing the
// whole background. The JPG field has no animation.
void TFightField::DrawEntry(int Step) {
  if (PictureBackground == 0) {
    DrawBackground(OriginX, OriginY);
    return;
  }
  const auto tiles = [&](auto&& each) {
    for (int i = 0; i < kTilesX; ++i)
      for (int j = 0; j < kTilesY; ++j) each(i, j);
  };
  switch (EntryStyle) {
    case 0:
    case 1:
      for (int j = 0; j < kTilesY; ++j) {
        // Rows start from the bottom: row 14 has k = 0 at step 0, row 4 not before step 10.
        // Negative k means that the row has not started.
        const int k = Step + j - kEntrySteps;
        if (k < 0) continue;
        // A quarter sine wave slows the row down as it arrives. With k = 1, 64 / 5 is 12 and the
        // shift is 232; k = 4 gives 759, and from 5 on the row is in place at 800. Even rows come
        // from the left, odd rows from the right.
        const int32_t shift =
            k >= 5 ? 800 : static_cast<int32_t>(std::trunc(std::sin(((k * 64) / 5) * 2 * M_PI / 256) * 800));
        const int32_t x = j % 2 == 0 ? OriginX - 800 + shift : OriginX + 800 - shift;
        DrawEntryPiece(0, kTile * j, 800, kTile, x, OriginY + kTile * j);
      }
      break;
    case 2:
    case 3:
      if (Step == 1) tiles([&](int i, int j) { EntryTileStart[i][j] = fc::Random(8); });
      tiles([&](int i, int j) {
        // h is half the side of a square that grows from the tile's centre. A tile that rolled 3
        // first shows at step 4 as 8 x 8 and is complete at step 8; the latest, with 7, is
        // complete at step 12.
        const int32_t h = std::min((Step - EntryTileStart[i][j]) * 4, 20);
        if (h <= 0) return;
        const int32_t sx = kTile * i + 20 - h, sy = kTile * j + 20 - h;
        DrawEntryPiece(sx, sy, 2 * h, 2 * h, OriginX + sx, OriginY + sy);
      });
      break;
    case 4:
    case 5: {
      // EntryTileDone holds a direction in this style and not an end state: 1 opens the tile as a
      // horizontal strip, 0 as a vertical one.
      if (Step == 1) tiles([&](int i, int j) { EntryTileDone[i][j] = fc::Random(2) == 0 ? 1 : 0; });
      // Nothing shows before step 6. Then the strip widens around the tile's middle: step 6 covers
      // pixels 18 to 22, step 10 covers 10 to 30 and step 14 covers 2 to 38.
      const int32_t thick = std::min(4 * Step - 20, kTile);
      if (thick <= 0) break;
      const int32_t offset = std::max(30 - 2 * Step, 0);
      tiles([&](int i, int j) {
        const int32_t sx = kTile * i, sy = kTile * j;
        if (EntryTileDone[i][j])
          DrawEntryPiece(sx, sy + offset, kTile, std::min(thick, kTile - offset), OriginX + sx,
                         OriginY + sy + offset);
        else
          DrawEntryPiece(sx + offset, sy, std::min(thick, kTile - offset), kTile, OriginX + sx + offset,
                         OriginY + sy);
      });
      break;
    }
    case 6:
      if (Step == 1) {
        tiles([&](int i, int j) {
          // Lower rows fall faster, so the picture builds up from the bottom: row 0 gets 10 to 20
          // pixels per step, row 14 gets 80 to 90.
          EntryDelays[i][j] = 5 * fc::Random(3) + 10 + 5 * j;
          EntryTileDone[i][j] = 0;
        });
      }
      tiles([&](int i, int j) {
        int32_t drop = EntryDelays[i][j] * Step;
        // Tiles start one screen height above their place. Once the drop reaches that height it is
        // held there, so a tile does not fall past its place: on a 600 high screen, speed 80 lands
        // at step 8, where 640 is cut to 600.
        if (drop >= ScreenHeight) EntryTileDone[i][j] = 1;
        if (EntryTileDone[i][j]) drop = ScreenHeight;
        const int32_t sx = kTile * i, sy = kTile * j;
        DrawEntryPiece(sx, sy, kTile, kTile, OriginX + sx, OriginY + sy + drop - ScreenHeight);
      });
      // The entry ends here and the style becomes 7, so the exit lets the tiles drop out below.
      // They need new speeds, since the entry's were made for falling in.
      if (Step == kEntrySteps) {
        EntryStyle = 7;
        GiveFallSpeeds();
      }
      break;
    case 7:
      // At exit step 15 no row has moved yet, so new speeds rolled at 14, when the bottom row
      // starts, cause no visible jump.
      if (Step == kEntrySteps) GiveFallSpeeds();
      tiles([&](int i, int j) {
        const int32_t sx = kTile * i, sy = kTile * j;
        // Rows above Step stay in place, the others are lower the longer they have been falling.
        // At step 10, row 12 with speed 60 is (12 - 10 + 1) * 60 = 180 pixels down.
        const int32_t lower = j < Step ? 0 : (j - Step + 1) * EntryDelays[i][j];
        DrawEntryPiece(sx, sy, kTile, kTile, OriginX + sx, OriginY + sy + lower);
      });
      break;
    default:
      break;
  }
}

// Clears both kinds first, so a dark and a light fade do not run together. The direction follows
// from Start and Target; Step is a plain amount without a sign.
void TFightField::StartFade(bool Dark, uint8_t Start, uint8_t Target, uint8_t Step) {
  FadeDark = FadeLight = 0;
  FadeLevel = Start;
  FadeTarget = Target;
  FadeStep = Step;
  FadeDown = Target < Start ? 1 : 0;
  (Dark ? FadeDark : FadeLight) = 1;
}

void TFightField::StartFadeDark(uint8_t Start, uint8_t Target, uint8_t Step) {
  StartFade(true, Start, Target, Step);
}

void TFightField::StartFadeLight(uint8_t Start, uint8_t Target, uint8_t Step) {
  StartFade(false, Start, Target, Step);
}

// Blends with the current level before changing it, so the first frame shows Start. Reaching the
// target does not clear the flag: the shade stays on the picture at that level until another fade
// is started.
void TFightField::RunFade(bool Dark) {
  if (!(Dark ? FadeDark : FadeLight)) return;
  if (const rSurface16* back = figure_services::BackBuffer; back && back->Pixels) {
    const uint32_t shade = Dark ? 40u : 255u;
    BlendColorRect16(back->Width, back->Height, back->Pixels, back->Pitch, 0, 0, back->Width, back->Height,
                     MakeARGB(FadeLevel, shade, shade, shade), false);
  }
  if (FadeDown) {
    // The sum is limited to 0 and 255 as an int before it goes back into a byte, so it cannot
    // wrap. A step may pass the target for one frame: level 100 with target 110 and step 15 goes
    // to 115, then to 110.
    FadeLevel =
        FadeLevel <= FadeTarget ? FadeTarget : static_cast<uint8_t>(std::max(FadeLevel - FadeStep, 0));
  } else {
    FadeLevel =
        FadeLevel >= FadeTarget ? FadeTarget : static_cast<uint8_t>(std::min(FadeLevel + FadeStep, 255));
  }
}

// Scenery and uninspectable figures go first, in slot order. The rest follow from the top of the
// screen down, so nearer figures cover farther ones. The slot as the last tie-break gives two
// different figures a fixed order, which the sort needs and which stops figures at the same point
// from flickering.
bool TFightField::DrawsBefore(const TFightHum& A, const TFightHum& B) {
  const bool a = IsSceneryFighter(A.Id) || IsUninspectable(A.Id);
  const bool b = IsSceneryFighter(B.Id) || IsUninspectable(B.Id);
  if (a != b) return a;
  if (a && b) return A.PickIndex < B.PickIndex;
  if (A.ScreenY != B.ScreenY) return A.ScreenY < B.ScreenY;
  if (A.ScreenX != B.ScreenX) return A.ScreenX < B.ScreenX;
  return A.PickIndex < B.PickIndex;
}

void TFightField::Draw() {
  // The entry transition draws the field until it is done.
  if (figure_services::CurrentWorld().FightScreen) return;
  // Other fields are not repainted here; EntryDone draws their picture as the background that
  // stays under the fight.
  if (PictureBackground == 0) DrawBackground(OriginX, OriginY);
  if (FieldLight) FieldLight->Draw();
  // Recomputed per call, so the places follow a change of screen width.
  Layout();
  // The dark fade covers the ground at this point, while the light one runs at the end of
  // DrawFighters and covers the figures too.
  RunFade(true);
}

void TFightField::DrawFighters() {
  if (figure_services::CurrentWorld().FightScreen) return;
  // The scenery fighters stand at one point; they move before the sort, never inside it.
  for (TFightHum* f : DrawList) {
    if (f->Present && IsSceneryFighter(f->Id)) {
      f->ScreenX = f->MapX = f->TargetX = 120;
      f->ScreenY = f->MapY = f->TargetY = 280;
    }
  }
  // Reorders the pointers only; slots do not change. From here on a list position says nothing
  // about the slot, so the process is looked up by PickIndex.
  std::stable_sort(DrawList.begin(), DrawList.end(),
                   [](const TFightHum* a, const TFightHum* b) { return DrawsBefore(*a, *b); });
  for (auto& a : Attacks) a->DrawLayer(1);
  DrawScriptLayer(0, -1);
  for (TFightHum* f : DrawList) {
    f->Draw();
    if (!f->Present) continue;
    // Effects tied to a figure are painted directly after it, so that a nearer figure drawn later
    // can cover them.
    Attacks[static_cast<size_t>(f->PickIndex)]->DrawLayer(2);
    DrawScriptLayer(1, f->PickIndex);
  }
  for (auto& a : Attacks) a->DrawLayer(3);
  DrawScriptLayer(2, -1);
  DrawThrownItems();
  DrawHpBars();
  for (TFightHum* f : DrawList)
    if (f->Present) f->DrawNumbers();
  RunFade(false);
}

// The skill and status scripts' lights: 0 behind the fighters, 1 around the fighter of Slot, 2 in
// front.
void TFightField::DrawScriptLayer(int Layer, int Slot) {
  // Looks through the scripts of all processes, not just that of this slot, since one fighter's
  // skill can put lights on another. Shown holds back the status lights but not the script lights.
  if (Layer == 1) {
    for (auto& a : Attacks)
      if (TSkillPlayer* p = a->ScriptPlayer()) p->DrawOnFighter(Slot);
    if (Slot >= 0 && Slot < kSlots && Fighter(Slot).Shown)
      for (TBaseStatus* h : Fighter(Slot).Holders()) h->DrawOnFighter();
    return;
  }
  // Layers 0 and 2 do not use Slot, so their callers pass -1.
  for (auto& a : Attacks)
    if (TSkillPlayer* p = a->ScriptPlayer()) Layer == 0 ? p->DrawLowerLayer() : p->DrawUpperLayers();
  for (TFightHum* f : DrawList) {
    if (!f->Present) continue;
    for (TBaseStatus* h : f->Holders()) Layer == 0 ? h->DrawLowerLayer() : h->DrawUpperLayers();
  }
}

void TFightField::DrawThrownItems() {
  for (auto& l : ThrownItems) l->Draw();
}

void TFightField::DrawOverlays() {
  DrawStageNumber();
  DrawCountdown();
  DrawActingIndicator();
  DrawThinkingMarks();
}

void TFightField::DrawCountdown() {
  // 255 stands for no countdown; 0 is a real value and is drawn.
  if (Countdown == 255 || !StripFont) return;
  StripFont->DrawNumber(ScreenWidth / 2, ScreenHeight / 2, std::to_string(Countdown), 6, 10);
}

void TFightField::DrawStageNumber() {
  constexpr int kStageFight = 14, kFont = 6, kMiddleY = 50;
  if (StageNumber == 0 || FightKind != kStageFight || !StripFont) return;
  StripFont->DrawNumber(ScreenWidth / 2, kMiddleY, std::to_string(StageNumber), kFont, 10);
}

void TFightField::DrawActingIndicator() {
  // Besides a missing picture, an open question that speaks through a fighter hides the indicator.
  if (ActingIndex < 0 || HideActingCommands || IndicatorPicture < 0 || IndicatorFrameHeight <= 0) return;
  if (Player && Player->InFight == kWatching) return;
  const TFightHum& f = Fighter(ActingIndex);
  if (!f.Present || f.WaitingForRound) return;
  // During the entry run the figure is still on its way to its place, so the indicator waits.
  if (Attacks[static_cast<size_t>(ActingIndex)]->Kind == TAttack::kEntryRun) return;
  int32_t y = f.ScreenY - f.FigureHeight;
  // Keeps the indicator of a tall or high-standing figure on the screen: with y held at 80 and
  // frames 40 high, it is drawn at 80 - 20 - 30 = 30.
  if (Player && Player->InFight != 0 && y < 80) y = 80;
  canvas::Piece(IndicatorPicture, f.ScreenX - IndicatorWidth / 2 + 2, y - IndicatorFrameHeight / 2 - 30, 0,
                IndicatorFrame * IndicatorFrameHeight, IndicatorWidth, IndicatorFrameHeight);
}

// Over every own-side-like fighter that has not chosen yet while the second countdown runs.
void TFightField::DrawThinkingMarks() {
  if (ShowMarks != 1 || MarkPicture < 0 || MarkFrameHeight <= 0) return;
  for (int s = 0; s < kSlots; ++s) {
    const TFightHum& f = Fighter(s);
    // A mark means that a choice is still open, so fighters that are ready, have no HP left or
    // wait for the next round get none.
    if (!f.Present || !ThinksAboutCommands(f.Kind) || f.WaitingForRound || f.Ready || f.HP <= 0) continue;
    if (Attacks[static_cast<size_t>(s)]->Kind == TAttack::kEntryRun) continue;
    // Without a status, or without the status table, the kind is 0 and the mark is shown. Kinds 1
    // to 100 suppress it.
    const uint8_t kind = f.Status1 && f.Status1->SkillId != 0 && FStatusSkill
                             ? FStatusSkill->StatusKind(f.Status1->SkillId)
                             : uint8_t{0};
    if (kind >= 1 && kind <= 100) continue;
    int32_t y = f.ScreenY - f.FigureHeight;
    // Unlike the acting indicator's limit, a mark at 80 or higher up is moved to 90.
    if (y <= 80) y = 90;
    canvas::Piece(MarkPicture, f.ScreenX - MarkWidth / 2 + 20, y, 0, MarkFrame * MarkFrameHeight, MarkWidth,
                  MarkFrameHeight);
  }
}

void TFightField::DrawHpBars() {
  for (int s = 0; s < kSlots; ++s) {
    TFightHum& f = Fighter(s);
    if (!f.Present || f.WaitingForRound || !f.Shown) continue;
    if (Attacks[static_cast<size_t>(s)]->Kind == TAttack::kEntryRun) continue;
    f.DrawHpBar();
  }
}

void TFightField::DrawNameOverlays() {
  for (int s = 0; s < kSlots; ++s) {
    TFightHum& f = Fighter(s);
    if (!f.WaitingForRound) f.DrawNameOverlay();
  }
}

void TFightField::DrawInspectInfo() {
  if (!FightManage || !FightManage->CanInspect || !FightManage->HoverFighter.Active) return;
  const int32_t slot = FightManage->HoverFighter.Slot;
  // The slot is -1 when no fighter is under the mouse, as the constructor sets it, and must not
  // reach Fighter().
  if (slot < 0 || slot >= kSlots) return;
  const TFightHum& f = Fighter(slot);
  if (!f.Present || IsUninspectable(f.Id)) return;
  static const char* const kElements[] = {"無", "地", "水", "火", "風", "心"};
  static const char* const kClasses[] = {"百姓", "猛將", "豪傑", "鬼謀", "醫者"};
  // The range tests protect the two tables: an unknown element or class gives an empty word, and
  // the line is still drawn.
  const std::string element = f.Element < 6 ? B5(kElements[f.Element]) : std::string();
  const std::string cls = f.Class < 5 ? B5(kClasses[f.Class]) : std::string();
  constexpr uint32_t kColour = 0xFFE0;
  const int32_t x = f.ScreenX + 30;
  canvas::StyledText(x, f.ScreenY - 35, element + " " + cls, kColour, 0, 2);
  char line[48];
  std::snprintf(line, sizeof line, "LV:%d", f.Level);
  canvas::StyledText(x, f.ScreenY - 20, line, kColour, 0, 2);
  std::snprintf(line, sizeof line, "HP:%d/%d", f.HP, f.MaxHP);
  canvas::StyledText(x, f.ScreenY - 9, line, kColour, 0, 2);
}
