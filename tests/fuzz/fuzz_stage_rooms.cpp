// The stage challenge: the input's first byte picks one of the three stage files (activities,
// stages over two known activities, general groups), one of the five boss files (the talks over a
// known stage 7), or a family-98 message handed to the party-room manager with its window hidden or
// shown on a room page with members; invitations (98/18) are among the sub-codes. The war fields'
// battlefield file is read whole, unscrambled.
// ctest runs: 250
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "minigames/PartyRoomDialogs.h"
#include "minigames/PartyRoomForm.h"
#include "minigames/PartyRoomManager.h"
#include "tables/FBattleFieldData.h"
#include "tables/NewBossMgr.h"
#include "tables/StageDataManager.h"
#include "tables/StageTableWriter.h"

namespace {

void Build() {
  Player = std::make_unique<TPlayer>();
  Player->Id = 7;
  HumManage = std::make_unique<THumManage>();
  StageDataManager = std::make_unique<TStageDataManager>();
  static const std::string acts =
      stage_tables::WriteActs({{1, 1, "a", 1, 2, {2020, 1, 1, 0, 0}, {2099, 1, 1, 0, 0}},
                               {2, 2, "b", 1, 2, {2020, 1, 1, 0, 0}, {2021, 1, 1, 0, 0}}});
  stage_tables::TStageSource stage;
  stage.ActId = 1;
  stage.StageNo = 101;
  stage.CounterIndex = 2;
  stage.RepeatLimit = 3;
  static const std::string stages = stage_tables::WriteStages({stage});
  StageDataManager->LoadActs(acts);
  StageDataManager->LoadStages(stages);
  PartyRoomManager = std::make_unique<TPartyRoomManager>();
  PartyRoomForm = std::make_unique<TPartyRoomForm>();
  CreateRoomAskForm = std::make_unique<TCreateRoomAskForm>();
  RoomAskForm = std::make_unique<TRoomAskForm>();
  EnterRoomAskForm = std::make_unique<TEnterRoomAskForm>();
}

void Free() {
  EnterRoomAskForm.reset();
  RoomAskForm.reset();
  CreateRoomAskForm.reset();
  PartyRoomForm.reset();
  PartyRoomManager.reset();
  StageDataManager.reset();
  HumManage.reset();
  Player.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  Build();
  if (data[0] % 12 >= 6) {
    TNewBossMgr bosses;
    switch (data[0] % 12) {
      case 6:
        bosses.LoadBosses(input);
        break;
      case 7:
        bosses.LoadBosses(std::string("\x01\x00\x00\x00\x0C\x00", 6) + std::string(99, '\x01'));
        bosses.LoadBehaviours(input);
        break;
      case 8:
        bosses.LoadLevels(input);
        break;
      case 9:
        bosses.LoadPositions(input);
        break;
      case 11: {
        TFBattleFieldData fields;
        fields.LoadBytes(input);
        break;
      }
      default:
        bosses.LoadPositions(std::string("\x01\x00\x00\x00\x07\x00", 6) + std::string(20, '\0'));
        bosses.LoadTalks(input);
        break;
    }
    Free();
    return 0;
  }
  switch (data[0] % 12) {
    case 0:
      StageDataManager = std::make_unique<TStageDataManager>();
      StageDataManager->LoadActs(input);
      break;
    case 1:
      StageDataManager->LoadStages(input);
      break;
    case 2:
      StageDataManager->LoadGroups(input);
      break;
    case 3:
      PartyRoomManager->HandleMessage(input);
      break;
    default: {
      // A room page with two members, shown, before the message.
      PartyRoomForm->Show();
      PartyRoomManager->HandleMessage(
          std::string("\x18\x4D\x00\x00\x00\x07\x00\x00\x00\x00\x00\x01\x00\x65\x00\x00\x00"
                      "\x00\x00\x00\x00\x00\x00\x00\x00",
                      25));
      PartyRoomManager->HandleMessage(
          std::string("\x15\x02\x01\x07\x00\x00\x00\x78\x00\x01\x00\x00\x00\x00"
                      "\x02\x08\x00\x00\x00\x78\x00\x02\x00\x00\x00\x00",
                      26));
      PartyRoomManager->HandleMessage(std::string("\x1B", 1));
      PartyRoomManager->HandleMessage(data[0] % 12 == 4 ? input : std::string("\x12", 1) + input);
      break;
    }
  }
  Free();
  return 0;
}
