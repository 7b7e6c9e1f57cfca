/*
 * Lays out, draws and hit-tests a four-seat table of pieces on an 800 x 600 layout centred on the
 * surface. The game object keeps the table state and is passed into the calls; the form itself
 * holds the picture numbers and light buttons. DrawBoard paints from back to front and refreshes
 * button positions on the way, so MouseMove tests what was last drawn. MouseMove sets Hover, and
 * MouseDown, MouseUp and ClickButtons act on that flag without testing the pointer again. Show has
 * to run before the first drawing, because it looks up the pictures.
 */
#include "minigames/RE_ZMChessBoard.h"

#include <cstdio>
#include <exception>

#include "minigames/RE_ZMChessForms.h"
#include "minigames/RE_ZMChessMain.h"
#include "minigames/TableGameKit.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/LH_DirectionForm.h"

namespace {

constexpr uint32_t kStatusText = 9563124, kStatusOutline = 8421504;
// Side of a square cell in the piece sheet, and the size of a piece drawn unscaled.
constexpr int32_t kCell = 62;

int32_t SurfaceW() {
  return ScreenWidth ? ScreenWidth : 800;
}
int32_t SurfaceH() {
  return ScreenHeight ? ScreenHeight : 600;
}

// PerspectiveScale is used as a percentage and the division truncates: a scale of 80 gives 62 * 80
// / 100 = 49 pixels.
int32_t SizeAt(int32_t Y) {
  return kCell * TRE_ZMChessMain::PerspectiveScale(Y) / 100;
}

}  // namespace

TRE_SGBtn::TRE_SGBtn() {
  // The callback holds this object's address, so a copied button would still draw the one it was
  // copied from.
  OnDraw = [this] { Draw(); };
}

void TRE_SGBtn::Setup(const std::string& Name, int32_t NewX, int32_t NewY, int32_t NewWidth,
                      int32_t NewHeight) {
  // Without a name the picture is -1, which keeps the button from being drawn or hovered; the
  // fifth action button uses this.
  Picture = Name.empty() ? -1 : table_game::Picture(Name);
  X = NewX;
  Y = NewY;
  Width = NewWidth;
  Height = NewHeight;
  ScreenRect = {X, Y, X + Width, Y + Height};
  SrcRect = {0, 0, Width, Height};
}

// Must follow any change of position or size, since Contains tests ScreenRect and not X and Y. It
// also resets the source to the first frame, undoing FitPicture.
void TRE_SGBtn::Place() {
  ScreenRect = {X, Y, X + Width, Y + Height};
  SrcRect = {0, 0, Width, Height};
}

void TRE_SGBtn::FitPicture() {
  if (Se_CachePicDB && Picture >= 0)
    SrcRect = {0, 0, Se_CachePicDB->PictureWidth(Picture), Se_CachePicDB->PictureHeight(Picture)};
}

// All four edges are excluded: a button at X 10 with width 72 is hit from 11 to 81.
bool TRE_SGBtn::Contains(int32_t PX, int32_t PY) const {
  return PX > ScreenRect.Left && PX < ScreenRect.Right && PY > ScreenRect.Top && PY < ScreenRect.Bottom;
}

void TRE_SGBtn::Draw() {
  if (!Enabled || Picture < 0 || !Se_CachePicDB) return;
  uint8_t frame = 0;
  int32_t dx = 0, dy = 0;
  switch (Mode) {
    case 0:
      frame = Frame;
      break;
    case 1:
      frame = Pressed ? 3 : Hover ? 2 : 1;
      break;
    case 2:
      frame = 1;
      if (Hover) {
        dx = HoverDX;
        dy = HoverDY;
      }
      break;
    default:
      frame = 0;
      break;
  }
  // Frames are stacked downwards in the picture, counted from 1. Frame 3 of a 77-pixel button is
  // read from 154 to 231.
  TRect src = SrcRect;
  src.Top += (frame - 1) * Height;
  src.Bottom += (frame - 1) * Height;
  // A sheet cell replaces the frame rectangle altogether, so pieces ignore the frame number.
  if (!IsRectEmpty(CellRect)) src = CellRect;
  // Frame 0 puts the top at -Height, which makes it the way to draw nothing.
  if (src.Top < 0) return;
  Se_CachePicDB->DrawPartMasked(Picture, X + dx, Y + dy, src);
}

