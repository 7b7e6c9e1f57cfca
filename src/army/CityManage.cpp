/*
 * Keeps the client's picture of who owns each city and of the current siege, and turns siege
 * messages into chat lines and notices. The receivers read a payload by offset from byte 1 or 2 on
 * and check its length before they use the values. Cities, SiegeArmyId and SiegeCamp hold what the
 * messages brought. The queries answer from them: WarSideOf depends on the siege record, and
 * OwnedCityCount on the city states.
 */
#include "army/CityManage.h"

#include "army/ArmySeams.h"
#include "army/CY_Organ.h"
#include "characters/GarNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "tables/CityInfo.h"
#include "widgets/ItemHooks.h"

namespace {

namespace as = army_seams;

// Indexed by camp number, in step with kCampColours. The tests for camp <= 4 in this code match
// the five entries of both tables and must change with them.
constexpr const char* kCampNames[] = {"東漢", "魏", "蜀", "吳", "黃巾"};
constexpr int32_t kCampColours[] = {0x003737FF, 0x00FFF551, 0x0000FF00, 0x00DB00DB, 0x0000FFFF};

// Cities count from 1, and 0 stands for no city, as CityOfScene returns it.
bool ValidCity(uint8_t City) {
  return City >= 1 && City <= TCityManage::kCities;
}

std::string CityName(uint8_t City) {
  return ValidCity(City) ? CityScenes[City].CityName : std::string();
}

// Without the chat form the line is dropped.
void Announce(const std::string& Text) {
  if (TalkMsgForm) TalkMsgForm->AddChatLine(0, Text, 0);
}

int32_t OwnArmyId() {
  return Player ? Player->ArmyId : 0;
}

}  // namespace

// ---- Queries -----------------------------------------------------------------------------------

uint8_t TCityManage::CityOfScene(uint16_t Scene, uint8_t Kind) {
  const bool main = Kind == kMainScene || Kind == kAnyScene;
  const bool war = Kind == kWarScene || Kind == kAnyScene;
  // Scene 0 is refused first, as it would otherwise match a city whose scene number is 0.
  if ((!main && !war) || Scene == 0) return 0;
  // The lowest city number wins, and within one city the main scene is tested before the war
  // scene.
  for (uint8_t c = 1; c <= kCities; ++c) {
    if (main && CityScenes[c].Places[1].Scene == Scene) return c;
    if (war && uint16_t(CityScenes[c].WarScene) == Scene) return c;
  }
  return 0;
}

// Gives side 1 or 2. With a siege army set, only the camp counts: if SiegeCamp is 2, camp 2 is
// side 1 and camp 3 is side 2. With SiegeArmyId 0 the camp is ignored, and army 0 is side 1 while
// army 7 is side 2.
uint8_t TCityManage::WarSideOf(uint8_t CampByte, int32_t ArmyId) const {
  if (SiegeArmyId != 0) return CampByte == SiegeCamp ? 1 : 2;
  return ArmyId != 0 ? 2 : 1;
}

bool TCityManage::CanPlaceSiegeObject(uint8_t CampByte, int32_t ArmyId) const {
  const uint8_t side = WarSideOf(CampByte, ArmyId);
  int32_t count = 0;
  if (HumManage) {
    // Starts at 21, so engines in lower slots do not use up the limit. Wrecks are not counted
    // either, which frees their place.
    for (int slot = 21; slot <= THumManage::kEngines; ++slot) {
      const TGarNpc* g = HumManage->Engine(slot);
      if (g && g->EngineState != TGarNpc::kWreck && WarSideOf(g->EngineSide, g->EngineArmyId) == side)
        ++count;
    }
  }
  // The count is taken before placing: with 79 standing, side 1 may place its 80th, and with 80 it
  // may not. Without HumManage the count is 0 and placing is allowed.
  return side == 1 ? count < 80 : count < 100;
}

// Both ids are widened to 64 bits, so they compare by value whatever their signs. An unowned city
// has owner 0 and therefore matches a player without an army; OwnedCityCount rules that case out
// first.
bool TCityManage::IsOwnCity(uint8_t City) const {
  return ValidCity(City) && int64_t{Cities[City].OwnerArmyId} == int64_t{OwnArmyId()};
}

