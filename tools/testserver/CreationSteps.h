#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// Message 1/2 as the server reads it; valid is false when the payload is not one.
struct NewRoleRequest {
  bool valid = false;
  uint8_t gender = 0, face = 0, hair = 0, look = 0;
  int32_t dyeHigh = 0, dyeLow = 0;
  uint8_t element = 0;
  std::array<uint8_t, 6> stats{};
  uint8_t birthplace = 0, zodiac = 0, month = 0, day = 0;
  std::string password, code, name;
};
NewRoleRequest ReadNewRole(std::string payload);

// Where a new character enters the world: the id the login gave, the yard of the sample folder's
// large map, and the level the world steps check its walks against (WorldCharacter's).
struct NewCharacterEntry {
  int32_t Id = 1001;
  uint16_t Map = 1002;
  uint16_t X = 550, Y = 590;
  uint16_t Level = 20;
};

// Character creation: the name check (the client's 1/3 with the name as tail text) is answered with
// 1/4 — 0 free, 1 taken, 2 forbidden; the creation record (1/2) is refused the same way when its
// name is no longer free, else the character is created, its name is taken from then on and it
// enters the world as a game server lets it: its own record (family 3) under the new name, then
// its stats (5/3).
class CreationSteps {
 public:
  CreationSteps(std::set<std::string> taken = {"Taken"}, std::vector<std::string> forbidden = {"GM"},
                NewCharacterEntry entry = {});

  void Attach(GameServer& server);
  // The answer to a creation record (1/2), which Attach registers; a walk may call it later itself.
  void AnswerRecord(GameServer& server, const std::string& payload);
  // 0 free, 1 taken, 2 forbidden (the name holds a forbidden word, compared as bytes).
  uint8_t CheckName(const std::string& name);
  std::vector<std::string> Created();

 private:
  std::mutex mutex_;
  std::set<std::string> taken_;
  std::vector<std::string> forbidden_;
  std::vector<std::string> created_;
  NewCharacterEntry entry_;
};

}  // namespace testserver
