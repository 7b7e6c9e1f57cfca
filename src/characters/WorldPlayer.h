#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "characters/Human.h"

class TWHumManage;

// The compact record of another player the server told the client about, in view or not. Slot 0
// of the table stands for the local player.
class TWorldPlayer {
 public:
  TWorldPlayer(int32_t Slot, TWHumManage* Owner);
  ~TWorldPlayer();
  TWorldPlayer(const TWorldPlayer&) = delete;
  TWorldPlayer& operator=(const TWorldPlayer&) = delete;

  // The only way to change Id: keeps the owner's world index right.
  void SetId(int32_t NewId);
  // Stats of 8/3 and 8/8 that the world record keeps.
  void SetAttr(uint8_t Code, int64_t Value);

  int32_t Id = 0;
  int32_t Slot = 0;
  std::string Name;  // Big5, at most 17 bytes
  uint16_t MapNo = 0;
  uint16_t PosX = 0, PosY = 0;
  uint8_t BodySet = 0;
  uint8_t Attr24 = 0;
  uint16_t Level = 0;
  uint16_t MaxHP = 0, MaxSP = 0;
  uint16_t HP = 0, SP = 0;
  uint16_t Attr31 = 0, Attr32 = 0;
  uint8_t Jinxed = 0;
  uint16_t ArenaWins = 0;
  uint8_t ArenaRank = 0;
  uint8_t ChallengeWins = 0;
  uint8_t HairId = 0;
  uint8_t BodyId = 0;
  uint16_t FaceId = 0;
  std::array<uint8_t, 45> DyeDigits{};
  std::array<TEquip, 14> Equip{};
  std::array<std::array<uint8_t, 49>, 8> Costumes{};  // 1..7
  uint8_t StateByteA = 0, StateByteB = 0;
  uint8_t Profession = 0;
  uint8_t AuraIndex = 0;
  uint8_t EventRankKind = 0, EventRank = 0;
  uint8_t RecordFlag = 0;

 private:
  void ProfessionChanged(THuman& Figure);

  TWHumManage* owner_ = nullptr;
};
