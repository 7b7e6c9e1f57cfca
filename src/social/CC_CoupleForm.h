#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/EnergyBar.h"
#include "widgets/LH_Form.h"
#include "widgets/LH_HumHead.h"

class TSe_FixedButton;

// The partner of the local player's couple, as 45/7 gives it. Zeros while there is none.
struct rCoupleData {
  uint16_t PartnerLine = 0;  // 0 while the partner is offline
  int32_t PartnerId = 0;
  std::string PartnerName;
  uint16_t PartnerLevel = 0;
  uint8_t PartnerJob = 0;
  uint8_t PartnerInfoA = 0;
  uint8_t PartnerInfoB = 0;
  uint8_t PartnerHair = 0;
  uint8_t PartnerSex = 0;  // never sent: the other sex than the local player's
};

// The couple status bytes: 1 and 4 lovers, 2 married; anything else is no couple.
bool IsCoupleStatus(uint8_t Status);
// The anniversary title of a married couple ("紙婚" .. "鑽石婚"), empty from 13 on; Big5.
std::string AnniversaryName(uint8_t Index);
// What the panel shows under the dates: the anniversary while married, "情侶" for lovers; Big5.
std::string CoupleTitle(uint8_t Status, uint8_t Index);

// The partner's portrait, with the partner's level, job and two character bytes beside the look.
class TCC_HumHead : public TLH_HumHead {
 public:
  using TLH_HumHead::TLH_HumHead;
  void ApplyCoupleData(const rCoupleData& Data);

  uint16_t Level = 0;
  uint8_t Job = 0;
  uint8_t InfoA = 0;
  uint8_t InfoB = 0;
};

// The couple panel: the partner's portrait, name, level and job, the love bar, the couple number,
// the wedding date and the anniversary title. It owns the partner record and applies 45/7, 45/9
// and 45/10. The status window's couple button toggles it; each Show asks the server for the
// partner (45/8).
class TCC_CoupleForm : public TLH_Form {
 public:
  static constexpr int32_t kLoveMaximum = 255;

  TCC_CoupleForm();

  void Show() override;
  void Paint() override;

  void RevCoupleData(std::string_view Payload);   // 45/7, from the sub-code byte on
  void RevPartnerLine(std::string_view Payload);  // 45/9
  void RevCoupleState(std::string_view Payload);  // 45/10
  void ClearCouple();
  void RenamePartner(int32_t Id, const std::string& Name);

  rCoupleData Data;
  TCC_HumHead* Head = nullptr;
  TSe_FixedButton* CloseBox = nullptr;
  TEnergyBar LoveBar;
  bool Married = false;
  // The anniversary step of 45/10; only the panel reads it.
  uint8_t AnniversaryIndex = 0;
  int32_t TitleLove = -1, TitleMarryDay = -1, TitleWedding = -1;
};

inline std::unique_ptr<TCC_CoupleForm> CC_CoupleForm;
