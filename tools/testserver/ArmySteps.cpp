/*
 * Keeps a small model of one army and answers the client's family 39 requests from it. The roster,
 * facility levels, allied relation and emblem version are shared by all handlers and guarded by
 * one mutex; the public functions take it, and the helpers that read the state expect it to be
 * held. MakeArmy fills the roster on first use, whether by the entry messages or a request. Later
 * changes persist in the model, so a new world entry shows them. The war commands only build
 * messages and leave the model alone.
 */
#include "ArmySteps.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <sstream>

#include "CrowdSteps.h"
#include "EventSteps.h"
#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "support/PeerMessages.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Head(uint8_t family, uint8_t sub) {
  return std::string{char(family), char(sub)};
}

// One row of the roster, written out by ArmyRecord.
struct Member {
  int32_t Id;
  std::string Name;
  uint8_t Duty;
  int32_t Contribution;
  // 1 means present. ArmyRecord sends this value and also derives the word behind it, 1 or 0.
  uint8_t Presence;
  // Subtracted from the current time when the record is written, so 5 yields a date five days ago
  // at each request.
  double DaysOffline;
};

// The army as the server keeps it; 39/10 changes a duty.
std::mutex gMutex;
std::array<Member, 5> gMembers{};
// Set once the roster is filled, so that later calls do not undo a changed duty.
bool gMade = false;
// Facility levels 1..6 (兵帳 3, 書院 1 at entry).
std::array<uint8_t, 7> gFacilities{0, 0, 3, 0, 1, 0, 0};
// The allied army's relation (1 allied); 39/65 makes it hostile (2).
uint8_t gAllyRelation = 1;
// The own army's emblem version: each upload (39/18) raises it.
uint8_t gEmblemVersion = 1;

// The relations: the rival is hostile (2), the allied army as gAllyRelation says.
std::string Relations() {
  // The caller must hold gMutex, because gAllyRelation can change. The leading word is the number
  // of relations that follow.
  return Head(39, 77) + C::WriteU16(2) + C::WriteU32(kRivalArmy) + char(2) + char(3) +
         C::WriteStr8(B5("赤壁軍團")) + C::WriteStr8("P2005") + C::WriteU32(kAllyArmy) + char(gAllyRelation) +
         char(1) + C::WriteStr8(B5("同盟軍團")) + C::WriteStr8("");
}

// Call with gMutex held. Only the first call has an effect, so the OwnId it passes stays in the
// roster for the life of the process.
void MakeArmy(int32_t OwnId) {
  if (gMade) return;
  gMembers = {Member{kArmyLeader, "P2002", 1, 52000, 1, 0}, Member{OwnId, "Walker", 2, 21000, 1, 0},
              Member{2003, "P2003", 3, 8000, 1, 0}, Member{2004, "P2004", 6, 20000, 0, 5},
              Member{2001, "P2001", 6, 300, 0, 20}};
  gMade = true;
}

double Now() {
  return 25569.0 +
         std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() / 86400.0;
}

// Call with gMutex held and after MakeArmy; before that the roster holds empty members. The whole
// roster is sent each time, even if one duty changed. The army's own date is set 40 days back.
std::string ArmyRecord() {
  std::string p = Head(39, 2) + C::WriteStr8(B5("測試軍團")) + C::WriteStr8(B5("同心協力")) +
                  C::WriteDouble(Now() - 40) + char(2) + char(0) + C::WriteDouble(0) + char(gMembers.size());
  for (const Member& m : gMembers)
    p += C::WriteI32(m.Id) + C::WriteStr8(m.Name) + char(1) + C::WriteU16(30) + char(1) + char(1) + char(1) +
         C::WriteI32(0) + C::WriteI32(0) + char(m.Duty) + C::WriteI32(m.Contribution) + char(m.Presence) +
         C::WriteU16(m.Presence == 1 ? 1 : 0) + C::WriteDouble(Now() - m.DaysOffline);
  return p;
}

