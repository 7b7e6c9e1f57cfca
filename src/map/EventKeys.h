#pragma once
#include <cstdint>

// The scrambling constants of the event archive "Data\Eve.Emg". The client's reader and
// tools/eventpack both read them from here: change one and the archive must be written again.
namespace event_keys {

// The archive's header word picks the block key: (block number mod the modulus) for every byte.
inline constexpr int32_t kHeaderA = 0x4B564531;
inline constexpr int32_t kHeaderB = 0x4B564532;
inline constexpr uint32_t kModulusA = 251;
inline constexpr uint32_t kModulusB = 239;
// Labels are stored with every byte raised by this amount.
inline constexpr uint8_t kLabelShift = 3;

}  // namespace event_keys
