#pragma once
#include <cstdint>
#include <memory>
#include <string>

// Auction-house constants sent by the game server (message 23/147); empty until then.
class TConstIniMge {
 public:
  static constexpr size_t RecordSize = 64;

  // Handler of 23/147. payload is what follows the family byte: sub-code, a 32-bit length, then
  // that many bytes of zlib data inflating to the 64-byte record. Anything else changes nothing.
  void ApplyConstants(const std::string& payload);
  void RevConstants(const std::string& payload) { ApplyConstants(payload); }

  uint16_t AuctionMinLevel = 0;
  std::string AuctionSaleNotice;
  std::string AuctionBuyNotice;
};

extern std::unique_ptr<TConstIniMge> ConstIniMge;