// The feature-switch block a server with every ordinary feature open sends: switches 1..19 on (the
// army's is 3), the minimap's territory (24) and army founding (27), 300 in bytes 33..34 and the
// services' minimum level 30 in bytes 35..36.
std::string FeatureSwitches() {
  std::string flags(51, '\0');
  // The end of the range is exclusive, so this sets 1..19 and leaves byte 0 and byte 20 at zero.
  std::fill(flags.begin() + 1, flags.begin() + 20, '\1');
  flags[24] = '\1';
  flags[27] = '\1';
  // Two bytes replace two bytes, which keeps the block at 51 and the later offsets in place.
  flags.replace(33, 2, C::WriteU16(300));
  flags.replace(35, 2, C::WriteU16(30));
  return flags;
}

}  // namespace

// Collects the army's state under the lock and returns it, so sending happens after the lock is
// released. Without WithSwitch the switch block is left out and everything else stays the same.
std::vector<std::string> ArmyEntryMessages(int32_t OwnId, bool WithSwitch) {
  std::lock_guard lock(gMutex);
  MakeArmy(OwnId);
  std::vector<std::string> out;
  if (WithSwitch) out.push_back(Head(1, 15) + FeatureSwitches());
  out.push_back(ArmyRecord());
  std::string resources = Head(39, 21) + char(6);
  // Resources are numbered from 1 in the message but from 0 in the array.
  for (int k = 1; k <= 6; ++k) resources += char(k) + C::WriteI32(kArmyResources[k - 1]);
  out.push_back(resources);
  // A facility at level 0 is not mentioned. With the starting levels only 2 and 4 are sent.
  for (int k = 1; k <= 6; ++k)
    if (gFacilities[size_t(k)] != 0) out.push_back(Head(39, 61) + char(k) + char(gFacilities[size_t(k)]));
  out.push_back(Head(39, 69) + char(1) + C::WriteU16(60));
  for (int k = 1; k <= 6; ++k) out.push_back(Head(39, 68) + char(k) + char(k == 1 ? 5 : 10));
  out.push_back(Head(39, 75) + char(1) + char(3));
  out.push_back(Head(39, 75) + char(2) + char(1));
  std::string troops = Head(39, 91), weapons = Head(39, 92);
  // Each list has a fixed length, so the unused places are sent as zeros: troops 12..15 and
  // weapons 8..10. The last filled entries are 1100 and 14.
  for (int k = 1; k <= 15; ++k) troops += C::WriteI32(k <= 11 ? 100 * k : 0);
  for (int k = 1; k <= 10; ++k) weapons += C::WriteI32(k <= 7 ? 2 * k : 0);
  out.push_back(troops);
  out.push_back(weapons);
  return out;
}

// Lists all five cities, not just the held ones; a city outside Held goes out with an empty name,
// camp 0 and army 0, which also clears an earlier holder. With Held {1, 3}, cities 2, 4 and 5 are
// sent that way.
std::string CityStates(std::initializer_list<uint8_t> Held, uint32_t Army, const std::string& ArmyName, uint8_t Camp) {
  std::string cities = Head(41, 5);
  for (uint8_t c = 1; c <= 5; ++c) {
    const bool held = std::find(Held.begin(), Held.end(), c) != Held.end();
    cities += std::string{char(c), char(0), char(0)} + C::WriteStr8(held ? ArmyName : std::string()) +
              char(held ? Camp : 0) + C::WriteI32(0) + C::WriteI32(0) + C::WriteU32(held ? Army : 0);
  }
  return cities;
}

