#include <cstdio>

#include "army/Ladder/LadderTables.h"
#include "characters/CharacterSeams.h"
#include "characters/FigureCanvas.h"
#include "characters/Human.h"
#include "characters/Player.h"
#include "characters/SiegeSeams.h"
#include "fight/FightHum.h"
#include "runtime/Big5Text.h"

namespace cs = character_seams;
namespace fc = figure_canvas;

namespace {

constexpr uint32_t kRed = 0x0007FF, kBlue = 0xF8E059, kYellow = 0xFFFF, kCyan = 0xFFE0, kWhite = 0xFFFFFF;

uint32_t BySide(uint8_t side, uint32_t none) {
  return side == 2 ? kBlue : side == 1 ? kRed : none;
}

bool LocalAtWar() {
  return Player && (Player->WarCityNo != 0 || Player->ArmyBattleScene != 0);
}

// A figure's side in the city war or army battle the local player takes part in: its fight side in
// a fight, else the side of its camp and army.
uint8_t WarSide(const THuman& f, bool fighting) {
  if (fighting) return f.Side;
  const auto* p = dynamic_cast<const TBasePlayer*>(&f);
  if (!p || !Player) return 0;
  if (Player->WarCityNo != 0) return cs::Ask(cs::CityHooks.WarSideOf, uint8_t{0}, p->CityCamp, p->ArmyId);
  return cs::Ask(cs::SiegeHooks.SideOfArmy, uint8_t{0}, p->ArmyId);
}

uint32_t WarColour(const THuman& f, bool fighting) {
  return WarSide(f, fighting) == 2 ? kRed : kBlue;
}

// An engine shows whether its army is on the first side of the army war; a camp engine (kind 16)
// its side byte. Fighters of the engine kind carry no army and are red.
uint32_t EngineColour(const THuman& f) {
  const auto* g = dynamic_cast<const TGarNpc*>(&f);
  if (!g) return kRed;
  if (g->EngineKind == 16) return g->CampEngineSide == 2 ? kBlue : kRed;
  return cs::Ask(cs::SiegeHooks.SideOfArmy, uint8_t{0}, g->EngineArmyId) == 1 ? kBlue : kRed;
}

// Any other fighter: its fight side during a city war (or the war side it took into the fight)
// or an army battle; outside wars one colour for all.
uint32_t FighterColour(const THuman& f) {
  if (Player && Player->WarCityNo != 0) {
    const auto* fighter = dynamic_cast<const TFightHum*>(&f);
    return f.Side == 1 || (fighter && fighter->WarSide == 2) ? kBlue : kRed;
  }
  if (Player && Player->ArmyBattleScene != 0) return f.Side == 2 ? kRed : kBlue;
  return kCyan;
}

// The event rankings 1..6 are the ladder's event lists; their names head the rank line.
std::string EventRankLine(uint8_t Kind, uint8_t Place) {
  const ladder::TSubList* list = Kind >= 1 && Kind <= 6 ? ladder::SubListOf(5, Kind) : nullptr;
  if (!list) return {};
  char line[96];
  std::snprintf(line, sizeof line, B5("%s活動第%d名").c_str(), B5(list->Name).c_str(), Place);
  return line;
}

}  // namespace

static uint32_t NameColour(const THuman& f, bool fighting) {
  const uint8_t localSide = Player ? Player->Side : 0;
  switch (f.Kind) {
    case kKindGeneral: {
      // A fighter copy of a general carries the kind but not the general's state.
      const auto* general = dynamic_cast<const TFollowNpc*>(&f);
      const uint8_t s = general ? general->GeneralState : 0;
      return s == 0 ? 0x6666FF : s == 1 ? 0xFFFF : s == 2 ? 0xFF7BFF : 0xFFE0;
    }
    case kKindMapNpc:
      return kWhite;
    case kKindLocalPlayer:
      return localSide ? BySide(f.Side, kYellow) : kYellow;
    case kKindEngine:
      return EngineColour(f);
    case kKindPlayer:
      if (LocalAtWar()) return WarColour(f, fighting);
      return BySide(f.Side, fighting ? kCyan : kYellow);
    case kKindForeignNpc:
      return fighting ? kRed : kCyan;
    default:
      return fighting ? FighterColour(f) : kRed;
  }
}

