#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/GC_WishCard.h"
#include "widgets/Se_FixedForm.h"

class TSe_Button;
class TSe_panel;

// The wish tree ("Form_WishTree"): the board of up to 1,000 wishes in pages of 42 cards, newest
// first; reading any wish, writing one (level 10, 777 gold outside the free period) and deleting
// the own one. Opened by 85/1, filled by 85/2, changed by 85/3 and 85/4.
class TGC_WishTreeForm : public TSe_FixedForm {
 public:
  static constexpr int32_t kWidth = 554, kHeight = 544;
  static constexpr int32_t kSlots = 1000, kCards = 42, kMinLevel = 10, kPrice = 777;
  // The free period: server days 40051 (2009-08-26) up to 40058 (2009-09-02).
  static constexpr int32_t kFreeFrom = 40051, kFreeUntil = 40058;

  TGC_WishTreeForm();

  void Show() override;
  void Hide() override;
  void Paint() override;

  // 85/1, 85/2, 85/3, 85/4 (payloads from the sub-code on).
  void RevOpen();
  void RevWishes(std::string_view Payload);
  void RevWish(std::string_view Payload);
  void RevDeleted(std::string_view Payload);
  // Back to an empty board with both cards closed.
  void Reset();

  void Rebuild();
  void ShowPage(int32_t Page);
  void PagePrev();
  void PageNext();
  void OpenCard(int32_t Card);
  void Wish();
  void WriteOk();
  void DeleteWish();
  bool CardOpen() const;
  // Whether the player may pay for a wish at the server time Now: inside the free period anybody,
  // else with 777 gold.
  static bool FreeAt(double Now);

  std::array<rWish, kSlots + 1> Board{};
  std::array<rWish, kSlots + 1> Display{};
  int32_t WishCount = 0;
  int32_t WishPageCount = 1;
  int32_t WishPage = 1;
  uint16_t OwnWishSlot = 0;
  TSe_panel* CardPanel = nullptr;
  std::array<TGC_WishCardBtn*, kCards + 1> Cards{};
  TGC_WriteWish* WriteCard = nullptr;
  TGC_ReadWish* ReadCard = nullptr;
  TSe_Button *CloseButton = nullptr, *WishButton = nullptr, *DeleteButton = nullptr;
  TSe_Button *PrevButton = nullptr, *NextButton = nullptr;

 private:
  void Centre();
  void Clear();
  void OpenWriteCard();
  void ShowOwnWish();
  // False (after the rising notice) when the player's level or gold does not allow a wish now.
  bool MayWish() const;
  void SendWish();
  // Stores a wish read from Payload at At; false when the message ends first.
  bool ReadWish(std::string_view Payload, size_t& At, uint16_t& Slot, rWish& Wish) const;
  void Store(uint16_t Slot, const rWish& Wish);
};

inline std::unique_ptr<TGC_WishTreeForm> GC_WishTreeForm;