std::vector<std::string> ArmyWorldMessages() {
  // Builds one army entry. The entries are joined without a count in front; the own and the allied
  // army share alliance 1 and the rival has 0.
  const auto army = [](uint32_t alliance, uint32_t id, int32_t leader, const std::string& leaderName,
                       const std::string& name, uint8_t rank) {
    return C::WriteU32(alliance) + C::WriteU32(id) + C::WriteI32(leader) + C::WriteStr8(leaderName) +
           C::WriteStr8(name) + char(rank);
  };
  std::vector<std::string> out;
  out.push_back(Head(43, 4) + army(1, kOwnArmy, kArmyLeader, "P2002", B5("測試軍團"), 2) +
                army(0, kRivalArmy, 2005, "P2005", B5("赤壁軍團"), 3) +
                army(1, kAllyArmy, 0, "", B5("同盟軍團"), 1));
  out.push_back(CityStates({2}, kRivalArmy, B5("赤壁軍團"), 2));
  out.push_back(Head(41, 9) + char(2));
  out.push_back(Head(41, 9) + char(15) + char(1));
  {
    // Only the relations read shared state, so the lock covers just this call. ArmyEntryMessages
    // has released it by then; the mutex is not recursive.
    std::lock_guard lock(gMutex);
    out.push_back(Relations());
  }
  return out;
}

std::string ArmyEmblemIndex() {
  return Head(39, 31) + C::WriteU32(kOwnArmy) + char(1) + C::WriteU32(kRivalArmy) + char(1);
}

// A 24 x 24 emblem of palette nibbles (two pixels a byte): a field of Fill inside a rim of Rim.
std::string Emblem(uint8_t Fill, uint8_t Rim) {
  // 24 * 24 = 576 pixels at two per byte make 288 bytes, the same size as an uploaded emblem.
  std::string pixels(288, '\0');
  for (int p = 0; p < 576; ++p) {
    const int x = p / 24, y = p % 24;
    // The rim is two pixels wide on each side. The test is symmetric in x and y, so the picture
    // looks the same by rows or by columns.
    const uint8_t v = (x < 2 || x > 21 || y < 2 || y > 21) ? Rim : Fill;
    char& b = pixels[size_t(p / 2)];
    // The even pixel takes the high half of the byte and the odd one the low half, each keeping
    // the other's bits. With rim 14 the first byte becomes 0xE0, then 0xEE.
    b = char(p % 2 == 0 ? (uint8_t(b) & 0x0F) | (v << 4) : (uint8_t(b) & 0xF0) | v);
  }
  return pixels;
}

std::string ArmyEmblems() {
  return Head(39, 32) + C::WriteU32(kOwnArmy) + char(1) + Emblem(11, 14) + C::WriteU32(kRivalArmy) + char(1) +
         Emblem(9, 15);
}

std::string ArmyWarTags(int32_t OwnId) {
  std::string m = Head(39, 9);
  // Appends one tag to the message. Own members get flag 0 and the rival's get 2; no count
  // precedes the tags.
  const auto tag = [&](int32_t id, uint32_t army, const std::string& name, uint8_t flag) {
    m += C::WriteI32(id) + C::WriteU32(army) + C::WriteStr8(name) + char(flag);
  };
  tag(OwnId, kOwnArmy, B5("測試軍團"), 0);
  for (int32_t id = 2001; id <= 2003; ++id) tag(id, kOwnArmy, B5("測試軍團"), 0);
  for (int32_t id = 2004; id <= 2006; ++id) tag(id, kRivalArmy, B5("赤壁軍團"), 2);
  return m;
}

