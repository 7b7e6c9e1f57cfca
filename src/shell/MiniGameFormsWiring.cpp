#include "shell/MiniGameFormsWiring.h"

#include <memory>

#include "characters/NoticeSeams.h"
#include "minigames/CL_ChangeBirthplace.h"
#include "minigames/CL_ChangeName.h"
#include "minigames/CL_PopHotSkillMenu.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "skills/SkillSeams.h"

TSe_Component* BuildPopHotSkillMenu(TForm1&) {
  if (!CL_PopHotSkillMenu) CL_PopHotSkillMenu = std::make_unique<TCL_PopHotSkillMenu>();
  return CL_PopHotSkillMenu.get();
}

TSe_Component* BuildChangeName(TForm1&) {
  if (!CL_ChangeName) CL_ChangeName = std::make_unique<TCL_ChangeName>();
  return CL_ChangeName.get();
}

TSe_Component* BuildChangeBirthplace(TForm1&) {
  if (!CL_ChangeBirthplace) CL_ChangeBirthplace = std::make_unique<TCL_ChangeBirthplace>();
  return CL_ChangeBirthplace.get();
}

void FreeMiniGameForms() {
  CL_ChangeBirthplace.reset();
  CL_ChangeName.reset();
  CL_PopHotSkillMenu.reset();
}

void WireMiniGameForms(TFConnect& connect) {
  SkillBookHooks.TogglePopHotSkillMenu = [](TSM_SkillBtn& button) {
    if (CL_PopHotSkillMenu) CL_PopHotSkillMenu->Toggle(button);
  };
  reply_seams::MiniGames.ShowRenameWindow = [] {
    if (CL_ChangeName) CL_ChangeName->Show();
  };
  character_seams::NoticeHooks.HideRenameWindow = [] {
    if (CL_ChangeName) CL_ChangeName->Hide();
  };
  connect.Sources.NewName = [] { return CL_ChangeName ? CL_ChangeName->NewName : std::string(); };
}
