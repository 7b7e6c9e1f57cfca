#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "trade/CC_AuctionPanel.h"
#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_Editor;
class TSe_FixedButton;
class TLH_TabButton;

// The auction house: a list of the lots on sale and seven panels on which the player bids or raises.
// The server decides what the panels show, runs the closing countdown and settles; the seller's
// proceeds go into the sales profit, withdrawn into carried money.
class TCC_AuctionForm : public TLH_Form {
 public:
  static constexpr int kLots = 193;
  static constexpr int kPanels = 7;
  static constexpr size_t kPanelEntry = 83;
  static constexpr size_t kListEntry = 12;

  struct rOrder {
    uint8_t Lot = 0;
    uint32_t Key = 0;
  };

  TCC_AuctionForm();

  void Show() override;
  void Hide() override;
  void Paint() override;

  void ClearAll();
  void AddLot(const rAuctionSale& Lot, int Index);
  void RemoveLot(int Index);
  void SortOrder();
  int CountOwnLots(int32_t PlayerId) const;
  int FirstFreeLot() const;
  int FindPanelLot(int32_t SellerId, uint8_t Slot) const;
  int FindListLot(int32_t SellerId, uint8_t Slot) const;
  static bool AnyCarriedSlotLocked();
  bool CanBid(const rAuctionSale& Lot, int64_t Amount) const;
  void Bid(int Panel);
  void Raise(int Panel);
  void ToggleSaleForm();
  void OpenAuctionHelp();
  void WithdrawAuctionProfit();

  // Family 90 from the server, the payload from the sub-code on.
  void RevOpen();                           // 90/1
  void RevSales(std::string_view Payload);  // 90/3: lots on the panels
  void RevPage(std::string_view Payload);   // 90/4: a panel emptied
  void RevSale(std::string_view Payload);   // 90/6: the lot list
  void RevTab(std::string_view Payload);    // 90/7: a lot gone from the list

  TCC_AuctionPanel& Panel(int Index) { return *Panels[size_t(Index)]; }

  std::array<rAuctionSale, kLots + 1> Lots{};           // 1..193
  std::array<rOrder, kLots + 1> Order{};                // 1..193
  std::array<TCC_AuctionPanel*, kPanels + 1> Panels{};  // 1..7
  std::array<uint8_t, 16> BidRequest{};
  TLH_TabButton* Tab = nullptr;
  TSe_FixedButton* HelpButton = nullptr;
  TSe_FixedButton* SaleButton = nullptr;
  TSe_FixedButton* LeaveButton = nullptr;
  TSe_Editor* ProfitBox = nullptr;
  TSe_Button* ProfitButton = nullptr;

 private:
  void SendBid(const rAuctionSale& Lot, int32_t Amount);
};

inline std::unique_ptr<TCC_AuctionForm> CC_AuctionForm;
