#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/Dispatcher.h"
#include "net/MessageBuilder.h"
#include "net/PayloadCodec.h"
#include "net/SendSources.h"
#include "net/SendState.h"

// Game state the dispatcher's own inline code reads; owners fill what they hold.
struct TRevSources {
  std::function<int32_t()> LocalPlayerId;  // empty: there is no local player yet
  std::function<uint16_t()> LocalSceneNumber;  // the scene set the player stands in
  std::function<bool(uint16_t mark)> MarkExists;  // the mission mark table has this mark
};

// The game-server protocol object: builds outgoing messages and hands incoming ones to the
// operations their routes name. It reaches the connection and game state only through what the
// owners register: the send queue, the receive pause, the sources and the route handlers.
class TFConnect : public TPayloadCodec {
 public:
  TFConnect();

  // Builds one message from the senders' state and queues it; nothing before SendGate opens, for
  // families above 199, or for a family or sub-code without a case.
  void SedMsg(uint8_t family, uint8_t subCode);
  // Dispatches one received message; payload is what follows the family byte.
  void RevMsg(uint8_t family, const std::string& payload);
  // Completes the local player's scene change that message 12 stored.
  void RevSceneReady();
  // True once after a message whose handling must end this tick's dispatching.
  bool TakeTickBreak();

  TDispatcher& Routes() { return dispatcher_; }

  TSendSources Sources;
  TSendState State;  // what the game requests read; owners fill their parts
  TRevSources Game;
  std::function<void(const std::string& payload)> SendQueue;
  std::function<void(uint8_t value)> SetReceivePause;

  // The pending scene change of the local player.
  uint32_t PendingScene = 0;  // the map the player is moved to; PendingSceneSet names its scene
  uint32_t PendingX = 0;
  uint32_t PendingY = 0;
  uint32_t PendingPlayerId = 0;
  int32_t PendingEntry = 0;
  uint32_t PendingTransition = 0;
  uint16_t PendingSceneSet = 0;
  std::string ExtraArgs;
  // A login (1/1) went out on this connection and no refusal came after it; the connection's
  // owner clears it when a new connection opens.
  bool LoginSent = false;

 private:
  void RevSceneChange(std::string_view payload);
  void AfterMissionMark(std::string_view payload);
  void Queue(uint8_t family, uint8_t subCode, std::string& payload, bool secret);

  TDispatcher dispatcher_;
  TMessageBuilder builder_{Sources};
  bool tickBreak_ = false;
};

// 0 until the player first picks a server; nothing is built before.
extern uint8_t SendGate;
// Argument bytes senders prepare just before asking for a message.
extern std::string AwardArgs;
extern std::string FightSoulArgs;
extern std::string PassArgs;

extern std::unique_ptr<TFConnect> FConnect;
