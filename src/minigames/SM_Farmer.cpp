/*
 * Runs the pipe puzzle, in which pieces are laid on a square field so that water from the gate
 * reaches each cell. The server drives it: RevLevels delivers the queues of all levels, RevStart
 * opens input, and a click merely asks for a cell, which RevPlace fills with the next queued
 * piece. ConnectCell then merges groups in Labels, where 1 marks cells joined to the gate. Phase
 * selects the countdown and gate drawn: 0 before the start, 1 playing, 2 after a level, 3 closing,
 * 4 a level set up and waiting.
 */
#include "minigames/SM_Farmer.h"

#include <algorithm>
#include <cstdint>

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
#include "widgets/CL_Font.h"
#include "widgets/Se_Button.h"

namespace pipe_field {

namespace {
// The open sides of kinds 1..11, bit per side (right 1, down 2, left 4, up 8).
constexpr uint8_t kSides[12] = {0, 1 | 2, 1 | 2 | 4, 2 | 4, 1 | 2 | 8, 15, 2 | 4 | 8, 1 | 8, 1 | 4 | 8, 4 | 8, 2 | 8, 1 | 4};
constexpr Side kOpposite[4] = {kLeft, kUp, kRight, kDown};
}  // namespace

bool Opens(int32_t Kind, Side S) {
  // Kind 0, an empty cell, opens nowhere. Kind 10 has the bits 2 | 8, so it opens down and up.
  return Kind >= 1 && Kind <= 11 && (kSides[Kind] >> S & 1) != 0;
}

int32_t Neighbour(int32_t A, Side S, int32_t N) {
  // Cells count from 1 along the rows. With N = 6, cell 6 has nothing to the right (6 % 6 = 0),
  // cell 7 nothing to the left (7 % 6 = 1) and cell 31 nothing below (31 > 30).
  if (N < 1 || A < 1 || A > N * N) return 0;
  switch (S) {
    case kRight: return A % N == 0 ? 0 : A + 1;
    case kDown: return A <= N * (N - 1) ? A + N : 0;
    case kLeft: return A % N == 1 || N == 1 ? 0 : A - 1;
    case kUp: return A > N ? A - N : 0;
  }
  return 0;
}

void ConnectCell(const TCells& Grid, TCells& Labels, int32_t& NextLabel, int32_t A, int32_t N) {
  if (A < 1 || A > N * N || A > kMaxCells) return;
  const int32_t kind = Grid[size_t(A)];
  for (Side s : {kRight, kDown, kLeft, kUp}) {
    if (!Opens(kind, s)) continue;
    // The gate's cell is wet once its piece opens upward, toward the gate.
    if (A == 4 && Opens(kind, kUp)) Labels[4] = 1;
    const int32_t b = Neighbour(A, s, N);
    if (b == 0 || !Opens(Grid[size_t(b)], kOpposite[s])) continue;
    int32_t& la = Labels[size_t(A)];
    int32_t& lb = Labels[size_t(b)];
    if (la != 0 && lb != 0) {
      // The smaller label wins, so label 1 outlives each merge: when a group 3 touches the wet
      // group, all its cells turn from 3 to 1.
      const int32_t keep = std::min(la, lb), drop = std::max(la, lb);
      for (int32_t i = 1; i <= N * N; ++i)
        if (Labels[size_t(i)] == drop) Labels[size_t(i)] = keep;
    } else if (la != 0) {
      lb = la;
    } else if (lb == 0) {
      lb = NextLabel++;
      la = lb;
    } else {
      la = lb;
    }
  }
}

}  // namespace pipe_field

namespace {

using namespace minigame_kit;

// The top-left corner of the field for n = 6, 7, 8.
void Origin(int32_t N, int32_t& X, int32_t& Y) {
  // The fields share the centre 561, 308: 411 + 6 × 25, 386 + 7 × 25 and 361 + 8 × 25 are all 561.
  X = N == 6 ? 411 : N == 7 ? 386 : 361;
  Y = N == 6 ? 158 : N == 7 ? 133 : 108;
}

// The platform clock counts in days, so a second is 1/86400.
constexpr double kSecond = 1.0 / 86400.0;

}  // namespace

