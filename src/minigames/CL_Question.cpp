/*
 * Runs a quiz question panel as a state machine. Message handlers set State, the texts and
 * StepTime; Paint calls Step for the changes that depend on time and then draws what the resulting
 * state asks for. StepTime is one stamp shared by the timed states, so entering one of them must
 * renew it. Time alone does not leave the started, open or waiting states: those wait for a
 * message. A click goes through ChooseAnswer, which locks the choice, sends it and keeps a masked
 * copy for ShowResult to compare.
 */
#include "minigames/CL_Question.h"

#include "characters/FigureSigns.h"
#include "characters/HumManage.h"
#include "characters/Human.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "minigames/CL_PantologyDoc.h"
#include "minigames/CL_PantologyHitParade.h"
#include "minigames/CL_PantologyHumState.h"
#include "minigames/MiniGameKit.h"
#include "minigames/PuzzleCommon.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/CL_Font.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetHooks.h"

namespace {

using C = TPayloadCodec;
using minigame_kit::Now;

constexpr uint32_t kAnswerText = 9563124, kAnswerOutline = 1978176;
constexpr uint32_t kScoreText = 1123131, kScoreOutline = 7978186;
constexpr const char* kTick = "sound\\WA0005.OGG";

void Play(const char* Sound) {
  if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect(Sound);
}

bool Elapsed(uint32_t Stamp, uint32_t Ms) {
  // The unsigned difference survives a wrap of the tick counter: from stamp 0xFFFFFF00 to
  // 0x00000100 it gives 512 ms.
  return Now() - Stamp >= Ms;
}

// The number sign of an answer over a figure's head.
void StartSign(THuman& Figure, int32_t Answer) {
  // A figure for which there is no sign slot gets no sign. An existing light is restarted, so a
  // figure carries one sign at a time.
  std::unique_ptr<TLight>* sign = figure_signs::Of(Figure.PickIndex);
  if (!sign) return;
  if (!*sign) *sign = std::make_unique<TLight>();
  (*sign)->Start("StandBtn_" + std::to_string(Answer), 100, 1, 3, 3, 1, Figure.ScreenX, Figure.ScreenY, 255,
                 false, 0, 0, 0, 0.36, 1, 1.0);
}

}  // namespace

TCL_Question::TCL_Question(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TCL_Question";
  SetupPicture("panel12-2", 5, 5, 438, 244, true, 0, 0, 50, 50);
  SetMargins(6, 6, 6, 6);
  QuestionMemo = new TSe_Memo(this);
  QuestionMemo->SetFontSize(2);
  QuestionMemo->SetBounds(2, 5, 432, 62);
  QuestionMemo->ReadOnly = true;
  QuestionMemo->CursorKind = 0;
  QuestionMemo->SetLineLength(432 / 12);
  OverMemo = new TSe_Memo(this);
  OverMemo->SetFontSize(1);
  OverMemo->SetBounds(5, 5, 428, 231);
  OverMemo->ReadOnly = true;
  OverMemo->CursorKind = 0;
  OverMemo->Visible = false;
  for (int32_t n = 1; n <= 4; ++n) {
    auto* b = new TSe_Button(this);
    // The four buttons stack at 69, 107, 145 and 183. Answers count from 1, the array from 0.
    b->SetupPicture("Btn2_" + std::to_string(n), 5, 69 + 38 * (n - 1), 38, 38, false);
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t Answer) { ChooseAnswer(Answer); };
    AnswerButtons[size_t(n - 1)] = b;
  }
  // The companions may not exist yet: only the panel's own part of the reset runs here.
  SampleQuestion();
}

TCL_Question::~TCL_Question() = default;

uint8_t TCL_Question::IdByte() {
  return Player ? uint8_t(uint32_t(Player->Id) & 0xFF) : 0;
}

void TCL_Question::SetQuestionText(const std::string& Text) {
  QuestionMemo->Clear();
  QuestionMemo->AddLine(Text);
}

