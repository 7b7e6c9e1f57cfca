/*
 * Runs two picture puzzles, one sliding and one rotating, on a shared base that holds the boards,
 * the phases, the clock and the drawing. RevRound deals a board and enters phase 1, where a demo
 * board is shuffled on screen; RevStart opens phase 2 with 60 seconds; RevRoundEnd moves to the
 * pause or to phase 7, and RevResult to the closing count. A move is sent and applied to Board at
 * once without waiting for an answer, while a reset waits for RevBoardReset. The counters and the
 * demo advance while drawing, so Render drives them.
 */
#include "minigames/SM_Puzzle.h"

#include <utility>

#include "characters/Player.h"
#include "map/CombineBitmapManage.h"
#include "map/PictureS.h"
#include "minigames/MiniGameKit.h"
#include "minigames/SM_GameManage.h"
#include "net/PayloadCodec.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/EffectView.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetHooks.h"

namespace puzzle_board {

// Also serves as the bounds check for arrow keys and random demo steps, which can pass positions
// off the board. The modulo tests stop a step from wrapping to another row: with N = 3, cells 3
// and 4 differ by one but (4 - 1) % 3 is 0, so they do not touch.
bool Borders(int32_t P, int32_t E, int32_t N) {
  const int32_t last = N * N;
  if (N < 2 || P < 1 || P > last || E < 1 || E > last) return false;
  if (P == E - N) return true;
  if (P == E + N && E <= last - N) return true;
  if (P == E - 1 && (E - 1) % N != 0) return true;
  return P == E + 1 && E % N != 0;
}

bool Solved(const TBoard& Board, int32_t N) {
  if (N < 2 || N > kMaxSize) return false;
  // On the sliding board the gap is piece N², so solved also means that the gap is in the last
  // position.
  for (int32_t i = 1; i <= N * N; ++i)
    if (Board[size_t(i)] != i) return false;
  return true;
}

// Hubs are the inner corners where four cells meet, numbered in rows of N - 1. Each finished hub
// row skips one more cell: with N = 3, hub 3 gives 3 + 2 / 2 = 4, the first cell of row 2. N must
// be above 1 or this divides by zero.
int32_t HubTopLeft(int32_t H, int32_t N) {
  return H + (H - 1) / (N - 1);
}

void TurnBlock(TBoard& Board, int32_t H, int32_t N, uint8_t Direction) {
  if (N < 2 || N > kMaxSize || H < 1 || H > (N - 1) * (N - 1)) return;
  const size_t tl = size_t(HubTopLeft(H, N)), tr = tl + 1, bl = tl + size_t(N), br = bl + 1;
  const int32_t oldTL = Board[tl], oldTR = Board[tr], oldBL = Board[bl], oldBR = Board[br];
  // Direction 1 turns clockwise and 2 the other way; another value leaves the board alone. With N
  // = 3 and hub 4 the block is cells 5, 6, 8 and 9, and direction 1 brings the piece of cell 8 to
  // cell 5.
  if (Direction == 1) {
    Board[tl] = oldBL, Board[bl] = oldBR, Board[br] = oldTR, Board[tr] = oldTL;
  } else if (Direction == 2) {
    Board[tl] = oldTR, Board[tr] = oldBR, Board[br] = oldBL, Board[bl] = oldTL;
  }
}

}  // namespace puzzle_board

namespace {

using namespace minigame_kit;

int32_t FindPicture(const std::string& Name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
}

}  // namespace

TSM_PuzzleBase::TSM_PuzzleBase(const TKind& WhichKind) : Kind(WhichKind) {
  Name = Kind.Name;
  SetupPicture("form_puzzle", 0, 0, 800, 550, false);
  EscClosable = false;
  CanMinimise = false;
  LeaveButton = MakeButton(this, "btn_Leave_Blue", 73, 475);
  LeaveButton->OnLeftUp = [this] { LeaveClick(); };
  RulesButton = minigame_kit::RulesButton(this, 73, 440, Kind.Activity);
  ResetButton = MakeButton(this, "btn_PuzReset", 73, 333);
  ResetButton->OnLeftUp = [this] { ResetClick(); };
  // The panels are made once for the largest board, 5 × 5, and RevRound places and shows as many
  // as the round needs. They catch the clicks, with the position in Tag, while DrawTile paints the
  // pieces.
  for (int32_t j = 1; j <= 25; ++j) {
    auto* tile = new TSe_panel(this);
    tile->StateRows = false;
    tile->PixelHit = false;
    tile->Tag = j;
    tile->Visible = false;
    Tiles[size_t(j)] = tile;
  }
  Clear();
  Visible = false;
}

