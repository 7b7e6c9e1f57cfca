// Throughput of the receive path: unscramble plus frame cutting over a stream of mixed frames,
// against memcpy of the same bytes; and the dispatch of a recorded mix of messages.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/Player.h"
#include "items/EquipManage.h"
#include "items/SmallItemTable.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "net/FrameCutter.h"
#include "net/ProtocolKeys.h"
#include "net/RecvRing.h"
#include "platform/Clock.h"
#include "runtime/ClientGlobals.h"
#include "shell/ChatRoomWiring.h"
#include "shell/FCtrl.h"
#include "shell/ItemManageWiring.h"
#include "shell/ProtocolWiring.h"
#include "shell/TimeManage.h"
#include "social/MS_ChatRListForm.h"

namespace {

// About 1 MiB of frames with payloads from 2 to 400 bytes, a little garbage between some.
std::string MixedStream() {
  std::mt19937 rng(7);
  std::string stream;
  while (stream.size() < (1u << 20)) {
    if (rng() % 16 == 0) stream += "gg";
    std::string payload(2 + rng() % 399, '\0');
    for (char& c : payload) c = static_cast<char>(rng());
    stream += *TFrameCutter::BuildFrame(payload);
  }
  TFrameCutter::XorInPlace(stream.data(), stream.size(), protocol_keys::kStreamKey);
  return stream;
}

const std::string& Stream() {
  static const std::string stream = MixedStream();
  return stream;
}

// The stream arrives in reads of 8 KiB, as a socket delivers it.
void BM_FrameCutter(benchmark::State& state) {
  const std::string& stream = Stream();
  constexpr size_t kRead = 8192;
  std::string read(kRead, '\0');
  for (auto _ : state) {
    std::string buffer;
    std::deque<std::string> queue;
    for (size_t at = 0; at < stream.size(); at += kRead) {
      const size_t n = std::min(kRead, stream.size() - at);
      std::memcpy(read.data(), stream.data() + at, n);
      TFrameCutter::XorInPlace(read.data(), n, protocol_keys::kStreamKey);
      buffer.append(read, 0, n);
      TFrameCutter::Cut(buffer, queue);
      queue.clear();
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_FrameCutter);

// The socket's read, which copies out of the system's buffer: libc's copy, called as recv would
// be rather than inlined.
void* (*volatile socketCopy)(void*, const void*, size_t) = std::memcpy;

// The receive path as the client runs it: each read of up to 8 KiB lands straight in the receive
// ring and is unscrambled there, and the payloads are handed out as views.
void BM_FrameCutterInPlace(benchmark::State& state) {
  const std::string& stream = Stream();
  constexpr size_t kRead = 8192;
  TRecvRing ring;
  for (auto _ : state) {
    ring.clear();
    size_t payloadBytes = 0;
    for (size_t at = 0; at < stream.size();) {
      ring.ReadInto(kRead, protocol_keys::kStreamKey, [&](char* into, size_t room) {
        const size_t n = std::min(room, stream.size() - at);
        socketCopy(into, stream.data() + at, n);
        at += n;
        return static_cast<int>(n);
      });
      ring.CutEach([&](std::string_view payload) { payloadBytes += payload.size(); });
    }
    benchmark::DoNotOptimize(payloadBytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_FrameCutterInPlace);

void BM_Memcpy(benchmark::State& state) {
  const std::string& stream = Stream();
  std::string copy(stream.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), stream.data(), stream.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_Memcpy);

// A recorded mix of 10,000 messages of the families the client handles today, through RevMsg.
std::vector<std::pair<uint8_t, std::string>> DispatchMix() {
  std::mt19937 rng(11);
  std::vector<std::pair<uint8_t, std::string>> mix;
  mix.reserve(10000);
  const std::string time = TPayloadCodec::WriteDouble(47000.5);
  while (mix.size() < 10000) {
    switch (rng() % 7) {
      case 0:
        mix.push_back({1, std::string{9, static_cast<char>(rng() % 30), 1}});
        break;
      case 1:
        mix.push_back({17, time});
        break;
      case 2:
        mix.push_back({54, std::string(2 * (1 + rng() % 20), '\x02')});
        break;
      case 3:
        mix.push_back({24, std::string{static_cast<char>(1 + rng() % 19), 2, 1, 3}});
        break;
      case 4:
        mix.push_back(
            {12, TPayloadCodec::WriteI32(static_cast<int32_t>(2 + rng() % 100)) + std::string(12, '\x01')});
        break;
      case 5:
        mix.push_back({56, "x"});
        break;
      default:
        mix.push_back({static_cast<uint8_t>(200 + rng() % 50), "\x01"});
        break;
    }
  }
  return mix;
}

void BM_DispatchMixed(benchmark::State& state) {
  platform::FakeClock clock;
  platform::InstallClock(&clock);
  FCtrl = std::make_unique<TFCtrl>();
  TimeManage = std::make_unique<TTimeManage>();
  TFConnect connect;
  WireProtocol(connect);
  connect.Game.LocalPlayerId = [] { return 1; };
  connect.Game.LocalSceneNumber = [] { return uint16_t{301}; };
  int64_t effects = 0;
  const auto count = [&effects](const TRouteCall& call) { effects += call.ValueCount; };
  for (const char* name :
       {"TSe_SelectServer.SetServerState", "TFT_EffectManage.SetSceneWeather", "inline 12 (another figure)",
        "inline 24/1", "inline 24/2", "inline 24/3", "inline 24/4", "inline 24/5", "inline 24/18"}) {
    connect.Routes().Register(name, count);
  }
  for (const TRoute& r : TRouteTable::Routes()) {
    if (r.Family == 24 && r.Handler) connect.Routes().Register(r.Handler, count);
    for (const char* then : r.Then) {
      if (r.Family == 24 && then) connect.Routes().Register(then, count);
    }
  }
  const auto mix = DispatchMix();
  for (auto _ : state) {
    for (const auto& [family, payload] : mix) connect.RevMsg(family, payload);
    benchmark::DoNotOptimize(effects);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(mix.size()));
  state.counters["messages/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * mix.size(), benchmark::Counter::kIsRate);
  TimeManage.reset();
  FCtrl.reset();
  platform::InstallClock(nullptr);
}
BENCHMARK(BM_DispatchMixed);

// The server's carried list of 25 entries (23/5) and then the same slots refilled (23/119) on a
// player whose slots already hold items, through the routes the program wires.
void BM_ApplyCarriedList(benchmark::State& state) {
  FItem = items_test::SmallItemTable();
  Player = std::make_unique<TPlayer>();
  TFConnect connect;
  connect.SendQueue = [](const std::string&) {};
  WireItemManagers(connect);
  std::string carried(1, char(5)), refill{char(119), char(0)};
  for (int slot = 1; slot <= 25; ++slot) {
    const std::string entry = char(slot) + items_test::WireItem(uint16_t(1 + slot % 4), 3);
    carried += entry;
    refill += entry;
  }
  for (auto _ : state) {
    connect.RevMsg(23, carried);
    connect.RevMsg(23, refill);
    benchmark::DoNotOptimize(Player->BagItems[25].Record[2]);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2);
  ThingManage.reset();
  EquipManage.reset();
  Player.reset();
  FItem.reset();
}
BENCHMARK(BM_ApplyCarriedList);

// The server's room list of a hundred rooms (82/2) through the route the program wires: every
// entry read, both sorts and page 1 shown.
void BM_RoomList(benchmark::State& state) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  MS_ChatRListForm = std::make_unique<TMS_ChatRListForm>();
  TFConnect connect;
  connect.SendQueue = [](const std::string&) {};
  WireChatRooms(connect);
  std::mt19937 random(76);
  std::string list{char(2), char(100), char(0)};
  for (int i = 0; i < 100; ++i) {
    const std::string name = "room" + std::to_string(i);
    const uint16_t members = uint16_t(1 + random() % 30);
    const double created = 46000.0 + double(random() % 10000) / 100.0;
    char when[8];
    std::memcpy(when, &created, 8);
    list += std::string{char(i), char(0), char(name.size())} + name + char(members) + char(0) +
            std::string(when, 8) + char(1 + i % 8) + std::string{char(5)} + "maker" +
            char(i % 3 == 0 ? 1 : 0);
  }
  for (auto _ : state) {
    connect.RevMsg(82, list);
    benchmark::DoNotOptimize(MS_ChatRListForm->Rooms[1].MemberCount);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 100);
  MS_ChatRListForm.reset();
}
BENCHMARK(BM_RoomList);

}  // namespace