TRE_ZMChessBackGrd::TRE_ZMChessBackGrd() {
  Name = "TRE_ZMChessBackGrd";
  SetupPicture("", 0, 0, 0, 0, false);
  Draggable = false;
  CanMinimise = false;
  EscClosable = false;  // the board stays while its game runs; the game's own windows leave it
  // Slots 1 to 4 stand 62 pixels apart from 222 to 408; the fifth, the extra piece, stands a
  // further 31 to the right at 501.
  for (int i = 1; i <= 5; ++i) {
    TRE_SGBtn& b = HandPiece[size_t(i)];
    b.Setup("ZMC_Piece", 160 + 62 * i + (i == 5 ? 31 : 0), 460, 62, 62);
    b.Mode = 2;
    b.HoverDX = 0;
    b.HoverDY = -15;
    b.OnClick = [i] {
      if (RE_ZMChessMain) RE_ZMChessMain->DiscardSlot(i);
    };
  }
  const int32_t left[5] = {255, 332, 409, 489, 0};
  for (int a = 1; a <= 5; ++a) {
    TRE_SGBtn& b = ActionButton[size_t(a)];
    const std::string name = a <= 4 ? "ZMC_Btn" + std::to_string(a) : std::string();
    b.Setup(name, left[a - 1], 370, 77, 77);
    b.Mode = 1;
    b.Enabled = 0;
    if (a <= 4)
      b.OnClick = [a] {
        // ClickButtons fires on Hover alone, and MouseMove skips disabled buttons without clearing
        // their Hover. This test stops a button disabled under the pointer from still sending its
        // action.
        if (!RE_ZMChessMain || !RE_ZMChessBackGrd || !RE_ZMChessBackGrd->ActionButton[size_t(a)].Enabled)
          return;
        // Actions not offered are drawn greyed but stay enabled and can be hovered, so their
        // clicks end here.
        if (RE_ZMChessMain->Me->ActionState[size_t(a)] == TRE_ZMChessPlayer::kNotOffered) return;
        RE_ZMChessMain->SendAction(uint8_t(a));
      };
  }
  RulesButton.Setup("Btn_Doc_B", 10, 10, 72, 25);
  RulesButton.OnClick = [] {
    if (LH_DirectionForm) LH_DirectionForm->ToggleVisible();
  };
  Visible = false;
}

// Half of the surplus width; a 1024-pixel surface gives 112.
int32_t TRE_ZMChessBackGrd::OffX() {
  return (SurfaceW() - 800) / 2;
}
int32_t TRE_ZMChessBackGrd::OffY() {
  return (SurfaceH() - 600) / 2;
}

void TRE_ZMChessBackGrd::LookUpPictures() {
  Background = table_game::Picture("ZMChess");
  BackgroundJpeg = false;
  // The JPEG is tried only when there is no ordinary picture. The flag tells DrawBoard which
  // drawing call the number belongs to.
  if (Background < 0) {
    Background = table_game::Jpeg("ZMChess");
    BackgroundJpeg = Background >= 0;
  }
  PiecePic = table_game::Picture("ZMC_Piece");
  StatusPic = table_game::Picture("ZMC_Status");
  for (int n = 1; n <= 7; ++n) BingoPic[size_t(n)] = table_game::Picture("ZMC_Bingo" + std::to_string(n));
  for (int n = 1; n <= 6; ++n) EffectPic[size_t(n)] = table_game::Picture("ZMC_Eff" + std::to_string(n));
}

void TRE_ZMChessBackGrd::Show() {
  TSe_Form::Show();
  LookUpPictures();
  // DrawHands skips a button whose Piece is 0, so the own hand stays off the board until
  // RefreshHand fills it.
  for (int i = 1; i <= 5; ++i) HandPiece[size_t(i)].Piece = 0;
  SetActionsEnabled(false);
  HandFaceDown = false;
  if (RE_ZMChessResult) RE_ZMChessResult->ClearPages();
}

// For faces the tens digit of the piece is the row and the units digit the column: piece 23 gives
// column 3, row 2, or {124, 62, 186, 124}. The lit set lies two rows lower, and the backs share
// row 5.
TRect TRE_ZMChessBackGrd::CellOf(uint8_t CellType, uint8_t Piece) {
  int c = 1, r = 5;
  switch (CellType) {
    case kFace:
      c = Piece % 10;
      r = Piece / 10;
      break;
    case kLit:
      c = Piece % 10;
      r = Piece / 10 + 2;
      break;
    case kBackRight:
      c = 4;
      break;
    case kBackTop:
      c = 2;
      break;
    case kBackLeft:
      c = 3;
      break;
    default:
      break;
  }
  // Codes outside the 7 x 5 sheet, such as an empty slot's 0, give an empty rectangle, which
  // DrawPiece takes as nothing to draw.
  if (c < 1 || c > 7 || r < 1 || r > 5) return {};
  return {(c - 1) * kCell, (r - 1) * kCell, c * kCell, r * kCell};
}

