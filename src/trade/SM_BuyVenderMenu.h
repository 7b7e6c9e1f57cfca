#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "items/ItemStack.h"
#include "trade/LH_SaleForm.h"

// Another player's item stall: its goods as a paged grid of the shop window with the real item
// records, bought one entry at a time by quantity (23/33 both ways).
class TSM_BuyVenderMenu : public TLH_SaleForm {
 public:
  static constexpr size_t kEntryBytes = 45;

  TSM_BuyVenderMenu();

  // 23/33, the payload from the sub-code on.
  void ReadStall(std::string_view Payload);
  void AddStallGoods(uint8_t SlotNo, const TItemBytes& Record, int32_t Price);
  void ClearStallGoods();

  void Show() override;
  void Hide() override;
  void ShowPage(uint16_t P) override;
  void NextPage() override;
  void PrevPage() override;
  void Buy() override;

  std::vector<uint8_t> StallSlots;
  std::vector<TItemBytes> StallRecords;
  int32_t OwnerId = 0;
};

inline std::unique_ptr<TSM_BuyVenderMenu> SM_BuyVenderMenu;
