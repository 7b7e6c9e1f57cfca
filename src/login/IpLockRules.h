#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The IP lock wizard's rules that do not depend on its widgets: how a group's four octet fields
// follow a server address or a radio choice, and how they turn back into a lock address.
namespace iplock {

constexpr int kGroups = 5;
constexpr char kOpen[] = "*";  // an open (unlocked) octet

using Octets = std::array<uint8_t, 4>;  // dotted order
using Fields = std::array<std::string, 4>;

enum class LockKind { Fixed, Floating, NoLock };

// A server address split into its fields, an octet 0 shown open.
Fields SplitAddress(const Octets& address);

// The radio choice the fields show: fourth octet set -> fixed; else first set -> floating.
LockKind KindOf(const Fields& fields);

// The radio buttons: fill from the current address where the group is empty or fully open.
void ChooseFixed(Fields& fields, const Octets& current);
void ChooseFloating(Fields& fields, const Octets& current);
void ChooseNoLock(Fields& fields);

std::string DottedText(const Octets& address);

// An address in network byte order (dotted order in memory), as the 78/2 builder writes it.
int32_t NetworkOrder(const Octets& address);

// One octet field: empty or open reads 0; otherwise a decimal number 0..255.
std::optional<uint8_t> ParseOctet(std::string_view text);

// The five groups checked in order; the first refusal stops the check.
struct GroupsCheck {
  std::array<int32_t, kGroups> Addresses{};
  std::string Notice;  // empty when every group passed
};
GroupsCheck CheckGroups(const std::array<Fields, kGroups>& groups);

// Message 78 from the server, after the family byte.
struct ServerState {
  uint8_t Kind = 0;  // 1 current address and groups, 2 groups to confirm, 3 result
  Octets Current{};
  std::array<Octets, kGroups> Groups{};
  uint8_t Result = 0;
};
std::optional<ServerState> ParseServerState(std::string_view payload);

std::string ResultText(uint8_t result);

}  // namespace iplock