TSM_Farmer::TSM_Farmer() {
  Name = "TSM_Farmer";
  SetupPicture("Form_Farmer", 0, 0, 800, 550, false);
  EscClosable = false;
  CanMinimise = false;
  MakeButton(this, "btn_Leave_Blue", 232, 461)->OnLeftUp = [this] { LeaveClick(); };
  RulesButton(this, 232, 432, 8);
  for (int32_t i = 1; i <= pipe_field::kMaxCells; ++i) {
    auto* cell = new TSe_Button(this);
    cell->SetupPicture("Farm0", 0, 0, 50, 50, false);
    cell->Tag = i;
    cell->Caption = std::to_string(i);
    cell->Visible = false;
    cell->OnLeftUpTag = [this](int32_t c) { CellClick(c); };
    CellButtons[size_t(i)] = cell;
  }
  Clear();
  Visible = false;
}

int32_t TSM_Farmer::SizeOf(int32_t L) {
  return L <= 2 ? 6 : L <= 4 ? 7 : 8;
}

void TSM_Farmer::Clear() {
  Top10 = {};
  Grid = {};
  Queues = {};
  Labels = {};
  BigText = 0;
  InputLocked = true;
  Score = Phase = NextPiece = NextLabel = Level = 0;
}

void TSM_Farmer::Show() {
  TSe_Form::Show();
  InputLocked = true;
  ClickStamp = Now();
}

void TSM_Farmer::AnnounceStart(int32_t Minutes) {
  Clear();
  SetPhase(0);
  NextStart = platform::Now() + Minutes * 60 * kSecond;
}

void TSM_Farmer::SetPhase(int32_t P) {
  Phase = P;
  PhaseStamp = Now();
}

void TSM_Farmer::SetBigText(int32_t Code) {
  BigText = Code;
  BigTextStamp = Now();
}

int32_t TSM_Farmer::SecondsTo(double When) {
  const double left = (When - platform::Now()) * 86400.0;
  // The small addition stops rounding in the day fraction from losing a second: 29.9999999 counts
  // as 30. A time already past gives 0.
  return left > 0 ? int32_t(std::min<int64_t>(rtl::Floor(left + 1e-6), INT32_MAX)) : 0;
}

bool TSM_Farmer::AllWet() const {
  const int32_t n = Size();
  // Empty cells have label 0, so the field must be full as well as connected.
  for (int32_t i = 1; i <= n * n; ++i)
    if (Labels[size_t(i)] != 1) return false;
  return true;
}

void TSM_Farmer::CellClick(int32_t Cell) {
  const uint32_t now = Now();
  // Filled cells and clicks within 50 ms of the last are ignored; the unsigned difference stays
  // right when the clock wraps.
  if (InputLocked || Cell < 1 || Cell > pipe_field::kMaxCells || Grid[size_t(Cell)] != 0 || now - ClickStamp < 50)
    return;
  ClickStamp = now;
  ClickedCell = Cell;
  puzzle::Send(72, 11, std::string(1, char(uint8_t(Cell))));
}

void TSM_Farmer::LeaveClick() {
  if (!Player || Player->ActivityType != 8) Hide();
  // Phases 0 and 4 leave at once; in the others a level or its reward is at stake, so the player
  // confirms first.
  if (Phase != 0 && Phase != 4)
    puzzle::Confirm(B5("離開活動將無法得到獎勵，是否確定要離開?"), [] { puzzle::Send(72, 12); });
  else
    puzzle::Send(72, 12);
}

void TSM_Farmer::LayOut() {
  const int32_t n = Size();
  int32_t x0 = 0, y0 = 0;
  Origin(n, x0, y0);
  for (int32_t i = 1; i <= pipe_field::kMaxCells; ++i) {
    TSe_Button* cell = CellButtons[size_t(i)];
    cell->Visible = i <= n * n;
    cell->SetPosition(x0 + 50 * ((i - 1) % n), y0 + 50 * ((i - 1) / n));
  }
}

