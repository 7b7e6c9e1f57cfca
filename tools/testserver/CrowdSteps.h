#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The local player's own record (family 3): it enters the world on Map at (X, Y), in scene set Scene
// (0: the map's own number).
std::string OwnRecord(int32_t Id, uint16_t Map, uint16_t X, uint16_t Y, const std::string& Name,
                      uint16_t Scene = 0);
// Another player's record (family 3): look, map, point, name and level, nothing worn.
std::string OtherRecord(int32_t Id, uint8_t BodySet, uint8_t Body, uint8_t Hair, uint8_t Face, uint16_t Map,
                        uint16_t X, uint16_t Y, const std::string& Name, uint16_t Level = 10);

// A crowd of other players around a point of one map, of mixed bodies: their records and
// positions (7) when they arrive, a walk (6/1) each to a random point near the centre, and one
// leaving (1/1). The last RecordsOnly members arrive by their records alone, as the server may
// announce a player.
class Crowd {
 public:
  struct Member {
    int32_t Id = 0;
    uint16_t X = 0, Y = 0;
  };
  Crowd(int Count, uint16_t Map, uint16_t CentreX, uint16_t CentreY, uint32_t Seed = 1, int RecordsOnly = 0);
  std::vector<std::string> Arrivals() const;
  // What the layered members wear (5/0), the costumes of every third (5/12) and everybody's aura
  // (5/16): dyed helms, armour, spears and robes of the sample item table.
  std::vector<std::string> Outfits() const;
  std::vector<std::string> Walks();
  // The last member leaves: its 1/1 (empty when nobody is left).
  std::string LeaveOne();

  std::vector<Member> Members;
  static constexpr int32_t kFirstId = 2001;
  static constexpr int kRadius = 260;

 private:
  uint16_t map_;
  uint16_t cx_, cy_;
  int recordsOnly_;
  std::mt19937 rng_;
  uint16_t Near(uint16_t Centre);
};

// Fireworks (23/54) going up at map points.
std::string Fireworks(const std::vector<std::pair<uint16_t, uint16_t>>& Points);

// The party: 13/5 (Joiner joins Leader's party), 13/6 (one party's whole list) and 13/4 (Id
// leaves; the leader leaving dissolves the party).
std::string PartyJoined(int32_t Leader, int32_t Joiner);
std::string PartyList(int32_t Leader, const std::vector<int32_t>& Members);
std::string PartyLeft(int32_t Id);

// Attribute changes: 8/1 of the player himself, 8/7 of a figure on his map.
std::string OwnAttribute(uint8_t Code, int32_t Value);
std::string FigureAttribute(int32_t Id, uint8_t Code, int32_t Value);

// Commands of the interactive server: "crowd N K" announces N players (30 by default), the last K
// of them (none by default) by their records alone, who walk every three seconds; "leave" sends one
// away; "fireworks X Y" launches a firework at a map point; "level N" raises the player to level N
// (8/1) and the first of the crowd with him (8/7); "party" makes the player (OwnId) lead the first
// two of the crowd (13/5, 13/6), and again dissolves the party (13/4); "follow" makes him a
// member of the first of the crowd's party (13/5, 13/6), and again lets him leave it (13/4).
class CrowdCommands {
 public:
  explicit CrowdCommands(GameServer& Server, int32_t OwnId = 0);
  ~CrowdCommands();
  // True when Line was a crowd command; Reply is what to print.
  bool Handle(const std::string& Line, std::string& Reply);

 private:
  GameServer& server_;
  int32_t ownId_;
  bool partyFormed_ = false;
  int32_t following_ = 0;  // the leader whose party the player follows
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace testserver
