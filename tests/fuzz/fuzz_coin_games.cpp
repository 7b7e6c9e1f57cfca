// The slot machine's messages (84/1, 84/2, 84/3, 84/6, 84/7) on any bytes, in every game state: each
// must be taken or dropped safely, and the carried slots it hides must stay within 1..25.
// ctest runs: 10000
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "minigames/CC_Slot.h"

namespace {

std::array<uint32_t, 26> carried{};

void Hook() {
  SlotHooks.FreeSlots = [] { return 3; };
  SlotHooks.OwnId = [] { return 7u; };
  SlotHooks.CarriedItem = [](int32_t slot) {
    if (slot < 1 || slot > 25) std::abort();
    return std::pair<uint32_t, uint32_t>{carried[size_t(slot)], 1};
  };
  SlotHooks.HideCarried = [](int32_t slot) -> uint32_t {
    if (slot < 1 || slot > 25) std::abort();
    const uint32_t id = carried[size_t(slot)];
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
  static const bool hooked = (Hook(), true);
  (void)hooked;
  static const auto slot = std::make_unique<TCC_SlotForm>();
  if (size < 2) return 0;
  slot->State = uint8_t(data[0] % 5);
  slot->Stake = slot->State == 1 ? 1 : slot->State == 2 ? 2 : slot->Stake;
  const std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (payload[0] % 8) {
    case 1: slot->SetBoard(payload); break;
    case 2: slot->SetResult(payload); break;
    case 3: slot->ServerNotice(payload); break;
    case 6: slot->SetCoins(payload); break;
    case 7: slot->SetBagRule(payload); break;
    default: slot->SetResult(payload); break;
  }
  for (uint32_t now = 0; now < 40 * 900; now += 900) slot->StepLight(now);
  return 0;
}