// Pieces 1 to 16 form the front row and 17 to 32 the back row, each as eight stacks of two. The
// odd piece lies 13 pixels lower and is drawn first, so the even one covers it. Piece 3 stands at
// OffX() + 212, one stack right of piece 1. Size comes from the row's height before that shift, so
// both pieces of a stack match.
TPoint TRE_ZMChessBackGrd::WallPiece(int I, int32_t& Size) {
  const bool front = I <= 16;
  const int32_t y0 = 200 + OffY() + (front ? 160 : 0);
  Size = SizeAt(y0);
  const int32_t top = y0 + (I % 2 == 1 ? 13 : 0);
  const int32_t left = front ? OffX() + 150 + 62 * ((I - 1) / 2) : OffX() + 177 + 55 * ((I - 17) / 2);
  return {left, top};
}

void TRE_ZMChessBackGrd::DrawPiece(uint8_t CellType, uint8_t Piece, int32_t X, int32_t Y, int32_t Size) {
  const TRect src = CellOf(CellType, Piece);
  if (!Se_CachePicDB || PiecePic < 0 || IsRectEmpty(src) || Size <= 0) return;
  // A piece that would cross a surface edge is left out whole, not clipped.
  if (X < 0 || Y < 0 || X + Size > SurfaceW() || Y + Size > SurfaceH()) return;
  if (Size == kCell) return Se_CachePicDB->DrawPartMasked(PiecePic, X, Y, src);
  Se_CachePicDB->StretchDraw(PiecePic, TRect{X, Y, X + Size, Y + Size}, src, nullptr, 255);
}

// Copies the own row of SeatHand into the buttons, so it has to be called again after that row or
// HandFaceDown changes. An invalid own seat empties all five.
void TRE_ZMChessBackGrd::RefreshHand(const TRE_ZMChessMain& Game) {
  const int own = Game.OwnSeat();
  for (int j = 1; j <= 5; ++j) {
    const uint8_t piece = Game.SeatValid(own) ? Game.SeatHand[size_t(own)][size_t(j)] : 0;
    TRE_SGBtn& b = HandPiece[size_t(j)];
    // Empty slots stay 0 even when face down; otherwise a back would show where there is no piece.
    b.Piece = HandFaceDown && piece != 0 ? TRE_ZMChessMain::kBack : piece;
    // Mode 0 has no hover shift, which keeps face-down pieces still.
    b.Mode = HandFaceDown ? 0 : 2;
    b.Frame = 1;
    b.CellRect = b.Piece == 0 ? TRect{} : CellOf(b.Piece == TRE_ZMChessMain::kBack ? kBack : kFace, b.Piece);
  }
}

void TRE_ZMChessBackGrd::SetActionsEnabled(bool On) {
  for (int a = 1; a <= 5; ++a) ActionButton[size_t(a)].Enabled = On ? 1 : 0;
}

// The fifth action button is left out because it has neither picture nor handler; only its Enabled
// flag is used.
std::array<TRE_SGBtn*, 10> TRE_ZMChessBackGrd::ButtonList() {
  return {&HandPiece[1],    &HandPiece[2],    &HandPiece[3],    &HandPiece[4],    &HandPiece[5],
          &ActionButton[1], &ActionButton[2], &ActionButton[3], &ActionButton[4], &RulesButton};
}

void TRE_ZMChessBackGrd::MouseDown(uint8_t Button, int32_t, int32_t, TRE_ZMChessMain& Game) {
  if (Button != 0) return;
  // The held state lives in the game so that MouseMove can show a button as pressed when the
  // pointer slides onto it with the mouse button down.
  Game.MouseHeld = 1;
  for (TRE_SGBtn* b : ButtonList())
    if (b->Enabled && b->Hover) b->Pressed = 1;
}

// Releasing the hovered buttons is enough, as MouseMove has already cleared Pressed on enabled
// ones the pointer left.
void TRE_ZMChessBackGrd::MouseUp(uint8_t Button, TRE_ZMChessMain& Game) {
  if (Button != 0) return;
  Game.MouseHeld = 0;
  for (TRE_SGBtn* b : ButtonList())
    if (b->Enabled && b->Hover) b->Pressed = 0;
}

