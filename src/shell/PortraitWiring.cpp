#include "shell/PortraitWiring.h"

#include <memory>

#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "widgets/PortraitHooks.h"

namespace {

// The local player's look as the portraits last read it; refreshed on every read.
THumanLook& LocalLook() {
  static THumanLook look(0);
  return look;
}

const THumanLook* LocalPlayerLook() {
  if (!Player) return nullptr;
  ReadLook(*Player, LocalLook());
  return &LocalLook();
}

bool IsBenchedGeneral(int32_t id) {
  if (!Player || id == 0) return false;
  for (int slot = 1; slot <= 4; ++slot) {
    const TFollowNpc* g = Player->General(slot);
    if (g != nullptr && g->Id == id && g->Retired != 0) return true;
  }
  return false;
}

}  // namespace

void WirePortraits() {
  PortraitHooks.MakeFigure = [](int32_t pick) -> std::unique_ptr<THumanLook> {
    return std::make_unique<TPortraitFigure>(pick);
  };
  PortraitHooks.LocalPlayer = LocalPlayerLook;
  PortraitHooks.IsBenchedGeneral = IsBenchedGeneral;
  PortraitHooks.UnpackDyeCode = [](THumanLook& figure, uint32_t code, int slot, int group) {
    THumManage::UnpackDyeCode(figure.DyeDigits, code, slot, group);
  };
}
