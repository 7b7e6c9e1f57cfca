#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/SendSources.h"

// Builds the payloads of the login, connection and account messages from the state their senders
// prepared. A family or sub-code without a case, or a case whose condition fails, gives nothing.
class TMessageBuilder {
 public:
  static constexpr size_t kMaxPayload = 0xFFFF;

  explicit TMessageBuilder(const TSendSources& sources) : sources_(sources) {}

  std::optional<std::string> Build(uint8_t family, uint8_t subCode) const;
  // Messages that carry a password, code, card, ticket or identity the player owns: their payload
  // is wiped once queued.
  static bool CarriesCode(uint8_t family, uint8_t subCode) {
    switch (family) {
      case 1:
        return subCode == 1 || subCode == 2 || subCode == 52;
      case 10:
        return subCode != 5 && subCode != 6;
      case 35:
        return subCode >= 1 && subCode <= 6;
      case 71:
        return subCode == 1;
      default:
        return false;
    }
  }

  // The four bytes of a dotted address as the i32 that puts them on the wire in dotted order;
  // 0 for text that is not four numbers 0 to 255.
  static int32_t DottedAddress(std::string_view dotted);

 private:
  std::optional<std::string> Login(uint8_t subCode) const;
  std::optional<std::string> Security(uint8_t subCode) const;
  std::optional<std::string> GameMaster(uint8_t subCode) const;
  std::optional<std::string> Options(uint8_t subCode) const;
  std::optional<std::string> Account(uint8_t subCode) const;
  std::string LegalName() const;
  std::optional<std::string> Consign(uint8_t subCode) const;
  std::optional<std::string> IpLock(uint8_t subCode) const;

  const TSendSources& sources_;
};
