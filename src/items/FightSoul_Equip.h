#pragma once
#include <array>
#include <cstdint>
#include <string>

class TFightSoulImage;
class TFightSoulUI;
class TLH_RoleImage;
class TSe_FixedButton;
class TSe_GrBasic;

// The fight-soul window's equip view: one of the player's generals (by order number) with his
// figure, name and three worn-soul cells. A double click on a worn cell takes the soul off.
class TFightSoul_Equip {
 public:
  static constexpr int kWornCells = 3;
  static constexpr int32_t kWornTop = 333;

  explicit TFightSoul_Equip(TFightSoulUI& Window);

  void Activate();
  void Deactivate();
  void SelectGeneral(int Order);
  void NextGeneral();
  void PreviousGeneral();
  void ShowGeneralSouls(int32_t Slot);
  void Refresh();
  void Unequip(uint16_t Key);
  int32_t GeneralSlot() const;
  uint16_t GeneralId() const;
  void Paint();

  bool Active = false;
  int Order = 1;
  std::string GeneralName;
  TLH_RoleImage* Figure = nullptr;
  TSe_FixedButton* TurnLeft = nullptr;
  TSe_FixedButton* TurnRight = nullptr;
  TSe_FixedButton* PreviousArrow = nullptr;
  TSe_FixedButton* NextArrow = nullptr;
  std::array<TFightSoulImage*, kWornCells + 1> WornCells{};  // 1..3

 private:
  void ShowControls(bool Show);

  TFightSoulUI& window_;
  bool controlsShown_ = false;
};
