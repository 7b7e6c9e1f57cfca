#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_panel.h"

class TLight;
class TSe_Button;
class TSe_Memo;

// The quiz's question panel: one multiple-choice question at a time with a 15-second countdown,
// driven by the server's family-75 messages; every step runs inside Paint.
class TCL_Question : public TSe_panel {
 public:
  enum : uint8_t {
    kSample = 0,
    kAnnounced = 1,
    kCounting = 2,
    kStarted = 3,
    kQuestionOpen = 4,
    kResultShown = 5,
    kWaitingNext = 6,
    kOver = 7,
    kClosed = 8
  };
  static constexpr uint8_t kAnswerSeconds = 15;

  explicit TCL_Question(TSe_GrBasic* Parent);
  ~TCL_Question() override;

  void ChooseAnswer(int32_t N);
  // Family 75, each from the sub-code byte on.
  void ShowQuestion(std::string_view Payload);
  void StartCountdown(std::string_view Payload);
  void ShowOtherAnswer(std::string_view Payload);
  void ShowResult(std::string_view Payload);
  void SetScore(std::string_view Payload);
  void EndEvent(std::string_view Payload);
  void WaitNextQuestion();
  void ResetToSample();

  void ClearAnswerSigns();
  void UpdateVisibility();
  void Step();
  void Paint() override;

  // The low byte of the local player's id, which masks the chosen answer.
  static uint8_t IdByte();

  TSe_Memo* QuestionMemo = nullptr;
  TSe_Memo* OverMemo = nullptr;
  std::array<std::string, 4> Answers;
  std::array<TSe_Button*, 4> AnswerButtons{};
  uint8_t State = kSample;
  uint8_t Countdown = 0;
  uint32_t StepTime = 0;
  uint8_t RightAnswer = 0;
  bool Answered = false;
  uint8_t ChosenAnswer = 0;
  uint16_t Score = 0;
  std::unique_ptr<TLight> ResultLight, IdleLight, AskLight;
  // The picture and sound of the last result: "LRight" or "LWrong".
  std::string ResultPicture;

 private:
  void SampleQuestion();
  void SetQuestionText(const std::string& Text);
  void DrawHost();
  void DrawAnswers();
};