void TRE_ZMChessBackGrd::MouseMove(int32_t X, int32_t Y, const TRE_ZMChessMain& Game) {
  for (TRE_SGBtn* b : ButtonList()) {
    if (!b->Enabled) continue;
    b->Hover = 0;
    b->Pressed = 0;
    if (!b->Contains(X, Y) || b->Picture < 0 || !Se_CachePicDB) continue;
    // A piece is hit where its own cell is opaque; the others where their first frame is.
    const TRect src = IsRectEmpty(b->CellRect) ? b->SrcRect : b->CellRect;
    // The pointer is moved into sheet coordinates: X 230 on a button at 222 whose cell starts at
    // 124 tests column 132. The hover shift is not counted, so a lifted piece keeps its hit area
    // and does not flicker as it rises.
    if (!Se_CachePicDB->IsPictureOpaqueAt(b->Picture, src.Left + X - b->X, src.Top + Y - b->Y, 0)) continue;
    b->Hover = 1;
    b->Pressed = Game.MouseHeld;
  }
}

void TRE_ZMChessBackGrd::ClickButtons() {
  for (TRE_SGBtn* b : ButtonList())
    if (b->Hover && b->OnClick) b->OnClick();
}

// This also changes the game's hands and turn stamps, which is why Game is not const here.
void TRE_ZMChessBackGrd::DrawHands(TRE_ZMChessMain& Game) {
  const bool ended = Game.Phase == TRE_ZMChessMain::kWon || Game.Phase == TRE_ZMChessMain::kNoWinner ||
                     Game.Phase == TRE_ZMChessMain::kViolation;
  const int32_t ox = OffX(), oy = OffY();
  for (int s = 1; s <= TRE_ZMChessMain::kSeats; ++s) {
    if (Game.HandCount[size_t(s)] == 0) continue;
    auto& hand = Game.SeatHand[size_t(s)];
    const uint8_t pos = Game.ScreenPosition(s);
    // The hand regroups once, 750 ms after its seat's turn changed.
    uint32_t& stamp = Game.SeatTurnStamp[size_t(s)];
    // A stamp of 0 means no regrouping is pending. DrawDiscards reads the same stamp for its 500
    // ms enlargement, so the wait here must stay the longer of the two.
    if (stamp != 0 && table_game::Elapsed(750, stamp)) {
      stamp = 0;
      if (s == Game.OwnSeat()) {
        // SeatHand is brought up to date before RefreshHand, which reads it.
        hand = Game.Me->Hand;
        RefreshHand(Game);
      } else if (pos == 2) {
        // Code 1 stands for an unseen piece. The gap left by a discard is filled and slot 5
        // emptied, so 1,0,1,1,1 becomes 1,1,1,1,0. If the fifth piece went, there is no gap to
        // fill.
        for (int j = 4; j >= 1; --j)
          if (hand[size_t(j)] == 0) {
            hand[size_t(j)] = 1;
            break;
          }
        hand[5] = 0;
      } else {
        for (int j = 1; j <= 4; ++j)
          if (hand[size_t(j)] == 0) {
            hand[size_t(j)] = 1;
            break;
          }
        hand[5] = 0;
      }
    }
    // Slots count from 1, so a wave of 0 lifts none of them.
    const int wave = s == Game.TurnSeat ? Game.WaveStep : 0;
    for (int j = 1; j <= 5; ++j) {
      const uint8_t piece = hand[size_t(j)];
      if (piece == 0) continue;
      const int32_t lift = j == wave ? 15 : 0;
      if (pos == 1) {
        TRE_SGBtn& b = HandPiece[size_t(j)];
        // Positions are worked out each frame because they depend on the surface size; Place then
        // updates the rectangle MouseMove tests.
        b.X = 160 + 62 * j + ox + (j == 5 ? 31 : 0);
        b.Y = 460 + oy;
        b.Place();
        if (ended) {
          b.CellRect = CellOf(kLit, piece);
        }
        if (b.Piece != 0) b.Draw();
        continue;
      }
      // Codes 0 and 1 are an empty slot and an unseen piece, so only higher codes have a face to
      // turn up.
      const bool shown = ended && piece > 1;
      const uint8_t cell = shown ? kLit : pos == 2 ? kBackRight : pos == 3 ? kBackTop : kBackLeft;
      int32_t x = 0, y = 0, size = 0;
      if (pos == 2) {
        static constexpr int32_t kRight[6][2] = {{0, 0},     {647, 348}, {634, 296},
                                                 {622, 249}, {610, 207}, {595, 150}};
        // Twice the offset keeps the hand at a fixed distance from the right edge: with 1024
        // pixels, 647 + 224 = 871, still 153 from the edge. Size uses the layout height without
        // OffY, so it does not change with the surface.
        x = kRight[j][0] + 2 * ox + (shown ? 20 : 0);
        size = SizeAt(kRight[j][1]);
        y = kRight[j][1] + oy;
      } else if (pos == 3) {
        // Runs from right to left: 460, 406, 352, 298, then 217 with the wider gap before the
        // fifth. The height has no offset, which ties this hand to the top edge.
        x = ox + 514 - 54 * j - (j == 5 ? 27 : 0);
        y = 100;
        size = SizeAt(100);
      } else {
        static constexpr int32_t kLeft[6][2] = {{0, 0},     {141, 163}, {129, 203},
                                                {117, 248}, {105, 298}, {90, 363}};
        x = kLeft[j][0] - (shown ? 15 : 0);
        size = SizeAt(kLeft[j][1]);
        y = kLeft[j][1] + oy;
      }
      DrawPiece(cell, piece, x, y - lift, size);
    }
  }
}

