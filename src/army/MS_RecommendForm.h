#pragma once
#include <cstdint>
#include <memory>

#include "widgets/Se_Form.h"

class TSe_FixedButton;
class TSe_Memo;

// The leader self-recommendation dialog: in mode 1 the bid's rules and the bid (39/71), in mode 2
// the pending bid and the veto (39/72).
class TMS_RecommendForm : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 242, kHeight = 280;

  TMS_RecommendForm();

  void Show() override;
  void SendBid();
  void SendVeto();

  int32_t Mode = 1;  // 1 recommend oneself, 2 veto
  TSe_FixedButton* CloseCross = nullptr;
  TSe_FixedButton* ActionButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_Memo* TextMemo = nullptr;
};

inline std::unique_ptr<TMS_RecommendForm> MS_RecommendForm;
