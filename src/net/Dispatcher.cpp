/*
 * Routes each incoming message to a handler through numbered slots. The constructor turns the
 * route table into index arrays and gives each operation name a slot; Register later fills slots
 * with handlers. Dispatch runs the family's before step, the route found by family and sub-code,
 * and then the after step. Run prepares the text and values a route asks for, and Invoke calls the
 * handler or counts the call as unhandled.
 */
#include "net/Dispatcher.h"

#include "net/PayloadCodec.h"
#include "runtime/MemoLines.h"

TDispatcher::TDispatcher() : bySub_(256 * 256, -1) {
  before_.fill(-1);
  after_.fill(-1);
  whole_.fill(-1);
  const auto routes = TRouteTable::Routes();
  routeSlot_.resize(routes.size(), -1);
  thenSlots_.resize(routes.size(), {-1, -1});
  for (size_t i = 0; i < routes.size(); ++i) {
    const TRoute& r = routes[i];
    // Indexes are kept in 16 bits with -1 for none, so the table must stay below 32768 routes.
    const auto index = static_cast<int16_t>(i);
    if (r.SubCode >= 0) {
      bySubCode_[r.Family] = true;
      // Family 2 with sub-code 3 lands at 2 * 256 + 3 = 515. If two routes name the same pair, the
      // later one wins.
      bySub_[r.Family * 256 + r.SubCode] = index;
    } else {
      whole_[r.Family] = index;
    }
    // A route with neither a handler nor inline handling keeps slot -1, and Run drops its messages
    // without a memo line.
    if (r.Handler || r.Inline) {
      const int slot = SlotOf(RouteName(r));
      routeSlot_[i] = slot;
      // The owner's name becomes a second key to the same slot, so registering under either name
      // binds the route. A key already present is left as it is.
      if (r.OwnName) slots_.emplace(r.OwnName, slot);
    }
    for (size_t t = 0; t < r.Then.size(); ++t) {
      if (r.Then[t]) thenSlots_[i][t] = SlotOf(r.Then[t]);
    }
  }
  for (const TFamilyStep& step : TRouteTable::FamilySteps()) {
    if (step.Before) before_[step.Family] = SlotOf(step.Before);
    if (step.After) after_[step.Family] = SlotOf(step.After);
  }
}

std::string TDispatcher::RouteName(const TRoute& route) {
  if (!route.Inline) return route.Handler ? route.Handler : "";
  std::string name = "inline " + std::to_string(route.Family);
  if (route.SubCode == TRoute::kAnySubCode) return name + "/*";
  if (route.SubCode >= 0) name += "/" + std::to_string(route.SubCode);
  return name;
}

// Finds or creates a slot. names_, handlers_ and sinkNoted_ must grow together, because one slot
// number indexes all three; slots are not removed, so stored numbers stay valid.
int TDispatcher::SlotOf(std::string_view name) {
  const auto found = slots_.find(std::string(name));
  if (found != slots_.end()) return found->second;
  const int slot = static_cast<int>(names_.size());
  names_.emplace_back(name);
  handlers_.emplace_back();
  sinkNoted_.push_back(false);
  slots_.emplace(std::string(name), slot);
  return slot;
}

// Does not create slots, so names reached only through Call must be declared first. Registering
// again replaces the handler.
bool TDispatcher::Register(std::string_view name, TRouteHandler handler) {
  const auto found = slots_.find(std::string(name));
  if (found == slots_.end()) {
    Memo1.Add("no route uses: " + std::string(name));
    return false;
  }
  handlers_[found->second] = std::move(handler);
  return true;
}

bool TDispatcher::IsRegistered(std::string_view name) const {
  const auto found = slots_.find(std::string(name));
  return found != slots_.end() && handlers_[found->second];
}

// The exact pair is tried first and the family's whole route second, so a family can have both
// special sub-codes and a general route.
const TRoute* TDispatcher::Find(uint8_t family, uint8_t subCode) const {
  int16_t index = whole_[family];
  if (bySubCode_[family]) index = bySub_[family * 256 + subCode];
  if (index < 0) index = whole_[family];  // a family that takes every sub-code alike
  return index < 0 ? nullptr : &TRouteTable::Routes()[static_cast<size_t>(index)];
}

