#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/CY_ItemImage.h"
#include "widgets/Se_Form.h"

class TSe_Editor;
class TSe_FixedButton;

// One carried item offered for donation; a marked one is veiled green.
class TSe_DonateItem : public TCY_ItemImage {
 public:
  explicit TSe_DonateItem(TSe_GrBasic* Parent = nullptr);
  void Paint() override;

  uint8_t Selected = 0;
};

// A member's gift to the army: money from the purse and marked carried items, which turn into army
// resources and contribution. The window previews both and refuses what would overflow the army's
// storage; the server applies the one request (39/15).
class TSe_DonateForm : public TSe_Form {
 public:
  static constexpr int kSlots = 25;
  static constexpr int32_t kWidth = 495, kHeight = 338;
  static constexpr uint8_t kArmyGoods = 53;

  // Resources per unit of a resource bundle (gold, grain, ore, wood, cloth, leather); null when the
  // item is none.
  static const std::array<int32_t, 6>* BundleOf(uint16_t ItemId);
  // The army resource 1..6 an item of that donation kind adds; 0 for none.
  static int ResourceOfKind(uint8_t DonateKind);

  TSe_DonateForm();

  // Shows only when a donation may be made now.
  void Show() override;
  // Empties the window: marks, icons, money, gains and contribution.
  void Hide() override;
  void Paint() override;
  void SetTextColor(uint32_t Color) override;
  // The member's button: the contribution is copied in, then the window toggles.
  void Toggle(int32_t Contribution);

  bool CanDonate();
  bool Donatable(int Slot) const;
  void RefreshItems();
  void ToggleItem(int Slot);
  void MoneyChanged();
  void Donate();

  std::array<TSe_DonateItem*, kSlots + 1> Icons{};  // 1..25, tag = carried slot
  TSe_Editor* MoneyEditor = nullptr;
  TSe_FixedButton* CloseCross = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  std::string Request;
  int32_t Money = 0;
  std::array<int32_t, 7> ResourceGain{};  // 1..6
  int32_t CurrentContribution = 0;
  int32_t ItemContribution = 0;

 private:
  // The first capacity text that the money and gains would break, empty when they fit.
  std::string CapacityRefusal(int64_t Amount) const;
};

inline std::unique_ptr<TSe_DonateForm> Se_DonateForm;
