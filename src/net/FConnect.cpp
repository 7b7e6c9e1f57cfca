#include "net/FConnect.h"

#include <string.h>

#include "net/MessageCatalogue.h"
#include "runtime/MemoLines.h"

std::unique_ptr<TFConnect> FConnect;
uint8_t SendGate = 0;
std::string AwardArgs;
std::string FightSoulArgs;
std::string PassArgs;

TFConnect::TFConnect() {
  dispatcher_.SetReceivePause = [this](uint8_t value) {
    if (SetReceivePause) SetReceivePause(value);
  };
  for (const char* name : {"inline 12 (another figure)", "TEventManage.MoveToPendingScene",
                           "TFT_EffectManage.SetSceneWeather"}) {
    dispatcher_.Declare(name);
  }
  dispatcher_.Register("inline 12", [this](const TRouteCall& call) { RevSceneChange(call.Text); });
  dispatcher_.Register("inline 24 (after every sub-code)",
                       [this](const TRouteCall& call) { AfterMissionMark(call.Text); });
}

void TFConnect::SedMsg(uint8_t family, uint8_t subCode) {
  if (SendGate == 0 || family > 199) return;
  if (auto payload = builder_.Build(family, subCode)) {
    Queue(family, subCode, *payload, false);
    return;
  }
  TBuildResult built;
  const TPreparedArgs args{ExtraArgs, AwardArgs, FightSoulArgs, PassArgs};
  if (!TMessageCatalogue::Build(State, args, family, subCode, built)) return;
  for (std::string& payload : built.Payloads) Queue(family, subCode, payload, built.Secret);
}

void TFConnect::Queue(uint8_t family, uint8_t subCode, std::string& payload, bool secret) {
  // The frame's 16-bit length would wrap: never cut a payload silently.
  if (payload.size() > TMessageBuilder::kMaxPayload) {
    Memo1.Add("message " + std::to_string(family) + "/" + std::to_string(subCode) +
              " not sent: " + std::to_string(payload.size()) + " bytes");
  } else if (SendQueue) {
    SendQueue(payload);
  }
  if (secret) explicit_bzero(payload.data(), payload.size());
}

void TFConnect::RevMsg(uint8_t family, const std::string& payload) {
  dispatcher_.Dispatch(family, payload);
}

bool TFConnect::TakeTickBreak() {
  const bool set = tickBreak_;
  tickBreak_ = false;
  return set;
}

void TFConnect::RevSceneChange(std::string_view payload) {
  const int32_t id = I32At(payload, 0);
  const bool local = Game.LocalPlayerId && Game.LocalPlayerId() == id;
  if (!local) {
    dispatcher_.Call("inline 12 (another figure)", TRouteCall{payload});
    return;
  }
  PendingPlayerId = static_cast<uint32_t>(id);
  PendingScene = U16At(payload, 4);
  PendingX = U16At(payload, 6);
  PendingY = U16At(payload, 8);
  PendingEntry = U16At(payload, 10);
  PendingSceneSet = U16At(payload, 12);
  sceneChangePending_ = true;
  if (SetReceivePause) SetReceivePause(1);
  // The scene change completes within this call and clears the pause again, so the receive loop is
  // told separately to hand nothing more over in this tick.
  tickBreak_ = true;
  RevSceneReady();
}

void TFConnect::RevSceneReady() {
  if (!sceneChangePending_) return;
  sceneChangePending_ = false;
  dispatcher_.Call("TEventManage.MoveToPendingScene", TRouteCall{});
  if (SetReceivePause) SetReceivePause(0);
  SedMsg(12, 1);
}

void TFConnect::AfterMissionMark(std::string_view payload) {
  // A mark notice for a mark the mission table lacks ends before the weather is refreshed.
  if (ByteAt(payload, 0) == 18 && !(Game.MarkExists && Game.MarkExists(U16At(payload, 1)))) return;
  TRouteCall call;
  call.Values[0] = Game.LocalSceneNumber ? Game.LocalSceneNumber() : 0;
  call.ValueCount = 1;
  dispatcher_.Call("TFT_EffectManage.SetSceneWeather", call);
}
