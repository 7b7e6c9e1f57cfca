#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/FightSoul.h"
#include "widgets/LH_Form.h"

class TFightSoulImage;
class TFightSoul_Equip;
class TFightSoul_LvUp;
class TFightSoul_Del;
class TSe_FixedButton;
class TSe_ScrollButton;

// The fight-soul window and the player's soul store: the bag list (owner 0) and the worn list,
// filled and changed only by the server's family-62 messages. The window shows the bag in a grid
// of 12 cells (3 a row) beside one of three panels: the equip view, levelling and dismantling.
class TFightSoulUI : public TLH_Form {
 public:
  static constexpr int kCells = 12, kPerRow = 3, kRowsShown = 4;
  enum TMode : uint8_t { kEquip = 1, kLevelUp = 2, kDismantle = 3 };
  enum TScroll : uint8_t { kLeaveScroll = 0, kToTop = 1, kKeepScroll = 2 };

  TFightSoulUI();
  ~TFightSoulUI() override;

  // ---- The store ----
  void AddSoul(uint16_t Key, const TFightSoulRecord& Record);
  void RemoveBagSoul(uint16_t Key);
  void RemoveEquippedSoul(uint16_t Key);
  TFightSoulObj* FindBagSoul(uint16_t Key);
  TFightSoulObj* FindEquippedSoul(uint16_t Key);
  TFightSoulObj* BagSoulAt(int Index);
  TFightSoulObj* FindBagSoulBySerial(uint32_t Serial);
  std::vector<TFightSoulObj> SoulsOf(int32_t OwnerId) const;
  int CountSoulsOf(int32_t OwnerId) const;
  uint16_t SoulCount() const;
  int SoulCapacity() const;
  bool HasRoom() const;
  void ClearAll();
  int CountBagSoulsOfGrade(int Grade, bool SkipLocked) const;

  // ---- Messages ----
  void RevFightSoul(std::string_view Payload);  // from the sub-code on
  void RevSoulList(std::string_view Fields);
  void RevEquipResult(std::string_view Fields);
  void RevLevelUpResult(std::string_view Fields);
  void RevLockResult(std::string_view Fields);
  void RevSoulRemoved(std::string_view Fields);
  void RevDismantleResult(std::string_view Fields);
  void RevFightSoulError(std::string_view Fields);
  void SendEquip(uint16_t Key, uint16_t GeneralId, bool Equip);
  void SendLevelUp(uint16_t Key, uint16_t Levels);
  void SendLock(uint16_t Key, bool Locked);
  void SendDismantle(const std::vector<uint16_t>& Keys);

  // ---- The window ----
  void Paint() override;
  void Show() override;
  void Hide() override;
  void ToggleVisible() override;
  void SetMode(int Mode);
  void RefreshGrid(bool UpdateRange, TScroll Scroll);
  TFightSoulObj* SelectedSoul();
  void EquipSoul(int Cell);
  void ToggleLock(uint16_t Key);
  void SoulClicked(int Cell);
  // The soul shown in a cell 1..12 at the current scroll position; null when none.
  TFightSoulObj* CellSoul(int Cell);
  // A general's worn souls changed: his bonuses and the status window follow.
  static void GeneralSoulsChanged(int32_t Slot);

  std::vector<TFightSoulObj> BagSouls;
  std::vector<TFightSoulObj> EquippedSouls;
  // Player values no message of ours fills: the soul essence and the soul-trade allowance stay
  // unknown (nothing is refused on them, the server decides; they show as "?"), and the soul-bag
  // capacity bonus of 0 keeps the store at 100.
  std::optional<int32_t> SoulEssence;
  std::optional<int32_t> TradeAllowance;
  uint16_t CapacityBonus = 0;

  uint8_t Mode = kEquip;
  std::array<TFightSoulImage*, kCells + 1> Cells{};        // 1..12
  std::array<TSe_FixedButton*, kCells + 1> LockButtons{};  // 1..12
  std::array<TSe_FixedButton*, 4> Tabs{};                  // 1..3
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_FixedButton* UpButton = nullptr;
  TSe_FixedButton* DownButton = nullptr;
  std::unique_ptr<TFightSoul_Equip> Equip;
  std::unique_ptr<TFightSoul_LvUp> LvUp;
  std::unique_ptr<TFightSoul_Del> Del;

 private:
  int32_t lastPosition_ = 0;
};

inline std::unique_ptr<TFightSoulUI> FightSoulUI;

// The equipment window's fight-soul button: refused while a soul trade is open, else toggles.
void OpenFightSoulWindow();
// The family-62 route.
void RevFightSoul(std::string_view Payload);
