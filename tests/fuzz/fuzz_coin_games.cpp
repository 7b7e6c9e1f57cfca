// The coin games' messages on any bytes, in every game state: the slot machine's (84/1, 84/2, 84/3,
// 84/6, 84/7), the poke board's (88/1..88/7) and the experience slot's (91/3..91/5). Each must be
// taken or dropped safely; the carried slots the slot machine hides must stay within 1..25.
// ctest runs: 10000
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "minigames/CC_FNpcExpSlot.h"
#include "minigames/CC_Slot.h"
#include "minigames/JD_Poke.h"

namespace {

std::array<uint32_t, 26> carried{};

void Hook() {
  SlotHooks.FreeSlots = [] { return 3; };
  SlotHooks.OwnId = [] { return 7u; };
  SlotHooks.CarriedItem = [](int32_t slot) {
    // The check comes before the indexing, so a slot outside 1..25 ends the run as a crash instead
    // of reading past the array.
    if (slot < 1 || slot > 25) std::abort();
    return std::pair<uint32_t, uint32_t>{carried[size_t(slot)], 1};
  };
  SlotHooks.HideCarried = [](int32_t slot) -> uint32_t {
    if (slot < 1 || slot > 25) std::abort();
    const uint32_t id = carried[size_t(slot)];
    // Hiding empties the slot and hands its id back; ShowCarried is the way an id gets in again.
    carried[size_t(slot)] = 0;
    return id;
  };
  SlotHooks.ShowCarried = [](int32_t slot, uint32_t id) {
    if (slot < 1 || slot > 25) std::abort();
    carried[size_t(slot)] = id;
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static initialiser installs the hooks once, before the forms below are built.
  static const bool hooked = (Hook(), true);
  (void)hooked;
  // The forms outlive the call, so an input meets whatever state earlier inputs left.
  static const auto slot = std::make_unique<TCC_SlotForm>();
  static const auto poke = std::make_unique<TJD_PokeForm>();
  static const auto reels = std::make_unique<TCC_FNpcExpSlotForm>();
  // One byte selects the target and at least one must follow, because rest[0] and payload[0] are
  // read unconditionally.
  if (size < 2) return 0;
  if (data[0] >= 0xA0) {
    // The poke board and the experience slot, from the sub-code byte on.
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // The selecting byte stays in the text. Where char is signed, bytes from 0x80 up give a
    // remainder of zero or below and reach the default.
    switch (rest[0] % 10) {
      case 1:
        poke->SetPrizes(rest);
        break;
      case 2:
        poke->PokeResult(rest);
        break;
      case 3:
        poke->ServerNotice(rest);
        break;
      case 4:
        poke->SetFingers(rest);
        break;
      case 6:
        poke->SetDoublePrizes(rest);
        break;
      case 7:
        poke->GrandPrizeReset(rest);
        break;
      case 8:
        reels->SetResult(rest);
        break;
      case 9:
        reels->ResultNotice(rest);
        break;
      default:
        reels->ServerNotice(rest);
        break;
    }
    for (uint8_t s : reels->ResultSymbols)
      if (s > 10) std::abort();
    return 0;
  }
  slot->State = uint8_t(data[0] % 5);
  // States 1 and 2 force a matching stake; the others keep the stake of an earlier input.
  slot->Stake = slot->State == 1 ? 1 : slot->State == 2 ? 2 : slot->Stake;
  const std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (payload[0] % 8) {
    case 1:
      slot->SetBoard(payload);
      break;
    case 2:
      slot->SetResult(payload);
      break;
    case 3:
      slot->ServerNotice(payload);
      break;
    case 6:
      slot->SetCoins(payload);
      break;
    case 7:
      slot->SetBagRule(payload);
      break;
    default:
      slot->SetResult(payload);
      break;
  }
  // Forty light steps at times 0, 900, up to 35100; the clock restarts at 0 for each input.
  for (uint32_t now = 0; now < 40 * 900; now += 900) slot->StepLight(now);
  return 0;
}