// A level's start: an empty field whose gate cell holds the fixed vertical pipe, wet.
void TSM_Farmer::StartLevel() {
  ClickedCell = 0;
  Grid = {};
  Labels = {};
  // Label 1 is reserved for water, so new groups count from 2.
  NextLabel = 2;
  // The gate cell is filled below, so the queue starts at entry 2: on a 6 × 6 field entries 2 to
  // 36 fill the remaining 35 cells.
  NextPiece = 2;
  LayOut();
  Grid[4] = 10;
  pipe_field::ConnectCell(Grid, Labels, NextLabel, 4, Size());
}

void TSM_Farmer::RevLevels(std::string_view Payload) {
  Top10 = {};
  Queues = {};
  Level = 1;
  size_t at = 1;
  for (int32_t l = 1; l <= kLevels; ++l) {
    const int32_t n = SizeOf(l);
    // The queues follow one another without separators from byte 1 on: 36 + 36 + 49 + 49 + 64 + 64
    // = 298 bytes.
    for (int32_t k = 1; k <= n * n; ++k) Queues[size_t(l)][size_t(k)] = TPayloadCodec::ByteAt(Payload, at++);
  }
  StartLevel();
  LevelEnd = platform::Now() + kLevelMs / 1000 * kSecond;
  SetBigText(10);
}

void TSM_Farmer::RevLevel(std::string_view Payload) {
  const uint8_t level = TPayloadCodec::ByteAt(Payload, 1);
  if (level < 1 || level > kLevels) return puzzle::Dropped("72/25", "level outside 1..6");
  Level = level;
  StartLevel();
  Show();
  SetPhase(4);
  SetBigText(10);
}

void TSM_Farmer::RevStart() {
  SetPhase(1);
  InputLocked = false;
  LevelEnd = platform::Now() + kLevelMs / 1000 * kSecond;
  SetBigText(4);
}

void TSM_Farmer::RevPlace() {
  InputLocked = false;
  const int32_t n = Size();
  // Without a cell asked for there is nowhere to lay the piece.
  if (Level < 1 || NextPiece > n * n || ClickedCell < 1 || ClickedCell > n * n) return;
  Grid[size_t(ClickedCell)] = Queues[size_t(Level)][size_t(NextPiece)];
  ++NextPiece;
  pipe_field::ConnectCell(Grid, Labels, NextLabel, ClickedCell, n);
  // Forgetting the cell makes a second answer without a new click lay nothing.
  ClickedCell = 0;
}

void TSM_Farmer::RevLevelEnd(std::string_view Payload) {
  InputLocked = true;
  Score = TPayloadCodec::I32At(Payload, 1);
  TimeLeftAtEnd = SecondsTo(LevelEnd);
  // The next level waits for the old one's time to run out: finishing with 40 seconds left starts
  // a countdown of 40 seconds.
  NextStart = LevelEnd;
  SetPhase(2);
  SetBigText(AllWet() ? 6 : 9);
}

void TSM_Farmer::RevTop10(std::string_view Payload) {
  PageStamp = Now();
  Top10 = {};
  puzzle::ReadScoreFirst(Payload, Top10);
}

void TSM_Farmer::RevResult(std::string_view Payload) {
  Level = 0;
  puzzle::AwardLine(TPayloadCodec::I32At(Payload, 1), TPayloadCodec::I32At(Payload, 5));
  puzzle::ShortMessage(B5("活動結束，即將傳出活動場地"), 1500);
  // LevelEnd is reused here as the closing time, which phase 3 counts down.
  LevelEnd = platform::Now() + 3 * kSecond;
  SetPhase(3);
}

