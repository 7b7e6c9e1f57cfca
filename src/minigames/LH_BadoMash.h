#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_DirectionForm.h"
#include "widgets/LH_Form.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_panel.h"

class TSe_Editor;

// A monster, case or food of the food-matching board: the button picture with an icon, a large
// letter, a count at its lower right, a highlight and up to three coloured lines.
class TLH_BadoMashButton : public TSe_Button {
 public:
  explicit TLH_BadoMashButton(TSe_GrBasic* Parent);
  void Paint() override;

  int32_t Icon = -1;
  int32_t IconX = 0, IconY = 0;
  std::string Letter;
  std::string CountText;
  std::array<std::string, 3> Lines;
  std::array<uint32_t, 3> LineColors{};
  std::array<uint32_t, 3> LineOutlines{};
  int32_t Highlight = -1;
};

// The top ten of the food-matching game, five rows at a time, turning every 3 s.
class TLH_BadoMashTop10 : public TSe_panel {
 public:
  struct TRow {
    int32_t Rank = 0;
    std::string Name;
    uint16_t Score = 0;
  };
  explicit TLH_BadoMashTop10(TSe_GrBasic* Parent);
  // Ten entries {u8 length, name, u16 score} from offset 1; a cut entry ends the list and the rest
  // stay empty.
  void SetList(std::string_view Payload);
  void Clear();
  void NextPage();
  void Show() override;
  void Paint() override;

  std::array<TRow, 10> Entries{};
  std::array<TRow, 5> Shown{};
  int32_t Page = 0;
  uint32_t PageStamp = 0;
};

// The rules of the food-matching game.
class TLH_BadoMashRule : public TLH_DirectionForm {
 public:
  TLH_BadoMashRule();
};

// The food-matching game "配製巴豆妖飼料" (activity 1): three cases to fill with foods A, B and C,
// pour into each other and feed to three monsters; the server decides every effect.
class TLH_BadoMash : public TLH_Form {
 public:
  TLH_BadoMash();

  void Open(bool ActivityMode);
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void ResetRound();
  void ClampLevel();
  void CaseClick(int32_t N);
  void FoodClick(int32_t N);
  void MonsterClick(int32_t N);
  void GameStartClick();
  void GameEndClick();
  void CloseClick();
  // The activity list's waiting countdown.
  void StartWaiting(int32_t Seconds);
  // The status line over the board, "" for none.
  std::string StatusText(int32_t& TextWidth) const;

  // Family 76, each from the sub-code byte on.
  void RevRoundSetup(std::string_view Payload);
  void RevState(std::string_view Payload);
  void RevRoundEnd(std::string_view Payload);
  void RevRoundStart(std::string_view Payload);
  void RevTop10(std::string_view Payload);
  void RevResult(std::string_view Payload);
  void RevPerfect();

  std::array<TLH_BadoMashButton*, 4> Monsters{};  // 1..3
  std::array<TLH_BadoMashButton*, 4> Cases{};
  std::array<TLH_BadoMashButton*, 4> Foods{};
  TSe_Button* StartButton = nullptr;
  TSe_Button* EndButton = nullptr;
  TSe_Button* RulesButton = nullptr;
  TSe_Button* ExitButton = nullptr;
  TSe_Editor* LevelEditor = nullptr;
  TLH_BadoMashTop10* Top10 = nullptr;

  uint8_t SelectedCase = 0;
  std::array<uint8_t, 4> CaseFood{};
  std::array<uint8_t, 4> CaseAmount{};
  std::array<uint8_t, 4> CaseCapacity{};
  std::array<bool, 4> MonsterFed{};
  std::array<std::array<uint8_t, 4>, 4> MonsterGiven{};  // [monster][food]
  std::array<std::array<uint8_t, 4>, 4> MonsterNeed{};
  uint8_t Action = 0;
  uint8_t ActionValue = 0;
  uint8_t TimeLeft = 0;
  uint8_t GamePhase = 0;
  uint8_t Level = 1;
  uint16_t Score = 0;
  uint32_t SecondStamp = 0;
  std::string BigText;
  uint32_t BigTextStamp = 0;
  uint16_t Countdown = 0;
  uint8_t RoundNo = 0;
  uint8_t WaitMinutes = 0;
  int32_t CaseSelPicture = -1;

 private:
  void SendAction();
  void SetBigText(const char* Text);
  void DisableAll();
  void ReadLevel();
  void DrawLines();
  void MonsterLine(int32_t Monster, int32_t Food);
};

inline std::unique_ptr<TLH_BadoMash> LH_BadoMash;
inline std::unique_ptr<TLH_BadoMashRule> LH_BadoMashRule;
