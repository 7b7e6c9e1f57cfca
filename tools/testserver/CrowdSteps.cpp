/*
 * Fakes a crowd of other players for one client, building their records, outfits, walks and
 * departures as messages, along with small party, emote and attribute messages. CrowdCommands
 * parses typed lines and sends the results through the GameServer it was given. The crowd command
 * creates the State and starts a thread that keeps the crowd walking; later commands take State's
 * mutex before they touch the members. The party and follow commands are toggles, so a second use
 * undoes the first.
 */
#include "CrowdSteps.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>

#include "GameServer.h"
#include "NoticeSteps.h"
#include "PartyAnswers.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "support/PeerReplies.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Byte(int v) {
  return std::string(1, static_cast<char>(v));
}

}  // namespace

std::string OwnRecord(int32_t Id, uint16_t Map, uint16_t X, uint16_t Y, const std::string& Name, uint16_t Scene) {
  // A Scene of 0 means that the map's own number is sent in its place.
  std::string r = Byte(3) + C::WriteI32(Id) + Byte(1) + Byte(0) + Byte(0) + C::WriteU16(Map) +
                  C::WriteU16(Scene != 0 ? Scene : Map);
  r += C::WriteU16(X) + C::WriteU16(Y) + C::WriteU16(0) + Byte(1) + Byte(1) + Byte(0);
  r += C::WriteU32(0) + C::WriteU32(0) + Byte(0);
  r += C::WriteU16(0) + Byte(0) + Byte(0) + Byte(0) + Byte(0) + C::WriteDouble(0);
  // The name has no length and takes the rest of the message, so a new field has to go before it.
  r += Byte(0) + Byte(0) + Byte(0) + Byte(0) + C::WriteU16(0) + Name;
  return r;
}

std::string OtherRecord(int32_t Id, uint8_t BodySet, uint8_t Body, uint8_t Hair, uint8_t Face, uint16_t Map,
                        uint16_t X, uint16_t Y, const std::string& Name, uint16_t Level) {
  std::string r = Byte(3) + C::WriteI32(Id) + Byte(BodySet) + Byte(0) + Byte(0) + C::WriteU16(Level) + Byte(0);
  // The look goes out as face, hair, body, the reverse of the parameter order.
  r += C::WriteU16(Map) + C::WriteU16(X) + C::WriteU16(Y) + Byte(Face) + Byte(Hair) + Byte(Body);
  r += C::WriteU32(0) + C::WriteU32(0) + Byte(0);
  r += C::WriteU16(0) + Byte(0) + Byte(0) + Byte(0) + Byte(0) + Byte(0) + Byte(0) + Byte(0) + Name;
  return r;
}

Crowd::Crowd(int Count, uint16_t Map, uint16_t CentreX, uint16_t CentreY, uint32_t Seed, int RecordsOnly)
    : map_(Map), cx_(CentreX), cy_(CentreY), recordsOnly_(RecordsOnly), rng_(Seed) {
  // Braces evaluate left to right, so X is drawn before Y; with the same Seed the crowd gets the
  // same places on a given standard library.
  for (int i = 0; i < Count; ++i) Members.push_back({kFirstId + i, Near(cx_), Near(cy_)});
}

uint16_t Crowd::Near(uint16_t Centre) {
  const int v = Centre + std::uniform_int_distribution<int>(-kRadius, kRadius)(rng_);
  // The floor of 20 also keeps a negative sum from wrapping to a large number in the 16-bit cast.
  return static_cast<uint16_t>(std::max(20, v));
}

std::vector<std::string> Crowd::Arrivals() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < Members.size(); ++i) {
    const Member& m = Members[i];
    // Bodies the sample folder has: sets 1 and 2 with bodies 0..2, one-piece bodies 0..5.
    const uint8_t set = static_cast<uint8_t>(i % 3);
    // Set 0 cycles through six bodies and the other sets through three: member 3 gets set 0 with
    // body 3, member 4 set 1 with body 1.
    const uint8_t body = static_cast<uint8_t>(set == 0 ? i % 6 : i % 3);
    out.push_back(OtherRecord(m.Id, set, body, static_cast<uint8_t>(i % 8), static_cast<uint8_t>(i % 12),
                              map_, m.X, m.Y, std::to_string(m.Id).insert(0, 1, 'P')));
    // The last recordsOnly_ members get no position message: with 30 members and 5 of those,
    // members 0 to 24 get one. The max keeps a negative setting from wrapping in the cast.
    if (i + static_cast<size_t>(std::max(recordsOnly_, 0)) < Members.size())
      out.push_back(testsupport::FigurePosition(m.Id, map_, m.X, m.Y));
  }
  return out;
}