void TCL_Question::ChooseAnswer(int32_t N) {
  // One choice per question: Answered blocks further clicks until the signs are cleared or the
  // next wait begins.
  if (State != kQuestionOpen || Answered || N < 1 || N > 4) return;
  Answered = true;
  // With an id byte of 0x5A, answer 3 is kept as 0x59. Without a player the mask is 0 and the
  // number stays as it is.
  ChosenAnswer = uint8_t(N ^ IdByte());
  for (int32_t i = 1; i <= 4; ++i) {
    TSe_Button* b = AnswerButtons[size_t(i - 1)];
    // Latches the three buttons not chosen and leaves the chosen one in its normal state.
    b->Latched = i != N;
    b->ButtonState = b->Latched ? 2 : 0;
  }
  if (FConnect) {
    // The builder masks the answer with the staged id.
    if (Player) FConnect->State.Player.Id = Player->Id;
    // Id and answer must be staged before SedMsg, which builds the message from them.
    FConnect->State.Game.QuizAnswer = uint8_t(N);
    FConnect->SedMsg(75, 1);
  }
  if (Player) StartSign(*Player, N);
}

void TCL_Question::ShowQuestion(std::string_view Payload) {
  std::string rest(Payload.substr(Payload.empty() ? 0 : 1));
  std::string question;
  // The question and the four answers are popped in the order they were sent, each with its own
  // length; reading them out of order would mix the texts.
  C::PopLenStr(rest, 1, question);
  for (std::string& a : Answers) C::PopLenStr(rest, 1, a);
  SetQuestionText(question);
  // The seconds are not in the message: the count starts locally at 15.
  Countdown = kAnswerSeconds;
  StepTime = Now();
  State = kQuestionOpen;
  RightAnswer = 0;
  if (CL_PantologyHumState) CL_PantologyHumState->Show();
  if (CL_PantologyHitParade) CL_PantologyHitParade->Show();
  QuestionMemo->Visible = true;
  OverMemo->Visible = false;
  for (TSe_Button* b : AnswerButtons) b->Visible = true;
  // While AskLight exists, DrawHost shows it in place of the idle figure.
  if (!AskLight) AskLight = std::make_unique<TLight>();
  AskLight->Start("KongMing2", 1000, 3, 3, 3, TLight::kPlayOnce, 1, 1, 255, true, 0, 0, 0, 0.36, 1, 1.0);
  // Releases the buttons that the previous choice latched.
  for (TSe_Button* b : AnswerButtons) b->Latched = false, b->ButtonState = 0;
}

void TCL_Question::StartCountdown(std::string_view Payload) {
  if (Payload.size() < 2) return puzzle::Dropped("75/2", "short");
  Countdown = uint8_t(Payload[1]);
  if (CL_PantologyDoc) CL_PantologyDoc->Hide();
  // Only the announcement is recorded here. The next Step stamps the time, clears the old question
  // and starts counting.
  State = kAnnounced;
}

void TCL_Question::ShowOtherAnswer(std::string_view Payload) {
  // Sub-code, four bytes of id and one of answer make six.
  if (Payload.size() < 6) return puzzle::Dropped("75/3", "short");
  const int32_t id = C::I32At(Payload, 1);
  const uint8_t answer = uint8_t(Payload[5]);
  // The player's own answer is skipped because ChooseAnswer already raised that sign.
  if (answer < 1 || answer > 4 || (Player && id == Player->Id) || !HumManage) return;
  const int32_t slot = HumManage->FindHumanSlot(id);
  if (slot < 1 || slot > THumManage::kPlayers || !HumManage->Players[size_t(slot)]) return;
  StartSign(*HumManage->Players[size_t(slot)], answer);
}

