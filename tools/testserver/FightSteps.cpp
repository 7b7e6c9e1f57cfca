/*
 * Builds the messages of a fight and referees a sample one, playing both the enemies and the turn
 * clock. Open resets the fight and starts a command phase. Answer or TurnRunsOut closes the phase
 * and has PlayRound apply the blows and write the 50/1 result; after a pause for playback,
 * NextStep opens the next phase or takes the player out. phaseOpened_ holds a time only while a
 * command is awaited, which keeps one phase from giving two rounds. Enemies, HP and phase are
 * guarded by mutex_.
 */
#include "FightSteps.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Byte(int v) {
  return std::string(1, static_cast<char>(v));
}

// The 34-byte participant record; 11/5 leaves out its first byte.
std::string Record(const Fighter& F) {
  // The 34 bytes are 12 up to Owner, 2 for the place, 16 for the HP and SP values and 4 for the
  // level and two remainders. The remainders vary with the Id: Id 11 gives 5 and 1.
  std::string r = Byte(F.State) + Byte(F.Kind) + C::WriteI32(F.Id) + C::WriteU16(0) + C::WriteI32(F.Owner);
  r += Byte(F.Column) + Byte(F.Row);
  r += C::WriteI32(static_cast<uint32_t>(F.MaxHP)) + C::WriteI32(static_cast<uint32_t>(F.MaxSP)) +
       C::WriteI32(static_cast<uint32_t>(F.HP)) + C::WriteI32(static_cast<uint32_t>(F.SP));
  r += C::WriteU16(F.Level) + Byte(F.Id % 6) + Byte(F.Id % 5);
  return r;
}

constexpr uint8_t kOwnColumn = 3, kOwnRow = 2;
constexpr int32_t kOwnHp = 500;

std::string CommandPhase() {
  return Byte(52) + Byte(1);
}

// One hit of a round result: the place it lands on, its result (1 hit, 3 a fall), reaction and HP.
struct Hit {
  uint8_t Column, Row, Result, Reaction;
  int32_t Damage;
};

// One actor's action in 50/1: its record length, place, skill and one effect record per hit that
// takes its Damage off the struck fighter's HP.
std::string Action(uint8_t Column, uint8_t Row, const std::vector<Hit>& Hits, uint16_t Skill = 10000) {
  std::string body =
      Byte(Column) + Byte(Row) + C::WriteU16(Skill) + Byte(0) + Byte(static_cast<int>(Hits.size()));
  for (const Hit& h : Hits) {
    body += Byte(h.Column) + Byte(h.Row) + Byte(h.Result) + Byte(h.Reaction) + Byte(1);
    body += Byte(25) + C::WriteU32(static_cast<uint32_t>(h.Damage)) + Byte(1);
  }
  // The length in front does not count itself. A body has 6 bytes plus 11 for each hit, so one hit
  // gives a length of 17 and a record of 19 bytes.
  return C::WriteU16(static_cast<uint16_t>(body.size())) + body;
}

}  // namespace

std::vector<Fighter> SampleEnemies() {
  return {
      {1, 6, 10, 1, 1, 0, 80, 120, 8}, {1, 6, 11, 0, 2, 0, 150, 150, 12}, {1, 6, 12, 1, 3, 0, 60, 200, 15}};
}

std::string FightStart(int32_t OwnId, uint8_t Field, const std::vector<Fighter>& Enemies,
                       const std::vector<Fighter>& Allies, uint8_t FightNo) {
  std::string m = Byte(11) + Byte(250) + Byte(Field) + Byte(FightNo);
  m += Record(
      {1, 2, OwnId, kOwnColumn, kOwnRow, 0, kOwnHp, kOwnHp, 20, 120, 120});  // as the stats record has it
  for (const Fighter& f : Allies) m += Record(f);
  for (const Fighter& f : Enemies) m += Record(f);
  return m;
}

std::string FightKind(uint8_t Kind, uint8_t Rule) {
  return Byte(11) + Byte(10) + Byte(Kind) + Byte(Rule);
}

std::string FightJoin(uint8_t State, const std::vector<Fighter>& Joining) {
  std::string m = Byte(11) + Byte(5) + Byte(State);
  // State stands once in the header for everyone joining, so each record drops its first byte, the
  // fighter's own State, and is 33 bytes long.
  for (const Fighter& f : Joining) m += Record(f).substr(1);
  return m;
}

std::string FighterLeaves(uint8_t Column, uint8_t Row) {
  return Byte(11) + Byte(1) + Byte(Column) + Byte(Row);
}

