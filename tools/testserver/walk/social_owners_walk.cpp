// Chat, armies, missions and mini-games reaching their owners, through the real client window against
// the test server, as a player meets them: the server's NPC talk line (2/14) names the elder in the
// chat log; the options' memoir button opens the memoir book; a dice table that the server opens
// after a click on the elder (20/1, then 57/1 kind 1) sends 57/1 on leaving and then ends the
// elder's event with 20/6; as the ally defender of a war (39/87, 39/88 with 1) on the battlefield a
// click on an attacker of the helped war sends the fight request 11/10; in a stage-challenge fight
// (11/250 with kind 14) the server's stage number (98/40) is drawn near the top of the field.
//
//   social_owners_walk <sample program folder> [screens folder]
//
// With a screens folder (under Xvfb) the chat line, the memoir book, the dice
// table, the battlefield and the stage fight are grabbed into social-owners-talk.png,
// social-owners-memoir.png, social-owners-dice.png, social-owners-ally.png and
// social-owners-stage.png. Exits 0 when all of that held.
#include <algorithm>
#include <string>
#include <vector>

#include "ArmySteps.h"
#include "CrowdSteps.h"
#include "EventSteps.h"
#include "FightSteps.h"
#include "GameServer.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/CY_OptionForm.h"
#include "map/Map.h"
#include "minigames/RE_BiDaXiao.h"
#include "minigames/RE_BiDaXiaoForms.h"
#include "minigames/SportManage.h"
#include "missions/SM_NpcBookForm.h"
#include "net/PayloadCodec.h"
#include "render/Surface16.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "social/TalkMsgForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace {

using C = TPayloadCodec;

constexpr uint16_t kStage = 37;
constexpr uint32_t kHelpedArmy = testserver::kAllyArmy;

std::string Head(int family, int sub) {
  return std::string{char(family), char(sub)};
}

const TPlayers* Figure(int32_t Id) {
  if (!HumManage) return nullptr;
  const int32_t slot = HumManage->FindHumanSlot(Id);
  return slot > 0 ? HumManage->Players[size_t(slot)].get() : nullptr;
}

// The back buffer's pixels inside the band near the top centre where the stage number goes.
std::vector<uint16_t> TopBand(const rSurface16& Frame) {
  std::vector<uint16_t> band;
  const rSurface16* b = &Frame;
  if (!b->Pixels) return band;
  for (int32_t y = 8; y < 80 && y < b->Height; ++y) {
    const auto* row =
        reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(b->Pixels) + y * b->Pitch);
    for (int32_t x = b->Width / 2 - 80; x < b->Width / 2 + 80; ++x) band.push_back(row[x]);
  }
  return band;
}

class SocialOwnersWalk {
 public:
  SocialOwnersWalk(walk::WalkDriver& driver, walk::ServerLog& log, const testserver::WorldCharacter& c,
                   testserver::GameServer& game)
      : d_(driver), log_(log), c_(c), game_(game) {}

  int Run() {
    if (int failed = walk::EnterWorld(d_, c_.Account, "KV9")) return failed;
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Frames(10);
    for (int (SocialOwnersWalk::*step)() :
         {&SocialOwnersWalk::NpcTalkLine, &SocialOwnersWalk::MemoirButton, &SocialOwnersWalk::DiceFromNpc,
          &SocialOwnersWalk::AllyDefender, &SocialOwnersWalk::StageNumber})
      if (int failed = (this->*step)()) return failed;
    return 0;
  }

 private:
  // 2/14 with the elder's role number: the chat log's line starts with his name.
  int NpcTalkLine() {
    const TMapNpc* elder = MapNpcFigures ? MapNpcFigures->At(1) : nullptr;
    if (!elder || elder->Name.empty()) return d_.Fail("the elder is not on the map");
    game_.Send(Head(2, 14) + C::WriteU16(1) + C::WriteU16(1) + C::WriteI32(c_.Id));
    const std::string line = elder->Name + ": " + B5("少俠，歡迎來到新手村。");
    if (!d_.Until("the elder's talk line reaches the chat log", [&] {
          return TalkMsgForm && !TalkMsgForm->Messages().empty() &&
                 TalkMsgForm->Messages().back().Text == line;
        }))
      return d_.Fail("the chat log's last line is not \"" + line + "\"");
    d_.Frames(10);
    d_.Screen("social-owners-talk");
    return 0;
  }

  // Ctrl+O, then the memoir action: the memoir book opens; the same button closes it.
  int MemoirButton() {
    TCY_OptionForm& w = *CY_OptionForm;
    d_.Key(SDLK_o, SDL_SCANCODE_O, KMOD_LCTRL);
    if (!d_.Until("Ctrl+O opens the options", [&] { return w.Visible; })) return 1;
    d_.Click(*w.ActionButtons[2]);
    if (!d_.Until("the memoir button opens the memoir book",
                  [] { return SM_NpcBookForm && SM_NpcBookForm->Visible; }))
      return 1;
    d_.Frames(20);
    d_.Screen("social-owners-memoir");
    if (int failed = walk::CloseWindow(d_, *SM_NpcBookForm, *SM_NpcBookForm->CloseButton,
                                       "the memoir book's close button closes it"))
      return failed;
    if (w.Visible && walk::CloseWindow(d_, w, *w.BottomCloseButton, "the options' close button closes them"))
      return 1;
    d_.Frames(5);
    return 0;
  }

