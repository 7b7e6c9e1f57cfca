/*
 * Runs the cube-face puzzle window, with the server in charge of the rounds. RevRound deals the
 * five faces, RevStart starts a 60-second clock, and an arrow press only sends a move; the cells
 * turn when RevMove brings it back. RevScore ends the round and turns the unused seconds into the
 * pause, and RevResult starts the closing count. Phase selects the status line (1 waiting, 2
 * pause, 3 closing), while SecondStamp is shared by the game clock, the pause and the close. The
 * clock and the pause step in Paint, so drawing also moves time on.
 */
#include "minigames/SM_MagicTrain.h"

#include <algorithm>

#include "characters/Player.h"
#include "minigames/SM_GameManage.h"
#include "missions/ActivityHooks.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/Se_Button.h"

namespace {

constexpr uint32_t kText = 0x11233B, kTextOutline = 0x79BCCA, kLabel = 9563124, kOutline = 1978176;

uint32_t Now() {
  return platform::GetTickCount();
}

void Text16(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour = kText, uint32_t Outline = kTextOutline) {
  if (DrawFont) DrawFont->TextOut16(X, Y, Text, Colour, Outline, 1, false);
}

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

// The ring of nine cells: Cell(i) for i = 0..8 in reading order.
template <class Cell>
void TurnRing(Cell cell, bool Forward) {
  // The old values are copied out first because the writes overlap the reads. Forward gives cell i
  // the value of cell i + 1, so the value of cell 3 passes to cell 2 and that of cell 0 wraps
  // round to cell 8; backward does the reverse.
  std::array<int32_t, 9> old{};
  for (int i = 0; i < 9; ++i) old[size_t(i)] = cell(i);
  for (int i = 0; i < 9; ++i) cell(i) = old[size_t(Forward ? (i + 1) % 9 : (i + 8) % 9)];
}

}  // namespace

TSM_MagicTrain::TSM_MagicTrain() {
  Name = "TSM_MagicTrain";
  SetupPicture("Form_MagicTrain", (ScreenWidth - 800) / 2, (ScreenHeight - 550) / 2, 800, 550, false);
  EscClosable = false;
  CanMinimise = false;
  TSe_Button* rules = MakeButton(this, "Btn_Doc_B", 667, 470, 72, 25);
  rules->Tag = 5;
  rules->OnLeftUpTag = [](int32_t Type) {
    if (SM_Rule) SM_Rule->ShowRules(Type);
  };
  MakeButton(this, "btn_Close", 667, 502, 72, 25)->OnLeftUp = [this] { CloseClick(); };
  // Each line gets its four arrows twice, 210 pixels apart on opposite edges of the front face, 24
  // buttons in all; both copies send the same move.
  for (int32_t line = 1; line <= 3; ++line) {
    for (int32_t side = 0; side <= 1; ++side) {
      const struct {
        const char* Picture;
        int32_t X, Y, W, H;
        uint8_t Type;
      } arrows[] = {
          {"Arrow_L7", 433 + 210 * side, 199 + 62 * (line - 1), 19, 31, 3},
          {"Arrow_R7", 433 + 210 * side, 230 + 62 * (line - 1), 19, 31, 4},
          {"Arrow_U7", 454 + 62 * (line - 1), 177 + 210 * side, 31, 19, 1},
          {"Arrow_D7", 485 + 62 * (line - 1), 177 + 210 * side, 31, 19, 2},
      };
      for (const auto& a : arrows) {
        TSe_Button* b = MakeButton(this, a.Picture, a.X, a.Y, a.W, a.H);
        b->Tag = line;
        // Copied out so the handler keeps its own value: the arrows array is gone once the loop
        // pass ends.
        const uint8_t type = a.Type;
        b->OnLeftDownTag = [this, type](int32_t Line) { Arrow(type, Line); };
      }
    }
  }
  Visible = false;
}

void TSM_MagicTrain::Reset() {
  Top10 = {};
  Cells = {};
  Mode = Round = 0;
  Score = 0;
  Phase = 0;
  StepsLeft = 0;
  Playing = false;
}

void TSM_MagicTrain::Show() {
  TSe_Form::Show();
  // RevRound also opens the window through here, so the clock shows 0 until RevStart sets it to
  // 60.
  SecondsLeft = 0;
}

void TSM_MagicTrain::StartWaiting(double Start) {
  Phase = 1;
  StartTime = Start;
}

void TSM_MagicTrain::SetBigText(int32_t Code) {
  BigText = Code;
  BigTextStamp = Now();
}

void TSM_MagicTrain::Arrow(uint8_t Type, int32_t Line) {
  MoveLine = uint8_t(Line);
  MoveType = Type;
  SendMove();
}

void TSM_MagicTrain::SendMove() {
  // The cells stay as they are here, since turning them now would turn them a second time when
  // RevMove arrives.
  if (!Playing || !FConnect) return;
  FConnect->State.Game.TrainMove1 = MoveLine;
  FConnect->State.Game.TrainMove2 = MoveType;
  FConnect->SedMsg(72, 2);
}

