/*
 * Converts lock addresses between server bytes, four editable text fields and the 32-bit value
 * that is sent. ParseServerState cuts a payload into octets, SplitAddress turns octets into
 * fields, the Choose functions rewrite fields for a radio choice, and CheckGroups turns all groups
 * back into addresses. An open field and octet 0 stand for each other in both directions, so an
 * unlocked octet survives the round trip.
 */
#include "login/IpLockRules.h"

#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"

namespace iplock {

namespace {

// Does no bounds check; the caller must have made sure that at + 4 bytes exist.
Octets ReadOctets(std::string_view payload, size_t at) {
  Octets o{};
  for (size_t i = 0; i < 4; ++i) o[i] = static_cast<uint8_t>(payload[at + i]);
  return o;
}

}  // namespace

Fields SplitAddress(const Octets& address) {
  Fields f;
  for (size_t i = 0; i < 4; ++i) f[i] = address[i] == 0 ? kOpen : std::to_string(address[i]);
  return f;
}

// An empty field is not the open mark, so a group with a blank fourth field counts as fixed.
LockKind KindOf(const Fields& fields) {
  if (fields[3] != kOpen) return LockKind::Fixed;
  if (fields[0] != kOpen) return LockKind::Floating;
  return LockKind::NoLock;
}

void ChooseFixed(Fields& fields, const Octets& current) {
  if (fields[0].empty() || fields[3] == kOpen) {
    for (size_t i = 0; i < 4; ++i) fields[i] = std::to_string(current[i]);
  }
}

void ChooseFloating(Fields& fields, const Octets& current) {
  if (fields[0].empty() || fields[3] == kOpen) {
    for (size_t i = 0; i < 3; ++i) fields[i] = std::to_string(current[i]);
  }
  fields[3] = kOpen;
}

void ChooseNoLock(Fields& fields) {
  fields.fill(kOpen);
}

std::string DottedText(const Octets& a) {
  return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." +
         std::to_string(a[3]);
}

int32_t NetworkOrder(const Octets& a) {
  return static_cast<int32_t>(uint32_t{a[0]} | uint32_t{a[1]} << 8 | uint32_t{a[2]} << 16 |
                              uint32_t{a[3]} << 24);
}

// The limit of three characters keeps the value at 999 or less, so it cannot overflow before the
// range test.
std::optional<uint8_t> ParseOctet(std::string_view text) {
  if (text.empty() || text == kOpen) return 0;
  if (text.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 255) return std::nullopt;
  return static_cast<uint8_t>(value);
}

GroupsCheck CheckGroups(const std::array<Fields, kGroups>& groups) {
  GroupsCheck out;
  for (int g = 0; g < kGroups; ++g) {
    const Fields& f = groups[g];
    for (int required = 0; required < 2; ++required) {
      if (!f[required].empty()) continue;
      out.Notice = rtl::Format(B5("第 %d 組的第 %d 個欄位為必填欄位請確實輸入"), g + 1, required + 1);
      return out;
    }
    Octets address{};
    for (int i = 0; i < 4; ++i) {
      const std::optional<uint8_t> octet = ParseOctet(f[i]);
      if (!octet) {
        out.Notice = rtl::Format(B5("第 %d 組的第 %d 個欄位請輸入 0 到 255 的數字"), g + 1, i + 1);
        return out;
      }
      address[i] = *octet;
    }
    out.Addresses[g] = NetworkOrder(address);
  }
  return out;
}

// Sizes are minimums and extra bytes are ignored: kind 1 needs 1 + 4 + 5 * 4 = 25 bytes, kind 2
// needs 1 + 5 * 4 = 21.
std::optional<ServerState> ParseServerState(std::string_view payload) {
  if (payload.empty()) return std::nullopt;
  ServerState s;
  s.Kind = static_cast<uint8_t>(payload[0]);
  switch (s.Kind) {
    case 1:
      if (payload.size() < 25) return std::nullopt;
      s.Current = ReadOctets(payload, 1);
      for (int g = 0; g < kGroups; ++g) s.Groups[g] = ReadOctets(payload, 5 + 4 * g);
      return s;
    case 2:
      if (payload.size() < 21) return std::nullopt;
      for (int g = 0; g < kGroups; ++g) s.Groups[g] = ReadOctets(payload, 1 + 4 * g);
      return s;
    case 3:
      if (payload.size() < 2) return std::nullopt;
      s.Result = static_cast<uint8_t>(payload[1]);
      return s;
    default:
      return std::nullopt;
  }
}

std::string ResultText(uint8_t result) {
  if (result == 1) return B5("您已經完成了IP鎖的設定");
  if (result == 2) return B5("您已經成功的刪除所有的IP鎖設定");
  return {};
}

}  // namespace iplock
