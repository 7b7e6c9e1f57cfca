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
  // Messages that carry a code the player typed: their payload is wiped once queued.
  static bool CarriesCode(uint8_t family, uint8_t subCode) {
    return family == 10 && subCode != 5 && subCode != 6;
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
