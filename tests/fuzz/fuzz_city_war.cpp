// The city war, the army war, the alliances and the emblems over any payload: the first byte picks
// the family (41, 43, 39's war messages or 39's emblem messages), the rest is the payload from the
// sub-code on; pick 4 takes the rest as a file instead: the emblem cache (second byte even) or the
// city table (odd). The strongholds stay within five, every army entry keeps its name within 14
// bytes, the cache keeps no more emblems than it holds records and saves whole records, and the
// city table holds at most five cities.
// ctest runs: 8000
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "army/ArmySeams.h"
#include "army/CY_Organ.h"
#include "army/CityManage.h"
#include "army/OrganBattleManage.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "runtime/ClientGlobals.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "tables/CityInfo.h"

namespace {

// The program folder of the emblem cache, removed at exit.
struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv9_fuzz_city_war_XXXXXX").string();
    if (mkdtemp(pattern.data())) Root = pattern + "/";
  }
  ~Folder() {
    std::error_code error;
    if (!Root.empty()) std::filesystem::remove_all(Root, error);
  }
  std::string Root;
};
Folder* gFolder = nullptr;
bool gWithFolder = false;  // only the file pick reaches the disk: saving there is slow

std::string CacheFile() {
  return gFolder->Root + "Public/Ensign/Server1/AllOrgEnsign.dat";
}

void SetUp() {
  static Folder folder;
  gFolder = &folder;
  army_seams::ShellHooks.ProgramFolder = [] { return gWithFolder ? gFolder->Root : std::string(); };
  army_seams::ShellHooks.ServerNumber = [] { return int32_t{1}; };
  if (!folder.Root.empty()) std::filesystem::create_directories(folder.Root + "Public/Ensign/Server1");
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Id = 100;
  Player->ArmyId = 7;
  WHumManage = std::make_unique<TWHumManage>();
  HumManage = std::make_unique<THumManage>();
  SysMsgForm = std::make_unique<TSysMsgForm>();
  TalkMsgForm = std::make_unique<TTalkMsgForm>();
  CY_OrganManage = std::make_unique<TCY_OrganManage>();
  CityManage = std::make_unique<TCityManage>();
  OrganBattleManage = std::make_unique<TOrganBattleManage>();
  for (int c = 1; c <= 5; ++c) {
    CityScenes[size_t(c)].CityName = "C" + std::to_string(c);
    CityScenes[size_t(c)].Places[1].Scene = uint16_t(1200 + c);
  }
}

void City(uint8_t sub, std::string_view p) {
  TCityManage& c = *CityManage;
  switch (sub) {
    case 4:
      c.ReceiveSiegeRecord(p);
      break;
    case 5:
      c.ReceiveCityStates(p);
      break;
    case 6:
      TCityManage::ReceiveCityRefusal(p);
      break;
    case 9:
      TCityManage::ReceiveSiegeBroadcast(p);
      break;
    case 10:
      TCityManage::ShowEngineBounty(p);
      break;
    case 11:
      TCityManage::ReceiveCityInfo(p);
      break;
    case 15:
      c.ShowCityOwners();
      break;
    case 51:
      TCityManage::ReceiveCityWarPlayers(p);
      break;
    case 53:
      TCityManage::ReceiveSiegeNews(p);
      break;
    case 55:
      c.ReceiveGateDurability(p);
      break;
    default:
      break;
  }
}

void Alliance(uint8_t sub, std::string_view p) {
  TCY_OrganManage& m = *CY_OrganManage;
  switch (sub) {
    case 1:
      m.ReceiveAllianceQuestion(p);
      break;
    case 2:
      m.ReceiveAllianceAnswer(p);
      break;
    case 3:
      m.ReceiveAllianceBreak(p);
      break;
    case 4:
      m.ReceiveArmyList(p);
      break;
    case 5:
      m.ReceiveArmyLeftAlliance(p);
      break;
    case 6:
      TCY_OrganManage::ShowAllianceRefusal(p);
      break;
    default:
      break;
  }
}

void War(uint8_t sub, std::string_view p) {
  TOrganBattleManage& b = *OrganBattleManage;
  switch (sub) {
    case 28:
      CY_OrganManage->ReceiveAllianceSwitch(p);
      break;
    case 79:
      b.ReceiveWarNews(p);
      break;
    case 80:
      b.ReceiveWarRecord(p);
      break;
    case 82:
      TOrganBattleManage::ReceiveWarRefusal(p);
      break;
    case 87:
      b.ReceiveHelpWarRecord(p);
      break;
    default:
      break;
  }
}

void Emblems(uint8_t sub, std::string_view p) {
  TCY_OrganManage& m = *CY_OrganManage;
  switch (sub) {
    case 30:
      m.ReceiveOwnEnsign(p);
      break;
    case 31:
      m.ReceiveEnsignIndex(p);
      break;
    case 32:
      m.ReceiveEnsigns(p);
      break;
    case 34:
      m.ReceiveForcedEnsign(p);
      break;
    default:
      break;
  }
}

// The cache file loads for an announcement of the armies of its first records (their versions,
// every other one off by one) and one more, then, for a second byte of 0, is saved again (a save
// waits for the disk, so not every input does).
void CacheFileLoads(std::string_view file, bool save) {
  if (gFolder->Root.empty()) return;
  std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc)
      .write(file.data(), std::streamsize(file.size()));
  std::string announce = "\x1F";
  for (size_t at = 0, n = 0; at + 296 <= file.size() && n < 8; at += 296, ++n)
    announce += std::string(file.substr(at, 4)) + char(uint8_t(file[at + 292]) + (n % 2));
  announce += std::string("\x09\x00\x00\x00\x01", 5);
  TCY_OrganManage& m = *CY_OrganManage;
  gWithFolder = true;
  m.ReceiveEnsignIndex(announce);
  if (m.Ensigns.size() > file.size() / 296) std::abort();
  if (save && !m.Ensigns.empty()) {  // with nothing to save the file stays as it came
    m.SaveEnsignFile();
    std::error_code error;
    const auto size = std::filesystem::file_size(CacheFile(), error);
    if (!error && size != m.Ensigns.size() * 296) std::abort();
  }
  gWithFolder = false;
}

void CityTableLoads(std::string_view file) {
  const auto kept = CityScenes;
  TFCityInfo table;
  table.LoadFromBytes(file);
  if (table.Count > uint32_t(TFCityInfo::kCities)) std::abort();
  BuildCityScenes(table);
  for (uint16_t scene : {uint16_t(0), CityScenes[1].Places[1].Scene, uint16_t(CityScenes[5].WarScene)})
    if (TCityManage::CityOfScene(scene, 250) > TFCityInfo::kCities) std::abort();
  CityScenes = kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUp(), true);
  (void)ready;
  if (size < 2) return 0;
  const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);
  const uint8_t sub = data[1];
  switch (data[0] % 5) {
    case 0:
      City(sub, payload);
      break;
    case 1:
      Alliance(sub, payload);
      break;
    case 2:
      War(sub, payload);
      break;
    case 3:
      Emblems(sub, payload);
      break;
    default:
      if (sub % 2 == 0)
        CacheFileLoads(payload.substr(1), sub == 0);
      else
        CityTableLoads(payload.substr(1));
      break;
  }
  if (OrganBattleManage->Strongholds > TOrganBattleManage::kStrongholds) std::abort();
  for (const TSe_OrgData& a : CY_OrganManage->Armies)
    if (a.ArmyName.size() > 14) std::abort();
  return 0;
}