std::string ParticipantLeft(int32_t Id, uint16_t NpcSlot) {
  return Byte(11) + Byte(0) + C::WriteI32(Id) + C::WriteU16(NpcSlot);
}

std::string FigureFightState(int32_t PlayerId, uint8_t State) {
  return Byte(11) + Byte(4) + Byte(2) + C::WriteI32(PlayerId) + C::WriteU16(0) + Byte(State);
}

std::string MapNpcUpdate(uint16_t Slot, uint16_t X, uint16_t Y, uint8_t Flag, uint32_t HideMs) {
  return Byte(22) + Byte(4) + C::WriteU16(Slot) + Byte(0) + Byte(0) + C::WriteU16(X) + C::WriteU16(Y) +
         Byte(Flag) + C::WriteU32(HideMs);
}

std::string WatchedFightStart(int32_t OwnId, uint8_t Field) {
  std::string m = Byte(11) + Byte(250) + Byte(Field) + Byte(0);
  m += Record({4, 2, OwnId, 255, 0, 0, 500, 500, 20, 120, 120});
  m += Record({1, 2, 2002, 3, 2, 0, 400, 400, 18, 90, 90});
  for (const Fighter& f : SampleEnemies()) m += Record(f);
  return m;
}

std::string WatchAnswer(int32_t OwnId, const std::string& Request) {
  if (Request.size() < 3 || Request[0] != 11 || Request[1] != 1 || Request[2] != 3) return {};
  return ParticipantLeft(OwnId, 0);
}

void AddWatchSteps(GameServer& Game, int32_t OwnId) {
  Game.On(11, 1, [OwnId](GameServer& g, const std::string& payload) {
    const std::string answer = WatchAnswer(OwnId, payload);
    if (!answer.empty()) g.Send(answer);
  });
}

std::vector<std::string> FightReferee::Open(int32_t OwnId, uint8_t Field, const std::vector<Fighter>& Enemies,
                                            uint8_t FightNo) {
  std::lock_guard lock(mutex_);
  enemies_ = Enemies;
  ownHp_ = kOwnHp;
  rounds_ = 0;
  eventsSent_ = false;
  constexpr uint8_t kKind = 1;
  turnSeconds_ = TurnSeconds(kKind);
  phaseOpened_ = Clock::now();
  std::vector<std::string> m = {FightStart(OwnId, Field, Enemies, {}, FightNo), FightKind(kKind, 0),
                                CommandPhase()};
  for (const Fighter& e : enemies_) m.push_back(Byte(53) + Byte(5) + Byte(e.Column) + Byte(e.Row));
  return m;
}

// The caller must hold mutex_. A fallen enemy counts as an empty place, so a command aimed at one
// gives nullptr and the player strikes nobody that round. The pointer leads into enemies_ and is
// valid only until that vector is replaced.
Fighter* FightReferee::EnemyAt(uint8_t Column, uint8_t Row) {
  for (Fighter& e : enemies_)
    if (e.Column == Column && e.Row == Row && e.HP > 0) return &e;
  return nullptr;
}

std::string FightReferee::Answer(const std::string& Command) {
  if (Command.size() != 10 || static_cast<uint8_t>(Command[0]) != 50) return {};
  const auto sub = static_cast<uint8_t>(Command[1]);
  std::lock_guard lock(mutex_);
  if (sub < 1 || sub > 4 || AllDown() || !phaseOpened_) return {};
  // With the phase closed, a second command or the turn clock finds nothing to play until a new
  // phase opens.
  phaseOpened_.reset();
  return PlayRound(EnemyAt(static_cast<uint8_t>(Command[4]), static_cast<uint8_t>(Command[5])));
}

std::string FightReferee::TurnRunsOut(Clock::time_point Now) {
  std::lock_guard lock(mutex_);
  if (!phaseOpened_ || AllDown()) return {};
  if (Now - *phaseOpened_ < std::chrono::seconds(turnSeconds_) + std::chrono::milliseconds(kTurnMarginMs))
    return {};
  phaseOpened_.reset();
  return PlayRound(nullptr);
}

