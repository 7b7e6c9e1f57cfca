#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The event buffs the server names at log-in: entries 1..Count of an event kind, a day-only mark
// and fifteen buffs (id, name, two effects of an attribute code and a value). Entry 0 is never read.
class TFEventBuff {
 public:
  static constexpr size_t kEntrySize = 482;
  static constexpr size_t kEntries = 51;
  static constexpr size_t kBytes = kEntrySize * kEntries;  // 24,582
  static constexpr int kBuffs = 15;
  static constexpr size_t kBuffSize = 32;

  TFEventBuff();

  // 23/142: the count and the bytes that follow it, at most kBytes; the rest stays zero.
  void Fill(int32_t Value, std::string_view Data);
  // The first entry 1..Count of the kind; 0 when none or while Count is outside 1..50.
  uint32_t RecordIndex(uint8_t EventKind) const;
  // Buff 1..15 of the kind's entry with that id; 0 when the event or the buff is absent.
  int FindBuff(uint8_t EventKind, uint16_t BuffId) const;

  int32_t Count = 0;
  bool DailyOnly(uint32_t Entry) const { return Entry < kEntries && At(Entry, 1) != 0; }
  // The name and effects of buff 1..15 of an entry.
  std::string BuffName(uint32_t Entry, int Buff) const;
  std::array<std::pair<uint8_t, int32_t>, 2> BuffEffects(uint32_t Entry, int Buff) const;

 private:
  uint8_t At(size_t Entry, size_t Offset) const { return data_[Entry * kEntrySize + Offset]; }
  const uint8_t* Buff(uint32_t Entry, int K) const;
  std::vector<uint8_t> data_;
};

inline std::unique_ptr<TFEventBuff> FEventBuff;
