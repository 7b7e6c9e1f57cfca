// A hostile server's sweep through the real client window: the walker logs in and enters the world
// as on the test server, then the server sends, for every code of the client's route table, an
// empty payload, the payload cut at every length up to 64 bytes, counts and lengths of 0, 0x7FFF,
// 0xFFFF, 0x7FFFFFFF and 0xFFFFFFFF at the first places, and seeded random payloads of up to 4 KB.
// After each code the client must have read and dispatched all of it while it kept drawing; at the
// end it must still read (a stats record changes the level) and its memory must not have run away.
// The inn rest (31/10) holds the reading for its seconds (it gets one message), and families 0 and 1
// may end the login: they come last. Any sanitizer report ends the program with a failure.
//
//   hostile_sweep <sample program folder> [screens folder]
//
// KV9_SWEEP_SEED picks the order and the random bytes (default 115); KV9_SWEEP_SECONDS ends the
// sweep after that many seconds (default 0: every code). Exits 0 when the client held.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameServer.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "map/Map.h"
#include "net/RouteTable.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kPassword[] = "KV9";
constexpr uint16_t kProbeLevel = 37;
constexpr size_t kMemoryBound = size_t{1536} << 20;  // the sanitizers' quarantine included

struct Code {
  uint8_t Family = 0;
  int16_t Sub = TRoute::kNoSubCode;  // kAnySubCode: a random sub-code per payload
  bool Holds = false;                // holds the reading after it (the inn rest for seven seconds)
};

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

size_t ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

// Every code of the route table once, in the seed's order; the inn rest, then families 0 and 1 last.
std::vector<Code> SweepOrder(std::mt19937& rng) {
  std::set<std::pair<int, int>> seen;
  std::vector<Code> plain, last;
  Code rest;
  bool hasRest = false;
  for (const TRoute& r : TRouteTable::Routes()) {
    if (!seen.insert({r.Family, r.SubCode}).second) continue;
    const Code c{r.Family, r.SubCode, r.Pause != 0};
    if (r.Family == 31 && r.SubCode == 10) {
      rest = c;
      hasRest = true;
    } else if (r.Family <= 1) {
      last.push_back(c);
    } else {
      plain.push_back(c);
    }
  }
  std::shuffle(plain.begin(), plain.end(), rng);
  std::shuffle(last.begin(), last.end(), rng);
  if (hasRest) plain.push_back(rest);
  plain.insert(plain.end(), last.begin(), last.end());
  return plain;
}

std::string RandomBytes(std::mt19937& rng, size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = char(rng() & 0xFF);
  return s;
}

