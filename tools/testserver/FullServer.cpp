/*
 * Assembles the complete test server by registering the steps of every feature on one GameServer.
 * RegisterSteps adds the bulk of them; the constructor then adds those whose state or command
 * objects it keeps as members or that need the fight referee. The order of the calls matters,
 * since On replaces the step a message code already had while After runs behind it.
 */
#include "FullServer.h"

#include "AchievementSteps.h"
#include "ActivitySteps.h"
#include "ArmyEconomySteps.h"
#include "ArmyFoundSteps.h"
#include "ArmySteps.h"
#include "AwardSteps.h"
#include "BagSteps.h"
#include "ChatSteps.h"
#include "CheatSteps.h"
#include "ChessTableSteps.h"
#include "EventSteps.h"
#include "GmSteps.h"
#include "GrowthSteps.h"
#include "InnSteps.h"
#include "IpLockSteps.h"
#include "ItemSteps.h"
#include "LoginSteps.h"
#include "MallSteps.h"
#include "MarriageSteps.h"
#include "MissionSteps.h"
#include "PassSteps.h"
#include "PuzzleSteps.h"
#include "QuizSteps.h"
#include "RenameSteps.h"
#include "RoomSteps.h"
#include "SecuritySteps.h"
#include "SkillSteps.h"
#include "SlotSteps.h"
#include "SmallWindowSteps.h"
#include "SoulSteps.h"
#include "StageRoomSteps.h"
#include "StatusSteps.h"
#include "TableGameSteps.h"
#include "TradeSteps.h"
#include "TrashSteps.h"
#include "UpgradeSteps.h"
#include "WarRoomSteps.h"
#include "WarSteps.h"
#include "WishTreeSteps.h"

namespace testserver {

namespace {

// services and mall are references to the owner's pointers: they are empty on entry and filled
// here, so the members share their state with the steps.
void RegisterSteps(GameServer& game, CreationSteps& creation, std::shared_ptr<ServiceState>& services,
                   std::shared_ptr<MallState>& mall, const GameServer::LogLine& print) {
  const WorldCharacter w;
  AddLoginSteps(game);
  creation.Attach(game);
  AddIpLockSteps(game, {127, 0, 0, 1}, print);
  AddSecuritySteps(game);
  AddRenameSteps(game);
  // The account "walker" has a character and enters the world; others go to creation.
  AddWorldSteps(game, w, print);
  AddTableGameSteps(game, print);
  AddChessTableSteps(game, print);
  services = std::make_shared<ServiceState>();
  AddServiceSteps(game, services);
  AddInnSteps(game, w.Id);
  // Has to come after services is created: the lambda copies the pointer at this point and would
  // otherwise hold a null one. The copy also keeps the state alive as long as the callback.
  AddEventSteps(game, w, print,
                [services](uint16_t scene, uint16_t slot) { return ServiceClick(scene, slot, *services); });
  AddWatchSteps(game, w.Id);
  AddItemSteps(game);
  AddSoulSteps(game, w.Account);
  AddTradeSteps(game);
  mall = AddMallSteps(game);
  AddTrashSteps(game);
  AddUpgradeSteps(game);
  AddStatusSteps(game, w.Id);
  AddMissionSteps(game);
  AddAchievementSteps(game, print);
  AddPassSteps(game, print);
  AddAwardSteps(game, print);
  AddSlotSteps(game, print);
  AddActivitySteps(game, print);
  AddStageRoomSteps(game, print);
  AddWarRoomSteps(game, print);
  AddWishTreeSteps(game, print);
  AddPuzzleSteps(game, print);
  AddQuizSteps(game, print);
  AddBagSteps(game);
  AddChatSteps(game, w);
  AddMarriageSteps(game, print);
  AddRoomSteps(game, w);
  AddArmySteps(game, w);
  AddWarSteps(game, print);
  AddArmyFoundSteps(game, w.Id);
  AddArmyEconomySteps(game);
  AddCheatSteps(game);
  AddSkillSteps(game);
  AddGrowthSteps(game, w.Id);
  AddGmSteps(game, w.Id);
  AddSmallWindowSteps(game);
}

}  // namespace

// Print is copied because the body still needs it, while Raw is moved at its last use. All
// members, walker included, are constructed before the body runs, but game's own thread is already
// running while the steps are added.
FullServer::FullServer(GameServer::LogLine Print, GameServer::LogLine Raw)
    : list(DefaultServers()), game(Print, std::move(Raw)) {
  // In this order: a request is answered by the first step that takes it.
  RegisterSteps(game, creation, services, mall, Print);
  stalls = AddStallSteps(game);
  bank = AddBankSteps(game, walker.X, walker.Y);
  crowd = std::make_unique<CrowdCommands>(game, walker.Id);
  siege = std::make_unique<SiegeCommands>(game, walker.Id, walker.X, walker.Y);
  // The steps use referee by reference. It is declared before game and therefore destroyed after
  // it, once the server's thread has been joined.
  AddFightRoundSteps(game, referee);
  // Takes the same referee, so the round steps above also answer the commands of a PK fight.
  AddPkSteps(game, referee, walker.Id);
}

}  // namespace testserver
