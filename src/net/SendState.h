#pragma once
#include "net/ArmyStages.h"
#include "net/FightStages.h"
#include "net/ItemStages.h"
#include "net/MissionStages.h"
#include "net/SocialStages.h"
#include "net/WorldStages.h"

// Everything the game requests read, grouped by the subsystem that owns each value. Owners fill
// their part before they ask for a message; the builders write back only the movement report's last
// position, the event manager's waiting flag and the card window's emptied boxes.
struct TSendState {
  TEventManageStage Event;
  TLocalPlayerStage Player;
  TTeamStage Team;
  THudStage Hud;
  TFightStage Fight;
  TGeneralStage General;
  TSkillStage Skill;
  TItemStage Item;
  TTradeStage Trade;
  TSocialStage Social;
  TArmyStage Army;
  TMissionStage Mission;
  TMiniGameStage Game;
  TGmStage Gm;
};
