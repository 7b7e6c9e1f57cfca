#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

// Keeps the player's bank pages in step with the bank messages of family 30: pages 1..4 of 25
// slots, each with its opened-slot count (page 0 is the player's own and no message resets it).
class TBankThingManage {
 public:
  static constexpr int kPages = 4, kSlots = 25;

  static int FirstFreeSlot(int Page);
  // The first slot after After holding that item, usable now and (NotFull) below its stack limit.
  static int FindItemSlot(int Page, uint16_t ItemId, bool NotFull, int After);
  static void ClearPages();

  // Handlers: payload from the sub-code on.
  void RevBankList(std::string_view P);          // 1
  void RevBankPut(std::string_view P);           // 2
  void RevBankNotice(std::string_view) {}        // 3
  void RevBankPutFirstPage(std::string_view P);  // 4
  void RevBankTake(std::string_view P);          // 5
  void RevBankCapacity(std::string_view P);      // 9
  void RevBankCapacityFull(std::string_view P);  // 10
};

inline std::unique_ptr<TBankThingManage> BankThingManage;