std::vector<std::string> Crowd::Outfits() const {
  // Helms 11 and 12, armour 13, spear 15; robe 21 and hat 22 as costumes (sample item table).
  std::vector<std::string> out;
  // One message collects the auras of all members and goes out after the outfits; its values run
  // from 1 to 15 and start again.
  std::string auras = Byte(5) + Byte(16);
  for (size_t i = 0; i < Members.size(); ++i) {
    const int32_t id = Members[i].Id;
    auras += C::WriteI32(id) + Byte(int(i % 15) + 1);
    if (i % 3 == 0) continue;  // one-piece bodies wear nothing
    // Items follow the id without a count, so leaving out the spear just makes the message
    // shorter. Member 4 wears helm 12 and armour 13; member 5 wears helm 11, armour 13 and the
    // spear, with the costume on top.
    std::string worn = Byte(5) + Byte(0) + C::WriteI32(id) + C::WriteU16(i % 2 ? 11 : 12) + C::WriteU16(13);
    if (i % 4 != 0) worn += C::WriteU16(15);
    out.push_back(worn);
    if (i % 3 == 2)
      out.push_back(Byte(5) + Byte(12) + C::WriteI32(id) + Byte(1) + Byte(2) + C::WriteU16(21) +
                    C::WriteU16(22));
  }
  out.push_back(auras);
  return out;
}

std::string Fireworks(const std::vector<std::pair<uint16_t, uint16_t>>& Points) {
  std::string m = Byte(23) + Byte(54);
  // The points are not counted; each adds four bytes.
  for (const auto& [x, y] : Points) m += C::WriteU16(x) + C::WriteU16(y);
  return m;
}

std::string PartyJoined(int32_t Leader, int32_t Joiner) {
  return Byte(13) + Byte(5) + C::WriteI32(Leader) + C::WriteI32(Joiner);
}

std::string PartyList(int32_t Leader, const std::vector<int32_t>& Members) {
  // The count is a single byte, so a list can name at most 255. The leader is sent ahead of it and
  // is left out of Members by the callers here.
  std::string m = Byte(13) + Byte(6) + C::WriteI32(Leader) + Byte(int(Members.size()));
  for (const int32_t id : Members) m += C::WriteI32(id);
  return m;
}

std::string PartyLeft(int32_t Id) {
  return Byte(13) + Byte(4) + C::WriteI32(Id) + Byte(0);
}

std::string PartyBusy() {
  return Byte(13) + Byte(2) + Byte(1);
}

std::string JoinAnswer(uint8_t Answer, int32_t Id) {
  return Byte(13) + Byte(3) + Byte(Answer) + C::WriteI32(Id);
}

std::string MarkedMember(int32_t Id) {
  return Byte(13) + Byte(7) + C::WriteI32(Id);
}

std::string MarkCleared() {
  return Byte(13) + Byte(8);
}

std::string Emote118(int32_t Id) {
  return Byte(11) + Byte(6) + C::WriteI32(Id);
}

std::string PlayerGone(int32_t Id) {
  return Byte(5) + Byte(19) + C::WriteI32(Id);
}

// The value goes as sent with sign byte 1; 8/1 and 8/7 end with an index the level ignores.
std::string OwnAttribute(uint8_t Code, int32_t Value) {
  return Byte(8) + Byte(1) + Byte(Code) + Byte(1) + C::WriteU32(uint32_t(Value)) + C::WriteU32(0);
}

