#pragma once
#include <cstdint>
#include <memory>
#include <string>

// Auction-house constants sent by the game server (message 23/147); empty until then.
class TConstIniMge {
 public:
  static constexpr size_t RecordSize = 64;

  // Handler of 23/147, given the whole message: family, sub-code, a 32-bit length, then that many
  // bytes of zlib data inflating to the 64-byte record. Anything else changes nothing.
  void ApplyConstants(const std::string& message);

  uint16_t AuctionMinLevel = 0;
  std::string AuctionSaleNotice;
  std::string AuctionBuyNotice;
};

extern std::unique_ptr<TConstIniMge> ConstIniMge;
