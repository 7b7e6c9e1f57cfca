#pragma once
#include <memory>

#include "BankSteps.h"
#include "CreationSteps.h"
#include "CrowdSteps.h"
#include "FightSteps.h"
#include "GameServer.h"
#include "MallSteps.h"
#include "ServerList.h"
#include "ServiceSteps.h"
#include "SiegeSteps.h"
#include "StallSteps.h"
#include "WorldSteps.h"

namespace testserver {

// The whole test server that scripts/run.sh starts: the server list, the status feed and a game
// server with every step registered, and the parts its typed commands drive. Walks start the same
// one, so what a developer plays against is what the sanitized walk enters.
class FullServer {
 public:
  // Print takes the steps' check lines, Raw every request's hex line.
  FullServer(GameServer::LogLine Print, GameServer::LogLine Raw = {});
  FullServer(const FullServer&) = delete;
  FullServer& operator=(const FullServer&) = delete;

  ListAndFeed list;
  FightReferee referee;    // called by the game server's fight steps
  CreationSteps creation;  // called by the game server's creation steps
  GameServer game;
  std::shared_ptr<ServiceState> services;
  std::shared_ptr<MallState> mall;
  std::shared_ptr<StallState> stalls;
  std::shared_ptr<BankSteps> bank;
  const WorldCharacter walker;
  std::unique_ptr<CrowdCommands> crowd;
  std::unique_ptr<SiegeCommands> siege;
};

}  // namespace testserver
