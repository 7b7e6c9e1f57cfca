/*
 * Drives one window with two faces, betting and a draw show, told apart by DrawMode. In betting,
 * digit buttons and kind boxes fill Digits and BetKind, PlaceBet checks them and sends, and the
 * bet joins Bets only when BetReply brings it back; SetBets replaces the list whole. StartDraw
 * stores the result before Open starts the show. From then on Render calls StepDraw, whose steps
 * set the pace and the number of balls, and Paint turns those into machine, host and ball
 * pictures. MarkFrame and MarkTime serve both faces, so Open sets the frame back to 0.
 */
#include "minigames/MR_LottoFourMain.h"

#include <cstdio>
#include <random>

#include "characters/Human.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "minigames/TableGameKit.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "text/DrawFont.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_panel.h"

namespace {

using C = TPayloadCodec;
constexpr uint32_t kText = 9562356, kOutline = 1978176;
constexpr size_t kMaxRulesBytes = size_t{1} << 16;

void Notice(const char* Utf8) {
  if (MsgFlash) MsgFlash->AddMessage(B5(Utf8), 16, 0, 0xFFFFFF);
}

// The period as year, month and day run together.
std::string PeriodText(double Period) {
  int y = 0, m = 0, d = 0;
  rtl::DecodeDate(Period, y, m, d);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", y, m, d);
  return text;
}

void Text16(int32_t X, int32_t Y, const std::string& Big5) {
  if (DrawFont) DrawFont->TextOut16(X, Y, Big5, kText, kOutline, 2, false);
}

void DrawNamed(const char* Name, int32_t X, int32_t Y) {
  const int index = table_game::Picture(Name);
  if (index >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(index, X, Y);
}

// Part of a cell strip drawn where the picture holds it.
void Cell(const char* Name, int32_t X, int32_t Y, int32_t W, int32_t H, int Index) {
  const int pic = table_game::Picture(Name);
  if (pic < 0 || !Se_CachePicDB) return;
  // Cells lie one below another: index 3 at height 32 is cut from y 96 to 128. The clipping below
  // leaves nothing of an index past the picture's end, so nothing is drawn for it.
  TRect src{0, H * Index, W, H * (Index + 1)};
  src.Right = std::min(src.Right, Se_CachePicDB->PictureWidth(pic));
  src.Bottom = std::min(src.Bottom, Se_CachePicDB->PictureHeight(pic));
  if (IsRectEmpty(src)) return;
  Se_CachePicDB->DrawPart(pic, X, Y, src);
}

}  // namespace

TMR_LottoFourMain::TMR_LottoFourMain() {
  Name = "TMR_LottoFourMain";
  SetupPicture("form_LottoFour", 0, 0, 800, 550, false);
  SetMargins(100, 70, 14, 44);
  SetTitlePicture("Title_LottoFour");
  SetTitleOffset(380, 18);
  // Below has to be at least 1. Open and AutoSelect draw through this member, so replacing it
  // fixes the host and the automatic numbers.
  Random = [](int32_t Below) {
    static std::minstd_rand gen{std::random_device{}()};
    return std::uniform_int_distribution<int32_t>(0, Below - 1)(gen);
  };
  const auto button = [this](const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
    auto* b = new TSe_Button(this);
    b->SetupPicture(Picture, X, Y, W, H, false);
    return b;
  };
  PlaceBetButton = button("Btn_Makebet", 485, 383, 75, 25);
  PlaceBetButton->OnLeftUp = [this] { PlaceBet(); };
  AutoButton = button("Btn_AutoSelct", 485, 411, 75, 25);
  AutoButton->OnLeftUp = [this] { AutoSelect(); };
  ClearButton = button("btn_Clear", 485, 439, 75, 25);
  ClearButton->OnLeftUp = [this] { ClearChoice(); };
  LeaveButton = button("btn_Leave_Blue", Width / 2 - 36, Height - 38, 75, 25);
  LeaveButton->OnLeftUp = [this] { Hide(); };
  button("Arrow_L4", 640, 480, 20, 24)->OnLeftUp = [this] { TurnPage(-1); };
  button("Arrow_R4", 715, 480, 20, 24)->OnLeftUp = [this] { TurnPage(1); };
  // Columns are positions and rows are digits: position 3, digit 7 is c 2 and d 7, index 27, at x
  // 396 and y 377.
  for (int c = 0; c < 4; ++c)
    for (int d = 0; d <= 9; ++d) {
      const std::string picture = "btn_" + std::to_string(d);
      TSe_Button* b = button(picture.c_str(), 336 + 30 * c, 174 + 29 * d, 28, 28);
      b->Tag = 10 * c + d;
      b->OnLeftUp = [this, c, d] { ChooseDigit(c + 1, uint8_t(d)); };
      DigitButtons[size_t(10 * c + d)] = b;
    }
  for (int k = 1; k <= 2; ++k) {
    TSe_Button* b = button("btn_UnCheck", 492, 150 + 28 * k, 16, 16);
    b->Tag = k;
    b->OnLeftUp = [this, k] { SetBetKind(uint8_t(k)); };
    KindBoxes[size_t(k)] = b;
  }
  RulesPanel = new TSe_panel(this);
  RulesPanel->SetupPicture("panel-a02", 29, 100, 275, 403, false);
  RulesPanel->SetMargins(8, 8, 8, 8);
  RulesMemo = new TSe_Memo(RulesPanel);
  RulesMemo->ReadOnly = true;
  RulesMemo->CursorKind = 0;
  RulesMemo->SetTextColor(9563124);
  RulesMemo->OutlineColor = 1978176;
  RulesMemo->SetBounds(4, 4, 275 - 8 - 13, 403 - 8);
  RulesBar = new TSe_ScrollButton(RulesPanel);
  RulesBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  RulesBar->SetupPicture("rail_H6", 275 - 17, 4, 13, 403 - 8, true, 0, 0, 13, 101);
  RulesBar->SetCapSizes(10, 50);
  const std::string root = HelpTextRoot.empty() ? platform::ExecutableFolder() : HelpTextRoot;
  if (const auto path = platform::ResolveExisting(root, "txt\\LFRule.txt")) {
    const platform::FileContents file = platform::ReadWholeFile(*path, kMaxRulesBytes);
    if (file.Ok())
      for (const std::string& line : rtl::SplitLines(file.Text())) RulesMemo->AddLine(line);
  }
  RulesMemo->SetScrollButton(RulesBar);
  Host = std::make_unique<THuman>(0);
  Visible = false;
}

// Defined here, where THuman and TLight are complete types; the header only declares them, and
// unique_ptr needs the full type to delete.
TMR_LottoFourMain::~TMR_LottoFourMain() = default;

int TMR_LottoFourMain::BetCount() const {
  int n = 0;
  for (const TBet& b : Bets) n += b.Kind != 0;
  return n;
}

// The leave button and page arrows are left alone because both modes use them; Paint lists the
// bets during a draw too.
void TMR_LottoFourMain::ShowBettingControls(bool Show) {
  for (TSe_Button* b : DigitButtons) b->Visible = Show;
  KindBoxes[1]->Visible = KindBoxes[2]->Visible = Show;
  PlaceBetButton->Visible = AutoButton->Visible = ClearButton->Visible = Show;
  RulesPanel->Visible = Show;
}

void TMR_LottoFourMain::HostPose(uint8_t Pose, uint8_t Frame) {
  Host->SpriteRow = Pose;
  Host->Frame = Frame;
  Host->HoldFrame = Frame;
}

// A draw begins at step 1 with a fresh clock. SetBetKind drops the kind but not Digits, so circled
// numbers survive reopening.
void TMR_LottoFourMain::Open(uint8_t Mode) {
  DrawMode = Mode == 1;
  if (DrawMode) {
    ShowBettingControls(false);
    static constexpr uint16_t kHosts[3] = {12003, 12004, 12006};
    Host->LoadNpcLook(kHosts[Random(3)]);
    HostPose(0, 0);
    DrawStep = 1;
    DrawStepTime = table_game::Ticks();
    BallsShown = 0;
  } else {
    ShowBettingControls(true);
    BallLight.reset();
  }
  MarkFrame = 0;
  Page = 1;
  SetBetKind(kNoKind);
  Show();
}

void TMR_LottoFourMain::SetBetKind(uint8_t Kind) {
  BetKind = Kind;
  // The boxes work as a pair: ticking one unticks the other, and kNoKind clears both. The
  // positions repeat those from the constructor and must change with them.
  KindBoxes[1]->SetupPicture(Kind == kStraight ? "btn_Check" : "btn_UnCheck", 492, 178, 16, 16, false);
  KindBoxes[2]->SetupPicture(Kind == kCombination ? "btn_Check" : "btn_UnCheck", 492, 206, 16, 16, false);
}

void TMR_LottoFourMain::ClearChoice() {
  SetBetKind(kNoKind);
  // kNoDigit lies above 9, which is how PlaceBet, AutoSelect and Render tell an open position from
  // the digit 0.
  Digits.fill(kNoDigit);
}

void TMR_LottoFourMain::Reset() {
  MarkFrame = 0;
  Page = 1;
  ClearChoice();
  Bets = {};
  BetPeriod = 0;
  DrawPeriod = 0;
  DrawnDigits = {};
}

void TMR_LottoFourMain::ChooseDigit(int Position, uint8_t Digit) {
  if (Position >= 1 && Position <= 4 && Digit <= 9) Digits[size_t(Position - 1)] = Digit;
}

void TMR_LottoFourMain::TurnPage(int By) {
  Page = uint8_t(std::clamp(Page + By, 1, 2));
}

void TMR_LottoFourMain::PlaceBet() {
  for (uint8_t d : Digits)
    if (d > 9) return Notice("需圈選四個號碼!");
  if (BetKind == kNoKind) return Notice("請選擇正彩或組彩!");
  const bool same = Digits[0] == Digits[1] && Digits[1] == Digits[2] && Digits[2] == Digits[3];
  if (BetKind == kCombination && same) return Notice("四個號碼相同只能下正彩!");
  if (BetCount() >= kMaxBets) return Notice("最大上限囉已經不能再買了!");
  if ((Player ? Player->Gold : 0) <= 99) return Notice("你身上金錢不足喔!");
  // The ticket is five raw bytes, not text: 1, 2, 3, 4 played straight gives 1 2 3 4 1.
  std::string ticket(Digits.begin(), Digits.end());
  ticket += char(BetKind);
  if (FConnect) FConnect->State.Game.LottoTicket = ticket;
  table_game::Send(61, 11);
  ClearChoice();
}

void TMR_LottoFourMain::AutoSelect() {
  // Only open positions are filled; digits the player circled stay.
  for (uint8_t& d : Digits)
    if (d > 9) d = uint8_t(Random(10));
  const bool chosen = BetKind == kStraight || BetKind == kCombination;
  uint8_t kind = chosen ? BetKind : uint8_t(Random(2) + 1);
  const bool same = Digits[0] == Digits[1] && Digits[1] == Digits[2] && Digits[2] == Digits[3];
  // Four equal digits can't go as a combination. If the player ticked that kind, a notice says so;
  // if chance picked it, the bet quietly becomes straight.
  if (kind == kCombination && same) {
    if (chosen) return Notice("四個號碼相同只能下正彩!");
    kind = kStraight;
  }
  SetBetKind(kind);
  PlaceBet();
}

void TMR_LottoFourMain::BetReply(std::string_view Payload) {
  static constexpr const char* kTexts[12] = {
      nullptr,
      "下注成功 祝你中大獎!",
      "最大上限囉已經不能再買了!",
      "請先兌獎上ㄧ期的彩卷再下注吧",
      "最大上限囉已經不能再買了!",
      "已兌獎完畢！非常可惜沒有中獎，請你不要氣餒喔！再接再厲，下次還有中獎機會。",
      "已經停止下注了，請下期再來吧!",
      "已經沒有可兌獎的彩卷，請等待下期開獎",
      "你身上的彩卷還沒有開過獎怎麼兌換?",
      nullptr,
      "現在為樂透機器維護時間，請稍待!",
      "已兌獎完畢！恭喜您幸運中獎，獎品會直接寄送至聚寶閣百寶箱，請前往查看。"};
  const uint8_t code = C::ByteAt(Payload, 1);
  if (code == 9) {
    char head[96];
    std::snprintf(head, sizeof head, "%2d、%2d、%2d、%2d", C::ByteAt(Payload, 2), C::ByteAt(Payload, 3),
                  C::ByteAt(Payload, 4), C::ByteAt(Payload, 5));
    std::string line = B5("本期四星彩開獎號碼:") + head;
    std::string names;
    // From byte 6 come up to five names, each after its length byte: length 4 at 6 puts the name
    // at 7 to 10 and the next length at 11. A name running past the payload ends the list.
    size_t at = 6;
    for (int i = 0; i < 5 && at < Payload.size(); ++i) {
      const size_t length = C::ByteAt(Payload, at);
      if (at + 1 + length > Payload.size()) break;
      if (length) names += "  " + std::string(Payload.substr(at + 1, length));
      at += 1 + length;
    }
    if (!names.empty()) line += B5(",恭喜") + names + B5("....獲得正彩");
    if (TalkMsgForm) TalkMsgForm->AddChatLine(0, line, 0);
    return;
  }
  // Keeps the index inside kTexts; its null entries 0 and 9 never reach Notice, since 9 has
  // returned above.
  if (code < 1 || code > 11) return;
  if (code == 1) {
    if (Payload.size() < 15) return;
    // The accepted bet takes the first free slot, and from slot 20 on the window turns to page 2
    // to show it. With all 40 taken it isn't listed, yet period and notice still follow.
    for (int slot = 0; slot < kMaxBets; ++slot) {
      TBet& b = Bets[size_t(slot)];
      if (b.Kind != 0) continue;
      for (size_t i = 0; i < 4; ++i) b.Digits[i] = C::ByteAt(Payload, 2 + i);
      b.Kind = C::ByteAt(Payload, 6);
      if (slot >= kPageBets) Page = 2;
      break;
    }
    BetPeriod = C::ReadDate(Payload.substr(7, 8));
  }
  // Both codes report that the tickets were redeemed, so the list is emptied for new bets.
  if (code == 5 || code == 11) {
    Bets = {};
    BetPeriod = 0;
  }
  Notice(kTexts[code]);
}

void TMR_LottoFourMain::SetBets(std::string_view Payload) {
  if (Payload.size() < 10) return;
  BetPeriod = C::ReadDate(Payload.substr(1, 8));
  Bets = {};
  // However many the count says, the list holds 40 and the payload what it carries.
  const int count = std::min<int>(C::ByteAt(Payload, 9), kMaxBets);
  for (int i = 0; i < count; ++i) {
    // Records are five bytes from offset 10, so the second starts at 15. The kind comes first
    // here, while in BetReply it follows the digits.
    const size_t at = 10 + size_t(i) * 5;
    if (at + 5 > Payload.size()) break;
    TBet& b = Bets[size_t(i)];
    b.Kind = C::ByteAt(Payload, at);
    for (size_t j = 0; j < 4; ++j) b.Digits[j] = C::ByteAt(Payload, at + 1 + j);
  }
}

void TMR_LottoFourMain::StartDraw(std::string_view Payload) {
  if (Payload.size() < 13) return;
  DrawPeriod = C::ReadDate(Payload.substr(1, 8));
  for (size_t i = 0; i < 4; ++i) DrawnDigits[i] = C::ByteAt(Payload, 9 + i);
  Open(1);
}

void TMR_LottoFourMain::StartBall(int Target) {
  const TPoint at = GetAbsolutePos();
  // Target is the number of balls already shown, so the light heads for the next cell: Target 1
  // aims at x 410, where Paint puts ball 2.
  const int32_t tx = Target == 0 ? at.X + 360 : at.X + 360 + 50 * Target;
  const int32_t ty = Target == 0 ? at.Y + 120 : at.Y + 100;
  BallLight = std::make_unique<TLight>();
  BallLight->Start("Ball", 30, 1, 10, 10, TLight::kArcAndEnd, at.X + 300, at.Y + 300, 255, true, 0, tx, ty,
                   0.2, 1, 1);
}

void TMR_LottoFourMain::NextStep() {
  ++DrawStep;
  DrawStepTime = table_game::Ticks();
}

void TMR_LottoFourMain::StepDraw() {
  if (BallLight) {
    BallLight->Update();
    BallLight->Draw();
  }
  const auto after = [this](uint32_t Ms) { return table_game::Elapsed(Ms, DrawStepTime); };
  const bool arrived = BallLight && BallLight->Arrived;
  switch (DrawStep) {
    case 1:
      MachineInterval = 100000;
      HostPose(14, 0);
      BallsShown = 0;
      if (after(1000)) NextStep();
      break;
    case 2:
      MachineInterval = 300;
      // Paint advances Host->Frame; passing it back keeps the motion going while only the pose is
      // set.
      HostPose(6, Host->Frame);
      if (after(1000)) NextStep();
      break;
    case 3:
    case 4:
      // The interval falls from 300 through 100 and 60 to 30 ms, so the machine speeds up before
      // the first ball.
      MachineInterval = DrawStep == 3 ? 100 : 60;
      if (after(800)) NextStep();
      break;
    case 5:
      MachineInterval = 30;
      if (after(800)) {
        StartBall(0);
        NextStep();
      }
      break;
    case 6:
    case 7:
    case 8:
      // A ball must have landed and a second must have passed since its launch. Steps 6 to 8
      // reveal balls 1 to 3 and launch the next; step 9 reveals the fourth.
      if (arrived && after(1000)) {
        ++BallsShown;
        StartBall(BallsShown);
        NextStep();
      }
      break;
    case 9:
      if (arrived) {
        MachineInterval = 100;
        BallsShown = 4;
        if (after(800)) NextStep();
      }
      break;
    case 10:
      MachineInterval = 300;
      HostPose(6, Host->Frame);
      if (after(1000)) NextStep();
      break;
    case 11:
      // This interval outlasts the remaining steps, so Paint no longer advances the host's frame
      // and steps 12 to 14 can raise it to 1, 2 and 3.
      MachineInterval = 900000;
      HostPose(27, 0);
      if (after(300)) NextStep();
      break;
    case 12:
    case 13:
    case 14:
      if (after(300)) {
        HostPose(27, uint8_t(std::min(Host->Frame + 1, 4)));
        NextStep();
      }
      break;
    default:
      // kStill turns the animation in Paint off altogether, leaving the host in the last pose
      // until Open starts anew.
      MachineInterval = kStill;
      break;
  }
}

void TMR_LottoFourMain::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  const int32_t x = at.X, y = at.Y;
  if (table_game::Elapsed(1000, PosterTime)) {
    Poster = Poster == 1 ? 2 : 1;
    PosterTime = table_game::Ticks();
  }
  const std::string poster = "Icon_poster" + std::to_string(Poster);
  if (DrawMode) {
    DrawNamed(poster.c_str(), x + 59, y + 98);
    if (DrawPeriod != 0) {
      Text16(x + 350, y + 80, B5("開獎號碼期數為第") + PeriodText(DrawPeriod) + B5("期"));
      for (int i = 1; i <= 4 && i <= BallsShown; ++i)
        Cell("Ball", x + 310 + 50 * i, y + 100, 32, 32, DrawnDigits[size_t(i - 1)]);
    }
    // Machine and host share one clock, eight frames against four, at the pace StepDraw set.
    if (MachineInterval != kStill && table_game::Elapsed(MachineInterval, MarkTime)) {
      MarkFrame = uint8_t((MarkFrame + 1) % 8);
      Host->Frame = uint8_t((Host->Frame + 1) % 4);
      MarkTime = table_game::Ticks();
    }
    Cell("machine", x + 35, y + 175, 536, 324, MarkFrame);
    // The host stands on the window, not on the map: its map point is its screen point.
    Host->MapX = Host->ScreenX = Host->TargetX = x + 450;
    Host->MapY = Host->ScreenY = Host->TargetY = y + 410;
    Host->Draw(1, 255, 0);
  } else {
    DrawNamed("Icon_Gold", x + 318, y + 474);
    const std::string money = std::to_string(Player ? Player->Gold : 0);
    // The amount ends at x 461, at 8 pixels a character: 1500 starts 32 pixels to the left of it.
    if (DrawFont)
      DrawFont->TextOut16(x + 461 - int32_t(money.size()) * 8, y + 476, money, kText, kOutline, 2, false);
    DrawNamed("Icon_SelectBet", x + 482, y + 151);
    DrawNamed("Icon_SelectNum", x + 360, y + 151);
    DrawNamed(poster.c_str(), x + 319, y + 75);
    DrawNamed("Icon_BetPure", x + 518, y + 180);
    DrawNamed("Icon_BetMark", x + 518, y + 207);
  }
  if (BetPeriod != 0) Text16(x + 110, y + 80, B5("購買期數為第") + PeriodText(BetPeriod) + B5("期"));
  for (int row = 1; row <= kPageBets; ++row) {
    // Page 2, row 1 is slot 20.
    const TBet& b = Bets[size_t((Page - 1) * kPageBets + row - 1)];
    if (b.Kind == 0) continue;
    for (int j = 1; j <= 4; ++j)
      Text16(x + 610 + 30 * j, y + 60 + 20 * row, std::to_string(b.Digits[size_t(j - 1)]));
    if (DrawFont)
      DrawFont->TextOut12(x + 752, y + 60 + 20 * row, B5(b.Kind == kStraight ? "正彩" : "組彩"), kText,
                          kOutline, 2, false);
  }
  Text16(x + 677, y + 483, std::to_string(Page) + "/2");
}

void TMR_LottoFourMain::Render(TSe_HInputDevice& Input) {
  TLH_Form::Render(Input);
  // A hidden window stops here, so the draw sequence doesn't advance until it is shown.
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  if (DrawMode) return StepDraw();
  if (table_game::Elapsed(100, MarkTime)) {
    MarkFrame = uint8_t((MarkFrame + 1) % 6);
    MarkTime = table_game::Ticks();
  }
  for (int i = 1; i <= 4; ++i) {
    const uint8_t d = Digits[size_t(i - 1)];
    // Position 1 gives x 336, the left edge of its digit buttons; the offsets must match the
    // constructor's grid.
    if (d <= 9) Cell("Icon_Select", at.X + 306 + 30 * i, at.Y + 174 + 29 * d, 28, 28, MarkFrame);
  }
}
