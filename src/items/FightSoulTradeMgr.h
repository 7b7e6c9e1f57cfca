#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "items/FightSoul.h"
#include "items/FightSoulTradeBase.h"
#include "widgets/LH_Form.h"

class TSe_FixedButton;

// The fight-soul trade ("Form_FightSoul_3"): two players exchange one soul each with money. Each
// side agrees once (25/62), then consents (25/63 with 1); the server ends it with a result. Closing
// always cancels (25/63 with 2).
class TFightSoulTradeMgr : public TLH_Form {
 public:
  static constexpr int kPerPage = 9;
  static constexpr uint8_t kCursorMode = 20;

  TFightSoulTradeMgr();
  ~TFightSoulTradeMgr() override;

  // The picked-player action; acts only in its cursor mode.
  static void RequestTrade();
  void RevFightSoulTrade(std::string_view Payload);  // from the sub-code on
  void RevOpened(std::string_view Fields);
  void RevResult(std::string_view Fields);
  void RevOtherOffer(std::string_view Fields);

  void Paint() override;
  void Show() override;
  void Hide() override;
  void LoadOwnSouls();
  void ShowPage();
  void ChangePage(int Which);
  void Agree();
  void Trade();
  void Cancel();
  void GreyTrade(bool Grey);

  bool Agreed = false;
  bool OtherAgreed = false;
  bool Traded = false;
  uint32_t OfferedSerial = 0;
  std::vector<TFightSoulObj> OwnSouls;
  int Page = 0;
  int PageCount = 0;
  TFightSoulTradeBase Own;
  TFightSoulTradeBase Other;
  TSe_FixedButton* AgreeButton = nullptr;
  TSe_FixedButton* TradeButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* PreviousPage = nullptr;
  TSe_FixedButton* NextPage = nullptr;
};

inline std::unique_ptr<TFightSoulTradeMgr> FightSoulTradeMgr;

void RevFightSoulTrade(std::string_view Payload);
