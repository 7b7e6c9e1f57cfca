#pragma once
#include <cstdint>
#include <memory>

#include "widgets/Se_PopUpMenu.h"

class TSM_SkillBtn;

// The small menu beside a skill of the skill book that binds it to F1..F8 of the hot-key bar's
// shown page, or clears the key it is bound to.
class TCL_PopHotSkillMenu : public TSe_PopUpMenu {
 public:
  TCL_PopHotSkillMenu();

  void OpenFor(TSM_SkillBtn& Button);
  // Opens for the button, or hides when already open for it.
  void Toggle(TSM_SkillBtn& Button);
  void AssignKey(int32_t N);
  void ClearKey();
  // Leaving closes the menu only once the mouse has been over it: it opens beside the button.
  void Render(TSe_HInputDevice& Input) override;

  TSM_SkillBtn* SkillButton = nullptr;
  bool MouseEntered = false;

 private:
  uint16_t SkillId() const;
  // The bar's slot 1..40 of key N on the shown page, 0 when the bar has no page.
  static int32_t SlotOfKey(int32_t N);
  void Place(const TSM_SkillBtn& Button);
};

inline std::unique_ptr<TCL_PopHotSkillMenu> CL_PopHotSkillMenu;
