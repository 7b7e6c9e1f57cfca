/*
 * Runs the client side of a timed tile-turning puzzle on a 9 by 9 board. A stage message fills
 * Dealt and copies it to Current; each deal, turn or reset then runs Flood and ShowCells, so the
 * lit flags and pictures match the tiles. A turn is applied at once and also sent, while a reset
 * waits for the server's answer. Phase picks the counter that DrawPhase steps, and since counters
 * step only while drawing, play opens from Render and not from a message.
 */
#include "minigames/MS_Circuit.h"

#include "characters/Player.h"
#include "minigames/MiniGameKit.h"
#include "minigames/SM_GameManage.h"
#include "net/PayloadCodec.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_panel.h"

namespace circuit {

namespace {
// Open sides by kind 0..15, a bit per side: right 1, down 2, left 4, up 8.
constexpr uint8_t kSides[16] = {0, 3, 7, 6, 11, 15, 14, 9, 13, 12, 10, 5, 2, 8, 1, 4};
// Each row lists one shape in clockwise order, so one step right is a quarter turn: kinds 1, 3, 9,
// 7 have masks 3, 6, 12, 9. Straights have only two positions and are listed twice to fill the
// row.
constexpr int32_t kGroups[4][4] = {{1, 3, 9, 7}, {2, 6, 8, 4}, {10, 11, 10, 11}, {14, 12, 15, 13}};

// Sides count 0 right, 1 down, 2 left, 3 up. Kind 1 has mask 3, so sides 0 and 1 are open.
bool Opens(int32_t Kind, int Side) {
  return Kind >= 0 && Kind <= 15 && (kSides[Kind] >> Side & 1) != 0;
}

// Cells are numbered 1 to 81 row by row, which leaves 0 free to mean off the board. Cell 9 has no
// right neighbour (9 % 9 is 0), and cell 10 has no left one (10 % 9 is 1).
int32_t Neighbour(int32_t A, int Side) {
  switch (Side) {
    case 0: return A % kSide == 0 ? 0 : A + 1;
    case 1: return A > kCells - kSide ? 0 : A + kSide;
    case 2: return A % kSide == 1 ? 0 : A - 1;
    default: return A <= kSide ? 0 : A - kSide;
  }
}

// Depth-first search from A. A cell is marked lit before its neighbours are tried, so loops of
// tiles end and each lamp is counted once. Depth is never lowered: it counts visited cells, not
// nesting.
void Conduct(TBoard& B, int32_t A) {
  if (B.Depth > kMaxDepth) return;
  ++B.Depth;
  B.Lit[size_t(A)] = true;
  const int32_t kind = B.Tiles[size_t(A)];
  if (IsEnd(kind)) ++B.LitEnds;
  for (int side = 0; side < 4; ++side) {
    if (!Opens(kind, side)) continue;
    const int32_t b = Neighbour(A, side);
    // Current passes only if the neighbour opens the facing side: going right (0) needs its left
    // (2).
    if (b == 0 || B.Lit[size_t(b)] || !Opens(B.Tiles[size_t(b)], (side + 2) % 4)) continue;
    Conduct(B, b);
  }
}

}  // namespace

bool IsEnd(int32_t Kind) {
  return Kind >= 12 && Kind <= 15;
}

// Stepping 3 places in a row of 4 is one step back, hence counter-clockwise. Lamps turn only into
// lamps, so the dealt lamp count stays valid after any turn.
int32_t Turned(int32_t Kind, bool Clockwise) {
  for (const auto& group : kGroups)
    for (int i = 0; i < 4; ++i)
      if (group[i] == Kind) return group[(i + (Clockwise ? 1 : 3)) % 4];
  return Kind;  // the cross and the empty cell
}

// The old result is wiped first, because Conduct skips cells already lit and adds to LitEnds.
void Flood(TBoard& Board, int32_t Source) {
  Board.LitEnds = 0;
  Board.Depth = 0;
  Board.Lit = {};
  if (Source >= 1 && Source <= kCells) Conduct(Board, Source);
}

bool Solved(const TBoard& Board, int32_t DealtEnds) {
  if (Board.LitEnds != DealtEnds) return false;
  for (int32_t i = 1; i <= kCells; ++i)
    if (!Board.Lit[size_t(i)]) return false;
  return true;
}

}  // namespace circuit

