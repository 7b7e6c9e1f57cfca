#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "widgets/Se_FixedForm.h"

class THotKeyImage;
class TSe_FixedButton;
class TFollowNpc;

// What the hot-key bar needs of the main form and of windows it does not own. Each is empty until
// its owner wires it; an empty hook does nothing and answers 0.
struct THotKeyFormHooks {
  std::function<void(uint8_t Mode)> SetupMouse;  // the main form's mouse mode
  std::function<uint8_t()> MouseMode;
  std::function<void()> StallOperation;             // the money window's stall operation
  std::function<void(int32_t Kind)> OpenLifeSkill;  // the life-skill window on a kind 1..6
  // The city 1..5 whose main scene the map is, 0 none.
  std::function<uint8_t(uint16_t Scene)> CityMainScene;
};
inline THotKeyFormHooks HotKeyFormHooks;

// The hot-key bar: 40 slots on five pages of eight, one page shown, in four layouts (horizontal or
// vertical, full or minimised). A slot holds an item, a skill, an emote or an action; every change
// is saved on the server slot by slot (40/1), which sends the whole bar back on world entry.
// Slots are used by click, double click (on oneself), F1..F8 and the target mode (mouse mode 15,
// 23/20); in a fight they choose the acting fighter's skill or item.
class TSe_HotKeyForm : public TSe_FixedForm {
 public:
  static constexpr int kSlots = 40;
  static constexpr int kPerPage = 8;
  static constexpr int kPages = 5;
  static constexpr uint8_t kTargetMode = 15;
  static constexpr uint16_t kBlockedMap = 10701;

  TSe_HotKeyForm();
  ~TSe_HotKeyForm() override;

  // Slot 1..40.
  THotKeyImage& Slot(int32_t N) const { return *Slots[size_t(N)]; }

  void ClearAll();
  void LoadLayout(bool Horizontal, bool Minimised, int32_t X, int32_t Y);
  void RestoreSlots(std::string_view Payload);
  void KeepOnScreen();
  bool HandleKey(uint16_t Key);
  void UseOnSelf();
  // An item clicked in the equipment window waits for its target; the game cursor stays when asked.
  void ArmItem(uint16_t ItemId, bool KeepGameCursor);
  // A skill clicked in the skill book waits for its target the same way.
  void ArmSkill(uint16_t SkillId) { StartTargetMode(2, SkillId); }
  void UseOnGeneral(TFollowNpc& General, uint8_t GeneralSlot);
  void UseOnPlayer(int32_t Id, uint8_t Kind);
  void ClearUsedUpItem(uint16_t ItemId);
  void Refresh();
  void ChangePage(int32_t Tag);
  void ToggleOrientation();
  void ToggleMinimised();
  // Position 1..8 on the shown page of the first slot holding Kind/Number, 0 when none.
  uint8_t KeyLabelOf(uint8_t Kind, uint16_t Number) const;

  void Paint() override;

  void SlotChanged(THotKeyImage& Changed);
  void UseSlot(int32_t N);
  void SlotDblClick(THotKeyImage& Clicked);
  bool UseSlotByKey(int32_t N);
  THotKeyImage* FindDuplicateOnPage(const THotKeyImage& Of) const;
  void ClearSlotQuiet(int32_t N);

  std::array<THotKeyImage*, kSlots + 1> Slots{};
  TSe_FixedButton* OrientationButton = nullptr;
  TSe_FixedButton* PreviousButton = nullptr;
  TSe_FixedButton* NextButton = nullptr;
  TSe_FixedButton* MinimiseButton = nullptr;
  uint8_t Page = 0;
  bool Minimised = false;
  bool Horizontal = true;
  uint8_t PendingKind = 0;
  uint16_t PendingNumber = 0;
  uint8_t TargetKind = 0;
  uint8_t TargetSlot = 0;
  int32_t TargetId = 0;
  uint32_t LastRefresh = 0;
  int32_t PageNumberX = 0;
  int32_t PageNumberY = 0;

 private:
  void ApplyLayout();
  void SaveSlot(uint8_t Kind, uint16_t Number, uint8_t SlotNumber);
  void SendUse();
  void StartTargetMode(uint8_t Kind, uint16_t Number);
  void EndTargetMode();
  void RefreshSlot(THotKeyImage& S, bool InFight);
  bool UseSkillOutOfFight(uint16_t SkillId, bool OnSelf);
  void PlayEmoteOrAction(const THotKeyImage& S);
};

inline std::unique_ptr<TSe_HotKeyForm> Se_HotKeyForm;