void TSM_MagicTrain::Leave() {
  puzzle::Send(72, 4);
  Hide();
}

void TSM_MagicTrain::CloseClick() {
  if (!Player || Player->ActivityType != 5) Hide();
  // Mode 3 is the event run, where leaving costs the reward, so it asks first; RevResult clears
  // Mode, so closing after the result does not ask.
  if (Mode == 3)
    puzzle::Confirm(B5("離開活動將無法得到獎勵，是否確定要離開?"), [this] { Leave(); });
  else
    Leave();
}

void TSM_MagicTrain::ShiftColumn(TCells& C, int32_t Column, uint8_t Type) {
  if (Column < 1 || Column > 3 || (Type != 1 && Type != 2)) return;
  // The ring runs down through top, front and bottom, three rows each, so i / 3 picks the face and
  // i % 3 + 1 the row. Moving a column up takes front row 1 (i = 3) to top row 3 (i = 2), and top
  // row 1 comes back in at bottom row 3.
  static constexpr int kFaces[3] = {kTop, kFront, kBottom};
  TurnRing([&](int i) -> int32_t& { return C[size_t(kFaces[i / 3])][size_t(i % 3 + 1)][size_t(Column)]; },
           Type == 1);
}

void TSM_MagicTrain::ShiftRow(TCells& C, int32_t Row, uint8_t Type) {
  if (Row < 1 || Row > 3 || (Type != 3 && Type != 4)) return;
  // The same ring lying flat: a move left takes front column 1 to left column 3, and left column 1
  // wraps to right column 3.
  static constexpr int kFaces[3] = {kLeft, kFront, kRight};
  TurnRing([&](int i) -> int32_t& { return C[size_t(kFaces[i / 3])][size_t(Row)][size_t(i % 3 + 1)]; },
           Type == 3);
}

bool TSM_MagicTrain::IsFrontSolved() {
  const int32_t first = Cells[kFront][1][1];
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c)
      if (Cells[kFront][size_t(r)][size_t(c)] != first) return false;
  // Not a pure test: a solved face also switches to the pause phase, so calling this during play
  // changes what Paint shows.
  Phase = 2;
  return true;
}

std::string TSM_MagicTrain::PauseText() const {
  return rtl::Format(B5(Round == 10 ? "最後回合結束:%d秒" : "下回合開始:%d秒"), NextRoundSeconds);
}

int32_t TSM_MagicTrain::CloseCount() const {
  // The signed difference turns negative once the stamp has passed, also across a wrap of the tick
  // counter. With 2500 ms to go the count is 2.
  const int32_t ahead = int32_t(SecondStamp - Now());
  return ahead > 0 ? ahead / 1000 : 0;
}

void TSM_MagicTrain::RevMove(std::string_view Payload) {
  if (!Playing) return;
  using C = TPayloadCodec;
  StepsLeft = C::ByteAt(Payload, 1);
  MoveLine = C::ByteAt(Payload, 2);
  MoveType = C::ByteAt(Payload, 3);
  if (MoveType == 1 || MoveType == 2) ShiftColumn(Cells, MoveLine, MoveType);
  if (MoveType == 3 || MoveType == 4) ShiftRow(Cells, MoveLine, MoveType);
}

void TSM_MagicTrain::RevScore(std::string_view Payload) {
  const uint16_t value = TPayloadCodec::U16At(Payload, 1);
  Score = Mode == 3 ? uint16_t(Score + value) : value;
  if (StepsLeft == 0) Phase = 2;
  MoveType = MoveLine = 0;
  Playing = false;
  // What is left on the clock becomes the pause: solving with 23 s to go gives a 23 s wait.
  NextRoundSeconds = SecondsLeft;
  if (IsFrontSolved()) SetBigText(6);
}

void TSM_MagicTrain::RevEventMode() {
  // Reset comes first because it clears Mode.
  Reset();
  Mode = 3;
}

void TSM_MagicTrain::RevRound(std::string_view Payload) {
  using C = TPayloadCodec;
  Show();
  Phase = 0;
  Round = C::ByteAt(Payload, 1);
  StepsLeft = C::ByteAt(Payload, 2);
  size_t at = 3;
  // Colours come as 45 bytes from byte 3, face by face and row by row; face 5, row 2, column 2 is
  // byte 3 + 36 + 3 + 1 = 43.
  for (int f = 1; f <= 5; ++f)
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) {
        const uint8_t colour = C::ByteAt(Payload, at++);
        Cells[size_t(f)][size_t(r)][size_t(c)] = colour <= 5 ? colour : 0;  // others draw as empty
      }
  SetBigText(7);
}

void TSM_MagicTrain::RevTop10(std::string_view Payload) {
  puzzle::ReadScoreFirst(Payload, Top10);
}

void TSM_MagicTrain::RevResult(std::string_view Payload) {
  Mode = Round = 0;
  Playing = false;
  int64_t experience = 0, points = 0;
  puzzle::ReadAward(Payload, experience, points);
  puzzle::AwardLine(experience, points);
  Phase = 3;
  SecondStamp = Now() + 3000;
}