// Applies a request to the model and returns the messages that show the result. An unknown sub
// code or a payload too short for its case yields nothing.
std::vector<std::string> ArmyAnswer(const std::string& Payload, int32_t OwnId) {
  if (Payload.size() < 2 || uint8_t(Payload[0]) != 39) return {};
  const uint8_t sub = uint8_t(Payload[1]);
  std::lock_guard lock(gMutex);
  // A request may arrive before any entry message was built, so the roster is made here too.
  MakeArmy(OwnId);
  // A facility action: an upgrade starts building (100 left), a dismantling drops a level, a stop
  // ends the building; the level follows each.
  if (sub == 57 && Payload.size() >= 4) {
    const uint8_t n = uint8_t(Payload[2]), action = uint8_t(Payload[3]);
    if (n < 1 || n > 6) return {};
    // A reference into the shared table, so a dismantling lasts beyond this reply.
    uint8_t& level = gFacilities[n];
    std::vector<std::string> out;
    if (action == 1) out.push_back(Head(39, 70) + char(n) + C::WriteI32(100));
    // The check for zero keeps the unsigned level from wrapping to 255.
    if (action == 2 && level > 0) --level;
    if (action == 3) out.push_back(Head(39, 70) + char(0) + C::WriteI32(0));
    // The level follows whatever the action was. Dismantling facility 2 at level 3 reports 2,
    // while an upgrade reports the unchanged level next to the started building.
    out.push_back(Head(39, 61) + char(n) + char(level));
    return out;
  }
  if (sub == 58 && Payload.size() >= 8) {
    std::vector<std::string> out;
    // Value k is at byte k + 1, so the six values fill bytes 2..7 and the request needs eight
    // bytes.
    for (int k = 1; k <= 6; ++k) out.push_back(Head(39, 68) + char(k) + Payload[size_t(k + 1)]);
    return out;
  }
  if (sub == 62 && Payload.size() >= 3) return {Head(39, 76) + Payload[2] + C::WriteI32(300)};
  // An uploaded emblem comes back as the army's own at the next version.
  if (sub == 18 && Payload.size() >= 290) return {Head(39, 30) + char(++gEmblemVersion) + Payload.substr(2, 288)};
  // The board: a post comes back with the walker as its poster; a deletion names its slot.
  if (sub == 59) return {Head(39, 71) + C::WriteI32(OwnId) + C::WriteDouble(Now()) + Payload.substr(2)};
  if (sub == 60 && Payload.size() >= 3) return {Head(39, 72) + Payload[2]};
  if (sub == 65 && Payload.size() >= 6) {
    // The top byte is widened to unsigned before the shift by 24, since a value of 128 or more
    // would not fit in a signed int.
    const uint32_t army = uint32_t(uint8_t(Payload[2]) | uint8_t(Payload[3]) << 8 | uint8_t(Payload[4]) << 16 |
                                   uint32_t(uint8_t(Payload[5])) << 24);
    // Only the allied army's relation can change. A request naming another army still gets the
    // current relations back.
    if (army == kAllyArmy) gAllyRelation = 2;
    return {Relations()};
  }
  if (sub != 10 || Payload.size() < 7) return {};
  const int32_t id = int32_t(uint8_t(Payload[2]) | uint8_t(Payload[3]) << 8 | uint8_t(Payload[4]) << 16 |
                             uint32_t(uint8_t(Payload[5])) << 24);
  const uint8_t duty = uint8_t(Payload[6]);
  // Duty 1, the leader's, cannot be given this way. An unknown id or a duty outside 2..6 changes
  // nothing, yet the record still goes back and shows the client the duties in force.
  for (Member& m : gMembers)
    if (m.Id == id && duty >= 2 && duty <= 6) m.Duty = duty;
  return {ArmyRecord()};
}

// Lists the five posts with their holders. FirstTaken hands slot 1 to the rival and leaves the
// other four, so sending both forms in turn shows a post being lost.
std::string BattlePosts(bool FirstTaken) {
  struct Post {
    uint8_t slot;
    uint32_t army;
    int32_t x, y;
    const char* name;
  };
  // Where the battlefield's ground objects of the posts stand (the sample folder's 47103).
  static constexpr Post kPosts[] = {{1, kOwnArmy, 800, 300, "青龍寨"},
                                    {2, kOwnArmy, 1200, 1000, "白虎寨"},
                                    {3, kRivalArmy, 300, 1100, "朱雀寨"},
                                    {4, kOwnArmy, 1600, 1150, "玄武寨"},
                                    {5, kRivalArmy, 2000, 400, "中軍寨"}};
  std::string m = Head(41, 52);
  for (const Post& p : kPosts) {
    const uint32_t army = FirstTaken && p.slot == 1 ? kRivalArmy : p.army;
    m += char(p.slot);
    m += C::WriteI32(kPostLookNpc);
    m += C::WriteU16(3000);
    m += C::WriteU32(army);
    m += C::WriteI32(p.x);
    m += C::WriteI32(p.y);
    // The names are kept as source text and converted to Big5 only here.
    m += C::WriteStr8(B5(p.name));
  }
  return m;
}