// Differs from OwnAttribute by its sub-code and by the figure's id ahead of the attribute code.
std::string FigureAttribute(int32_t Id, uint8_t Code, int32_t Value) {
  return Byte(8) + Byte(7) + C::WriteU32(uint32_t(Id)) + Byte(Code) + Byte(1) + C::WriteU32(uint32_t(Value)) +
         C::WriteU32(0);
}

// The stored place becomes the target as soon as the order is built, so a Member holds where the
// player is heading.
std::vector<std::string> Crowd::Walks() {
  std::vector<std::string> out;
  for (Member& m : Members) {
    m.X = Near(cx_);
    m.Y = Near(cy_);
    out.push_back(testsupport::WalkOrder(m.Id, static_cast<uint8_t>(rng_() % 8), m.X, m.Y));
  }
  return out;
}

// The newest member goes first, so member 0, whom several commands use, stays until the end. An
// empty string means that nobody was left.
std::string Crowd::LeaveOne() {
  if (Members.empty()) return {};
  const int32_t id = Members.back().Id;
  Members.pop_back();
  return testsupport::PlayerLeft(id);
}

// The mutex guards crowd, which both the walker thread and the commands change; stop is atomic
// because the walker reads it without the lock.
struct CrowdCommands::State {
  std::mutex mutex;
  Crowd crowd;
  std::atomic<bool> stop{false};
  std::thread walker;
  State(int n, int recordsOnly) : crowd(n, 1002, 400, 400, 1, recordsOnly) {}
};

CrowdCommands::CrowdCommands(GameServer& Server, int32_t OwnId) : server_(Server), ownId_(OwnId) {}

CrowdCommands::~CrowdCommands() {
  if (!state_) return;
  // The walker uses this object and its state, so it has to be stopped and joined before either
  // goes away.
  state_->stop = true;
  if (state_->walker.joinable()) state_->walker.join();
}