int32_t TCityManage::OwnedCityCount() const {
  // Without this test a player with no army would be credited with each unowned city.
  if (OwnArmyId() == 0) return 0;
  int32_t n = 0;
  for (uint8_t c = 1; c <= kCities; ++c) n += IsOwnCity(c);
  return n;
}

std::string TCityManage::CampName(uint8_t Camp) {
  return Camp <= 4 ? B5(kCampNames[Camp]) : std::string();
}

int32_t TCityManage::CampColourOf(uint8_t Camp) {
  return Camp <= 4 ? kCampColours[Camp] : 0;
}

// ---- Messages ----------------------------------------------------------------------------------

void TCityManage::ReceiveSiegeRecord(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t army = r.I32(2);
  const uint8_t camp = r.U8(6);
  // Both fields are read before this test and stored after it, so a short payload leaves the old
  // siege record in place.
  if (r.Short("41/4")) return;
  // Stored before the loop, because WarSideOf reads both members to sort the engines.
  SiegeArmyId = army;
  SiegeCamp = camp;
  if (!HumManage) return;
  for (int slot = 11; slot <= THumManage::kEngines; ++slot) {
    TGarNpc* g = HumManage->Engine(slot);
    if (!g) continue;
    const uint8_t side = WarSideOf(g->EngineSide, g->EngineArmyId);
    // The side number itself, 1 or 2, serves as the name colour.
    g->NameColour = side;
    const uint8_t k = g->EngineKind;
    if (side == 2 && ((k >= 2 && k <= 5) || k == 7)) {
      g->DyeDigits[0] = 9;
      g->DyeDigits[1] = 1;
      g->DyeDigits[2] = 0;
    }
  }
}

// Each entry is city, city byte, siege byte, owner name, camp, eight bytes that are not read, and
// the owner's army id. If the name ends at offset 20, the camp is at 20, the army id at 29 to 32,
// and the next entry starts at 33.
void TCityManage::ReceiveCityStates(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  size_t at = 2;
  int skipped = 0;
  while (at + 1 < r.Size()) {
    const uint8_t city = r.U8(at);
    const uint8_t cityByte = r.U8(at + 1);
    const uint8_t siege = r.U8(at + 2);
    size_t name = at + 3;
    std::string owner;
    // A broken entry ends the loop, since the start of the next one is unknown. Entries stored
    // before it remain.
    if (r.Failed() || !r.ReadName(name, owner)) break;
    const uint8_t camp = r.U8(name);
    const uint32_t ownerArmy = r.U32(name + 9);
    if (r.Failed()) break;
    // Moved on before the range check, so that a skipped entry is stepped over and the loop cannot
    // stall on it.
    at = name + 13;
    if (!ValidCity(city) || camp > 4) {
      ++skipped;
      continue;
    }
    rCityState& s = Cities[city];
    s.CityByte = cityByte;
    s.SiegeState = siege;
    s.OwnerName = owner;
    s.OwnerCamp = camp;
    s.OwnerArmyId = ownerArmy;
    s.CampColour = CampColourOf(camp);
    // -1 stands for no ensign index when CY_OrganManage does not exist.
    s.OwnerEnsignIndex = CY_OrganManage ? CY_OrganManage->EnsignIndexOf(int32_t(ownerArmy)) : -1;
  }
  if (skipped) Memo1.Add("41/5: " + std::to_string(skipped) + " entries with a city or camp out of range");
}

void TCityManage::ReceiveCityRefusal(std::string_view Payload) {
  // The empty first text lets the reason byte serve as the index. A text added at the end also
  // needs the upper bound of 12 below raised.
  static const char* const kTexts[] = {"",
                                       "你不可以進入該城",
                                       "隊伍必需為同軍團或是同盟國才能進入",
                                       "無軍團身份不可進入",
                                       "攻城期間,不可放置木欄或箭塔",
                                       "休息不足,不可進戰場",
                                       "攻方人數過多,請稍後進入",
                                       "該城己結束戰爭,不能再攻打該城",
                                       "該城尚未開放",
                                       "城戰時間,暫無法使用",
                                       "無法組隊!!",
                                       "守方準備時間!攻方不得進入!",
                                       "非攻城時間無法進入!"};
  if (Payload.size() < 2) return;
  const uint8_t reason = uint8_t(Payload[1]);
  if (reason >= 1 && reason <= 12) ShowNotice(B5(kTexts[reason]), 1200);
}

