#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// What the local player's purse, bags, boxes, achievements and flags ask of the windows, switches
// and managers built elsewhere. An empty hook behaves as if that part did not exist: a query answers
// "no" (nothing shown, switch off).
namespace purse_seams {

// Telling the player and asking.
struct Talk {
  std::function<void(const std::string& Text)> Notice;  // the rising notice, size 16, white
  std::function<void(const std::string& Text, std::function<void()> Ok, std::function<void()> Cancel)>
      Confirm;
  std::function<void(int Channel, const std::string& Text)> ChatLine;
};

// The server's feature switches.
struct Switches {
  std::function<bool()> AchievementsOn;
  std::function<bool()> CollectionsOn;
  std::function<bool()> TrashCanOn;
};

// Bags, bank, stalls and the windows that show them.
struct Bags {
  std::function<void()> RefreshSkillLevelUp;              // the skill level-up window, when shown
  std::function<void(uint16_t ItemId)> ClearUsedUpItem;   // the hot-key bar
  std::function<void(uint16_t ItemId)> ClearPendingItem;  // the equipment window's pending mark
  std::function<int()> EquipWindowPage;
  std::function<bool()> BankShown;
  std::function<bool()> PokeGameBusy;
  // Any of the bank-money, interaction, invitation and credit-trade windows shown.
  std::function<bool()> MoneyWindowShown;
  std::function<bool(uint16_t NpcNo)> CanStrengthenGeneral;
  std::function<void()> RaiseGeneralAttention;  // the system bar's general button
  std::function<int()> GroundItemCount;
  std::function<void(uint8_t SubCode)> SendDrop;  // 23/13 or 23/19 from the pending-drop request
  std::function<void()> ShowOnlineTip;            // page 1 of the online tips, unless switched off
  std::function<void()> DiscardToTrash;           // the trash can's discard of the dragged item
  std::function<int()> VendingMode;
  std::function<void(int Mode)> SetVendingMode;
  // The buy window of another player's stall: whose stall it shows (0 none), and closing it.
  std::function<int32_t()> StallBuyOwner;
  std::function<void()> CloseStallBuy;
  std::function<void(int Mark)> MarkStatusPanel;  // the status panel's marks
  // The general extra-experience window, when it exists: its first and second editors.
  std::function<void(uint32_t First, bool WithSecond, uint32_t Second)> ShowGeneralExp;
};

// The item mall's treasure box views.
struct Mall {
  std::function<bool()> Shown;
  std::function<void()> ClearBoxViews;
  std::function<void(int Page)> SelectBoxPage;
  std::function<void()> RefreshBoxViews;
  std::function<void(const std::string& Sender)> AddGiftSender;
};

// The achievement, title, award, pass, store-value and attribute windows and the achievement
// manager.
struct Achievements {
  std::function<void(uint16_t Id)> RefreshInfoPanel;  // the achievement info window's sub-kind panel
  std::function<void(uint16_t TitleId)> ShowNewTitle;
  std::function<void(uint16_t TitleId)> RefreshTitleRow;
  std::function<void()> RefreshManager;
  std::function<void(uint16_t CounterId)> CounterChanged;
  std::function<void()> TotalValueChanged;  // a counter of the total achievement value changed
  std::function<void()> LevelChanged;       // the local player's level attribute
  std::function<void()> RefreshStoreValue;
  std::function<void()> ReshowAward;
  std::function<void(uint16_t CounterId)> PassEntryChanged;
  std::function<void(bool Range1, bool Range2)> RoleCountAttr;
  std::function<void()> RecalcStats;  // the stat calculator over the player and its fighting general
  // The achievement value table: the whole block, or the entry of one counter from its old value.
  std::function<void(std::array<int32_t, 256>& Block)> FillAchieveValues;
  std::function<void(std::array<int32_t, 256>& Block, uint16_t CounterId, int32_t OldValue)> LoadAchieveValue;
  // The collection table's entry 1..200: false when absent.
  std::function<bool(int32_t Index, uint8_t& Enabled, uint8_t& Kind, uint8_t& Completed)> CollectionEntry;
  // The status window's score of one 49-byte item record (statistics 35 and 36).
  std::function<int32_t(const uint8_t* Record)> EquipScore;
  // The 1-based place of a name in ladder list 37 or 38 of the ladder window, 0 when absent.
  std::function<int32_t(int32_t List, const std::string& Name)> LadderPosition;
};

inline Talk TalkHooks;
inline Switches SwitchHooks;
inline Bags BagHooks;
inline Mall MallHooks;
inline Achievements AchievementHooks;

template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}
template <class R, class F, class... A>
R Ask(const F& f, R fallback, A&&... a) {
  return f ? static_cast<R>(f(std::forward<A>(a)...)) : fallback;
}

}  // namespace purse_seams
