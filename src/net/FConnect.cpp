/*
 * Joins the two directions of the protocol: SedMsg turns a family and sub-code into payload bytes
 * for SendQueue, and RevMsg passes received payloads to the handlers registered by name on the
 * dispatcher. Sending tries the message builder first and the catalogue only when the builder
 * yields nothing; both paths end in Queue.
 */
#include "net/FConnect.h"

#include <string.h>

#include "net/DisconnectReasons.h"
#include "net/FigureMessages.h"
#include "net/LoginReplies.h"
#include "net/MessageCatalogue.h"
#include "runtime/MemoLines.h"

std::unique_ptr<TFConnect> FConnect;
uint8_t SendGate = 0;
std::string AwardArgs;
std::string FightSoulArgs;
std::string PassArgs;

TFConnect::TFConnect() {
  // The member is looked up when the lambda runs, so the owner may assign SetReceivePause after
  // construction.
  dispatcher_.SetReceivePause = [this](uint8_t value) {
    if (SetReceivePause) SetReceivePause(value);
  };
  for (const char* name : {"inline 12 (another figure)", "TFT_EffectManage.SetSceneWeather"}) {
    dispatcher_.Declare(name);
  }
  dispatcher_.Register("inline 12", [this](const TRouteCall& call) { RevSceneChange(call.Text); });
  dispatcher_.Register("inline 24 (after every sub-code)",
                       [this](const TRouteCall& call) { AfterMissionMark(call.Text); });
  TDisconnectReasons::Register(*this);
  TLoginReplies::Register(*this);
  TFigureMessages::Register(*this);
}

void TFConnect::SedMsg(uint8_t family, uint8_t subCode) {
  if (SendGate == 0 || family > 199) return;
  if (auto payload = builder_.Build(family, subCode)) {
    Queue(family, subCode, *payload, TMessageBuilder::CarriesCode(family, subCode));
    if (family == 1 && subCode == 1) LoginSent = true;
    return;
  }
  TBuildResult built;
  const TPreparedArgs args{ExtraArgs, AwardArgs, FightSoulArgs, PassArgs};
  if (!TMessageCatalogue::Build(State, args, family, subCode, built)) return;
  // One catalogue request can make several payloads, which are queued in the order they were
  // built.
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
  // Comes after SendQueue has returned, and also runs for a payload refused for its length, so
  // this buffer is wiped either way.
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

// An empty Game.MarkExists counts as a missing mark, so first byte 18 then leaves the weather
// alone; other first bytes skip the check.
void TFConnect::AfterMissionMark(std::string_view payload) {
  // A mark notice for a mark the mission table lacks ends before the weather is refreshed.
  if (ByteAt(payload, 0) == 18 && !(Game.MarkExists && Game.MarkExists(U16At(payload, 1)))) return;
  TRouteCall call;
  call.Values[0] = Game.LocalSceneNumber ? Game.LocalSceneNumber() : 0;
  call.ValueCount = 1;
  dispatcher_.Call("TFT_EffectManage.SetSceneWeather", call);
}