void TRE_ZMChessBackGrd::DrawDiscards(const TRE_ZMChessMain& Game) {
  const int last = Game.DiscardCount;
  bool lastInHand = false;
  // A first win code of 6 in any seat leaves the last discard off the table.
  if (Game.Phase == TRE_ZMChessMain::kWon)
    for (int s = 1; s <= TRE_ZMChessMain::kSeats; ++s)
      if (Game.SeatWinCodes[size_t(s)][0] == 6) lastInHand = true;
  const uint32_t stamp = Game.SeatValid(Game.PrevTurnSeat) ? Game.SeatTurnStamp[Game.PrevTurnSeat] : 0;
  // The newest discard is shown at 93 pixels, one and a half cells, for the first 500 ms after the
  // previous seat's stamp.
  const bool enlarged = stamp != 0 && !table_game::Elapsed(500, stamp);
  for (int i = 1; i <= last && i <= TRE_ZMChessMain::kMaxDiscards; ++i) {
    if (i == last && lastInHand) continue;
    const uint8_t piece = Game.Discards[size_t(i)];
    if (i == last && enlarged) {
      int32_t x = (SurfaceW() - 155) / 2, y = 380;
      switch (Game.ScreenPosition(Game.PrevTurnSeat)) {
        case 2:
          x = 550;
          y = (SurfaceH() - 155) / 2;
          break;
        case 3:
          y = 150;
          break;
        case 4:
          x = 170;
          y = (SurfaceH() - 155) / 2;
          break;
        default:
          break;
      }
      DrawPiece(kLit, piece, x + OffX(), y + OffY(), 93);
      continue;
    }
    // Six to a row: discard 12 is row 1, column 6, and 13 starts row 2. Each row is centred by its
    // own piece size, since lower rows may be scaled differently.
    const int row = i <= 6 ? 0 : i <= 12 ? 1 : 2;
    const int32_t y = row == 0 ? 200 : row == 1 ? 245 : 298;
    const int32_t g = SizeAt(y);
    const int column = i % 6 == 0 ? 6 : i % 6;
    DrawPiece(kLit, piece, (SurfaceW() - 6 * g) / 2 + g * (column - 1), y, g);
  }
}

void TRE_ZMChessBackGrd::DrawStatus(const TRE_ZMChessMain& Game) {
  const int32_t ox = OffX(), oy = OffY();
  struct Place {
    int32_t PicX, PicY, NameX, NameY, MoneyX, MoneyY;
  };
  // Indexed by screen position, which must lie in 1 to 4; entry 0 is a blank filler. The right
  // panel takes twice the offset, and the top and left ones use fixed margins, so they follow the
  // surface edges.
  const Place places[5] = {{},
                           {ox + 620, oy + 455, ox + 650, oy + 477, ox + 692, oy + 503},
                           {2 * ox + 620, oy + 70, 2 * ox + 650, oy + 92, 2 * ox + 692, oy + 118},
                           {ox + 315, 10, ox + 345, 32, ox + 387, 58},
                           {5, oy + 70, 35, oy + 92, 77, oy + 118}};
  for (int s = 1; s <= TRE_ZMChessMain::kSeats; ++s) {
    const Place& p = places[Game.ScreenPosition(s)];
    if (Se_CachePicDB && StatusPic >= 0) Se_CachePicDB->Draw(StatusPic, p.PicX, p.PicY);
    const bool seated = Game.SeatState[size_t(s)] == 1;
    char money[32];
    std::snprintf(money, sizeof money, "%*d", 10, seated ? Game.SeatCash[size_t(s)] : 0);
    if (!DrawFont) continue;
    DrawFont->TextOut12(p.NameX, p.NameY, seated ? Game.SeatName[size_t(s)] : std::string(), kStatusText,
                        kStatusOutline, 2, false);
    DrawFont->TextOut12(p.MoneyX, p.MoneyY, money, kStatusText, kStatusOutline, 2, false);
  }
}

