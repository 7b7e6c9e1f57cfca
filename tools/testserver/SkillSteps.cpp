/*
 * Answers the requests that raise, teach or forget skills and keeps the resulting levels and
 * points. SkillSteps::Answer changes its maps at once under its mutex and returns two batches: Now
 * is sent straight away, Later after the delay. AddSkillSteps makes one SkillSteps shared by its
 * three request handlers, so changes last from one request to the next. The free message functions
 * work from constants or their arguments and touch none of that state.
 */
#include "SkillSteps.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "EventSteps.h"
#include "GameServer.h"
#include "net/PayloadCodec.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

constexpr uint8_t kSkillCode = 110, kMartialCode = 37;

std::string Byte(int v) {
  return std::string(1, static_cast<char>(v));
}

// Value, index, then the skill's points toward its next level and its learned slot.
std::string AttrMessage(uint8_t Code, int32_t Value, int32_t Index, int32_t Slot) {
  return Byte(8) + Byte(1) + Byte(Code) + Byte(1) + C::WriteI32(Value) + C::WriteI32(Index) + C::WriteI32(0) +
         C::WriteI32(Slot);
}

}  // namespace

std::string SkillLevelMessage(uint16_t SkillId, uint8_t Slot, uint8_t Level) {
  return AttrMessage(kSkillCode, Level, SkillId, Slot);
}

std::string WalkerLifeSkills() {
  // Level 3, experience 0 and a count of 0 for the recipe bytes, so nothing follows.
  return Byte(48) + Byte(1) + Byte(1) + Byte(1) + C::WriteU16(25001) + Byte(3) + Byte(0) + Byte(0);
}

std::string SkillSteps::GeneralSkills(const std::map<uint16_t, Learned>& Skills) {
  std::string m = Byte(28) + Byte(2) + Byte(1);
  // The map runs in order of skill id, not of slot, so each entry carries its own slot.
  for (const auto& [id, s] : Skills) m += Byte(s.Slot) + C::WriteU16(id) + Byte(s.Level);
  return m;
}

std::string WalkerGeneralSkills() {
  return SkillSteps::GeneralSkills(SkillSteps::GeneralStart());
}

std::string GeneralTeacher() {
  return Byte(28) + Byte(3) + Byte(1);
}

std::string TeacherMenu() {
  return EventResult(1, 6, 0, 1, 0, 0, 2);
}

SkillSteps::Answers SkillSteps::Answer(const std::string& Request) {
  Answers a;
  if (Request.size() < 2) return a;
  std::lock_guard lock(mutex_);
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  if (family == 28 && sub == 1 && Request.size() >= 4) {
    const uint16_t id = C::U16At(Request, 2);
    // An unknown id is inserted here with slot 0, which marks it as newly taught.
    Learned& s = learned_[id];
    if (s.Slot == 0) {
      uint8_t free = 5;
      // Takes one past the highest slot in use, and at least 5. From the starting slots 1 to 4 the
      // first new skill gets 5 and the next 6; a gap below the highest slot is not filled.
      for (const auto& [skill, l] : learned_) free = std::max<uint8_t>(free, uint8_t(l.Slot + 1));
      s.Slot = free;
    }
    ++s.Level;
    points_ -= kRaiseCost;
    a.Now.push_back(Byte(28) + Byte(1) + Byte(1));
    // The later messages are built now, so they show the level and points of this request even if
    // another one is handled during the delay.
    a.Later.push_back(SkillLevelMessage(id, s.Slot, s.Level));
    a.Later.push_back(AttrMessage(kMartialCode, points_, 0, 0));
    a.Later.push_back(Byte(28) + Byte(1) + Byte(2));
  } else if (family == 28 && sub == 2 && Request.size() >= 5 && uint8_t(Request[2]) == 1) {
    // Looked up with find rather than [], so an unknown skill is refused without being added or
    // costing points.
    const auto it = general_.find(C::U16At(Request, 3));
    if (it == general_.end()) {
      a.Now.push_back(Byte(28) + Byte(3) + Byte(4));
      return a;
    }
    ++it->second.Level;
    points_ -= kRaiseCost;
    a.Now.push_back(Byte(28) + Byte(3) + Byte(2));
    a.Later.push_back(GeneralSkills(general_));
    a.Later.push_back(AttrMessage(kMartialCode, points_, 0, 0));
    a.Later.push_back(Byte(28) + Byte(3) + Byte(3));
  } else if (family == 42 && sub == 2 && Request.size() >= 5) {
    const uint8_t slot = uint8_t(Request[2]);
    const uint16_t id = C::U16At(Request, 3);
    const auto it = learned_.find(id);
    if (it == learned_.end()) {
      a.Now.push_back(Byte(42) + Byte(3) + Byte(1));
      return a;
    }
    // Reads the entry's slot, so it has to come before the erase, which invalidates the iterator.
    a.Now.push_back(SkillLevelMessage(id, it->second.Slot, 0));
    a.Now.push_back(Byte(23) + Byte(9) + Byte(slot) + Byte(1));
    a.Now.push_back(Byte(42) + Byte(3) + Byte(0));
    learned_.erase(it);
  }
  return a;
}

void AddSkillSteps(GameServer& Server, uint32_t DelayMs) {
  auto steps = std::make_shared<SkillSteps>();
  const auto answer = [steps, DelayMs](GameServer& s, const std::string& payload) {
    SkillSteps::Answers a = steps->Answer(payload);
    for (const std::string& m : a.Now) s.Send(m);
    if (a.Later.empty()) return;
    // The wait runs on its own thread, so the handler returns as soon as the Now messages are
    // sent.
    std::thread([&s, later = std::move(a.Later), DelayMs] {
      std::this_thread::sleep_for(std::chrono::milliseconds(DelayMs));
      for (const std::string& m : later) s.Send(m);
    }).detach();
  };
  Server.On(28, 1, answer);
  Server.On(28, 2, answer);
  Server.On(42, 2, answer);
  // The stall skill comes with every world entry.
  Server.AfterWorldEntry([](GameServer& s, const std::string&) {
    s.Send(SkillLevelMessage(SkillSteps::kStallSkill, SkillSteps::kStallSlot, 1));
  });
}

}  // namespace testserver