namespace {

using namespace minigame_kit;

}  // namespace

TMS_Circuit::TMS_Circuit() {
  Name = "TMS_Circuit";
  SetupPicture("Form_Circuit", 0, 0, 800, 550, false);
  EscClosable = false;
  CanMinimise = false;
  MakeButton(this, "btn_Leave_Blue", 500, 486)->OnLeftUp = [this] { LeaveClick(); };
  RulesButton(this, 500, 456, 11);
  MakeButton(this, "btn_Reset_Red", 500, 406)->OnLeftUp = [this] { ResetClick(); };
  BoardPanel = new TSe_panel(this);
  BoardPanel->SetupPicture("Panel_Circuit", 30, 64, 450, 450, false);
  BoardPanel->PixelHit = false;
  BoardPanel->StateRows = false;
  // Index 0 of CellButtons stays null, matching the 1-based cells. Cell 11 lands in column 1, row
  // 1, at (50, 50).
  for (int32_t i = 1; i <= circuit::kCells; ++i) {
    auto* cell = new TMS_Button(BoardPanel);
    // The tile's picture is set as the board changes; its source is the whole 50 x 50 tile.
    cell->SetupPicture("", 50 * ((i - 1) % 9), 50 * ((i - 1) / 9), 50, 50, true, 0, 0, 50, 50);
    cell->PixelHit = false;
    cell->Tag = i;
    cell->OnLeftUpTag = [this](int32_t c) { TurnLeft(c); };
    cell->OnRightUpTag = [this](int32_t c) { TurnRight(c); };
    CellButtons[size_t(i)] = cell;
  }
  // Clear writes to every cell button, so it must follow the loop that creates them.
  Clear();
  Visible = false;
}

void TMS_Circuit::Clear() {
  Stage = Phase = BigText = Source = TimeLeft = Countdown = 0;
  MoveText.clear();
  Dealt = {};
  Current = {};
  Top10 = {};
  Playing = false;
  Score = 0;
  for (int32_t i = 1; i <= circuit::kCells; ++i) CellButtons[size_t(i)]->Picture = -1;
}

void TMS_Circuit::Hide() {
  TSe_Form::Hide();
  Clear();
}

// Restamping gives the new phase's counter a full first second.
void TMS_Circuit::SetPhase(int32_t P) {
  Phase = P;
  PhaseStamp = Now();
}

void TMS_Circuit::SetBigText(int32_t Code) {
  BigText = Code;
  BigTextStamp = Now();
}

void TMS_Circuit::StartWaiting(int32_t Seconds) {
  SetPhase(4);
  Countdown = Seconds;
}

// Each cell shows its tile, lit or dry.
void TMS_Circuit::ShowCells() {
  for (int32_t i = 1; i <= circuit::kCells; ++i) {
    const int32_t kind = Current.Tiles[size_t(i)];
    const std::string name =
        std::string(Current.Lit[size_t(i)] ? "Circuit1-" : "Circuit0-") + std::to_string(kind);
    CellButtons[size_t(i)]->Picture = kind == 0 || !Se_CachePicDB ? -1 : Se_CachePicDB->FindPicture(name);
  }
}