void TCityManage::ReceiveSiegeBroadcast(std::string_view Payload) {
  if (Payload.size() < 2) return;
  const uint8_t kind = uint8_t(Payload[1]);
  // City and army name are optional, since several kinds carry neither. A missing city becomes 0,
  // which ValidCity rejects for the kinds that need one.
  const uint8_t city = Payload.size() >= 3 ? uint8_t(Payload[2]) : 0;
  const std::string army = Payload.size() > 3 ? std::string(Payload.substr(3)) : std::string();
  // These are the kinds whose text contains the city name. A new kind that prints it belongs in
  // this list, or a bad city number would leave a gap in the sentence.
  const bool needsCity = kind == 3 || kind == 4 || kind == 5 || kind == 9 || kind == 15;
  if (needsCity && !ValidCity(city)) return;
  const std::string name = CityName(city);
  switch (kind) {
    case 1:
      Announce(B5("攻城戰活動將於30分鐘後開放入場，欲參加的玩家請從第一分流進入。"));
      // The first notice of a siege also resets the city war score through the window hook.
      as::Run(as::WindowHooks.ResetCityWarScore);
      break;
    case 2:
      Announce(B5("各位親愛的玩家,攻城戰時間已經開始了,請大家踴越前往戰場參戰喔!"));
      break;
    case 3:
      Announce(name + B5("城池前哨站遭到擊破!"));
      break;
    case 4:
      Announce(rtl::Format(B5("%s的城門遭到擊破，敵軍大舉湧入城內，由%s佔領%s！"), name, army, name));
      break;
    case 5:
      Announce(army + B5("軍團成功守住") + name);
      break;
    case 6:
      Announce(B5("各位親愛的玩家,今日攻城戰的時間己經結束,請大家再接再勵喔~!"));
      break;
    case 7:
      Announce(B5("各位親愛的玩家,大漠城攻城戰時間已經開始了,請大家踴越前往大漠城戰場參戰喔!"));
      break;
    case 8:
      Announce(B5("各位親愛的玩家,今日大漠城攻城戰的時間己經結束,請大家再接再勵喔~!"));
      break;
    case 9:
      Announce(B5("Npc攻下") + name);
      break;
    case 10:
      Announce(B5("攻城戰活動開始佈防，請守方玩家至第一分流軍團根據地找攻城兵曹進入城戰戰場佈防。"));
      break;
    case 11:
      Announce(B5("攻城戰活動將於三十分鐘後結束。"));
      break;
    case 12:
      Announce(B5("攻城戰活動將於十分鐘後結束。"));
      break;
    case 13:
      Announce(B5("攻城戰活動將於三分鐘後結束。"));
      break;
    case 14:
      Announce(B5("攻城戰活動將於一分鐘後結束。"));
      break;
    case 15:
      Announce(rtl::Format(B5("%s城門遭受到猛烈攻擊，城門耐久減少1000！"), name));
      break;
    default:
      break;
  }
}

void TCityManage::ShowEngineBounty(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint16_t amount = r.U16(2);
  if (r.Short("41/10")) return;
  ShowNotice(B5("打壞攻方器械,軍團長得到") + std::to_string(amount) + B5("金"), 2000);
}

// After the size byte and the owner name come five 32-bit values, which fill 20 bytes, so the
// outpost is at +20 and the gate at +22.
void TCityManage::ReceiveCityInfo(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t size = r.U8(2);
  size_t at = 3;
  std::string owner;
  // The name has a variable length, so if it cannot be read, the offsets after it are unknown.
  // Short is called here for its effect alone, and its result is dropped.
  if (!r.ReadName(at, owner)) return (void)r.Short("41/11");
  std::array<uint32_t, 5> values{};
  for (size_t k = 0; k < values.size(); ++k) values[k] = r.U32(at + 4 * k);
  const uint16_t outpost = r.U16(at + 20);
  const uint16_t gate = r.U16(at + 22);
  if (r.Short("41/11")) return;
  // The city the player stands in, by its main or war scene.
  const uint8_t city = Player ? CityOfScene(Player->MapNo, kAnyScene) : 0;
  // No field read above names the city, so it is taken from the player's scene. Outside a city's
  // scenes nothing is shown.
  if (city == 0) return;
  static const char* const kSizes[] = {"", "小型城池", "中型城池", "大型城池"};
  static const char* const kValues[] = {"農業:", "畜業:", "礦業:", "林業:", "修築:"};
  // The limits for size 1, in the same order as kValues and values. Size 2 doubles them, so 13000
  // becomes 26000, and other sizes show dashes.
  static constexpr uint32_t kSmallCaps[] = {13000, 10000, 7000, 4000, 170000};
  std::string text = CityName(city) + "\r";
  text += B5("城池規模:") + (size >= 1 && size <= 3 ? B5(kSizes[size]) : std::string()) + "\r";
  text += B5("佔領軍團:") + owner + "\r";
  text += B5("開發度") + "\r";
  for (size_t k = 0; k < values.size(); ++k) {
    const std::string cap = size == 1   ? std::to_string(kSmallCaps[k])
                            : size == 2 ? std::to_string(2 * kSmallCaps[k])
                                        : std::string("------");
    text += B5(kValues[k]) + std::to_string(values[k]) + "/" + cap + "\r";
  }
  text += B5("城門強度") + "\r";
  text += B5("前哨站: HP ") + std::to_string(outpost) + "\r";
  text += B5("主城門: HP ") + std::to_string(gate) + "\r";
  ShowNotice(text, 15000);
}

