#include "shell/MapFrameWiring.h"

#include "characters/Player.h"
#include "characters/WorldPlayerSeams.h"
#include "map/Map.h"
#include "map/se_MapFrame.h"
#include "net/ReplySeams.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"

void WireMapFrame() {
  MapFrameHooks.ProgramFolder = [] { return ProgramFolder(); };
  MapFrameHooks.PlayerScene = [] { return Player ? Player->SceneNumber : uint16_t{0}; };
  MapFrameHooks.PlayerPosition = [](int32_t& x, int32_t& y) {
    if (!Player) return false;
    x = Player->MapX;
    y = Player->MapY;
    return true;
  };
  MapFrameHooks.PlayerFighting = [] { return Player && Player->InFight != 0; };
  MapFrameHooks.CityWarOn = [] { return Player && Player->WarCityNo != 0; };
  MapFrameHooks.WalkToMapPoint = [](int32_t x, int32_t y) {
    if (Player) Player->WalkToMapPoint(x, y);
  };
  MapFrameHooks.ShowMessage = [](const std::string& text, uint32_t ms) {
    if (DialogBox) DialogBox->ShowText(text, int32_t(ms), false, false);
  };
  MapFrameHooks.RisingNotice = [](const std::string& text) {
    if (MsgFlash) MsgFlash->AddMessage(text, 16, 0xFFFFFF, 0);
  };
  // A scene change shows the new map and forgets the battle's markers.
  reply_seams::Map.SetMinimapMap = [] {
    if (!se_MapFrame) return;
    se_MapFrame->HideBattleMarkers();
    se_MapFrame->ShowMap(Map.get(), false);
  };
  character_seams::WorldPlayerHooks.AddArmyMember = [](THuman& figure) {
    if (se_MapFrame && Player && Player->SceneNumber == Tse_MapFrame::kBattleScene)
      se_MapFrame->AddArmyMember(figure.Id);
  };
  HandleResetStep(TResetStep::MapFrameReset, "Tse_MapFrame", [] {
    if (se_MapFrame) se_MapFrame->ResetPlacement();
  });
}
