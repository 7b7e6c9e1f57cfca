#pragma once
#include <array>
#include <cstdint>

#include "widgets/LH_Form.h"

class TFollowNpc;
class TLH_HumHead;
class TLH_SkillPanel;
class TSe_Button;

// What the general skill-book and skill-upgrade windows share: the general chosen by its order
// among the present generals with the arrows, its portrait and header, and its first three
// learned-skill slots as rows, one of them highlighted.
class TGeneralSkillForm : public TLH_Form {
 public:
  static constexpr int kRows = 3;

  TGeneralSkillForm(const char* Picture, int32_t Width, int32_t Height);

  virtual void RefreshGeneral() = 0;
  void PreviousGeneral();
  void NextGeneral();
  TFollowNpc* General() const;

  int32_t Order = 1;
  int32_t TeamSlot = 0;
  std::array<TLH_SkillPanel*, kRows + 2> Rows{};  // 1..3 the general's slots (4: the learning window's book)
  TSe_Button* PreviousButton = nullptr;
  TSe_Button* NextButton = nullptr;
  TLH_HumHead* Portrait = nullptr;

 protected:
  // Rows 1..3 answer a click with OnRow.
  virtual void OnRow(int32_t Row) = 0;
  // The general of Order (else order 1) becomes the shown one with its portrait; hides the window
  // and gives null when there is none.
  TFollowNpc* TakeGeneral();
  // Rows 1..3 show the general's slots 1..3 that hold a skill, "LV level/maximum" with the maximum
  // capped at Cap (0: not capped).
  void ShowSlots(const TFollowNpc& General, int32_t Cap);
  // Row 1..3 framed by the highlight, the previous one not; 0 removes it.
  void Highlight(int32_t Previous, int32_t Row);
  void PaintHeader();

 private:
  int32_t highlight_ = -1;
};
