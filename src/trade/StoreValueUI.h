#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/StoreValueData.h"
#include "widgets/LH_Form.h"

class TCY_ItemImage;
class TSe_FixedButton;
class TStoreValueUI;

// One package card of the store-value window.
class TStoreValuePart {
 public:
  TStoreValuePart(TStoreValueUI& Window, int Index);

  void Reset();
  void Fill(const TSoreValueObj& Offer, int Tab);
  void Paint(int32_t OriginX, int32_t OriginY) const;

  TStoreValueUI& Window;
  int Index = 0;
  bool Shown = false;
  int BadgePicture = -1;
  int AmountTextId = 0;  // 0 none
  int32_t PriceValue = 0;
  int32_t CounterValue = 0;
  uint32_t CounterLimit = 0;
  int Tab = 1;
  std::string CounterText;
  std::string ItemName;
  uint32_t Row = 0;
  TSe_FixedButton* BuyButton = nullptr;
  TCY_ItemImage* Icon = nullptr;
};

// The store-value package window: the table's kind-3 offers in two tabs, nine cards a page; a
// card's buy button opens the deposit page in the browser.
class TStoreValueUI : public TLH_Form {
 public:
  static constexpr int kCards = 9;

  TStoreValueUI();
  ~TStoreValueUI() override;

  // The store-value table of the program folder, read once when the window is built.
  void LoadOffers(const std::string& ProgramFolder);
  void Show() override;
  void Paint() override;
  void SelectTab(int T);
  void ShowPage(int P);
  void PrevPage();
  void NextPage();
  void RefreshPage();
  static void OpenDepositPage();
  // The amount's text id on tab 1, 0 for an amount without one.
  static int AmountText(uint32_t Amount);

  int CurrentTab = 1;
  int Page = 1;
  int PageCount = 0;
  std::unique_ptr<TStoreValueData> Offers;
  std::array<TSe_FixedButton*, 3> TabButtons{};
  TSe_FixedButton* PrevButton = nullptr;
  TSe_FixedButton* NextButton = nullptr;
  std::vector<std::unique_ptr<TStoreValuePart>> Parts;  // 0..8 for cards 1..9
};

inline std::unique_ptr<TStoreValueUI> StoreValueUI;
