/*
 * Turns a family and sub-code into payload bytes: Build picks the case, a helper per family reads
 * the prepared values through the callables in sources_, and the codec writes them one after
 * another. Most payloads open with the family and sub-code bytes. Fields have no separators, so
 * their order and widths are the format. An empty optional means there is nothing to send, which
 * is different from a payload that holds the head alone. Nothing is stored between calls; a value
 * is fetched from its source at the moment it is written.
 */
#include "net/MessageBuilder.h"

#include <charconv>

#include "net/PayloadCodec.h"
#include "net/ProtocolKeys.h"

namespace {

using C = TPayloadCodec;

// An empty source reads as the value type's default.
template <typename F, typename... Args>
auto Get(const F& source, Args... args) -> decltype(source(args...)) {
  // A number from an unset source still takes its full width as zero, so the fields after it keep
  // their offsets. Calling an empty std::function would throw instead.
  if (!source) return {};
  return source(args...);
}

std::string Head(uint8_t family, uint8_t subCode) {
  return std::string{static_cast<char>(family), static_cast<char>(subCode)};
}

// The count-and-character constructor makes exactly one byte, zero included, so a 0 value is not
// lost as a string terminator.
std::string Byte(uint8_t value) {
  return std::string(1, static_cast<char>(value));
}

}  // namespace

std::optional<std::string> TMessageBuilder::Build(uint8_t family, uint8_t subCode) const {
  // Stays empty unless a case assigns it, so a sub-code refused by one of the checks below falls
  // out as nothing.
  std::optional<std::string> payload;
  switch (family) {
    case 0:
      payload = std::string(1, '\0');  // the single byte 00, no sub-code
      break;
    case 1:
      payload = Login(subCode);
      break;
    case 10:
      payload = Security(subCode);
      break;
    case 12:
      if (subCode == 1) payload = Head(12, 1);
      break;
    case 16:
      payload = GameMaster(subCode);
      break;
    case 17:
      payload = Head(17, subCode);  // every sub-code of the clock family alike
      break;
    case 33:
      payload = Options(subCode);
      break;
    case 34:
      if (subCode == 1 || subCode == 2) payload = Head(34, subCode);
      break;
    case 35:
      payload = Account(subCode);
      break;
    case 37:
      if (subCode == 1) payload = Head(37, 1) + Get(sources_.ServerAddress);
      break;
    case 71:
      if (subCode == 1) payload = LegalName();
      break;
    case 73:
      payload = Consign(subCode);
      break;
    case 77:
    case 87:
      if (subCode == 1) {
        payload = Head(family, 1) +
                  C::WriteU16(family == 77 ? Get(sources_.AntiBotCode) : Get(sources_.AntiBotExCode));
      }
      break;
    case 78:
      payload = IpLock(subCode);
      break;
    case 93:
      if (subCode == 1) payload = Head(93, 1);
      break;
    default:
      break;
  }
  // An oversized payload is dropped whole instead of being cut; exactly 65535 bytes still pass.
  if (payload && payload->size() > kMaxPayload) return std::nullopt;
  return payload;
}