void TRE_ZMChessBackGrd::DrawBoard(TRE_ZMChessMain& Game) {
  try {
    if (Se_CachePicDB && Background >= 0) {
      if (BackgroundJpeg) {
        // The JPEG is drawn as it is, centred like the layout.
        Se_CachePicDB->DrawJpg(Background, OffX(), OffY(), 0);
      } else if (Se_CachePicDB->PictureWidth(Background) >= 800 &&
                 Se_CachePicDB->PictureHeight(Background) >= 600) {
        // Only the top left 800 x 600 is stretched over the surface; a smaller picture is not
        // drawn, as that source would reach outside it.
        Se_CachePicDB->StretchDraw(Background, TRect{0, 0, SurfaceW(), SurfaceH()}, TRect{0, 0, 800, 600},
                                   nullptr, 255);
      }
    }
    // The wall shrinks from the highest number down, so the back row empties before the front one.
    for (int i = 1; i <= Game.WallCount && i <= 32; ++i) {
      int32_t size = 0;
      const TPoint at = WallPiece(i, size);
      DrawPiece(kBack, 0, at.X, at.Y, size);
    }
    DrawHands(Game);
    DrawDiscards(Game);
    DrawStatus(Game);
    const int32_t left[4] = {255, 332, 409, 491};
    for (int a = 1; a <= 4; ++a) {
      TRE_SGBtn& b = ActionButton[size_t(a)];
      b.X = OffX() + left[a - 1];
      b.Y = 370 + OffY();
      b.Width = b.Height = 77;
      b.Place();
      // Not offered: the fixed greyed frame.
      const bool offered = Game.Me->ActionState[size_t(a)] != TRE_ZMChessPlayer::kNotOffered;
      b.Mode = offered ? 1 : 0;
      b.Frame = 3;
      // Draw returns at once for a disabled button, so the row shows only while Enabled is set.
      b.Draw();
    }
    RulesButton.Draw();
  } catch (const std::exception&) {
    // A broken frame of the board does not stop the game.
  }
}

void TRE_ZMChessBackGrd::DrawEffect(uint8_t Kind, uint8_t Seat, const TRE_ZMChessMain& Game) {
  if (Kind < 1 || Kind > 6 || !Se_CachePicDB) return;
  const int32_t pic = EffectPic[Kind];
  if (pic < 0) return;
  const int32_t six = EffectPic[6];
  const int32_t sixHeight = six >= 0 ? Se_CachePicDB->PictureHeight(six) : 0;
  int32_t left = (SurfaceW() - Se_CachePicDB->PictureWidth(pic)) / 2;
  // The height of picture 6 is used for every kind, so captions line up whether or not they have
  // that picture behind them.
  int32_t top = SurfaceH() / 2 - sixHeight / 2;
  if (Kind == 1 || Kind == 4) {
    top = 100;
  } else if (Kind == 2 || Kind == 3 || Kind == 5 || Kind == 6) {
    switch (Game.ScreenPosition(Seat)) {
      case 1:
        top = 400;
        break;
      case 2:
        left = 566;
        break;
      case 3:
        top = 100;
        break;
      default:
        left = 100;
        break;
    }
  }
  const int32_t ox = OffX(), oy = OffY();
  // Picture 6 goes first because it is the backing for kinds 2 and 5; the caption is drawn over
  // it.
  if ((Kind == 2 || Kind == 5) && six >= 0)
    Se_CachePicDB->Draw(six, left - (Kind == 2 ? 45 : 69) + ox, top - 57 + oy);
  Se_CachePicDB->Draw(pic, left + ox, top + oy);
}
