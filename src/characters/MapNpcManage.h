#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

// One monster kind of the current map and how many figures of it stand there.
struct rMapMonsterInfo {
  int32_t Id = 0;  // 0: a free entry
  std::string Name;
  uint8_t Job = 0;
  int32_t HP = 0, SP = 0;  // the NPC table's two values at 51 and 55
  uint16_t Count = 0;
};

// The map monster list the game master asks for: entries 1..100, one per NPC id.
class TMapNpcManage {
 public:
  static constexpr int kEntries = 100;

  TMapNpcManage() { Clear(); }
  void Clear();
  // The first entry whose Id is 0; 0 when all are used.
  int FreeEntry() const;
  // The entry of Id; 0 when none.
  int IndexOf(int32_t Id) const;
  void Add(const rMapMonsterInfo& Info);
  // A zeroed Info, or a copy of a used entry.
  void GetEntry(int Index, rMapMonsterInfo& Info) const;
  // Counts the map NPC figures whose role has a trigger range, by id.
  void Rebuild();

 private:
  std::array<rMapMonsterInfo, kEntries + 1> entries_{};
};

inline std::unique_ptr<TMapNpcManage> MapNpcManage;