void TCityManage::ShowCityOwners() const {
  std::string text;
  for (uint8_t c = 1; c <= kCities; ++c) {
    const rCityState& s = Cities[c];
    // The owner id decides, not the name, so a name left in an entry with owner 0 is not shown.
    text += CityName(c) + ": " + (s.OwnerArmyId == 0 ? B5("無人佔領") : s.OwnerName) + "\r";
  }
  ShowNotice(text, 15000);
}

// Reads a list of four-byte player ids from offset 2; a remainder shorter than four bytes is
// ignored. The flag is only set here, so leaving an id out of the list does not clear it.
void TCityManage::ReceiveCityWarPlayers(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  for (size_t at = 2; r.Has(at, 4); at += 4) {
    const int32_t id = r.I32(at);
    if (id == 0) continue;
    if (Player && Player->Id == id) {
      Player->CityWarOut = 1;
      continue;
    }
    // Slot 0 means not found, and also that HumManage is missing. The range test below keeps it
    // away from the Players array.
    const int32_t slot = HumManage ? HumManage->FindHumanSlot(id) : 0;
    if (slot > 0 && slot <= THumManage::kPlayers && HumManage->Players[size_t(slot)])
      HumManage->Players[size_t(slot)]->CityWarOut = 1;
  }
}

void TCityManage::ReceiveSiegeNews(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t kind = r.U8(2);
  const uint8_t city = r.U8(3);
  const uint8_t camp = r.U8(4);
  const int32_t value = r.I32(5);
  if (r.Short("41/53")) return;
  // kLines is indexed by kind, so the range 1 to 10 has to be checked before the lookup.
  if (kind < 1 || kind > 10 || !ValidCity(city) || camp > 4) return;
  static const char* const kLines[] = {
      "",
      "%s的前哨站耐久剩下%d，戰況十分激烈，請%s陣營夥伴趕緊前往戰場協助防守！",
      "%s的前哨站耐久剩下%d，戰況危急，請%s陣營夥伴火速前往戰場協助防守！",
      "%s的前哨站遭到擊破，大量敵軍突襲至城門，戰況呈現白熱化膠著狀態！",
      "%s的城門耐久剩下%d，戰況十分危急，請%s陣營夥伴趕緊前往戰場協助防守！",
      "%s的城門耐久剩下%d，戰況岌岌可危，請%s陣營夥伴火速前往戰場防協助守！",
      "%s的城門耐久剩下%d，城門就快被擊破了，請%s陣營夥伴火速回防%s！",
      "%s的城門遭到擊破，敵軍大舉湧入城內，戰況急轉直下，即將進入巷戰殊死鬥！",
      "%s的前哨站耐久剩下%d，戰況十分危急！",
      "%s的城門耐久剩下%d，戰況岌岌可危！",
      "%s的城門耐久剩下%d，城門就快被擊破了！"};
  const std::string name = CityName(city);
  Announce(rtl::Format(B5(kLines[kind]), name, value, CampName(camp), name));
}

void TCityManage::ReceiveGateDurability(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t value = r.U8(2);
  if (r.Short("41/55")) return;
  // Stored only once the length is checked, so a short message leaves the last value standing.
  GateDurability = value;
}