void PutLe(std::string& s, size_t at, uint64_t v, size_t width) {
  for (size_t i = 0; i < width && at + i < s.size(); ++i) s[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The hostile payloads of one code, each a whole message with its family byte.
std::vector<std::string> Variants(const Code& c, std::mt19937& rng) {
  const auto head = [&] {
    std::string h(1, char(c.Family));
    if (c.Sub >= 0) h += char(c.Sub);
    if (c.Sub == TRoute::kAnySubCode) h += char(rng() & 0xFF);
    return h;
  };
  std::vector<std::string> out;
  const std::string body = RandomBytes(rng, 64);
  for (size_t n = 0; n <= body.size(); ++n) out.push_back(head() + body.substr(0, n));
  static constexpr uint64_t kEdges[] = {0, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
  for (const uint64_t v : kEdges)
    for (const size_t at : {size_t{0}, size_t{1}, size_t{2}, size_t{4}, size_t{6}})
      for (const size_t width : {size_t{1}, size_t{2}, size_t{4}}) {
        std::string b = RandomBytes(rng, 48);
        PutLe(b, at, v, width);
        out.push_back(head() + b);
      }
  for (int k = 0; k < 6; ++k) {
    const size_t n = size_t(1) << (rng() % 13);  // 1 .. 4096 bytes
    out.push_back(head() + RandomBytes(rng, std::min<size_t>(n, 4096)));
  }
  return out;
}

class HostileSweep {
 public:
  HostileSweep(walk::WalkDriver& driver, walk::ServerLog& log, const testserver::WorldCharacter& c,
               testserver::GameServer& game)
      : d_(driver), log_(log), c_(c), game_(game) {}

  int Run() {
    const uint64_t seed = EnvNumber("KV9_SWEEP_SEED", 115);
    const uint64_t budget = EnvNumber("KV9_SWEEP_SECONDS", 0);
    if (int failed = walk::LogInToWorld(d_, c_.Account, kPassword)) return failed;
    if (!d_.Until("the walker enters the world", [] {
          return Player && Player->EnteredWorld && FCtrl && FCtrl->InWorld && Map && Map->MapWidth > 0;
        }))
      return 1;
    if (!d_.Until("the server hears 95/4 and 20/6",
                  [this] { return !log_.Starting("5F 04").empty() && !log_.Starting("14 06").empty(); }))
      return 1;
    d_.Frames(30);
    std::mt19937 rng(uint32_t(seed & 0xFFFFFFFF));
    const std::vector<Code> order = SweepOrder(rng);
    const size_t memoryBefore = ResidentBytes();
    const auto start = Clock::now();
    size_t codes = 0, messages = 0;
    bool probed = false;
    for (const Code& c : order) {
      if (budget && Clock::now() - start > std::chrono::seconds(budget)) break;
      if (!probed && c.Family <= 1) {
        if (int failed = Probe()) return failed;
        probed = true;
      }
      std::vector<std::string> variants = Variants(c, rng);
      // Each message of a holding code holds the reading anew (the inn's rest: seven seconds and a
      // fade), and no server message ends it early: one is enough, as a server sends it.
      if (c.Holds) variants.resize(1);
      for (const std::string& m : variants) {
        if (!game_.Send(m)) return Left(c, codes, messages);
        ++messages;
      }
      ++codes;
      if (int failed = Drain(c)) return failed;
      if (!d_.Form().ClientSocket1.Active()) return Left(c, codes, messages);
    }
    if (!probed)
      if (int failed = Probe()) return failed;
    return Finish(codes, messages, order.size(), memoryBefore, seed);
  }

 private:
  static std::string Name(const Code& c) {
    return std::to_string(c.Family) + "/" +
           (c.Sub >= 0                     ? std::to_string(c.Sub)
            : c.Sub == TRoute::kAnySubCode ? std::string("*")
                                           : std::string("-"));
  }

  // Until the client has read and dispatched everything, drawing all the while; a hold (the inn's
  // rest, a fight's transition) gets its seconds.
  int Drain(const Code& c) {
    const auto end = Clock::now() + std::chrono::seconds(30);
    const uint32_t firstFrame = FrameTime;
    int quiet = 0;
    while (Clock::now() < end) {
      d_.Step();
      if (d_.Form().Closed()) return d_.Fail("the client closed after " + Name(c));
      const bool empty = d_.Form().GameLink.RevQueue.empty() && FCtrl && FCtrl->RecvBuffer.size() == 0;
      quiet = empty ? quiet + 1 : 0;
      if (quiet >= 3 && FrameTime != firstFrame) return 0;
    }
    return d_.Fail("the client stopped reading or drawing after " + Name(c));
  }

  // A stats record of another level: the client still reads and dispatches.
  int Probe() {
    if (!d_.Form().ClientSocket1.Active()) return d_.Fail("the connection closed before the probe");
    game_.Send(testserver::StatsRecord(kProbeLevel));
    if (!d_.Until("the probe's stats record arrives", [] { return Player && Player->Level == kProbeLevel; }))
      return 1;
    return 0;
  }

  // The connection ended: only a code of families 0 and 1 may end it.
  int Left(const Code& c, size_t codes, size_t messages) {
    std::cout << "hostile sweep: the connection ended at " << Name(c) << " after " << codes << " codes, "
              << messages << " messages" << std::endl;
    if (c.Family > 1) return d_.Fail("a code outside families 0 and 1 ended the connection");
    d_.Frames(30);
    if (d_.Form().Closed()) return d_.Fail("the client closed");
    return 0;
  }

  int Finish(size_t codes, size_t messages, size_t all, size_t memoryBefore, uint64_t seed) {
    d_.Frames(30);
    if (d_.Form().Closed()) return d_.Fail("the client closed");
    const size_t memoryAfter = ResidentBytes();
    const size_t growth = memoryAfter > memoryBefore ? memoryAfter - memoryBefore : 0;
    std::cout << "hostile sweep (seed " << seed << "): " << codes << " of " << all << " codes, " << messages
              << " messages; resident memory grew by " << (growth >> 20) << " MB" << std::endl;
    if (growth > kMemoryBound) return d_.Fail("the memory ran away");
    d_.Form().CloseConfirmed = true;
    return 0;
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  testserver::WorldCharacter c_;
  testserver::GameServer& game_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWorldWalk<HostileSweep>(argc, argv, "hostile_sweep");
}