TSM_PuzzleBase::~TSM_PuzzleBase() = default;

void TSM_PuzzleBase::Clear() {
  Active = false;
  Round = EmptyPos = Phase = Seconds = 0;
  PhaseStamp = 0;
  Boards = {};
  Board = {};
  DemoBoard = {};
  Top10 = {};
  Size = 0;
  BigText = 0;
  BigTextStamp = 0;
  MoveText.clear();
  PictureNo = 0;
  Score = 0;
  // Each stage starts with the slot of its own number until the first round's message brings the
  // real order.
  for (size_t i = 0; i < PictureOfRound.size(); ++i) PictureOfRound[i] = int32_t(i);
}

void TSM_PuzzleBase::SetPhase(int32_t P) {
  Phase = P;
  // A new stamp gives the first counted second of the phase its full length.
  PhaseStamp = Now();
}

void TSM_PuzzleBase::StartWaiting(int32_t Count) {
  SetPhase(4);
  Seconds = Count;
}

void TSM_PuzzleBase::SetBigText(int32_t Code) {
  BigText = Code;
  BigTextStamp = Now();
}

std::string TSM_PuzzleBase::SlotPicture(int32_t Slot) const {
  return "Puzzle" + std::to_string(Kind.PictureBase + Slot);
}

void TSM_PuzzleBase::ResetClick() {
  // ResetPending holds back moves and further resets until the answer, because a move made
  // meanwhile would be lost when the dealt board comes back.
  if (Phase != 2 || !Active || ResetPending) return;
  MoveText.clear();
  puzzle::Send(72, Kind.ResetSub);
  ResetPending = true;
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TSM_PuzzleBase::LeaveClick() {
  if (!Player || Player->ActivityType != Kind.Activity) Hide();
  // In phases 0 and 4 no round has been dealt yet, so leaving needs no warning.
  if (Phase != 0 && Phase != 4)
    puzzle::Confirm(B5("離開活動將無法得到獎勵，是否確定要離開?"), [this] { ConfirmLeave(); });
  else
    ConfirmLeave();
}

void TSM_PuzzleBase::ConfirmLeave() {
  MoveText.clear();
  puzzle::Send(72, Kind.LeaveSub);
}

void TSM_PuzzleBase::RevRound(std::string_view Payload) {
  using C = TPayloadCodec;
  // Both checks come before any field changes, so a dropped message leaves the current round as it
  // was.
  const int32_t n = C::ByteAt(Payload, 1), stage = C::ByteAt(Payload, 2);
  // The board arrays hold at most 5 × 5 positions and ten stages.
  if (n < 2 || n > puzzle_board::kMaxSize) return puzzle::Dropped("72/11", "board size outside 2..5");
  if (stage < 1 || stage > 10) return puzzle::Dropped("72/11", "stage outside 1..10");
  SparksOn = false;
  for (auto& s : Sparks) s.reset();
  ResetPending = false;
  Size = n;
  Round = stage;
  // The slot pictures are set afresh in stage 1, since RevBonusPicture may have replaced some in
  // the run before.
  if (stage == 1) {
    BonusItem = 0;
    for (int32_t k = 1; k <= 10; ++k) {
      PictureNames[size_t(k)] = SlotPicture(k);
      Pictures[size_t(k)] = FindPicture(PictureNames[size_t(k)]);
    }
  }
  const int32_t last = n * n, w = TileSide();
  // Boards keeps the dealt order so that RestoreBoard can undo the player's moves without the
  // server sending it again.
  puzzle_board::TBoard& dealt = Boards[size_t(stage)];
  dealt = {};
  for (int32_t j = 1; j <= 25; ++j) {
    TSe_panel* tile = Tiles[size_t(j)];
    tile->Visible = j <= last;
    if (j > last) continue;
    const uint8_t f = C::ByteAt(Payload, size_t(2 + j));
    dealt[size_t(j)] = f;
    tile->SetPosition(kBoardX + w * ((j - 1) % n), kBoardY + w * ((j - 1) / n));
    tile->SetSize(w, w);
  }
  for (int32_t j = 1; j <= last; ++j) DemoBoard[size_t(j)] = j;
  DemoEmpty = last;
  // Board must be filled before BoardDealt, because the sliding puzzle looks for its gap there.
  Board = dealt;
  BoardDealt();
  Active = true;
  // The ten picture slots follow the cells and are read in stage 1 only: on a 3 × 3 board the
  // cells fill bytes 3..11 and the slots 12..21.
  if (stage == 1) {
    for (int32_t k = 1; k <= 10; ++k) {
      const uint8_t slot = C::ByteAt(Payload, size_t(2 + last + k));
      PictureOfRound[size_t(k)] = slot >= 1 && slot <= 10 ? slot : 0;  // else no picture
    }
  }
  PictureNo = PictureOfRound[size_t(stage)];
  Show();
  SetPhase(1);
  SetBigText(10);
  if (BonusItem != 0) StartFireworks();
}

void TSM_PuzzleBase::RevRoundEnd(std::string_view Payload) {
  Active = false;
  Score = TPayloadCodec::U16At(Payload, 1);
  // A solved board has already set its text in the local move, so only the unsolved case sets one
  // here.
  if (!BoardSolved())
    SetBigText(5);
  else if (BonusItem != 0)
    StartFireworks();
  if (TPayloadCodec::ByteAt(Payload, 3) == 1) {
    Seconds = 3;
    SetPhase(7);
  } else {
    // The unused seconds become the pause; Seconds itself stays still so the clock keeps showing
    // the time reached.
    NextRoundSeconds = Seconds;
    SetPhase(3);
  }
  BonusItem = 0;
}

void TSM_PuzzleBase::RevTop10(std::string_view Payload) {
  Top10 = {};
  puzzle::ReadScoreFirst(Payload, Top10);
}

void TSM_PuzzleBase::RevResult(std::string_view Payload) {
  Round = 0;
  int64_t experience = 0, points = 0;
  puzzle::ReadAward(Payload, experience, points);
  puzzle::AwardLine(experience, points);
  puzzle::ShortMessage(B5("活動結束，即將傳出活動場地"), 1500);
  Seconds = 3;
  SetPhase(5);
}

void TSM_PuzzleBase::RestoreBoard() {
  if (Round >= 1 && Round <= 10) Board = Boards[size_t(Round)];
}

void TSM_PuzzleBase::RevBoardReset() {
  RestoreBoard();
  ResetPending = false;
}

void TSM_PuzzleBase::RevBonusPicture(std::string_view Payload) {
  const uint8_t stage = TPayloadCodec::ByteAt(Payload, 1);
  if (stage < 1 || stage > 10) return puzzle::Dropped("72/17", "stage outside 1..10");
  const int32_t slot = PictureOfRound[stage];
  if (slot < 1 || slot > 10) return;  // that stage shows no picture
  const int16_t item = int16_t(TPayloadCodec::U16At(Payload, 2));
  BonusItem = item;
  Pictures[size_t(slot)] = FindPicture(BonusPictureFor(uint16_t(item)));
  PictureNames[size_t(slot)] = BonusPictureFor(uint16_t(item));
}

void TSM_PuzzleBase::RevStart() {
  SetBigText(4);
  SetPhase(2);
  Seconds = 60;
  Active = true;
}

void TSM_PuzzleBase::RevBonusPrize(std::string_view Payload) {
  const uint16_t item = TPayloadCodec::U16At(Payload, 1);
  const std::string name = FItem ? FItem->GetName(item) : std::string();
  if (!name.empty()) puzzle::ChatLine(rtl::Format(B5("恭喜您完成獎勵關卡！ 得到獎品:%s"), name), 0);
}

void TSM_PuzzleBase::StepSeconds(int32_t& Count) {
  const uint32_t now = Now();
  // At most one second comes off per call, and the stamp restarts from now, so a three-second
  // stall costs one count. The unsigned difference stays right when the tick counter wraps.
  if (now - PhaseStamp >= 1000 && Count > 0) {
    PhaseStamp = now;
    --Count;
  }
}

void TSM_PuzzleBase::DrawPhase(int32_t X, int32_t Y) {
  int32_t time = -1;
  switch (Phase) {
    case 1:
      ShuffleDemo();
      time = 60;
      break;
    case 2:
      StepSeconds(Seconds);
      time = Seconds;
      break;
    case 3:
      StepSeconds(NextRoundSeconds);
      time = Seconds;
      if (Round == 10)
        Text16(X + 45, Y + 294, rtl::Format(B5("最後回合結束:%d秒"), NextRoundSeconds), kCountdown);
      else
        Text16(X + 48, Y + 294, rtl::Format(B5("下回合開始:%d秒"), NextRoundSeconds), kCountdown);
      break;
    case 4:
      StepSeconds(Seconds);
      time = 0;
      Text16(X + 37, Y + 294, rtl::Format(B5("活動開始還有:%3d秒"), Seconds), kCountdown);
      break;
    case 5:
      StepSeconds(Seconds);
      time = 0;
      Text16(X + 53, Y + 294, rtl::Format(B5("將在:%d秒後關閉"), Seconds), kCountdown);
      break;
    case 7:
      time = 0;
      break;
    default:
      break;
  }
  if (time >= 0) DrawPictureNumberPadded(X + 379, Y + 11, time, 3, 14, 0);
}

void TSM_PuzzleBase::DrawTile(int32_t X, int32_t Y, int32_t I, int32_t F) {
  const int32_t n = Size, w = TileSide();
  if (F < 1 || F > n * n || PictureNo < 1 || PictureNo > 10 || !Se_CachePicDB) return;
  const int32_t picture = Pictures[size_t(PictureNo)];
  if (picture < 0) return;
  // Cuts piece F's own square out of the full picture, to be drawn at position I: with n = 3,
  // piece 6 comes from column 2, row 1 counted from 0, so left = 2w and top = w.
  const int32_t left = (F - 1) % n * w, top = (F - 1) / n * w;
  Se_CachePicDB->DrawPartMasked(picture, X + kBoardX + w * ((I - 1) % n), Y + kBoardY + w * ((I - 1) / n),
                                TRect{left, top, left + w, top + w});
}

void TSM_PuzzleBase::DrawBigText() {
  puzzle::StepBigText(BigText, BigTextStamp, Now());
  puzzle::DrawBigText(BigText, Round, BonusItem != 0);
}

void TSM_PuzzleBase::PlaceSpark(TPictureS& Spark, int32_t Top) {
  const TPoint at = GetAbsolutePos();
  const int32_t x = at.X + 101 + rtl::Random(Width - 200), y = at.Y + Top + rtl::Random(Height - 50);
  const uint8_t frames = Spark.FrameCount();
  Spark.StartAnimation(kSparkPicture, 1, false, 1, frames == 0 ? 1 : frames, x, y, x, y, 0, 1.0f, 0, false,
                       true, 10, 10);
}

void TSM_PuzzleBase::StartFireworks() {
  SparksOn = true;
  SparksStart = Now();
  SparkIndex = 0;
  if (!CombineBitmapManage) return;
  for (auto& spark : Sparks) {
    if (!spark) spark = std::make_unique<TPictureS>(*CombineBitmapManage, kSparkPicture, false);
    spark->SetColourEffect(100, 1 + rtl::Random(360), 1 + rtl::Random(100), 1 + rtl::Random(100), 0);
    PlaceSpark(*spark, 26);
  }
}

void TSM_PuzzleBase::DrawFireworks() {
  if (!SparksOn) return;
  const uint32_t elapsed = Now() - SparksStart;
  if (UITargets.Main) {
    rSurface16 target = *UITargets.Main;
    for (auto& spark : Sparks) {
      if (!spark) continue;
      spark->SetOffset(effect_view::OffsetX, effect_view::OffsetY);
      spark->DrawFrame(target);
    }
  }
  // One spark per draw is restarted at a new place, in turn, for 3.5 s; after that they play out
  // until all are freed at 5 s.
  if (elapsed < 3500) {
    SparkIndex = SparkIndex % kSparks + 1;
    if (auto& spark = Sparks[size_t(SparkIndex - 1)]) PlaceSpark(*spark, 1);
  }
  if (elapsed >= 5000) {
    for (auto& spark : Sparks) spark.reset();
    SparksOn = false;
  }
}

void TSM_PuzzleBase::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_Form::Render(Input);
  const TPoint at = GetAbsolutePos();
  DrawPictureNumberPadded(at.X + 661, at.Y + 85, Score, 4, 14, 0);
  if (Se_CachePicDB) {
    const int32_t top10 = Se_CachePicDB->FindPicture("TOP10");
    if (top10 >= 0) Se_CachePicDB->Draw(top10, at.X + 606, at.Y + 156);
    if (PictureNo >= 1 && PictureNo <= 10 && Pictures[size_t(PictureNo)] >= 0)
      Se_CachePicDB->StretchDraw(Pictures[size_t(PictureNo)], TRect{at.X + 45, at.Y + 73, at.X + 173, at.Y + 201},
                                 TRect{0, 0, kBoardSide, kBoardSide}, nullptr, 255);
  }
  // DrawPhase comes before the board because in phase 1 it shuffles the demo that DrawBoard then
  // shows.
  DrawPhase(at.X, at.Y);
  // The whole picture replaces the tiles, which also fills in the sliding puzzle's gap.
  if ((Phase == 3 || Phase == 5) && BoardSolved()) {
    if (Se_CachePicDB && PictureNo >= 1 && PictureNo <= 10 && Pictures[size_t(PictureNo)] >= 0)
      Se_CachePicDB->Draw(Pictures[size_t(PictureNo)], at.X + kBoardX, at.Y + kBoardY);
  } else {
    DrawBoard(at.X, at.Y);
  }
  DrawOverBoard(at.X, at.Y);
  if (DrawFont) {
    for (int32_t j = 1; j <= 10; ++j) {
      const puzzle::TTopEntry& e = Top10[size_t(j - 1)];
      if (e.Name.empty()) continue;
      const int32_t y = at.Y + 216 + 27 * j;
      DrawFont->TextOut12(at.X + 733, y, rtl::Format("%4d", int32_t(e.Score)), kLabel, kOutline, 1, false);
      DrawFont->TextOut12(at.X + 638 + (91 - 7 * int32_t(e.Name.size())) / 2, y, e.Name, kLabel, kOutline, 1,
                          false);
    }
  }
  if (Round != 0) Text16(at.X + 80, at.Y + 244, rtl::Format(B5("第 %d 關"), Round), kLabel);
  DrawFireworks();
  DrawBigText();
}

