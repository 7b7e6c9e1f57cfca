#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TSe_Editor;
class TSe_FixedButton;
class TSe_Memo;

// Ending a hostility with a gift: in give mode (1) the own army offers up to 30% of each of its six
// resources (39/69); in receive mode (2) the other army's offer is accepted or refused (39/70),
// and refused by itself after a minute without an answer.
class TMS_HostileBreakForm : public TSe_Form {
 public:
  enum : uint8_t { kGive = 1, kReceive = 2 };

  TMS_HostileBreakForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  // 39/86, from the sub-code on; the caller shows the window after it.
  void RevOffer(std::string_view Payload);
  void CheckAmounts();
  void AskGive();
  void AskAccept();
  void AskRefuse();

  // The transfer fee of an amount (30%, halves to even) and the most that may be given of a stock.
  static int64_t FeeOf(int64_t Amount);
  static int64_t MostOf(int64_t Stock);
  // Empty and red editors become "0", any other the decimal of its value; false while an editor
  // holds no valid 32-bit number.
  bool Normalise();
  std::array<int32_t, 6> Amounts() const;

  uint8_t Mode = kGive;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* CloseCross = nullptr;
  TSe_Memo* Memo = nullptr;
  int32_t ValueEdge = 176;
  std::string ArmyName;
  uint32_t TargetArmyId = 0;
  int32_t OfferingArmyId = 0;
  uint8_t Answer = 0;
  int32_t Countdown = 60;
  uint32_t LastStep = 0;
  int32_t TitleResource = -1, TitleGive = -1, ResourceLabels = -1;
  std::array<TSe_Editor*, 7> Editors{};  // 1..6

 private:
  void Layout();
  void SendAnswer(uint8_t Value);
  void CountDown();
};

inline std::unique_ptr<TMS_HostileBreakForm> MS_HostileBreakForm;