  // A click on the elder (20/1) answered by the dice table: leaving it sends 57/1, then the elder's
  // event ends with 20/6.
  int DiceFromNpc() {
    const TMapNpc* elder = MapNpcFigures->At(1);
    const size_t ended = log_.Starting("14 06").size();  // the world entry's own event ends
    d_.ClickAt(elder->ScreenX, elder->ScreenY - 30);
    if (!d_.Until("a click on the elder sends 20/1",
                  [this] { return !log_.Starting("14 01 01 00").empty(); }))
      return 1;
    // The server releases the event's hold and opens the table.
    game_.Send(Head(20, 9));
    game_.Send(Head(57, 1) + char(1));
    if (!d_.Until("the dice table takes bets", [] {
          return SportManage && SportManage->Kind == TSportManage::kDice && RE_BackGround &&
                 RE_BackGround->Visible && RE_BiDaXiao && RE_BiDaXiao->State == TRE_BiDaXiao::kBetting;
        }))
      return 1;
    if (log_.Starting("14 06").size() != ended)
      return d_.Fail("the elder's event ended while the table is open");
    d_.Frames(10);
    d_.Screen("social-owners-dice");
    d_.Click(*RE_BackGround->LeaveButton);
    if (!d_.Until("leaving the table sends 57/1", [this] { return !log_.Starting("39 01").empty(); }))
      return 1;
    if (!d_.Until("then the elder's event ends with 20/6",
                  [&] { return log_.Starting("14 06").size() > ended; }))
      return 1;
    game_.Send(Head(57, 2));
    game_.Send(Head(20, 8));
    return d_.Until("57/2 closes the table", [] { return SportManage->Kind == TSportManage::kNone; }) ? 0 : 1;
  }

  // The walker's army helps the allied army 503 defend against the rival 502: on the battlefield a
  // click on one of the rival's fighters asks the server for the army fight (11/10).
  int AllyDefender() {
    game_.Send(Head(39, 87) + C::WriteU32(kHelpedArmy) + C::WriteU32(testserver::kRivalArmy) + char(0) +
               char(3) + C::WriteStr8(B5("盟軍")) + C::WriteStr8(B5("赤壁軍團")));
    game_.Send(Head(39, 88) + char(1));
    game_.Send(testserver::SceneChange(c_.Id, testserver::kWarScene, c_.X, c_.Y, testserver::kWarScene));
    // The own record on the battlefield: the large map's layout under the war scene's number.
    std::string own = testserver::OwnRecord(c_.Id, c_.Map, c_.X, c_.Y, c_.Name);
    own.replace(10, 2, C::WriteU16(testserver::kWarScene));
    game_.Send(own);
    for (const std::string& m : testserver::Crowd(6, testserver::kWarScene, c_.X, c_.Y, 3).Arrivals())
      game_.Send(m);
    game_.Send(testserver::ArmyWarTags(c_.Id));
    if (!d_.Until("the battlefield with the rival's fighters", [this] {
          const TPlayers* rival = Figure(2005);
          return Player && Player->SceneNumber == testserver::kWarScene && Player->ArmyBattleScene &&
                 Player->BattleSide == 1 && rival && rival->ArmyId == int32_t(testserver::kRivalArmy) &&
                 d_.Form().TransitionKind == 0;
        }))
      return 1;
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Frames(20);
    d_.Screen("social-owners-ally");
    const TPlayers* rival = Figure(2005);
    d_.ClickAt(rival->ScreenX, rival->ScreenY - 30);
    return d_.Until("a click on the helped war's attacker sends 11/10",
                    [this] { return !log_.Starting("0B 0A").empty(); })
               ? 0
               : 1;
  }

  // A stage-challenge fight: 98/40 draws its number near the top of the field.
  int StageNumber() {
    game_.Send(testserver::FightStart(c_.Id, 101, testserver::SampleEnemies()));
    game_.Send(testserver::FightKind(14, 0));
    if (!d_.Until("the stage fight opens", [this] {
          return FightField && FightField->FightKind == 14 && d_.Form().TransitionKind == 0 &&
                 FCtrl->HoldState == 0;
        }))
      return 1;
    d_.Frames(20);
    const std::vector<uint16_t> before = TopBand(d_.Form().BackBuffer);
    game_.Send(Head(98, 40) + C::WriteU16(kStage));
    if (!d_.Until("98/40 reaches the field", [] { return FightField && FightField->StageNumber == kStage; }))
      return 1;
    d_.Frames(5);
    const std::vector<uint16_t> after = TopBand(d_.Form().BackBuffer);
    d_.Screen("social-owners-stage");
    size_t changed = 0;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) changed += before[i] != after[i];
    // Without a display (SDL's dummy driver) no frame is drawn: the band stays blank.
    const bool drawn = std::any_of(before.begin(), before.end(), [](uint16_t p) { return p != 0; });
    if (drawn && changed < 100)
      return d_.Fail("the stage number is not drawn near the top (" + std::to_string(changed) + " pixels)");
    return 0;
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  testserver::WorldCharacter c_;
  testserver::GameServer& game_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWorldWalk<SocialOwnersWalk>(argc, argv, "social_owners_walk");
}