// ---- The sliding puzzle ----

namespace {
constexpr TSM_PuzzleBase::TKind kSliding{"TSM_Puzzle", 5, 6, 7, 6, 100};
constexpr TSM_PuzzleBase::TKind kRotating{"TSM_RotatePuzzle", 15, 16, 17, 9, 200};
constexpr uint16_t kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
}  // namespace

TSM_Puzzle::TSM_Puzzle() : TSM_PuzzleBase(kSliding) {
  for (int32_t j = 1; j <= 25; ++j) Tiles[size_t(j)]->OnLeftUpTag = [this](int32_t p) { TileClick(p); };
}

// The piece numbered N² stands for the gap. A result of 0 means the board has none, and Borders
// then refuses every move.
static int32_t EmptyOf(const puzzle_board::TBoard& Board, int32_t N) {
  for (int32_t j = 1; j <= N * N; ++j)
    if (Board[size_t(j)] == N * N) return j;
  return 0;
}

void TSM_Puzzle::BoardDealt() {
  EmptyPos = EmptyOf(Board, Size);
}

void TSM_Puzzle::RestoreBoard() {
  TSM_PuzzleBase::RestoreBoard();
  EmptyPos = EmptyOf(Board, Size);
}

std::string TSM_Puzzle::BonusPictureFor(int32_t Item) const {
  return Item == 19600 ? "puzzle_Bonus2" : Item == 19601 ? "puzzle_Bonus3" : "puzzle_Bonus1";
}

