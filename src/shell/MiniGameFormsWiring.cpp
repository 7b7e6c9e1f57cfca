#include "shell/MiniGameFormsWiring.h"

#include <memory>

#include "minigames/CL_PopHotSkillMenu.h"
#include "skills/SkillSeams.h"

TSe_Component* BuildPopHotSkillMenu(TForm1&) {
  if (!CL_PopHotSkillMenu) CL_PopHotSkillMenu = std::make_unique<TCL_PopHotSkillMenu>();
  return CL_PopHotSkillMenu.get();
}

void FreeMiniGameForms() {
  CL_PopHotSkillMenu.reset();
}

void WireMiniGameForms(TFConnect&) {
  SkillBookHooks.TogglePopHotSkillMenu = [](TSM_SkillBtn& button) {
    if (CL_PopHotSkillMenu) CL_PopHotSkillMenu->Toggle(button);
  };
}
