#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TMS_FNpcVenderImg;
class TMS_FNpcVenderInfo;
class TSe_Editor;
class TSe_FixedButton;
class TFollowNpc;

// The own general stall: up to four of the player's generals with their prices, the shop name and
// the sign logo; opening sends 15/30, pausing 15/31. The general stall manager fills it from the
// server's answers.
class TMS_FNpcVenderMenu : public TSe_Form {
 public:
  TMS_FNpcVenderMenu();
  ~TMS_FNpcVenderMenu() override;

  void Show() override;
  void Paint() override;

  void ResetList();
  void AddShownGeneral();
  void RemoveSelected();
  void OpenStall();
  void PauseStall();
  void NextLogo();
  void PrevLogo();
  // Called by the general stall manager.
  void SetStallOpen(const std::string& Title);
  void AddServerGeneral(uint8_t GeneralNo, int32_t Price);
  void RemoveSoldGeneral(uint8_t GeneralNo);
  int FindListGeneral(int32_t Id) const;
  int FirstFreeListPlace() const;
  int FindListPlace(uint8_t GeneralNo) const;
  // 0 fit to sell, 1 untradable equipment, 2 abnormal equipment.
  static int CheckEquipment(const TFollowNpc& General);
  // The permit's date, or "沒有擺攤許可" once the local clock has reached it.
  std::string PermitLine() const;

  uint8_t ListCount = 0;
  uint8_t LogoNo = 1;
  int64_t ProfitTotal = 0;  // a sum of many sales: wider than one price
  std::string StallData;
  TSe_Editor* ShopNameEdit = nullptr;
  TSe_Editor* CarriedMoneyEdit = nullptr;
  std::array<TMS_FNpcVenderImg*, 5> ListImages{};  // 1..4
  std::array<TSe_Editor*, 5> ListPrices{};         // 1..4
  TMS_FNpcVenderInfo* Info = nullptr;
  TSe_FixedButton* StallButton = nullptr;
  TSe_FixedButton* RestButton = nullptr;

 private:
  void SetListEditable(bool Editable);
  bool GeneralRefused(const TFollowNpc& General, bool Opening) const;
};

inline std::unique_ptr<TMS_FNpcVenderMenu> MS_FNpcVenderMenu;
