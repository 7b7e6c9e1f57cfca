/*
 * Connects the scene-effect manager to the message routes, to the hooks other modules call and to
 * the reset. Nothing here makes the manager: the handlers look up FT_EffectManage when they run,
 * and without it messages are dropped and queries answer false or 0.
 */
#include "shell/EffectWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "map/FT_EffectManage.h"
#include "net/Dispatcher.h"
#include "net/ReplySeams.h"
#include "shell/ResetToLogin.h"

void WireEffects(TDispatcher& routes) {
  routes.Register("TFT_EffectManage.RevEffect", [](const TRouteCall& call) {
    if (FT_EffectManage) FT_EffectManage->RevEffect(call.Text);
  });
  routes.Register("TFT_EffectManage.RevThrowItem", [](const TRouteCall& call) {
    if (FT_EffectManage) FT_EffectManage->RevThrowItem(call.Text);
  });
  // The route's first parsed value is narrowed to 16 bits; higher bits are lost.
  routes.Register("TFT_EffectManage.SetSceneWeather", [](const TRouteCall& call) {
    if (FT_EffectManage) FT_EffectManage->SetSceneWeather(static_cast<uint16_t>(call.Values[0]));
  });
  reply_seams::Map.StopAllEffects = [] {
    if (FT_EffectManage) FT_EffectManage->StopAll();
  };
  reply_seams::Map.CountdownRunning = [] { return FT_EffectManage && FT_EffectManage->CountdownRunning(); };
  reply_seams::Map.ClearCountdown = [] {
    if (FT_EffectManage) FT_EffectManage->ClearCountdown();
  };
  character_seams::WorldPlayerHooks.StartCelebration = [](int kind) {
    if (FT_EffectManage) FT_EffectManage->StartCelebration(kind);
  };
  // The same clearing as the connection's hook above, offered to the figures through their own
  // seam.
  character_seams::WorldPlayerHooks.ClearCountdown = [] {
    if (FT_EffectManage) FT_EffectManage->ClearCountdown();
  };
  character_seams::SceneHooks.WeatherBits = [] {
    return FT_EffectManage ? FT_EffectManage->WeatherBits : uint8_t{0};
  };
  character_seams::RecordHooks.SetSceneWeather = [](uint16_t scene) {
    if (FT_EffectManage) FT_EffectManage->SetSceneWeather(scene);
  };
  // The count of thrown items goes together with the countdown, so neither carries over the reset.
  HandleResetStep(TResetStep::EffectCountdown, "TFT_EffectManage", [] {
    if (!FT_EffectManage) return;
    FT_EffectManage->ResetThrownCount();
    FT_EffectManage->ClearCountdown();
  });
}
