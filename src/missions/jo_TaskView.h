#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_Form.h"
#include "widgets/Se_SelectText.h"

class TSe_Memo;
class TSe_SelectTextPlus;

// The task list's list: its wheel scrolls only while its wheel flag allows it.
class Tjo_SelectText : public TSe_SelectText {
 public:
  explicit Tjo_SelectText(TSe_GrBasic* Parent = nullptr) : TSe_SelectText(Parent) {}
  void MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  bool WheelOn = true;
};

// The developers' task list: the player's finished missions and missions in progress, ten a page,
// with a pass mark per line and the text of the selected mission.
class Tjo_TaskView : public TSe_Form {
 public:
  Tjo_TaskView();
  ~Tjo_TaskView() override;
  // Rebuilds the lists, only while a mission change is pending: Changed, or one of the player's
  // flags that the mission window has not taken yet. Clears Changed only; those flags are the
  // mission window's.
  void Refresh();
  void ShowTask(int32_t Index);
  void UpdatePage();
  void Show() override;
  void Paint() override;

  Tjo_SelectText* Names = nullptr;
  std::vector<std::string> Codes;  // "<id><state>", state "4" finished, "3" in progress
  std::array<int32_t, 10> Marks{};
  int32_t PageCount = 0;
  int32_t Page = 0;
  TSe_Memo* NameMemo = nullptr;
  TSe_SelectTextPlus* Text = nullptr;
  TSe_Memo* PageLine = nullptr;
  // A change the mission window took from the player's flags before this list was rebuilt.
  bool Changed = false;

 private:
  void AddTask(const std::string& Name, uint32_t Colour, uint16_t Id, char State);
  int32_t pass_ = -1, noPass_ = -1;
};

inline std::unique_ptr<Tjo_TaskView> jo_TaskView;
