#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TFightSoulUI;
class TSe_FixedButton;
struct TFightSoulObj;

// One soul chosen for dismantling.
struct TFightSoulDelObj {
  uint16_t Key = 0;
  uint16_t SoulId = 0;
  uint32_t Serial = 0;
  int32_t Value = 0;  // the essence it gives
  uint8_t Grade = 0;
};

// The fight-soul window's dismantle tab: bag souls chosen by clicks or by the select-all buttons of
// grades 2 and 3, counted per grade with the essence they give; the button asks and sends 62/5.
class TFightSoul_Del {
 public:
  explicit TFightSoul_Del(TFightSoulUI& Window);

  void Activate();
  void Deactivate();
  bool ToggleSoul(bool Selected, const TFightSoulObj* Soul);
  void SelectAllOfGrade(int Grade);
  void DeselectAllOfGrade(int Grade);
  void UpdateGradeButton(int Grade);
  void SoulLockChanged(const TFightSoulObj& Soul);
  void AskDismantle();
  void SendDismantle();
  int32_t TotalValue() const;
  bool Lists(uint16_t Key, int Grade) const;
  void Paint();

  bool Active = false;
  std::array<std::vector<TFightSoulDelObj>, 4> Chosen;  // grades 1..3
  TSe_FixedButton* DismantleButton = nullptr;
  std::array<TSe_FixedButton*, 4> SelectAllButtons{};  // grades 2 and 3
  std::function<void()> OnChange;

 private:
  void AddEntry(uint16_t Key, uint16_t SoulId, uint32_t Serial, int32_t Value);
  void RemoveKey(uint16_t Key);
  void SetGradeButton(int Grade, bool Pressed);
  void Empty();

  TFightSoulUI& window_;
};
