#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/Se_Form.h"

class TMS_FNpcVenderImg;
class TMS_FNpcVenderInfo;
class TSe_Editor;
class TSe_FixedButton;

// Another player's general stall: the generals on sale, the chosen one in detail (asked for once
// per listing), and the purchase with its loyalty question.
class TMS_BuyFNpcVenderMenu : public TSe_Form {
 public:
  TMS_BuyFNpcVenderMenu();
  ~TMS_BuyFNpcVenderMenu() override;

  void Show() override;
  void Hide() override;
  void Paint() override;

  void ClearList();
  void ChooseGeneral(int Place);
  bool HasSelection() const;
  void DeselectOthers(int Place);
  void ShowChosen();
  void Buy();
  void SendPurchase();
  bool HasSameGeneral() const;
  // The chosen list image, null when none.
  TMS_FNpcVenderImg* Chosen() const;

  int32_t OwnerId = 0;
  int CurrentPlace = 0;
  int GeneralCount = 0;
  TMS_FNpcVenderInfo* Info = nullptr;
  TSe_Editor* PriceShow = nullptr;
  TSe_Editor* TitleEdit = nullptr;
  TSe_FixedButton* BuyButton = nullptr;
  std::array<TMS_FNpcVenderImg*, 5> ListImages{};  // 1..4
  std::array<TSe_Editor*, 5> ListPrices{};         // 1..4
};

inline std::unique_ptr<TMS_BuyFNpcVenderMenu> MS_BuyFNpcVenderMenu;