void TSM_MagicTrain::RevStart() {
  SecondStamp = Now();
  Playing = true;
  SetBigText(4);
  SecondsLeft = 60;
}

void TSM_MagicTrain::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  // The close is timed from a stamp 3 s ahead: the count shows 0 for its last 3 s.
  if (Phase == 3 && int32_t(Now() - SecondStamp) >= 3000) return Hide();
  TSe_Form::Render(Input);
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) {
    const int32_t panel = Se_CachePicDB->FindPicture("Panel24");
    if (panel >= 0) Se_CachePicDB->Draw(panel, at.X + 665, at.Y + 67);
  }
  DrawPictureNumberPadded(at.X + 686, at.Y + 79, Score, 4, 14, 0);
  DrawBigText();
}

void TSM_MagicTrain::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  const int32_t x = at.X, y = at.Y;
  Text16(x + 344, y + 87, B5("剩餘步數"));
  Text16(x + 344, y + 109, B5("還有   次"));
  Text16(x + 381, y + 109, rtl::Format("%2d", int32_t(StepsLeft)), 0x0000FF);
  Text16(x + 121, y + 204, B5("  姓   名  "), kLabel, kOutline);
  Text16(x + 216, y + 204, B5("得分"), kLabel, kOutline);
  if (Mode == 3) Text16(x + 343, y + 165, rtl::Format(B5("第%d/%d回合"), Round, 10));
  const uint32_t now = Now();
  if (Phase == 1) {
    const double serverNow = ActivityHooks.ServerNow ? ActivityHooks.ServerNow() : platform::Now();
    // Date-times count days, so the difference times 86400 gives seconds, rounded to the nearest
    // and held at 0 once the start has passed. With 125 s left the line shows 2 minutes, with 59 s
    // it shows seconds.
    const int64_t left = std::max<int64_t>(0, rtl::Floor((StartTime - serverNow) * 86400.0 + 0.5));
    const int64_t minutes = left / 60 % 60, seconds = left % 60;
    if (minutes != 0)
      Text16(x + 325, y + 53, rtl::Format(B5("活動開始還有:%d分鐘"), minutes));
    else
      Text16(x + 325, y + 53, rtl::Format(B5("活動開始還有:%3d秒"), seconds));
  } else if (Phase == 2) {
    // At most one second comes off per paint, and the stamp moves to now, so a long gap between
    // paints costs one count, not several.
    if (int32_t(now - SecondStamp) >= 1000 && NextRoundSeconds > 0) {
      SecondStamp = now;
      --NextRoundSeconds;
    }
    Text16(x + (Round == 10 ? 321 : 330), y + 145, PauseText());
  } else if (Phase == 3) {
    Text16(x + 315, y + 145, rtl::Format(B5("將在:%d秒後關閉"), CloseCount()));
  }
  if (Playing && int32_t(now - SecondStamp) >= 1000 && SecondsLeft > 0) {
    SecondStamp = now;
    --SecondsLeft;
  }
  DrawPictureNumberPadded(x + 389, y + 11, SecondsLeft, 2, 14, 0);
  if (DrawFont) {
    for (int i = 1; i <= 10; ++i) {
      const puzzle::TTopEntry& e = Top10[size_t(i - 1)];
      if (e.Name.empty()) continue;
      DrawFont->TextOut12(x + 117 + (97 - 7 * int32_t(e.Name.size())) / 2, y + 232 + 21 * (i - 1), e.Name, kLabel,
                          kOutline, 1, false);
      DrawFont->TextOut12(x + 217, y + 231 + 21 * (i - 1), rtl::Format("%4d", int32_t(e.Score)), kLabel, kOutline,
                          1, false);
    }
  }
  DrawFaces(x, y);
}

void TSM_MagicTrain::DrawFaces(int32_t X, int32_t Y) {
  if (!Se_CachePicDB) return;
  struct Place {
    int32_t X0, Y0, StepX, StepY;  // x = X0 + StepX·column, y = Y0 + StepY·row
  };
  // Entry 0 is a filler, as faces count from 1. The steps multiply 1-based indexes, so the front
  // face's first cell lies at 392 + 62 = 454, 137 + 62 = 199.
  static constexpr Place kPlaces[6] = {
      {}, {407, 53, 62, 30}, {408, 380, 62, 30}, {309, 153, 30, 62}, {635, 153, 30, 62}, {392, 137, 62, 62},
  };
  for (int f = 1; f <= 5; ++f)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k) {
        const int32_t c = Cells[size_t(f)][size_t(j)][size_t(k)];
        if (c < 1 || c > 5) continue;
        const int32_t picture =
            Se_CachePicDB->FindPicture("icon_Magic" + std::to_string(c) + (f == kFront ? "" : "_S"));
        if (picture < 0) continue;
        const Place& p = kPlaces[f];
        Se_CachePicDB->Draw(picture, X + p.X0 + p.StepX * k, Y + p.Y0 + p.StepY * j);
      }
}

void TSM_MagicTrain::DrawBigText() {
  puzzle::StepBigText(BigText, BigTextStamp, Now());
  puzzle::DrawBigText(BigText, Round, false);
}
