#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "characters/WorldPlayer.h"

class TPlayers;

// Every player the server has told the client about, whether in view or not: entry 0 stands for
// the local player, 1..1800 are other players, with an index from id to slot. Figures on the map
// take their look from here. Also the handlers that keep records, figures and fighters in step,
// and the world-wide notices of events, lottery, arena and flowers.
class TWHumManage {
 public:
  static constexpr int kSlots = 1800;

  TWHumManage();
  ~TWHumManage();
  TWHumManage(const TWHumManage&) = delete;
  TWHumManage& operator=(const TWHumManage&) = delete;

  // Frees entries 1..1800.
  void Clear();
  // The slot holding Id, else the first free slot, else 0.
  int32_t SlotForId(int32_t Id) const;
  int32_t FindWorldSlot(int32_t Id) const;
  TWorldPlayer* WorldPlayerById(int32_t Id) const;
  // ASCII letters fold; Big5 characters compare byte for byte.
  int32_t FindWorldSlotByName(std::string_view Name) const;
  TWorldPlayer* WorldPlayerByName(std::string_view Name) const;
  // Another player's record of families 3 and 4 (family byte at 0).
  void AddFromRecord(std::string_view Record);
  void Remove(int32_t Id);
  void SetWorldMap(int32_t Id, uint16_t MapNo);
  // The whole look of the entry of Id into a figure; nothing when Id has no entry.
  void CopyWorldLook(int32_t Id, TPlayers& Target) const;
  // The local player's portraits after a change of its look.
  void RefreshOwnLookViews();
  // Kept by TWorldPlayer::SetId.
  void IndexWorldId(int32_t OldId, int32_t NewId, int32_t Slot);
  TWorldPlayer* Entry(int32_t Slot) const {
    return Slot >= 0 && Slot <= kSlots ? Entries[size_t(Slot)].get() : nullptr;
  }

  // Handlers; each takes the payload from the sub-code on (the family byte left off).
  void OnEquipChange(std::string_view Payload);      // 5/1 take off, 5/2 put on
  void OnWorldByte(std::string_view Payload);        // 5/8
  void OnWeaponRefine(std::string_view Payload);     // 5/11
  void OnCostumeOn(std::string_view Payload);        // 5/13
  void OnCostumeOff(std::string_view Payload);       // 5/14
  void OnAuraList(std::string_view Payload);         // 5/16
  void OnJinxed(std::string_view Payload);           // 24/8
  void OnArenaWins(std::string_view Payload);        // 37/1
  void OnArenaRank(std::string_view Payload);        // 37/2
  void OnArenaNotice(std::string_view Payload);      // 37/3
  void OnArenaNothing() {}                           // 37/4
  void OnGroupRanking(std::string_view Payload);     // 37/5
  void OnChallengeWins(std::string_view Payload);    // 37/6
  void ClearArena();                                 // 37/7
  void OnFlowerResult(std::string_view Payload);     // 25/31
  void OnFlowersReceived(std::string_view Payload);  // 25/32
  void OnLottoNumbers(std::string_view Payload);     // 61/4
  void OnLottoWinner(std::string_view Payload);      // 61/10
  void OnEventRank(std::string_view Payload);        // 81/50
  void OnWorldNotice(std::string_view Payload);      // 23/57
  void OnPumpkinNotice(uint8_t Argument);
  void OnWaterFestivalNotice(uint8_t Argument);
  void OnHomeworkNotice(uint8_t Argument);

  std::map<int32_t, int32_t> WorldIndex;  // player id -> slot
  std::array<std::unique_ptr<TWorldPlayer>, kSlots + 1> Entries;
};

inline std::unique_ptr<TWHumManage> WHumManage;
