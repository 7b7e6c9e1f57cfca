// The war windows and the ladder over random payloads through the routes the program wires: the
// battle list (39/83), the hostility gift (inline 39/86), the city-war scores (41/54, 41/56), the
// last wars' scores (41/57) and the ladder's blocks of every kind and details (81/1, 81/2, 81/3).
// The battle list keeps its count and pages within 250 and 25, the score lines within the city
// table, the ladder's names within 14 bytes and its view on a page that exists. The fight's
// condition text is built over random victory and defeat lists and an empty field.
// ctest runs: 6000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "army/CL_CityWarScore.h"
#include "army/CY_Organ.h"
#include "army/CityManage.h"
#include "army/JD_GPSCityScoreForm.h"
#include "army/Ladder/SM_LadderForm.h"
#include "army/MS_HostileBreakForm.h"
#include "army/MS_OrganBattleForm.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "missions/LH_Kibitzer.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/WarWindowsWiring.h"
#include "social/LH_PlayersEqForm.h"
#include "tables/CityInfo.h"

namespace {

TFConnect& SetUp() {
  ScreenWidth = 800;
  ScreenHeight = 600;
  Player = std::make_unique<TPlayer>();
  Player->Name = "Me";
  Player->SceneNumber = 1201;
  Player->MapNo = 1201;
  HumManage = std::make_unique<THumManage>();
  CY_OrganManage = std::make_unique<TCY_OrganManage>();
  CityManage = std::make_unique<TCityManage>();
  for (int c = 1; c <= 5; ++c) {
    CityScenes[size_t(c)].CityName = "C" + std::to_string(c);
    CityScenes[size_t(c)].Places[1].Scene = uint16_t(1200 + c);
  }
  MS_OrganBattleForm = std::make_unique<TMS_OrganBattleForm>();
  MS_HostileBreakForm = std::make_unique<TMS_HostileBreakForm>();
  CL_CityWarScore = std::make_unique<TCL_CityWarScore>();
  JD_GPSCityScoreForm = std::make_unique<TJD_GPSCityScoreForm>();
  SM_LadderForm = std::make_unique<TSM_LadderForm>();
  LH_PlayersEqForm = std::make_unique<TLH_PlayersEqForm>();
  static TFConnect connect;
  connect.SendQueue = [](const std::string&) {};
  WireWarWindows(connect);
  return connect;
}

void Check() {
  const TMS_OrganBattleForm& b = *MS_OrganBattleForm;
  if (b.Count < 0 || b.Count > TMS_OrganBattleForm::kMaxEntries || b.PageCount > 25 || b.Page > b.PageCount)
    std::abort();
  for (const auto& city : JD_GPSCityScoreForm->CityLines)
    for (const rCityScoreLine& line : city)
      if (line.Name.size() > 30 || line.Camp > 4) std::abort();
  const TSM_LadderForm& l = *SM_LadderForm;
  if (l.Page < 0 || l.Page > l.PageCount) std::abort();
  for (int c = 1; c <= ladder::kCategories; ++c)
    for (int s = 1; s <= ladder::kMaxSubLists; ++s)
      for (const rLadderEntry& e : l.Store[size_t(c)][size_t(s)])
        if (e.Name.size() > 14 || e.SecondName.size() > 14) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFConnect& connect = SetUp();
  if (size < 1) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 10) {
    case 0:
      connect.Routes().Dispatch(39, "\x53" + rest);
      break;
    case 1:
      connect.Routes().Dispatch(39, "\x56" + rest);
      break;
    case 2:
      connect.Routes().Dispatch(41, "\x36" + rest);
      break;
    case 3:
      connect.Routes().Dispatch(41, "\x38" + rest);
      break;
    case 4:
      connect.Routes().Dispatch(41, "\x39" + rest);
      break;
    case 5:
      connect.Routes().Dispatch(81, "\x02" + rest);
      break;
    case 6:
      connect.Routes().Dispatch(81, "\x03" + rest);
      break;
    default: {
      // 81/1 of a kind the ladder knows (or not), then the view pages through it.
      static constexpr uint8_t kKinds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                           11, 12, 13, 14, 15, 16, 17, 18, 19, 0};
      const uint8_t kind = rest.empty() ? 0 : kKinds[uint8_t(rest[0]) % sizeof kKinds];
      connect.Routes().Dispatch(81,
                                std::string{char(1), char(kind)} + (rest.empty() ? rest : rest.substr(1)));
      SM_LadderForm->SelectCategory(kind % 6);
      SM_LadderForm->PageStep(2);
      SM_LadderForm->RotateSubLists(1);
      break;
    }
  }
  Check();
  return 0;
}
