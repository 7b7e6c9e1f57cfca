#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "characters/InnGeneral.h"

class TFollowNpc;

// The generals the player keeps at his three inns, in the local player object. The server decides
// every move; family 31 tells the client which copy to make between a team general and a place.
class TINNManage {
 public:
  static constexpr int32_t kInns = 3, kPlaces = 4;
  static constexpr uint8_t kExpansionClass = 38, kExpansionSubClass = 5;

  static bool ValidInn(int32_t Inn) { return Inn >= 1 && Inn <= kInns; }
  static bool ValidPlace(int32_t Inn, int32_t Place) { return ValidInn(Inn) && Place >= 1 && Place <= kPlaces; }
  // Null outside 1..3 (1..4) or without a player.
  static rInn* Inn(int32_t N);
  static rInnGeneral* Place(int32_t N, int32_t P);

  // 31/3, 31/5, 31/4: the server's moves. Numbers out of range change nothing (a memo line).
  void StoreGeneral(int32_t InnNo, int32_t PlaceNo, int32_t General);
  void RestoreGeneral(int32_t InnNo, int32_t PlaceNo, int32_t General);
  void ClearPlace(int32_t InnNo, int32_t PlaceNo);
  // 31/11: the exchanged general from the copy taken when the exchange was asked.
  void ApplyPendingSwap(int32_t General);
  void RevPendingSwap(std::string_view Payload);
  // Payloads from the sub-code on.
  void RevInitINNFNpc(std::string_view Data);
  void UpdateVitality(std::string_view Data);
  void AddCapacity(std::string_view Data);
  void RevInnFull(std::string_view Data);
  void RevSavePoint(std::string_view Data);

  // Inn 1..3: its first empty place, else 0. Inn 0: the last inn with an empty place, else 0.
  int32_t FindFreePlace(int32_t InnNo) const;
  // The last inn holding a general of that NPC number, else 0.
  int32_t FindStoredGeneral(uint16_t NpcNo) const;
  bool CanUseInnExpansion(int32_t CarriedSlot) const;
  void Clear();

  // The HP and SP maxima of stored generals, which the record does not hold: inn x 5 + place.
  uint16_t& HpMaxOf(int32_t InnNo, int32_t PlaceNo) { return HpMaxOfInn[size_t(InnNo * 5 + PlaceNo)]; }
  uint16_t& SpMaxOf(int32_t InnNo, int32_t PlaceNo) { return SpMaxOfInn[size_t(InnNo * 5 + PlaceNo)]; }

  rInnGeneral PendingSwap{};
  std::array<uint16_t, 20> HpMaxOfInn{};
  std::array<uint16_t, 20> SpMaxOfInn{};

 private:
  void CopyToGeneral(const rInnGeneral& From, TFollowNpc& To) const;
};

inline std::unique_ptr<TINNManage> INNManage;

// The stored general's name (Big5).
std::string InnGeneralName(const rInnGeneral& G);
