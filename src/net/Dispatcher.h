#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "net/RouteTable.h"

// What a handler receives: the text argument of its route form and the values read for it.
struct TRouteCall {
  std::string_view Text;
  std::array<int64_t, 3> Values{};
  uint8_t ValueCount = 0;
};

using TRouteHandler = std::function<void(const TRouteCall&)>;

// Hands each incoming message to the operation its route names. Owners register their operations
// by name (the table's name or their own); a route whose operation is not registered goes to one
// sink that writes "no handler yet: <name>" to the memo once per name.
class TDispatcher {
 public:
  TDispatcher();

  // Binds handler to every route, follow-up call and family step of that name; false (and a memo
  // line) for a name nothing uses.
  bool Register(std::string_view name, TRouteHandler handler);
  bool IsRegistered(std::string_view name) const;
  // Makes a name that only inline code calls known, so its owner can register it.
  void Declare(std::string_view name) { SlotOf(name); }

  // Dispatches one message (payload without the family byte). Returns the route taken, if any.
  const TRoute* Dispatch(uint8_t family, std::string_view payload);
  // Calls a named operation directly (inline code reaching an owner); the sink when none is bound.
  void Call(std::string_view name, const TRouteCall& call);

  // The name under which a route's operation is registered ("inline F/S" for inline handling).
  static std::string RouteName(const TRoute& route);
  const TRoute* Find(uint8_t family, uint8_t subCode) const;

  // Receives the pause value of a handled route that asks for one.
  std::function<void(uint8_t)> SetReceivePause;
  size_t SinkCalls() const { return sinkCalls_; }

 private:
  int SlotOf(std::string_view name);
  void Invoke(int slot, const TRouteCall& call);
  void Run(const TRoute& route, size_t index, uint8_t family, std::string_view payload);

  std::vector<std::string> names_;
  std::vector<TRouteHandler> handlers_;
  std::vector<bool> sinkNoted_;
  std::unordered_map<std::string, int> slots_;
  std::vector<int> routeSlot_;                 // per route
  std::vector<std::array<int, 2>> thenSlots_;  // per route
  std::array<int, 256> before_{};              // family step slots, -1 none
  std::array<int, 256> after_{};
  std::array<bool, 256> bySubCode_{};
  std::array<int16_t, 256> whole_{};  // route of a family without sub-codes, -1 none
  std::vector<int16_t> bySub_;        // 256 x 256 route indexes, -1 none
  size_t sinkCalls_ = 0;
};
