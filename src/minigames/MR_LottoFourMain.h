#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "widgets/LH_Form.h"

class THuman;
class TLight;
class TSe_Button;
class TSe_Memo;
class TSe_panel;
class TSe_ScrollButton;

// The four-number lottery: straight (正彩) and combination (組彩) bets on four digits, at most 40 a
// period over two pages, and the server's draw shown by a spinning machine, a host and four balls.
class TMR_LottoFourMain : public TLH_Form {
 public:
  enum : uint8_t { kNoKind = 0, kStraight = 1, kCombination = 2 };
  static constexpr int kMaxBets = 40, kPageBets = 20;
  static constexpr uint8_t kNoDigit = 255;
  static constexpr uint32_t kStill = 10000;

  struct TBet {
    uint8_t Kind = 0;  // 0: a free slot
    std::array<uint8_t, 4> Digits{};
  };

  TMR_LottoFourMain();
  ~TMR_LottoFourMain() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  // Mode 1 shows the draw; any other value betting.
  void Open(uint8_t Mode);
  void SetBetKind(uint8_t Kind);
  void ClearChoice();
  void Reset();
  void PlaceBet();
  void AutoSelect();
  void ChooseDigit(int Position, uint8_t Digit);
  void TurnPage(int By);
  // 61/11, 61/12, 61/13; the payload starts with the sub-code.
  void BetReply(std::string_view Payload);
  void SetBets(std::string_view Payload);
  void StartDraw(std::string_view Payload);
  // One frame of the draw sequence.
  void StepDraw();
  int BetCount() const;

  bool DrawMode = false;
  uint8_t BetKind = kNoKind;
  std::array<uint8_t, 4> Digits{kNoDigit, kNoDigit, kNoDigit, kNoDigit};
  std::array<TBet, kMaxBets> Bets{};
  double BetPeriod = 0;
  double DrawPeriod = 0;
  std::array<uint8_t, 4> DrawnDigits{};
  uint8_t Page = 1;
  uint8_t Poster = 1;
  uint32_t PosterTime = 0;
  uint8_t MarkFrame = 0;
  uint32_t MarkTime = 0;
  uint32_t MachineInterval = kStill;
  uint32_t DrawStep = 0;
  uint32_t DrawStepTime = 0;
  uint8_t BallsShown = 0;
  std::unique_ptr<TLight> BallLight;
  std::unique_ptr<THuman> Host;
  // Random whole numbers 0..Below-1 (tests script them).
  std::function<int32_t(int32_t Below)> Random;

  TSe_Button* PlaceBetButton = nullptr;
  TSe_Button* AutoButton = nullptr;
  TSe_Button* ClearButton = nullptr;
  TSe_Button* LeaveButton = nullptr;
  std::array<TSe_Button*, 40> DigitButtons{};  // tag 10 c + d
  std::array<TSe_Button*, 3> KindBoxes{};      // 1, 2
  TSe_panel* RulesPanel = nullptr;
  TSe_Memo* RulesMemo = nullptr;
  TSe_ScrollButton* RulesBar = nullptr;

 private:
  void ShowBettingControls(bool Show);
  void StartBall(int Target);
  void HostPose(uint8_t Pose, uint8_t Frame);
  void NextStep();
};

inline std::unique_ptr<TMR_LottoFourMain> MR_LottoFourMain;
