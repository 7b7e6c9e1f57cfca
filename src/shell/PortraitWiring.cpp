#include "shell/PortraitWiring.h"

#include <memory>

#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/MovieHuman.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/MsgBoxHooks.h"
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

// The figure a speaker stands for: an actor of the playing cut-scene, the local player (kind 1),
// another player on the map (2) or one of the local player's generals (4).
const THuman* SpeakingFigure(const TSpeaker& s) {
  if (s.CutSceneActor != 0) {
    if (!MovieActors) return nullptr;
    return s.CutSceneActor == 1 ? MovieActors->Party(s.CutSceneSlot) : MovieActors->Scripted(s.CutSceneSlot);
  }
  if (s.Kind == 4) {
    const int32_t slot = Player ? Player->FindGeneralById(s.Id) : 0;
    return slot >= 1 ? Player->General(slot) : nullptr;
  }
  if ((s.Kind != 1 && s.Kind != 2) || !HumManage) return nullptr;
  return HumManage->PlayerById(s.Id);
}

// The message box's own copy of its speaker, which keeps its animation from frame to frame.
void DrawSpeaker(const TSpeaker& s, int32_t x, int32_t y) {
  static std::unique_ptr<TPortraitFigure> copy;
  const THuman* figure = SpeakingFigure(s);
  if (!figure) return;
  if (!copy) copy = std::make_unique<TPortraitFigure>(-2);
  ReadLook(*figure, *copy);
  DrawStanding(*copy, x, y);
}

int32_t FrameWidth(const THumanLook& look) {
  return BodyFrameSize(look.BodySet, look.BodyId, kSpeakerRow).first;
}

int32_t FrameHeight(const THumanLook& look) {
  return BodyFrameSize(look.BodySet, look.BodyId, kSpeakerRow).second;
}

}  // namespace

void WirePortraits() {
  MsgBoxHooks.DrawSpeakerFigure = DrawSpeaker;
  TalkFigureHooks.BodyFrameWidth = FrameWidth;
  TalkFigureHooks.BodyFrameHeight = FrameHeight;
  TalkFigureHooks.Draw = [](THumanLook& look, int32_t x, int32_t y) { DrawStanding(look, x, y); };
  PortraitHooks.MakeFigure = [](int32_t pick) -> std::unique_ptr<THumanLook> {
    return std::make_unique<TPortraitFigure>(pick);
  };
  PortraitHooks.LocalPlayer = LocalPlayerLook;
  PortraitHooks.IsBenchedGeneral = IsBenchedGeneral;
  PortraitHooks.UnpackDyeCode = [](THumanLook& figure, uint32_t code, int slot, int group) {
    THumManage::UnpackDyeCode(figure.DyeDigits, code, slot, group);
  };
}
