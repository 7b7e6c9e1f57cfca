#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_Form.h"

class TCL_StarLight;
class TLH_ItemImage;
class TLH_ShowMsgPanel;
class TLH_SpecialIntension;
class TSe_Button;

// The strengthening window: one carried equipment item improved by the material beside it: a
// strengthening stone raises its strength (47/1, with the risk question once the free attempts
// below +3 are used and no charm protects), a drill opens a socket and a fusion material fills one
// (47/3), a spirit stone gives a weapon its element (47/4). The server's answers (47/1..47/5) change
// the carried slot; the window reloads from it and shows what changed in its result panel.
class TLH_EQUpgrade : public TLH_Form {
 public:
  static constexpr int kWidth = 330, kHeight = 590, kCarried = 25;
  static constexpr uint16_t kDrills[2] = {39023, 39456};

  TLH_EQUpgrade();
  ~TLH_EQUpgrade() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  void Apply();
  void Reset();
  void ToggleSpecial();
  // The server's switch of the special upgrade: off takes its button and panel away and moves OK
  // and reset toward the middle.
  void ApplySpecialSwitch(bool On);
  void StartSpecial();
  void PickFromBag(int Slot);
  void ReleaseFromBag(int Slot);
  bool PlaceFromBag(int Slot);
  void LoadEquipment(int Slot, bool ResetFree);
  void PutMaterial(int Slot, int Which);
  void Strengthen();
  void Fuse();
  void Spiritualise();
  void RevResult(std::string_view Payload);
  void RevWeaponLevel(std::string_view Payload);
  void SyncBagGrid();
  bool SpecialRunning() const;
  // The special panel's requests: one attempt (47/2) and the stop (47/7).
  void SendSpecial();
  void SendStop();
  // The carried slot of the equipment now loaded (0 none).
  int EquipSlot() const { return EquipSource; }

  TLH_ItemImage* EquipIcon = nullptr;
  TLH_ItemImage* MaterialIcon = nullptr;
  TLH_ItemImage* CharmIcon = nullptr;
  int EquipSource = 0, MaterialSource = 0, CharmSource = 0;
  bool ConfirmedRisk = false;
  bool SecondFlag = false;
  int FreeAttempts = 0;
  std::string ItemName;  // Big5, drawn in NameColour
  uint32_t NameColour = 0xFFFFFF;
  TCL_StarLight* Sparkles = nullptr;
  std::array<TLH_ItemImage*, kCarried + 1> Grid{};  // 1..25
  std::array<bool, kCarried + 1> Greyed{};
  TLH_ShowMsgPanel* ResultPanel = nullptr;
  TLH_SpecialIntension* SpecialPanel = nullptr;
  TSe_Button* OkButton = nullptr;
  TSe_Button* SpecialButton = nullptr;
  TSe_Button* ResetButton = nullptr;
  TSe_Button* BottomCloseButton = nullptr;

 private:
  void Send(uint8_t Sub);
  void SendFuse();
  void SendSpiritualise();
  void SetSparkles(uint8_t Count, bool NewItem);
  void ChatResult(const std::string& Big5);
  bool UpdateCarried(int Slot, uint8_t Offset, const std::string& Bytes);
  void DrawDescription();
  void DrawSourceFrames();
};

inline std::unique_ptr<TLH_EQUpgrade> LH_EQUpgrade;
