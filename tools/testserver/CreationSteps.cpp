/*
 * Answers name checks and character creation while keeping the taken and created names in memory.
 * Attach routes 1/3 to CheckName and 1/2 to AnswerRecord, which parses the record, checks the name
 * again, claims it and sends the new character's entry messages. One mutex guards the name lists,
 * so several connections can share the object. The handlers hold its address, so it must outlive
 * their use.
 */
#include "CreationSteps.h"

#include <utility>

#include "CrowdSteps.h"
#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string NameCheckReply(uint8_t result) {
  return std::string{1, 4, static_cast<char>(result)};
}

}  // namespace

NewRoleRequest ReadNewRole(std::string payload) {
  NewRoleRequest r;
  // The fixed part: family and sub-code, four look bytes, two dye numbers, element, six attributes,
  // birthplace and birthday; then three counted texts.
  constexpr size_t kFixed = 2 + 4 + 8 + 1 + 6 + 4;
  // At least 28 bytes are needed: 25 fixed and one length byte for each text. Every Pop shortens
  // the payload, so the order of the reads below is the wire order.
  if (payload.size() < kFixed + 3 || C::PopU8(payload) != 1 || C::PopU8(payload) != 2) return r;
  r.gender = C::PopU8(payload);
  r.face = C::PopU8(payload);
  r.hair = C::PopU8(payload);
  r.look = C::PopU8(payload);
  r.dyeHigh = C::PopI32(payload);
  r.dyeLow = C::PopI32(payload);
  r.element = C::PopU8(payload);
  for (uint8_t& stat : r.stats) stat = C::PopU8(payload);
  r.birthplace = C::PopU8(payload);
  r.zodiac = C::PopU8(payload);
  r.month = C::PopU8(payload);
  r.day = C::PopU8(payload);
  for (std::string* text : {&r.password, &r.code, &r.name}) {
    // A text needs its length byte and that many more: length 5 needs 6 bytes. When they are
    // missing, valid stays false although earlier fields are filled.
    if (payload.empty() || static_cast<uint8_t>(payload[0]) + 1u > payload.size()) return r;
    C::PopLenStr(payload, 1, *text);
  }
  // Bytes left over after the name also make the record invalid.
  r.valid = payload.empty() && !r.name.empty();
  return r;
}

CreationSteps::CreationSteps(std::set<std::string> taken, std::vector<std::string> forbidden,
                             NewCharacterEntry entry)
    : taken_(std::move(taken)), forbidden_(std::move(forbidden)), entry_(entry) {}

uint8_t CreationSteps::CheckName(const std::string& name) {
  // Takes the lock itself, so a caller must not already hold mutex_.
  std::lock_guard lock(mutex_);
  for (const std::string& word : forbidden_) {
    // An empty word is skipped because find would match it in every name. Forbidden words are
    // tested first, so a name that is both forbidden and taken gives 2.
    if (!word.empty() && name.find(word) != std::string::npos) return 2;
  }
  return taken_.count(name) ? 1 : 0;
}

std::vector<std::string> CreationSteps::Created() {
  std::lock_guard lock(mutex_);
  return created_;
}

void CreationSteps::Attach(GameServer& server) {
  server.On(1, 3, [this](GameServer& s, const std::string& payload) {
    s.Send(NameCheckReply(CheckName(payload.substr(2))));
  });
  server.On(1, 2, [this](GameServer& s, const std::string& payload) { AnswerRecord(s, payload); });
}

void CreationSteps::AnswerRecord(GameServer& s, const std::string& payload) {
  const NewRoleRequest request = ReadNewRole(payload);
  if (!request.valid) return;  // logged by the server; a client never sends one
  const uint8_t result = CheckName(request.name);
  bool created = false;
  if (result == 0) {
    std::lock_guard lock(mutex_);
    // Another connection may have taken the name between the check and here.
    created = taken_.insert(request.name).second;
    if (created) created_.push_back(request.name);
  }
  if (!created) {
    // A result of 0 here means that the name was free at the check but the insert lost it to
    // another connection, so it is reported as taken.
    s.Send(NameCheckReply(result == 0 ? 1 : result));
    return;
  }
  s.Send(OwnRecord(entry_.Id, entry_.Map, entry_.X, entry_.Y, request.name));
  s.Send(StatsRecord(entry_.Level));
  s.Send(SceneReady());
}

}  // namespace testserver