void TSM_Puzzle::TileClick(int32_t Position) {
  if (Phase != 2 || !Active || ResetPending || !puzzle_board::Borders(Position, EmptyPos, Size)) return;
  MoveText = std::string(1, char(uint8_t(Position)));
  puzzle::Send(72, Kind.MoveSub, MoveText);
  Slide(Position, EmptyPos);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TSM_Puzzle::Slide(int32_t P, int32_t E) {
  if (!puzzle_board::Borders(P, E, Size)) return;
  // In phase 1 the same rules move the demo board, leaving the dealt board untouched.
  if (Phase == 1) {
    std::swap(DemoBoard[size_t(P)], DemoBoard[size_t(E)]);
    DemoEmpty = P;
    return;
  }
  std::swap(Board[size_t(P)], Board[size_t(E)]);
  EmptyPos = P;
  if (BoardSolved()) {
    SetBigText(6);
    // Stops further moves; the score and the next phase wait for RevRoundEnd.
    Active = false;
  }
}

void TSM_Puzzle::KeyUp(uint16_t& Key, uint32_t Shift) {
  TSM_PuzzleBase::KeyUp(Key, Shift);
  switch (Key) {
    // A key names the way the piece moves, not the gap: left pulls in the piece to the right of
    // the gap. At an edge TileClick drops the position through Borders.
    case kKeyLeft: return TileClick(EmptyPos + 1);
    case kKeyUp: return TileClick(EmptyPos + Size);
    case kKeyRight: return TileClick(EmptyPos - 1);
    case kKeyDown: return TileClick(EmptyPos - Size);
    default: return;
  }
}

void TSM_Puzzle::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSM_PuzzleBase::LeftMouseUp(Shift, PointX, PointY);
  if (Visible && Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TSM_Puzzle::ShuffleDemo() {
  const int32_t n = Size;
  for (int32_t i = 0; i < 2 * n; ++i) {
    static constexpr int32_t kStep[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const auto& step = kStep[rtl::Random(4)];
    // Steps off the board or round a row end are refused by Slide, so at most 2n tries move a
    // piece; using legal slides keeps the demo an order that play can reach from the solved board.
    Slide(DemoEmpty + step[0] + step[1] * n, DemoEmpty);
  }
}

void TSM_Puzzle::DrawBoard(int32_t X, int32_t Y) {
  const bool demo = Phase == 1;
  const puzzle_board::TBoard& b = demo ? DemoBoard : Board;
  const int32_t empty = demo ? DemoEmpty : EmptyPos;
  for (int32_t i = 1; i <= Size * Size; ++i)
    if (i != empty) DrawTile(X, Y, i, b[size_t(i)]);
}

// ---- The rotating puzzle ----

TSM_RotatePuzzle::TSM_RotatePuzzle() : TSM_PuzzleBase(kRotating) {
  for (int32_t j = 1; j <= 25; ++j) {
    // The tile's number is ignored: the hub under the mouse, kept by DrawOverBoard, decides which
    // block turns.
    Tiles[size_t(j)]->OnLeftUpTag = [this](int32_t) { TurnLeft(); };
    Tiles[size_t(j)]->OnRightUpTag = [this](int32_t) { TurnRight(); };
  }
}

void TSM_RotatePuzzle::BoardDealt() {
  HubPicture = FindPicture(Size == 3 ? "Panel_Rotate_L" : "Panel_Rotate_S");
}

std::string TSM_RotatePuzzle::BonusPictureFor(int32_t) const {
  return "puzzle_Bonus1";
}

void TSM_RotatePuzzle::TurnLeft() {
  SendTurn(2);
}

void TSM_RotatePuzzle::TurnRight() {
  SendTurn(1);
}

void TSM_RotatePuzzle::SendTurn(uint8_t Direction) {
  if (Phase != 2 || !Active || ResetPending || Hub < 1) return;
  // Braces make a two-character string, direction then hub; parentheses would mean the hub byte
  // repeated Direction times.
  MoveText = std::string{char(Direction), char(uint8_t(Hub))};
  puzzle::Send(72, Kind.MoveSub, MoveText);
  Turn(Hub, Direction);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TSM_RotatePuzzle::Turn(int32_t H, uint8_t Direction) {
  puzzle_board::TurnBlock(Phase == 1 ? DemoBoard : Board, H, Size, Direction);
  // The demo may pass through the solved order while shuffling, which must not end the round.
  if (Phase != 1 && BoardSolved()) {
    Active = false;
    SetBigText(6);
  }
}

void TSM_RotatePuzzle::RevStart() {
  TSM_PuzzleBase::RevStart();
  Hub = 1;
}

int32_t TSM_RotatePuzzle::HubAt(int32_t ScreenX, int32_t ScreenY) const {
  const int32_t n = Size;
  if (n < 2) return 0;
  // The board is split into (n - 1)² equal zones, larger than the tiles, one for each hub: with n
  // = 3 the lower right quarter is hub 4. A point outside gives 0.
  const int32_t s = kBoardSide / (n - 1);
  const TPoint at = GetAbsolutePos();
  for (int32_t h = 1; h <= (n - 1) * (n - 1); ++h) {
    const int32_t x = at.X + kBoardX + s * ((h - 1) % (n - 1)), y = at.Y + kBoardY + s * ((h - 1) / (n - 1));
    if (ScreenX >= x && ScreenX < x + s && ScreenY >= y && ScreenY < y + s) return h;
  }
  return 0;
}

void TSM_RotatePuzzle::ShuffleDemo() {
  const int32_t hubs = (Size - 1) * (Size - 1);
  for (int32_t i = 0; i < 2 * Size; ++i) Turn(1 + rtl::Random(hubs), uint8_t(1 + rtl::Random(2)));
}

void TSM_RotatePuzzle::DrawBoard(int32_t X, int32_t Y) {
  const puzzle_board::TBoard& b = Phase == 1 ? DemoBoard : Board;
  for (int32_t i = 1; i <= Size * Size; ++i) DrawTile(X, Y, i, b[size_t(i)]);
}

void TSM_RotatePuzzle::DrawOverBoard(int32_t X, int32_t Y) {
  if (Phase != 1 && Phase != 2 && Phase != 5 && Phase != 7) return;
  // Hub is found again on each draw in these phases; in the others the last value stays, but
  // SendTurn works in phase 2 only.
  Hub = 0;
  if (Se_HInputDevice) {
    const TPoint mouse = Se_HInputDevice->GetMousePos();
    Hub = HubAt(mouse.X, mouse.Y);
  }
  const uint32_t now = Now();
  if (now - HubFrameStamp >= 250) {
    HubFrameStamp = now;
    HubFrame = (HubFrame + 1) % 6;
  }
  if (Hub == 0 || HubPicture < 0 || !Se_CachePicDB || Size < 2) return;
  const int32_t w = TileSide(), a = 2 * w + 4;
  // The highlight moves in tile steps, unlike the zones of HubAt, as it lies over the 2 × 2 block.
  // Its six frames are stacked downward, each of height a, so frame 2 starts at 2a.
  Se_CachePicDB->DrawPartMasked(HubPicture, X + kBoardX + w * ((Hub - 1) % (Size - 1)),
                                Y + kBoardY + w * ((Hub - 1) / (Size - 1)), TRect{0, a * HubFrame, a, a * HubFrame + a});
}