// Needs mutex_ held. Target is nullptr when the command named no living enemy or the time ran out;
// the result then has no action of the player, but an enemy still strikes.
std::string FightReferee::PlayRound(Fighter* Target) {
  std::string m = Byte(50) + Byte(1);
  ++rounds_;
  const auto strike = [](Fighter& f) {
    // A blow is cut to the HP left, so HP stops at exactly 0, which the result reports as a fall.
    const int32_t blow = std::min(kPlayerDamage, f.HP);
    f.HP -= blow;
    return Hit{f.Column, f.Row, static_cast<uint8_t>(f.HP == 0 ? 3 : 1), 0, blow};
  };
  // Any skill but 10000 strikes every living enemy, the target first. The loop leaves the target
  // out, since it may have survived its blow and would be struck twice.
  if (Target && Skill != 10000) {
    std::vector<Hit> hits = {strike(*Target)};
    for (Fighter& e : enemies_)
      if (&e != Target && e.HP > 0) hits.push_back(strike(e));
    m += Action(kOwnColumn, kOwnRow, hits, Skill);
  } else if (Target) {
    m += Action(kOwnColumn, kOwnRow, {strike(*Target)});
  }
  for (const Fighter& e : enemies_) {
    if (e.HP <= 0) continue;
    // The player keeps at least 1 HP: with 1 left the blow becomes 0 and the action is still sent.
    // The fight therefore ends only through the enemies going down.
    const int32_t blow = std::min(kEnemyDamage, ownHp_ - 1);
    ownHp_ -= blow;
    m += Action(e.Column, e.Row, {{kOwnColumn, kOwnRow, 1, 0, blow}});
    break;
  }
  return m;
}

std::string FightReferee::Reward(uint16_t Level) {
  const auto exp = static_cast<uint64_t>(StatsExperience(Level) + 1500);
  // The 64-bit value goes out low half first: 4294967301 would be written as 5, then 1.
  return Byte(8) + Byte(1) + Byte(36) + Byte(1) + C::WriteU32(static_cast<uint32_t>(exp)) +
         C::WriteU32(static_cast<uint32_t>(exp >> 32));
}

std::vector<std::string> FightReferee::OpenPk(int32_t OwnId, int32_t RivalId) {
  // A skill other than 10000 makes each blow of the player strike all living rivals. It stays set
  // after this fight until Skill is set again, as the "fight" command does.
  Skill = 15002;
  std::vector<Fighter> rivals = SampleEnemies();
  rivals[1] = {1, 2, RivalId, 0, 2, 0, 150, 150, 12};
  return Open(OwnId, 101, rivals);
}

std::vector<std::string> FightReferee::Events() {
  std::lock_guard lock(mutex_);
  // The events go out at most once a fight, after its first round. Requiring a living enemy also
  // guarantees that first and last are set below.
  if (rounds_ == 0 || eventsSent_ || AllDown()) return {};
  eventsSent_ = true;
  std::vector<std::string> m;
  Fighter* first = nullptr;
  Fighter* last = nullptr;
  for (Fighter& e : enemies_) {
    if (e.HP <= 0) continue;
    if (!first) first = &e;
    last = &e;
  }
  m.push_back(Byte(53) + Byte(1) + Byte(first->Column) + Byte(first->Row) + Byte(1) + C::WriteU16(16101) +
              Byte(1) + Byte(3));
  m.push_back(Byte(53) + Byte(6) + Byte(0) + C::WriteI32(0) + C::WriteI32(10));
  if (last != first) {
    m.push_back(Byte(53) + Byte(4) + Byte(last->Column) + Byte(last->Row) + Byte(kOwnColumn) + Byte(kOwnRow) +
                C::WriteU16(1));
    m.push_back(Byte(53) + Byte(3) + Byte(last->Column) + Byte(last->Row));
    // The last enemy is out of the fight from here on. As it is not the first one, a living enemy
    // remains, and the command phase that NextStep has already opened can still lead to a round.
    last->HP = 0;
  }
  return m;
}

// Takes no lock because its callers already hold mutex_; Over is the locking form. It is true when
// there are no enemies at all.
bool FightReferee::AllDown() const {
  for (const Fighter& e : enemies_)
    if (e.HP > 0) return false;
  return true;
}

bool FightReferee::Over() const {
  std::lock_guard lock(mutex_);
  return AllDown();
}

std::string FightReferee::NextStep() {
  std::lock_guard lock(mutex_);
  if (AllDown()) return FighterLeaves(kOwnColumn, kOwnRow);
  // The turn is timed from here, after the playback pause, so the pause costs the player none of
  // it.
  phaseOpened_ = Clock::now();
  return CommandPhase();
}

uint8_t TurnSeconds(uint8_t FightKind) {
  switch (FightKind) {
    case 2:
    case 4:
    case 7:
    case 8:
    case 9:
      return 30;
    default:
      return 20;
  }
}