void TCL_Question::ShowResult(std::string_view Payload) {
  // Accepted only for an open question, so a repeated result does not restart the picture and
  // sound.
  if (State != kQuestionOpen) return;
  const uint8_t right = C::ByteAt(Payload, 1);
  // A number outside 1..4 becomes 0, which can match no choice. Giving no answer also ends as
  // wrong.
  RightAnswer = right >= 1 && right <= 4 ? right : 0;
  // Both sides masked: the chosen answer was never kept in the clear.
  const bool isRight = Answered && RightAnswer != 0 && ChosenAnswer == uint8_t(RightAnswer ^ IdByte());
  ResultPicture = isRight ? "LRight" : "LWrong";
  Play(isRight ? "sound\\WA0136.OGG" : "sound\\WA0119.OGG");
  if (!ResultLight) ResultLight = std::make_unique<TLight>();
  ResultLight->Start(ResultPicture, 100, 1, 4, 4, 1, ScreenWidth / 2, ScreenHeight / 2 + 100, 255, false, 0,
                     0, 0, 0.36, 1, 1.0);
  // Starts the 2500 ms for which Step keeps the result on screen.
  StepTime = Now();
  State = kResultShown;
}

void TCL_Question::SetScore(std::string_view Payload) {
  Score = C::U16At(Payload, 1);
}

void TCL_Question::EndEvent(std::string_view Payload) {
  if (Payload.size() < 9) return puzzle::Dropped("75/7", "short");
  State = kOver;
  StepTime = Now();
  // UpdateVisibility reads State, so it has to follow the change to kOver.
  UpdateVisibility();
  puzzle::ChatLine(rtl::Format(B5("本次霜垣小百科活動已經結束，\r恭喜你可獲得%d經驗值以及%d武點"),
                               C::I32At(Payload, 1), C::I32At(Payload, 5)),
                   10);
  // Nine bytes carry the sub-code and two 32-bit amounts. Two more bytes, present only in the
  // 11-byte form, name a reward item.
  if (Payload.size() == 11) {
    const uint16_t item = C::U16At(Payload, 9);
    const std::string name = FItem ? FItem->GetName(item) : std::string();
    puzzle::ChatLine(rtl::Format(B5("百科達人獎勵 %s 請上聚寶閣中的百寶箱領取"), name), 10);
  }
  puzzle::ChatLine(B5("繼續以登上百科達人做為奮鬥的目標吧！"), 10);
}

// Unlike the timed step from a result to the same state, this also zeroes the score and blanks the
// answers.
void TCL_Question::WaitNextQuestion() {
  Score = 0;
  Answers = {};
  SetQuestionText(B5("請靜待下一題開始"));
  UpdateVisibility();
  RightAnswer = 0;
  Answered = false;
  if (CL_PantologyDoc) CL_PantologyDoc->Hide();
  State = kWaitingNext;
}

void TCL_Question::SampleQuestion() {
  SetQuestionText(B5("(範例)霜垣紀行的故事內容主要是在說明那一段中國歷史？"));
  QuestionMemo->Visible = true;
  Score = 0;
  for (TSe_Button* b : AnswerButtons) b->Visible = true;
  Answers = {B5("三國歷史"), B5("春秋戰國"), B5("盤古開天"), B5("明末清初")};
  OverMemo->Visible = false;
  State = kSample;
}

void TCL_Question::ResetToSample() {
  SampleQuestion();
  if (CL_PantologyHitParade) CL_PantologyHitParade->ResetTable();
  if (CL_PantologyDoc) CL_PantologyDoc->Show();
}

void TCL_Question::ClearAnswerSigns() {
  figure_signs::ClearAll();
  Answered = false;
}

// Shows either the question with its buttons or the closing memo, never both. Outside the two end
// states it also releases the buttons, so a call in the middle of a question would undo the
// marking of the choice.
void TCL_Question::UpdateVisibility() {
  const bool over = State == kOver || State == kClosed;
  QuestionMemo->Visible = !over;
  OverMemo->Visible = over;
  for (TSe_Button* b : AnswerButtons) {
    b->Visible = !over;
    if (!over) b->Latched = false, b->ButtonState = 0;
  }
}