std::optional<std::string> TMessageBuilder::Login(uint8_t subCode) const {
  std::string p = Head(1, subCode);
  switch (subCode) {
    case 1: {
      // The mask is applied to all 32 bits, but WriteU16 then keeps the low 16, so the upper half
      // of the version never reaches the wire.
      const uint32_t version = Get(sources_.ClientVersion) ^ protocol_keys::kVersionMask;
      // The two letters go out bare, without a count, between the counted account and the version.
      return p + C::WriteStr8(Get(sources_.AccountText)) + "kv" + C::WriteU16(version) +
             C::WriteStr8(Get(sources_.ScrambledPassword)) + C::WriteI32(Get(sources_.ItemCheckValue));
    }
    case 2: {
      const TNewRoleRecord r = Get(sources_.NewRole);
      p += Byte(r.Gender) + Byte(r.Face) + Byte(r.Hair) + Byte(r.Look);
      p += C::WriteI32(r.DyeHigh) + C::WriteI32(r.DyeLow) + Byte(r.Element);
      // One byte per stat with no count ahead, so the length of Stats fixes where the birthplace
      // byte lands.
      for (uint8_t stat : r.Stats) p += Byte(stat);
      p += Byte(r.Birthplace) + Byte(r.Zodiac) + Byte(r.BirthMonth) + Byte(r.BirthDay);
      // Three texts in a row need their count bytes to be told apart.
      return p + C::WriteStr8(r.Password) + C::WriteStr8(r.SecondCode) + C::WriteStr8(r.Name);
    }
    case 3:
      // The name is the last field and runs to the end of the payload, so unlike in 1/2 it has no
      // count.
      return p + Get(sources_.NewRole).Name;
    case 50:
      return p + Byte(Get(sources_.ChosenLine));
    case 52: {
      // Without a pending switch the message is refused before the ticket is fetched.
      if (!Get(sources_.LineSwitchPending)) return std::nullopt;
      std::string ticket = Get(sources_.TransferTicket);
      // The ticket field is exactly 8 bytes with no count: a 5-byte ticket gains three zero bytes,
      // a longer one loses its tail.
      ticket.resize(8, '\0');
      return p + C::WriteStr8(Get(sources_.AccountText)) + ticket;
    }
    case 55:
      return p + Byte(1) + Get(sources_.NewName);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> TMessageBuilder::Security(uint8_t subCode) const {
  std::string p = Head(10, subCode);
  switch (subCode) {
    case 1:
    case 2:
      return p + Get(sources_.EnteredCode);
    case 3:
    case 4:
    case 7: {
      const std::string code = Get(sources_.SecondCode);
      return p + Byte(static_cast<uint8_t>(code.size())) + code;
    }
    case 5:
    case 6:
      return p;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> TMessageBuilder::GameMaster(uint8_t subCode) const {
  std::string p = Head(16, subCode);
  switch (subCode) {
    case 1: {
      // Whoever asks (the number quiz or the GM question window), 16/1 carries the quiz's digits.
      const auto digits = Get(sources_.NumberQuizDigits);
      return p + Byte(digits[0]) + Byte(digits[1]);
    }
    case 2:
    case 4:
      return p + C::WriteI32(Get(sources_.GmTargetId));
    case 3:
      // Same target as 16/2 and 16/4, followed by four zero bytes that belong to the layout.
      return p + C::WriteI32(Get(sources_.GmTargetId)) + C::WriteU32(0);
    case 34:
    case 100:
      return p + Get(sources_.GmText);
    case 49:
      return p + Byte(Get(sources_.PlayerStoredByte));
    case 50:
      return p;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> TMessageBuilder::Options(uint8_t code) const {
  switch (code) {
    case 1:
    case 2:
      // Here the sub-code doubles as the option number, and the stored value is sent as it is.
      return Head(33, code) + Byte(Get(sources_.OptionSwitch, static_cast<int>(code)));
    case 3:
      // Sub-code 3 breaks that pattern: it reads option 7 and reduces it to 0 or 1, so a stored 5
      // goes out as 1.
      return Head(33, 3) + C::WriteBool(Get(sources_.OptionSwitch, 7) != 0);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> TMessageBuilder::Account(uint8_t code) const {
  std::string p = Head(35, code);
  switch (code) {
    case 1: {
      const auto texts = Get(sources_.PasswordChange);
      for (const auto& text : texts) p += C::WriteStr8(text);
      return p;
    }
    case 2: {
      const auto texts = Get(sources_.DeleteRole);
      return p + C::WriteStr8(texts[0]) + C::WriteStr8(texts[1]);
    }
    case 3:
      return p + C::WriteStr8(Get(sources_.CardNumber)) + C::WriteStr8(Get(sources_.CardPassword)) +
             Byte(Get(sources_.CardTreasure));
    case 5: {
      // The four blanks join both card texts before they are counted, so a 10-character number
      // from that window is sent with count 14.
      const std::string blanks = Get(sources_.CardFromTopUpWindow) ? "    " : "";
      return p + C::WriteStr8(Get(sources_.CardNumber) + blanks) +
             C::WriteStr8(Get(sources_.CardPassword) + blanks);
    }
    case 6:
      return p + C::WriteStr8(Get(sources_.GiftCode));
    case 10:
      return p;
    default:
      return std::nullopt;
  }
}

std::string TMessageBuilder::LegalName() const {
  const TLegalNameData d = Get(sources_.LegalName);
  // The id number closes the payload without a count; anything added after it could not be told
  // from its digits.
  return Head(71, 1) + C::WriteStr8(d.Name) + C::WriteU16(d.BirthYear) + Byte(d.BirthMonth) +
         Byte(d.BirthDay) + d.IdNumber;
}

std::optional<std::string> TMessageBuilder::Consign(uint8_t subCode) const {
  std::string p = Head(73, subCode);
  switch (subCode) {
    case 1:
      // The recipient is counted because the slots follow; the slots are raw bytes up to the end.
      return p + C::WriteStr8(Get(sources_.ConsignRecipient)) + Get(sources_.ConsignSlots);
    case 2:
      return p + Get(sources_.ConsignEntries);
    case 3:
      return p;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> TMessageBuilder::IpLock(uint8_t subCode) const {
  std::string p = Head(78, subCode);
  switch (subCode) {
    case 1:
    case 3:
      return p;
    case 2:
      // No count is written ahead of the addresses; each takes four bytes, low byte first.
      for (int32_t address : Get(sources_.LockAddresses)) p += C::WriteI32(address);
      return p;
    default:
      return std::nullopt;
  }
}

int32_t TMessageBuilder::DottedAddress(std::string_view dotted) {
  uint32_t value = 0;
  const char* at = dotted.data();
  const char* end = dotted.data() + dotted.size();
  for (int i = 0; i < 4; ++i) {
    unsigned part = 0;
    const auto [next, ec] = std::from_chars(at, end, part);
    if (ec != std::errc() || next == at || part > 255) return 0;
    value |= part << (8 * i);
    at = next;
    if (i < 3) {
      // Catches too few parts: in "1.2.3" the text ends where the third dot should be.
      if (at == end || *at != '.') return 0;
      ++at;
    }
  }
  // Anything left after the fourth number, as in "1.2.3.4.5" or a trailing blank, voids the whole
  // address.
  return at == end ? static_cast<int32_t>(value) : 0;
}