bool ArmyCommand(const std::string& Line, int32_t OwnId, std::vector<std::string>& Messages,
                 std::string& Error) {
  std::istringstream words(Line);
  std::string verb, what;
  // With "army" alone, what stays empty and falls through to the error text below.
  words >> verb >> what;
  // These two also work as commands of their own, without "army" in front.
  if (verb == "ally" || verb == "warscene")
    what = verb;
  else if (verb != "army")
    return false;
  // Built ahead because both "war" and "warscene" send it.
  const std::string record =
      Head(39, 80) + C::WriteU32(kOwnArmy) + C::WriteU32(kRivalArmy) + char(0) + char(3);
  if (what == "invite") {
    Messages = {Head(39, 3) + C::WriteI32(2001)};
  } else if (what == "ally") {
    Messages = {Head(43, 1) + C::WriteU32(kRivalArmy)};
  } else if (what == "war") {
    Messages = {record};
  } else if (what == "warscene") {
    // The battlefield laid out like the large map, with three fighters of each army beside the walker.
    // Its scene and its scene set are both 47103: the army-battle flag follows the set, the posts
    // and the battle's members the scene.
    Messages = {record, SceneChange(OwnId, kWarScene, 550, 590, kWarScene)};
    // The fighters are placed around the same point as the walker, 550, 590, after the scene
    // change. Their war tags and the posts come behind them.
    for (const std::string& m : Crowd(6, kWarScene, 550, 590, 3).Arrivals()) Messages.push_back(m);
    Messages.push_back(ArmyWarTags(OwnId));
    Messages.push_back(BattlePosts());
  } else if (what == "leavewar") {
    // Returns to scene 1002 at the coordinates used in the war scene.
    Messages = {SceneChange(OwnId, 1002, 550, 590, 1002)};
  } else {
    Error = "army: invite | ally | war | warscene | leavewar";
  }
  return true;
}

void AddArmySteps(GameServer& Server, const WorldCharacter& Character) {
  const int32_t own = Character.Id;
  // An account whose entry sent its own switches (the chess table's, the slot machine's) keeps them.
  auto withSwitches = std::make_shared<std::atomic<bool>>(true);
  // Runs on the login, before world entry, because the account name is read from the login
  // payload. The flag is shared by both handlers and is set anew at each login, so one account's
  // choice does not carry over to the next.
  Server.After(1, 1, [withSwitches](GameServer&, const std::string& payload) {
    const std::string account = testsupport::ReadLogin(payload).account;
    bool own = false;
    for (const WorldCharacter& c : MoreWorldCharacters())
      own = own || (c.Account == account && c.OwnSwitches);
    *withSwitches = !own;
  });
  // The army's own state goes first, then the other armies and cities, then the emblem versions.
  // The images are not pushed; they follow when 39/19 asks for them.
  Server.AfterWorldEntry([own, withSwitches](GameServer& s, const std::string&) {
    for (const std::string& m : ArmyEntryMessages(own, *withSwitches)) s.Send(m);
    for (const std::string& m : ArmyWorldMessages()) s.Send(m);
    s.Send(ArmyEmblemIndex());
  });
  Server.On(39, 19, [](GameServer& s, const std::string&) { s.Send(ArmyEmblems()); });
  // Only a request of at least seven bytes with 1 in byte 6 is answered; others are ignored
  // without a reply.
  Server.On(43, 2, [](GameServer& s, const std::string& payload) {
    if (payload.size() >= 7 && uint8_t(payload[6]) == 1)
      s.Send(Head(43, 2) + char(1) + C::WriteU32(kRivalArmy) + C::WriteU32(2));
  });
  // Each sub code ArmyAnswer handles must be listed here to reach it.
  for (uint8_t sub : {10, 18, 57, 58, 59, 60, 62, 65})
    Server.On(39, sub, [own](GameServer& s, const std::string& payload) {
      for (const std::string& m : ArmyAnswer(payload, own)) s.Send(m);
    });
}

}  // namespace testserver
