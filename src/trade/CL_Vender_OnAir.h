#pragma once
#include <cstdint>
#include <string>

#include "hud/HotKeyImage.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_panel.h"

class TCL_ComboBox;
class TLH_CheckBox;
class TLH_RadioBox;
class TSe_Editor;
class TSe_FixedButton;

// The horn slot of the stall advertisement: a hot-key style slot that takes horn items only.
class TCL_BugleItem : public THotKeyImage {
 public:
  static constexpr uint8_t kHornUseType = 33;
  explicit TCL_BugleItem(TSe_GrBasic* Parent = nullptr) : THotKeyImage(Parent) {}
  void AssignItem(uint16_t ItemId) override;
  void AssignSkill(uint16_t) override {}
  void AssignEmote(int32_t) override {}
  void AssignAction(int32_t) override {}
};

// The advertisement text: one paragraph, so Enter is ignored.
class TCL_OnAirMemo : public TSe_Memo {
 public:
  explicit TCL_OnAirMemo(TSe_GrBasic* Parent = nullptr) : TSe_Memo(Parent) {}
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
};

// The second tab of the own item stall window: an advertisement repeated in the world or the all
// channel every 5, 10, 15 or 30 minutes of the local clock, using horn items when the horn count is
// too low. Its timer runs on every frame of the stall window, shown or not.
class TCL_Vender_OnAir : public TSe_panel {
 public:
  static constexpr uint32_t kHornUseMs = 5000;
  static constexpr int kIntervals[4] = {5, 10, 15, 30};

  explicit TCL_Vender_OnAir(TSe_GrBasic* Owner);

  void ToggleRun();
  void StopRun();
  void ResetPanel();
  void Tick();
  void Paint() override;
  // The memo's text without line breaks.
  std::string MessageText() const;

  TLH_RadioBox* WorldRadio = nullptr;
  TLH_RadioBox* AllRadio = nullptr;
  TCL_OnAirMemo* MessageMemo = nullptr;
  TCL_ComboBox* IntervalBox = nullptr;
  TSe_Editor* HornCountEdit = nullptr;
  TLH_CheckBox* UseHornCheck = nullptr;
  TCL_BugleItem* HornSlot = nullptr;
  double LastBroadcast = 0;
  double LastHornUse = 0;
  uint8_t Running = 0;
  TSe_FixedButton* StartButton = nullptr;

 private:
  void Broadcast(uint8_t SubCode);
};
