#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The auto-play settings: 122 bytes in four sections (safety 13, fight 41, repair 64, VIP 4), and
// their file form, a 10-byte header followed by the sections (132 bytes as written).
class TCheatSettings {
 public:
  static constexpr size_t kSafe = 0, kFight = 13, kFix = 54, kVip = 118, kSize = 122;
  static constexpr std::array<uint16_t, 4> kSectionSize{13, 41, 64, 4};
  static constexpr size_t kHeaderSize = 10, kFileSize = kHeaderSize + kSize;
  // Offsets inside a fight role (19 bytes); the player's role starts at fight offset 3, the
  // general's at 22.
  static constexpr size_t kRoleSize = 19, kPlayerRole = kFight + 3, kGeneralRole = kFight + 22;
  enum RoleField : size_t {
    Mode = 0,
    HpSwitch = 1,
    HpPercent = 2,
    SpSwitch = 3,
    SpPercent = 4,
    SlotA = 5,
    SlotB = 9,
    SlotC = 13,  // enabled, content kind, u16 id
    CountN = 17,
    ReplaceWeapon = 18,
  };
  // Repair roles (32 bytes) at repair offsets 0 (player) and 32 (general).
  static constexpr size_t kFixRoleSize = 32;

  enum class ReadResult : uint8_t { Read, Unreadable };

  std::array<uint8_t, kSize> Bytes{};

  uint8_t& Safe(size_t Offset) { return Bytes[kSafe + Offset]; }
  uint8_t Safe(size_t Offset) const { return Bytes[kSafe + Offset]; }
  uint8_t& Fight(size_t Offset) { return Bytes[kFight + Offset]; }
  uint8_t Fight(size_t Offset) const { return Bytes[kFight + Offset]; }
  uint8_t& Vip(size_t Offset) { return Bytes[kVip + Offset]; }
  uint8_t Vip(size_t Offset) const { return Bytes[kVip + Offset]; }
  uint8_t MapMode() const { return Fight(0); }
  // A byte of the player's (General false) or the general's fight role.
  uint8_t& Role(bool General, size_t Field) { return Bytes[(General ? kGeneralRole : kPlayerRole) + Field]; }
  uint8_t Role(bool General, size_t Field) const {
    return Bytes[(General ? kGeneralRole : kPlayerRole) + Field];
  }
  uint16_t RoleWord(bool General, size_t Field) const;
  void SetRoleWord(bool General, size_t Field, uint16_t Value);
  // The repair role: auto-repair on, the item of position 1..13, the one-for-all switch and item.
  uint8_t& FixByte(bool General, size_t Offset) {
    return Bytes[kFix + (General ? kFixRoleSize : 0) + Offset];
  }
  uint8_t FixByte(bool General, size_t Offset) const {
    return Bytes[kFix + (General ? kFixRoleSize : 0) + Offset];
  }
  uint16_t FixWord(bool General, size_t Offset) const;
  void SetFixWord(bool General, size_t Offset, uint16_t Value);
  uint16_t RepairItem(bool General, int Position) const { return FixWord(General, 1 + 2 * size_t(Position)); }

  // All zero, then the defaults of the safety section and both fight roles (the VIP refill is the
  // window's, as it depends on the pass card).
  void SetDefaults();
  // The 19 bytes the server is told in 65/1.
  std::array<uint8_t, 19> ServerBlock() const;
  // The file as written, with the running flag in the header.
  std::string FileBytes(uint8_t Running) const;
  // Reads a file into the zeroed settings. A header longer than 10 bytes, or a file shorter than
  // the header or a section needs, is unreadable; a section longer than its own size reads its
  // own size and skips the rest. Running is the header's flag as far as the header was read.
  ReadResult Read(std::string_view File, uint8_t& Running);
};