void TMS_Circuit::Turn(int32_t Cell, uint8_t Direction) {
  if (!Playing || Cell < 1 || Cell > circuit::kCells) return;
  MoveText = std::string{char(uint8_t(Cell)), char(Direction)};
  // The move goes out as two bytes, cell then direction (1 clockwise, 2 counter-clockwise),
  // without waiting for a reply.
  puzzle::Send(72, 20, MoveText);
  int32_t& kind = Current.Tiles[size_t(Cell)];
  kind = circuit::Turned(kind, Direction == 1);
  circuit::Flood(Current, Source);
  ShowCells();
  // Clearing Playing blocks further turns. Phase 3 no longer steps TimeLeft, so the unused seconds
  // are kept for RevStageEnd.
  if (circuit::Solved(Current, Dealt.EndCount)) {
    SetPhase(3);
    SetBigText(6);
    Playing = false;
  }
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TMS_Circuit::TurnLeft(int32_t Cell) {
  Turn(Cell, 2);
}

void TMS_Circuit::TurnRight(int32_t Cell) {
  Turn(Cell, 1);
}

// Only the request is sent here; the tiles change in RevBoardReset.
void TMS_Circuit::ResetClick() {
  if (Phase != 1 || !Playing) return;
  MoveText.clear();
  puzzle::Send(72, 19);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TMS_Circuit::LeaveClick() {
  // Hide clears Phase to 0, so this path skips the question below and goes straight to
  // ConfirmLeave.
  if (!Player || Player->ActivityType != 11) Hide();
  if (Phase != 0 && Phase != 4)
    puzzle::Confirm(B5("離開活動將無法得到獎勵，是否確定要離開?"), [this] { ConfirmLeave(); });
  else
    ConfirmLeave();
}

void TMS_Circuit::ConfirmLeave() {
  MoveText.clear();
  puzzle::Send(72, 18);
}

void TMS_Circuit::RevStage(std::string_view Payload) {
  using C = TPayloadCodec;
  // Byte 1 is the stage, bytes 2 to 82 the tiles and byte 83 the source. Both limits are tested
  // before anything is stored, so a dropped message leaves the old board intact.
  const uint8_t stage = C::ByteAt(Payload, 1);
  const uint8_t source = C::ByteAt(Payload, 2 + circuit::kCells);
  if (stage < 1 || stage > 8) return puzzle::Dropped("72/51", "stage outside 1..8");
  if (source > circuit::kCells) return puzzle::Dropped("72/51", "source outside the board");
  Stage = stage;
  Dealt = {};
  for (int32_t i = 1; i <= circuit::kCells; ++i) {
    const uint8_t kind = C::ByteAt(Payload, size_t(1 + i));
    Dealt.Tiles[size_t(i)] = kind <= 15 ? kind : 0;
    if (circuit::IsEnd(Dealt.Tiles[size_t(i)])) ++Dealt.EndCount;
  }
  Source = source;
  Current = Dealt;
  circuit::Flood(Current, Source);
  ShowCells();
  Show();
  Countdown = 5;
  SetPhase(4);
  SetBigText(10);
}

// Countdown is left as it stands: phase 2 finishes what phase 4 began, and only then does the
// 90-second TimeLeft start to run.
void TMS_Circuit::RevStart() {
  SetBigText(4);
  SetPhase(2);
  TimeLeft = 90;
}

void TMS_Circuit::RevStageEnd(std::string_view Payload) {
  Playing = false;
  Score = TPayloadCodec::U16At(Payload, 1);
  if (!circuit::Solved(Current, Dealt.EndCount)) SetBigText(5);
  if (TPayloadCodec::ByteAt(Payload, 3) == 1) {
    TimeLeft = 3;
    SetPhase(6);
  } else {
    // The wait for the next stage is the time left over: a stage solved with 40 seconds remaining
    // counts down from 40.
    Countdown = TimeLeft;
    SetPhase(3);
  }
}

void TMS_Circuit::RevTop10(std::string_view Payload) {
  Top10 = {};
  puzzle::ReadScoreFirst(Payload, Top10);
}

void TMS_Circuit::RevBoardReset() {
  if (!Playing) return;
  // Dealt is never flooded, so its Lit flags are all false and the copy must be flooded again.
  Current = Dealt;
  circuit::Flood(Current, Source);
  ShowCells();
}

void TMS_Circuit::RevResult(std::string_view Payload) {
  Stage = 0;
  int64_t experience = 0, points = 0;
  puzzle::ReadAward(Payload, experience, points);
  puzzle::AwardLine(experience, points);
  puzzle::ShortMessage(B5("活動結束，即將傳出活動場地"), 1500);
  TimeLeft = 3;
  SetPhase(5);
}

// Takes off at most one second per call, even after a long gap between frames, and stops at 0. The
// unsigned subtraction stays right when the tick counter wraps.
void TMS_Circuit::StepSeconds(int32_t& Count) {
  const uint32_t now = Now();
  if (now - PhaseStamp >= 1000 && Count > 0) {
    PhaseStamp = now;
    --Count;
  }
}

void TMS_Circuit::DrawPhase(int32_t X, int32_t Y) {
  int32_t time = 0;
  switch (Phase) {
    case 1:
      StepSeconds(TimeLeft);
      time = TimeLeft;
      break;
    case 2:
      StepSeconds(Countdown);
      time = TimeLeft;
      if (Countdown == 0) {
        // Phase is set directly, keeping the stamp that StepSeconds left.
        Phase = 1;
        Playing = true;
      }
      break;
    case 3:
      StepSeconds(Countdown);
      time = TimeLeft;
      Text16(X + 500, Y + 124, rtl::Format(B5(Stage == 8 ? "最後回合結束:%d秒" : "下回合開始:%d秒"), Countdown),
             kCountdown);
      break;
    case 4:
      StepSeconds(Countdown);
      Text16(X + 500, Y + 124, rtl::Format(B5("活動開始還有:%3d秒"), Countdown), kCountdown);
      break;
    case 5:
      StepSeconds(TimeLeft);
      Text16(X + 500, Y + 124, rtl::Format(B5("將在:%d秒後關閉"), TimeLeft), kCountdown);
      break;
    default:
      break;
  }
  DrawPictureNumberPadded(X + 379, Y + 11, time, 3, 14, 0);
}

void TMS_Circuit::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_Form::Render(Input);
  const TPoint at = GetAbsolutePos();
  const int32_t bx = at.X + 30, by = at.Y + 64;
  for (int32_t i = 1; i <= circuit::kCells; ++i) {
    if (i == Source || !circuit::IsEnd(Current.Tiles[size_t(i)])) continue;
    Draw(Current.Lit[size_t(i)] ? "Circuit1" : "Circuit0", bx + 50 * ((i - 1) % 9), by + 50 * ((i - 1) / 9));
  }
  if (Source != 0) Draw("Circuit_Cell", bx + 50 * ((Source - 1) % 9), by + 50 * ((Source - 1) / 9));
  DrawPictureNumberPadded(at.X + 688, at.Y + 80, Score, 4, 14, 0);
  Draw("TOP10", at.X + 606, at.Y + 156);
  if (DrawFont) {
    for (int32_t j = 1; j <= 10; ++j) {
      const puzzle::TTopEntry& e = Top10[size_t(j - 1)];
      if (e.Name.empty()) continue;
      const int32_t y = at.Y + 216 + 27 * j;
      DrawFont->TextOut12(at.X + 733, y, rtl::Format("%4d", int32_t(e.Score)), kLabel, kOutline, 1, false);
      // Centres the name in 91 pixels at 7 per byte: 7 bytes give an offset of (91 - 49) / 2 = 21.
      DrawFont->TextOut12(at.X + 638 + (91 - 7 * int32_t(e.Name.size())) / 2, y, e.Name, kLabel, kOutline, 1, false);
    }
  }
  if (Stage != 0) Text16(at.X + 545, at.Y + 74, rtl::Format(B5("第 %d 關"), Stage), kLabel);
  HoverCell = 0;
  if (Se_HInputDevice) {
    const TPoint mouse = Se_HInputDevice->GetMousePos();
    const int32_t cx = mouse.X - bx, cy = mouse.Y - by;
    // Negative offsets are refused first, since -10 / 50 is 0 and would hit the first column.
    // Offset (120, 60) gives 1 * 9 + 2 + 1 = cell 12.
    if (cx >= 0 && cy >= 0 && cx < 50 * Size && cy < 50 * Size) HoverCell = cy / 50 * Size + cx / 50 + 1;
  }
  const uint32_t now = Now();
  if (now - HoverStamp >= 250) {
    HoverStamp = now;
    HoverFrame = (HoverFrame + 1) % 5;
  }
  if (HoverCell != 0 && Se_CachePicDB) {
    const int32_t blink = Se_CachePicDB->FindPicture("Btn_Blink");
    if (blink >= 0)
      Se_CachePicDB->DrawPartMasked(blink, bx + 50 * ((HoverCell - 1) % Size), by + 50 * ((HoverCell - 1) / Size),
                                    TRect{0, 52 * HoverFrame, 52, 52 * HoverFrame + 52});
  }
  DrawPhase(at.X, at.Y);
  puzzle::StepBigText(BigText, BigTextStamp, now);
  puzzle::DrawBigText(BigText, Stage, false);
}