// Makes at most one change of state per call. A late paint stretches a wait but cannot skip a
// state.
void TCL_Question::Step() {
  switch (State) {
    case kAnnounced:
      StepTime = Now();
      Answers = {};
      SetQuestionText(B5("霜垣小百科問答即將於讀秒結束後開始，請大家做好準備!"));
      UpdateVisibility();
      Score = 0;
      State = kCounting;
      return;
    case kCounting:
      if (!Elapsed(StepTime, 1000)) return;
      // The test keeps the unsigned count from wrapping from 0 to 255. An announced 3 needs three
      // ticks to reach kStarted; an announced 0 still waits one second.
      if (Countdown > 0) Play(kTick), --Countdown;
      // Stamped with the current time instead of adding 1000, so a tick that comes 40 ms late
      // moves the following ones by 40 ms too.
      StepTime = Now();
      if (Countdown == 0) State = kStarted;
      return;
    case kStarted:
      Answered = false;
      return;
    case kQuestionOpen:
      if (!Elapsed(StepTime, 1000)) return;
      // At 0 the question stays open: only ShowResult moves it on.
      if (Countdown > 0) Play(kTick), --Countdown;
      StepTime = Now();
      return;
    case kResultShown:
      if (!Elapsed(StepTime, 2500)) return;
      ClearAnswerSigns();
      State = kWaitingNext;
      return;
    case kOver:
      // Ends the "Over" lettering after a second. kClosed keeps the same parts visible as kOver.
      if (Elapsed(StepTime, 1000)) State = kClosed;
      return;
    default:
      return;
  }
}

void TCL_Question::DrawHost() {
  const TPoint at = GetAbsolutePos();
  const int32_t bottom = Y + Height;
  if (AskLight) {
    AskLight->X = at.X + Width - 24;
    AskLight->Y = bottom + 93;
    AskLight->Draw();
    // Number back at 0 after drawing ends the one-time animation. Dropping the light lets the idle
    // figure return at the next paint.
    if (AskLight->Number == 0) AskLight.reset();
    return;
  }
  if (!IdleLight) {
    IdleLight = std::make_unique<TLight>();
    IdleLight->Start("KongMing1", 160, 1, 4, 4, 1, 1, 1, 255, true, 0, 0, 0, 0.36, 1, 1.0);
  }
  IdleLight->X = at.X + Width + 41;
  IdleLight->Y = bottom + 93;
  IdleLight->Draw();
}

void TCL_Question::DrawAnswers() {
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  // Other states draw no answers, even if the array holds some. The 38-pixel step matches the
  // buttons, and each text starts 7 pixels below its button's top.
  if (State == kSample || State == kQuestionOpen || State == kResultShown || State == kWaitingNext)
    for (size_t n = 0; n < Answers.size(); ++n)
      DrawFont->TextOut24(at.X + 45, at.Y + 76 + 38 * int32_t(n), Answers[n], kAnswerText, kAnswerOutline, 1);
  DrawFont->TextOut24(at.X + 175, at.Y + 265, rtl::Format(B5("積分%d"), int(Score)), kScoreText,
                      kScoreOutline, 1);
}

void TCL_Question::Paint() {
  TSe_panel::Paint();
  // Step comes before the drawing, so a state that changes now is already drawn in its new form.
  Step();
  DrawHost();
  DrawAnswers();
  const int32_t cx = ScreenWidth / 2, cy = ScreenHeight / 2 + 78;
  switch (State) {
    case kCounting:
    case kQuestionOpen:
      if (StripFont) StripFont->DrawNumber(cx, cy, std::to_string(Countdown), 6, 10);
      return;
    case kStarted:
    case kWaitingNext:
    case kOver:
      if (StripFont)
        StripFont->DrawLetters(cx, cy,
                               State == kStarted       ? "Start"
                               : State == kWaitingNext ? "Next"
                                                       : "Over",
                               1, 10);
      return;
    case kResultShown:
      if (ResultLight) ResultLight->Draw();
      return;
    default:
      return;
  }
}
