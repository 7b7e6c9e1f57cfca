#include "shell/KibitzerWiring.h"

#include <memory>

#include "hud/SM_SysTemBar.h"
#include "missions/LH_Kibitzer.h"

TSe_Component* BuildKibitzer(TForm1&) {
  if (!LH_Kibitzer) LH_Kibitzer = std::make_unique<TLH_Kibitzer>();
  SysTemBarHooks.ShowVictoryConditions = [] {
    if (LH_Kibitzer) LH_Kibitzer->ShowConditions();
  };
  return nullptr;
}

void FreeKibitzer() {
  LH_Kibitzer.reset();
}