void THuman::DrawNameOverlay() {
  const int32_t w = fc::ScreenWidth(), h0 = fc::ScreenHeight();
  if (ScreenX < -50 || ScreenY < -50 || ScreenX >= w + 50 || ScreenY >= h0 + 150) return;
  const bool fighting = LocalPlayerFighting();
  if (HideOverlay || figure_services::CurrentWorld().FightScreen) return;
  int32_t y = ScreenY - FigureHeight;
  if (fighting) {
    y = y >= 78 ? y + 2 : 80;
  } else {
    y -= 10;
    if (Riding && !Seated) y -= MountHeight;
    if (MapKind == 0) y += FigureHeight / 2 + 10;
  }
  if (Jumping) y = LiftedScreenY - FigureHeight;
  if ((NpcKind == 11 && !fighting) || (CellAttr == 2 && PartyRole == 2) || HideMode == 1 || HideMode == 3 ||
      !ShowName)
    return;

  const uint16_t scene = Player ? Player->SceneNumber : 0;
  if (IsPlayerKind()) {
    char line[96];
    if (scene == 54001 && ChallengeWins > 1) {
      std::snprintf(line, sizeof line, "%s%d %s", B5("挑戰擂台賽 ").c_str(), ChallengeWins - 1,
                    B5("勝").c_str());
      fc::CentredText(ScreenX, y - 50, line, kWhite);
    }
    const bool arenaShown =
        cs::Ask(cs::SceneHooks.ArenaOption, uint8_t{0}) != 2 || Kind == kKindLocalPlayer || MouseOver;
    if (ArenaWins != 0 && arenaShown) {
      std::string text;
      if (ArenaRank >= 1 && ArenaRank <= 3) {
        std::snprintf(line, sizeof line, B5("擂台賽第 %d 名").c_str(), ArenaRank);
        text = line;
      }
      if (scene == 54001) {
        std::snprintf(line, sizeof line, B5(" %d 勝 ").c_str(), ArenaWins);
        text += line;
      }
      if (!text.empty()) fc::CentredText(ScreenX, y - 50, text, kWhite);
    }
  }

  const auto* player = dynamic_cast<const TBasePlayer*>(this);
  const bool leader =
      player && (player->TeamLeaderId == Id || (Player && Player->MarkedMemberId == Id && Id));
  const int32_t x = leader ? ScreenX + 9 : ScreenX;
  int32_t h = Kind == kKindActor ? 60 : 10;
  fc::CentredText(x, y - h, Name, NameColour(*this, fighting));
  NameY = y - h;
  if (Kind == kKindMapNpc) {
    const std::string title = cs::Ask(cs::SceneHooks.NpcTitle, std::string(), NpcNo);
    if (!title.empty()) fc::CentredText(ScreenX, y - h - 18, title, 0xFFF551);
    h += 18;
  }
  if (!player) return;
  if (!Title.empty() && EmblemVisible()) {
    const uint32_t colour = LocalAtWar() ? WarColour(*this, fighting) : 0x1594FF;
    fc::CentredText(TitleIcon >= 0 ? ScreenX + 12 : ScreenX, y - h - 17, Title, colour);
    h += TitleIcon >= 0 ? 27 : 17;
  }
  if (cs::Ask(cs::SceneHooks.CompactOverlay, false) || cs::Ask(cs::PlayerHooks.ActivityType, uint8_t{0}) == 2)
    return;
  if (!player->CustomTitle.empty()) {
    fc::CentredText(ScreenX, y - h - 17, player->CustomTitle, 0x524DFF);
    h += 17;
  }
  if (!player->MasterName.empty()) {
    fc::CentredText(ScreenX, y - h - 17, player->MasterName + B5("之徒"), 0xFFFF00);
    h += 17;
  }
  if (scene == 54001) return;
  const std::string rank = EventRankLine(EventRankKind, EventRank);
  if (!rank.empty()) fc::CentredText(ScreenX, y - h - 17, rank, 0xFFFF00);
}