bool CrowdCommands::Handle(const std::string& Line, std::string& Reply) {
  std::istringstream words(Line);
  std::string verb;
  int count = 30, recordsOnly = 0;
  // Words that are not typed keep their defaults: "crowd" alone announces 30 players, and "crowd
  // 50 10" announces 50, the last 10 by their records alone.
  words >> verb >> count >> recordsOnly;
  if (verb == "crowd") {
    if (state_) {
      Reply = "crowd: already announced";
      return true;
    }
    count = std::clamp(count, 1, 1800);
    state_ = std::make_unique<State>(count, std::clamp(recordsOnly, 0, count));
    // Arrivals go first because the outfits refer to the players by id. No lock is needed yet, as
    // the walker has not started.
    for (const std::string& m : state_->crowd.Arrivals()) server_.Send(m);
    for (const std::string& m : state_->crowd.Outfits()) server_.Send(m);
    state_->walker = std::thread([this] {
      // Sleeping in 100 ms slices lets the destructor stop the thread quickly. ms is 0 on the
      // first pass, so the first walk comes after 100 ms and the next ones about every 3 seconds.
      for (int ms = 0; !state_->stop; ms += 100) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (ms % 3000 != 0) continue;
        std::lock_guard lock(state_->mutex);
        for (const std::string& m : state_->crowd.Walks()) server_.Send(m);
      }
    });
    Reply = "crowd of " + std::to_string(state_->crowd.Members.size()) + " announced on map 1002";
    if (recordsOnly > 0)
      Reply += ", " + std::to_string(std::min(recordsOnly, count)) + " by their records alone";
    return true;
  }
  if (verb == "fireworks") {
    // The line is read again because the parse at the top would put x into count with the wrong
    // default. "fireworks 500" keeps y at 300.
    std::istringstream point(Line);
    int x = 400, y = 300;
    point >> verb >> x >> y;
    server_.Send(Fireworks({{uint16_t(std::clamp(x, 0, 65535)), uint16_t(std::clamp(y, 0, 65535))}}));
    Reply = "fireworks at " + std::to_string(x) + ", " + std::to_string(y);
    return true;
  }
  if (verb == "level") {
    std::istringstream level(Line);
    int n = 2;
    level >> verb >> n;
    n = std::clamp(n, 1, 65535);
    // Works without a crowd as well: then only the player's own level is sent, otherwise member
    // 0's too.
    server_.Send(OwnAttribute(35, n));
    if (state_) {
      std::lock_guard lock(state_->mutex);
      if (!state_->crowd.Members.empty()) server_.Send(FigureAttribute(state_->crowd.Members[0].Id, 35, n));
    }
    Reply = "level " + std::to_string(n);
    return true;
  }
  if (verb == "partyanswers") {
    // Here 0 stands for no crowd as well as for an empty one. The lock covers just the lookup and
    // is released before the sends.
    int32_t first = 0;
    if (state_) {
      std::lock_guard lock(state_->mutex);
      if (!state_->crowd.Members.empty()) first = state_->crowd.Members[0].Id;
    }
    if (first == 0) {
      Reply = "partyanswers: a crowd first";
      return true;
    }
    server_.Send(Emote118(first));
    server_.Send(PartyBusy());
    server_.Send(JoinAnswer(1, first));
    Reply =
        std::to_string(first) + " shows emote 118, is busy (13/2), then agrees to the walker's join (13/3)";
    return true;
  }
  if (verb == "party") {
    if (partyFormed_) {
      // The player leads this party, so his own leaving is what dissolves it.
      server_.Send(PartyLeft(ownId_));
      partyFormed_ = false;
      Reply = "party dissolved";
      return true;
    }
    std::vector<int32_t> members;
    if (state_) {
      std::lock_guard lock(state_->mutex);
      // Takes the first two members; a crowd that has shrunk to one is refused like a missing one.
      for (size_t i = 0; i < state_->crowd.Members.size() && members.size() < 2; ++i)
        members.push_back(state_->crowd.Members[i].Id);
    }
    if (members.size() < 2) {
      Reply = "party: a crowd of two or more first";
      return true;
    }
    // Each joining is announced before the list that names both members.
    for (const int32_t id : members) server_.Send(PartyJoined(ownId_, id));
    server_.Send(PartyList(ownId_, members));
    partyFormed_ = true;
    Reply = "party of three: the player leads " + std::to_string(members[0]) + " and " +
            std::to_string(members[1]);
    return true;
  }
  if (verb == "follow") {
    // following_ holds the leader's id, and 0 means that the player follows nobody.
    if (following_ != 0) {
      server_.Send(PartyLeft(ownId_));
      Reply = "the player left " + std::to_string(following_) + "'s party";
      following_ = 0;
      return true;
    }
    if (state_) {
      std::lock_guard lock(state_->mutex);
      if (!state_->crowd.Members.empty()) following_ = state_->crowd.Members[0].Id;
    }
    if (following_ == 0) {
      Reply = "follow: a crowd first";
      return true;
    }
    // The roles are the reverse of the party command: member 0 leads and the player is the one who
    // joins.
    server_.Send(PartyJoined(following_, ownId_));
    server_.Send(PartyList(following_, {ownId_}));
    Reply = "the player follows " + std::to_string(following_) + " (13/5, 13/6)";
    return true;
  }
  if (verb == "notices") {
    int32_t first = 0;
    if (state_) {
      std::lock_guard lock(state_->mutex);
      if (!state_->crowd.Members.empty()) first = state_->crowd.Members[0].Id;
    }
    if (first == 0) {
      Reply = "notices: a crowd first";
      return true;
    }
    server_.Send(TransformLook(first, 5));
    // B5 turns the UTF-8 literal into the Big5 text that the wire uses.
    server_.Send(PlayerRenamed(first, B5("守衛甲")));
    server_.Send(StallLicence(46000.5, 9));
    Reply = std::to_string(first) + " turns into a guard and is renamed; the walker gets a stall licence";
    return true;
  }
  if (verb == "leave") {
    if (!state_) {
      Reply = "leave: no crowd";
      return true;
    }
    // The lock is held until the message is sent, so the walker cannot send a walk order for this
    // player after his departure.
    std::lock_guard lock(state_->mutex);
    const std::string m = state_->crowd.LeaveOne();
    if (!m.empty()) server_.Send(m);
    Reply = m.empty() ? "leave: nobody left" : "one player left";
    return true;
  }
  // An unknown verb leaves Reply untouched, so the caller can try other command handlers.
  return false;
}

}  // namespace testserver
