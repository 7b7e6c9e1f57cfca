#pragma once
#include <array>
#include <cstdint>
#include <string>

// State the fight, general and skill requests read, staged by the fight field and controller, the
// general windows and the skill windows.

// One fighter's part in a fight command: its two position bytes.
struct TFighterPlace {
  uint8_t Side = 0;
  uint8_t Place = 0;
};

struct TFightStage {
  uint8_t Result = 0;  // 1 win, 2 lose, 3 flee
  uint8_t RequestKind = 0;
  int32_t TargetId = 0;
  uint16_t TargetPick = 0;
  uint8_t TargetIndex = 0;
  // The command of the acting fighter (50/x).
  TFighterPlace Actor;
  TFighterPlace Target;
  uint16_t CommandWord = 0;  // a skill, or 10000 to 10003 for the basic actions
  uint16_t SecondCommandWord = 0;
  uint8_t CommandByte = 0;
  uint16_t ItemWord = 0;
  // The auto-play window (65/1): five switches, a u16 and three i32, as one 19-byte block.
  bool AutoPlayOn = false;
  std::array<uint8_t, 19> AutoPlaySettings{};
};

// General windows: roster, upgrades, experience, stalls of generals, inns, rebirth, the experience
// slot machine.
struct TGeneralStage {
  uint8_t UpgradeSlot = 0;  // roster slot of the general chosen for an upgrade
  uint8_t UpgradeItem = 0;
  uint8_t ExtExpSlot = 0;
  uint32_t ExtExpAmount = 0;  // 15/9 sends its low 16 bits
  std::string StallName;
  uint8_t StallOption = 0;
  uint8_t StallCount = 0;
  std::string StallOffers;
  int32_t StallOwnerId = 0;
  uint8_t StallOrder = 0;
  int32_t StallGeneralId = 0;  // 15/34 sends its low 16 bits
  uint8_t InnPlace = 0;
  uint8_t InnGeneral = 0;
  uint8_t InnValue1 = 0;
  uint8_t InnValue2 = 0;
  uint8_t RebirthGeneral = 0;
  uint8_t ExpSlotGeneral = 0;
};

// Skill windows: levels, couple skills, books, forgetting, redistribution, life skills.
struct TSkillStage {
  uint16_t Skill = 0;
  uint8_t GeneralSlot = 0;
  uint8_t Further = 0;  // the further value of 28/4 and 28/5
  uint8_t BookGeneral = 0;
  uint8_t Book = 0;
  uint16_t BookAmount = 0;
  uint8_t BookSkill = 0;
  uint8_t RegressSubject = 0;
  std::array<uint16_t, 7> RegressValues{};  // the window's first value, then the six attributes
  uint8_t ForgetTab = 0;
  uint16_t ForgetSkill = 0;
  uint8_t LifeKind = 0;
  uint16_t Recipe = 0;
  int32_t MakeCount = 0;
  std::string GatherTools;
};