void TDispatcher::Invoke(int slot, const TRouteCall& call) {
  if (handlers_[slot]) {
    handlers_[slot](call);
    return;
  }
  // Each unhandled call is counted, but only the first per slot is written to the memo.
  ++sinkCalls_;
  if (sinkNoted_[slot]) return;
  sinkNoted_[slot] = true;
  Memo1.Add("no handler yet: " + names_[slot]);
}

void TDispatcher::Call(std::string_view name, const TRouteCall& call) {
  Invoke(SlotOf(name), call);
}

void TDispatcher::Run(const TRoute& route, size_t index, uint8_t family, std::string_view payload) {
  const int slot = routeSlot_[index];
  if (slot < 0) return;  // dropped on purpose
  TRouteCall call;
  // Declared outside the switch because call.Text may view it until the handler has returned.
  std::string message;
  switch (route.Text) {
    case TRouteText::None:
      break;
    case TRouteText::Payload:
      call.Text = payload;
      break;
    case TRouteText::From:
      // The start is clamped to the length: From 5 on a 3-byte payload gives empty text, where
      // substr alone would throw.
      call.Text = payload.substr(std::min<size_t>(route.From, payload.size()));
      break;
    case TRouteText::Message:
      message.reserve(payload.size() + 1);
      message.push_back(static_cast<char>(family));
      message.append(payload);
      call.Text = message;
      break;
    case TRouteText::Pairs:
      // A last odd byte is a server number whose state reads as 0.
      for (size_t at = 0; at < payload.size(); at += 2) {
        TRouteCall pair;
        pair.Values = {TPayloadCodec::ByteAt(payload, at), TPayloadCodec::ByteAt(payload, at + 1), 0};
        pair.ValueCount = 2;
        Invoke(slot, pair);
      }
      return;
  }
  for (const TRouteValue& v : route.Values) {
    // The first unused entry ends the list; entries after it are not read.
    if (v.kind == TRouteValue::Unused) break;
    int64_t value = 0;
    switch (v.kind) {
      case TRouteValue::Byte:
        value = TPayloadCodec::ByteAt(payload, v.at);
        break;
      case TRouteValue::U16:
        value = TPayloadCodec::U16At(payload, v.at);
        break;
      case TRouteValue::I32:
        value = TPayloadCodec::I32At(payload, v.at);
        break;
      case TRouteValue::Fixed:
        value = v.fixed;
        break;
      case TRouteValue::SubCode:
        value = TPayloadCodec::ByteAt(payload, 0);
        break;
      case TRouteValue::Unused:
        break;
    }
    call.Values[call.ValueCount++] = value;
  }
  // Read before the call, so a handler that changes its own registration does not affect the pause
  // decision.
  const bool handled = static_cast<bool>(handlers_[slot]);
  Invoke(slot, call);
  // Follow-up calls get the whole payload and no values, whatever form the route itself uses.
  for (int then : thenSlots_[index]) {
    if (then >= 0) Invoke(then, TRouteCall{payload});
  }
  // Only an owner that is there to end the pause may start it; otherwise dispatching would stop
  // for good.
  if (route.Pause != 0 && handled && SetReceivePause) SetReceivePause(route.Pause);
}

// The first payload byte is the sub-code. The before and after steps run even when no route is
// found, and a returned route does not mean that a handler ran.
const TRoute* TDispatcher::Dispatch(uint8_t family, std::string_view payload) {
  if (before_[family] >= 0) Invoke(before_[family], TRouteCall{payload});
  const TRoute* route = Find(family, TPayloadCodec::ByteAt(payload, 0));
  // The pointer distance gives the route's index, which holds only while Routes() views the same
  // storage on each call.
  if (route) Run(*route, static_cast<size_t>(route - TRouteTable::Routes().data()), family, payload);
  if (after_[family] >= 0) Invoke(after_[family], TRouteCall{payload});
  return route;
}
