#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/LH_Form.h"

class TFollowNpc;
class TLH_RoleImage;
class TSe_Button;

// Takes points back from the six attributes of the player or of a top-grade general, down to the
// character's initial values and within the points the server allows (42/1).
class TMR_AttrRegressForm : public TLH_Form {
 public:
  TMR_AttrRegressForm();

  // 42/1 from the sub-code on: [1][points][reset u16][six initial values, one byte each].
  void OpenForPlayer(std::string_view Payload);
  // 42/4 from the sub-code on: [4][general's NPC number u16][points][reset u16].
  void OpenForGeneral(std::string_view Payload);
  // 42/2 from the sub-code on: [2][0 done, 1 failed].
  void ReceiveResult(std::string_view Payload);
  void Show() override;
  void Paint() override;
  void TakeBack(int Tag);  // down button
  void GiveBack(int Tag);  // up button
  void Confirm();
  void SendChange();

  // The attribute index (field order Intelligence, Strength, Spirit, Agility, Constitution, Energy)
  // of button tag 1..6.
  static int AttributeOfTag(int Tag);
  // The name colour of the shown general by his name-colour class; null is the player.
  static uint32_t NameColour(const TFollowNpc* General);
  // The shown character's current value of attribute index i.
  uint16_t CurrentValue(int i) const;

  TSe_Button* CancelButton = nullptr;
  TSe_Button* OkButton = nullptr;
  // The player or general whose points are taken back, standing in the idle pose.
  TLH_RoleImage* Preview = nullptr;
  std::array<TSe_Button*, 7> UpButtons{};    // 1..6
  std::array<TSe_Button*, 7> DownButtons{};  // 1..6
  uint8_t GeneralSlot = 0;
  std::array<uint16_t, 6> InitialValues{};
  std::array<uint16_t, 6> Reductions{};
  uint8_t PointsAllowed = 0;
  uint16_t PointsLeft = 0;
  uint16_t ResetValue = 0;

 private:
  void RecountPointsLeft();
  void OpenFor(uint8_t Slot);
};

inline std::unique_ptr<TMR_AttrRegressForm> MR_AttrRegressForm;