// The handlers keep a reference to Referee, so it must live as long as they can run. A round
// starts from a command or from the 250 ms timer, whichever closes the phase first; both send the
// result and wait PauseMs before going on.
void AddFightRoundSteps(GameServer& Server, FightReferee& Referee, uint32_t PauseMs) {
  const auto playedBack = [&Referee](GameServer& s) {
    // The reward has to be sent before NextStep, whose message takes the player out of a finished
    // fight.
    if (Referee.Over()) s.Send(FightReferee::Reward());
    s.Send(Referee.NextStep());
    for (const std::string& e : Referee.Events()) s.Send(e);
  };
  for (uint8_t sub = 1; sub <= 4; ++sub) {
    Server.On(50, sub, [&Referee, PauseMs, playedBack](GameServer& s, const std::string& payload) {
      const std::string result = Referee.Answer(payload);
      if (result.empty()) return;
      s.Send(result);
      s.Later(PauseMs, playedBack);
    });
  }
  Server.Every(250, [&Referee, PauseMs, playedBack](GameServer& s) {
    const std::string result = Referee.TurnRunsOut();
    if (result.empty()) return;
    s.Send(result);
    s.Later(PauseMs, playedBack);
  });
}

std::vector<std::string> PkAnswer(FightReferee& Referee, int32_t OwnId, const std::string& Request) {
  if (Request.size() != 9 || Request[0] != 11 || Request[1] != 2 || Request[2] != 2) return {};
  return Referee.OpenPk(OwnId, C::I32At(Request, 3));
}

void AddPkSteps(GameServer& Game, FightReferee& Referee, int32_t OwnId) {
  Game.On(11, 2, [&Referee, OwnId](GameServer& g, const std::string& payload) {
    for (const std::string& m : PkAnswer(Referee, OwnId, payload)) g.Send(m);
  });
}

bool FightCommand(const std::string& Line, int32_t OwnId, std::vector<std::string>& Messages,
                  std::string& Error, FightReferee* Referee) {
  std::istringstream words(Line);
  std::string verb;
  words >> verb;
  const auto number = [&](long long fallback) {
    long long v = fallback;
    // A failed read leaves the stream failed, so the words after it fall back too: "fight 101 abc
    // 5" gives skill 10000 and fight number 0.
    if (!(words >> v)) v = fallback;
    return v;
  };
  if (verb == "fight") {
    const auto field = static_cast<uint8_t>(number(101));
    const auto skill = static_cast<uint16_t>(number(10000));
    const auto fightNo = static_cast<uint8_t>(number(0));
    if (Referee) Referee->Skill = skill;
    Messages = Referee ? Referee->Open(OwnId, field, SampleEnemies(), fightNo)
                       : std::vector<std::string>{FightStart(OwnId, field, SampleEnemies(), {}, fightNo),
                                                  FightKind(1, 0)};
  } else if (verb == "fightwatch") {
    Messages = {WatchedFightStart(OwnId, static_cast<uint8_t>(number(101))), FightKind(1, 0)};
  } else if (verb == "fightjoin") {
    Messages = {FightJoin(1, {{1, 6, 10, 0, 0, 0, 90, 90, 9}})};
  } else if (verb == "fightleave") {
    const auto c = static_cast<uint8_t>(number(1));
    Messages = {FighterLeaves(c, static_cast<uint8_t>(number(1)))};
  } else if (verb == "fightleft") {
    const auto id = static_cast<int32_t>(number(OwnId));
    Messages = {ParticipantLeft(id, static_cast<uint16_t>(number(0)))};
  } else if (verb == "fightstate") {
    const auto id = static_cast<int32_t>(number(0));
    Messages = {FigureFightState(id, static_cast<uint8_t>(number(1)))};
  } else if (verb == "npcupdate") {
    // Each word is read in a statement of its own, because the order in which function arguments
    // are evaluated is unspecified and could swap x and y.
    const auto slot = static_cast<uint16_t>(number(1));
    const auto x = static_cast<uint16_t>(number(400));
    const auto y = static_cast<uint16_t>(number(400));
    const auto flag = static_cast<uint8_t>(number(0));
    Messages = {MapNpcUpdate(slot, x, y, flag, static_cast<uint32_t>(number(0)))};
  } else {
    return false;
  }
  if (Messages.empty()) Error = verb + ": nothing to send";
  return true;
}

}  // namespace testserver