void TSM_Farmer::DrawPhase(int32_t X, int32_t Y) {
  int32_t time = 0;
  bool open = true;
  const TSe_Button* gateCell = CellButtons[4];
  switch (Phase) {
    case 0:
      time = 150, open = false;
      Text16(X + 250, Y + 82, rtl::Format(B5("活動開始還有:%3d秒"), SecondsTo(NextStart)), kCountdown);
      break;
    case 1:
      time = SecondsTo(LevelEnd);
      break;
    case 2:
      time = TimeLeftAtEnd;
      Text16(X + 250, Y + 82,
             rtl::Format(B5(Level == 6 ? "最後回合結束:%d秒" : "下回合開始:%d秒"), SecondsTo(NextStart)), kCountdown);
      break;
    case 3:
      time = 0, open = false;
      Text16(X + 250, Y + 76, rtl::Format(B5("將在:%d秒後關閉"), SecondsTo(LevelEnd)), kCountdown);
      break;
    default:
      time = 150;
      break;
  }
  DrawPictureNumberPadded(X + 379, Y + 11, time, 3, 14, 0);
  // Placed relative to cell 4, so the gate moves with the field when its size changes.
  Draw(open ? "Farm_Gate1" : "Farm_Gate0", X + gateCell->X - 24, Y + gateCell->Y - 47);
}

void TSM_Farmer::DrawTop10(int32_t X, int32_t Y) {
  Draw("panel_Top5", X + 42, Y + 241);
  const uint32_t now = Now();
  if (now - PageStamp >= 1000) PageStamp = now;
  // The list turns over about every three seconds: a stamp of 9400 gives 9 % 6 = 3 and entries 1
  // to 5, one of 12400 gives 0 and entries 6 to 10.
  const int32_t first = PageStamp / 1000 % 6 > 2 ? 1 : 6;
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t e = first + k;
    if (StripFont) StripFont->DrawNumber(X + 69, Y + 258 + 46 * k, std::to_string(e), 1, 10);
    const puzzle::TTopEntry& entry = Top10[size_t(e - 1)];
    if (entry.Name.empty() || !DrawFont) continue;
    DrawFont->TextOut12(X + 94, Y + 254 + 46 * k, rtl::Format("%9d", int32_t(entry.Score)), kLabel, kOutline, 0,
                        false);
    DrawFont->TextOut12(X + 62, Y + 277 + 46 * k, entry.Name, kLabel, kOutline, 0, false);
  }
}

void TSM_Farmer::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_Form::Render(Input);
  const TPoint at = GetAbsolutePos();
  const int32_t n = Size();
  if (Level != 0) Text16(at.X + 250, at.Y + 63, rtl::Format(B5("第%d/%d回合"), Level, kLevels), kCountdown);
  const TSe_Button* first = CellButtons[1];
  Draw("Farm_Panel" + std::to_string(n == 6 ? 1 : n == 7 ? 2 : 3), at.X + first->X - 4, at.Y + first->Y - 4);
  Draw("Farm_Pipe", at.X + 41, at.Y + 104);
  DrawPictureNumberPadded(at.X + 64, at.Y + 83, Score, 4, 14, 0);
  DrawPhase(at.X, at.Y);
  if (Phase == 1 && Level >= 1) {
    // Shows the next piece at 249 and up to three after it at 182, 119 and 56, fewer when the
    // queue runs out.
    for (int32_t k = 0; k <= 3 && NextPiece + k <= n * n; ++k) {
      const int32_t kind = Queues[size_t(Level)][size_t(NextPiece + k)];
      if (kind >= 1 && kind <= 11)
        Draw("Farm0-" + std::to_string(kind), at.X + (k == 0 ? 249 : 245 - 63 * k), at.Y + 158);
    }
  }
  for (int32_t i = 1; i <= n * n; ++i) {
    const TSe_Button* cell = CellButtons[size_t(i)];
    const int32_t kind = Grid[size_t(i)];
    // Label 1 picks the wet picture; other groups look dry however many pieces they join.
    const std::string picture = kind < 1 || kind > 11 ? std::string("Farm0")
                                : Labels[size_t(i)] == 1 ? "Farm1-" + std::to_string(kind)
                                                         : "Farm0-" + std::to_string(kind);
    Draw(picture, at.X + cell->X, at.Y + cell->Y);
  }
  DrawTop10(at.X, at.Y);
  puzzle::StepBigText(BigText, BigTextStamp, Now());
  puzzle::DrawBigText(BigText, Level, false);
}
