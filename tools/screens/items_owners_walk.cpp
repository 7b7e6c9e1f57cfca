// Walks that prove the HUD, the fight, the items and the skills reach their owners in the running
// client: the client logs in through the test server peer, which answers as tools/testserver does,
// and each case plays one thing a player meets:
//   music      after a fight the scene's own music plays again, not the fight music
//   booster    with the auto-play booster option on and a booster running, no booster is used
//   stall      the stall skill (11006) clicked on the hot-key bar opens the stall
//   cardflip   the card-flip item used from the bag sends 66/50 and the window opens
//   recipe     a recipe scroll of a learned life skill is used (23/15)
//   supreme    a supreme general eats an item of use type 21 (23/15)
//   fightequip in a fight, on the player's turn, a sword goes on (23/11) and the turn passes; on the
//              next fighter's turn the quick swap goes ahead (23/71) and leaves that turn alone
//   trashhelp  the trash can's help page shows the first time the can opens, never again
//   fullset    a worn two-piece set shows "(2/2)" in the item tooltip
//   costumehints the costume tab's display toggles hint what a click does, before and after the
//              server's new mask (67/3)
// It needs no display: SDL's dummy driver does (ctest runs each case so).
// Usage: items_owners_walk <sample folder> <case>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "FightSteps.h"
#include "ItemSteps.h"
#include "MallSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "SkillSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/CL_Cheat.h"
#include "fight/CL_CheatPages.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "hud/HotKeyImage.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_PopInfoForm.h"
#include "items/MS_PersonTrashCan.h"
#include "items/SM_EquipForm.h"
#include "items/SM_EquipImage.h"
#include "items/SM_HumanItem.h"
#include "missions/SM_OnLineTip.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/Ogg.h"
#include "sound/OggFixtures.h"
#include "support/GameServerPeer.h"
#include "trade/CY_VenderMenu.h"
#include "trade/MS_OpportunityAndFateForm.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"

namespace {

using C = TPayloadCodec;

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
// The sample items of these walks.
constexpr uint16_t kCardFlip = 55, kRecipe = 56, kSupremePill = 57, kSetHelmet = 58, kSetArmour = 59;
constexpr uint16_t kSword = 32, kBooster = 35;
// Carried slots the walker enters with.
constexpr int kCardSlot = 1, kRecipeSlot = 2, kPillSlot = 3, kSwordSlot = 4, kBoosterSlot = 5;
constexpr size_t kAutoPlaySwitch = 2, kTrashCanSwitch = 9, kMinLevelByte = 35;

std::string Head(uint8_t Family, uint8_t Sub) {
  return std::string{char(Family), char(Sub)};
}

std::string Wire(uint16_t Id, uint8_t Count) {
  std::string w(40, '\0');
  w[0] = char(Id);
  w[1] = char(Id >> 8);
  w[2] = char(Count);
  w[3] = char(100);
  w[5] = char(100);
  return w;
}

// The feature switches (1/15): auto-play and the trash can on, every feature from level 1.
std::string Switches() {
  std::string m = Head(1, 15);
  m.resize(2 + 51, '\0');
  m[2 + kAutoPlaySwitch] = 1;
  m[2 + kTrashCanSwitch] = 1;
  m[2 + kMinLevelByte] = 1;
  return m;
}

// What the server sends the walker after the world entry: his stats, switches, life skill, the
// stall skill, a supreme general, the worn set and the carried items.
std::vector<std::string> WorldState() {
  std::string carried = Head(23, 5);
  for (const auto& [slot, item] : std::map<int, std::pair<uint16_t, uint8_t>>{{kCardSlot, {kCardFlip, 2}},
                                                                              {kRecipeSlot, {kRecipe, 1}},
                                                                              {kPillSlot, {kSupremePill, 2}},
                                                                              {kSwordSlot, {kSword, 1}},
                                                                              {kBoosterSlot, {kBooster, 3}}})
    carried += char(slot) + Wire(item.first, item.second);
  return {testserver::StatsRecord(40),
          Switches(),
          testserver::WalkerLifeSkills(),
          testserver::SkillLevelMessage(testserver::SkillSteps::kStallSkill, testserver::SkillSteps::kStallSlot, 1),
          testserver::GeneralRecord(1, testserver::kGeneralNpc, B5("關平"), 18, true, 4),
          Head(23, 11) + char(2) + Wire(kSetHelmet, 1) + Wire(kSetArmour, 1),
          carried};
}

class Walk {
 public:
  Walk(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer)
      : f_(Form), c_(Client), peer_(Peer) {}

  bool Ok = true;

  bool Check(bool Held, const std::string& What) {
    Ok &= screens::Check(Held, What);
    return Held;
  }
  bool Until(int Ms, const std::function<bool()>& Done, const std::string& What) {
    return Check(screens::RunTicks(f_, c_, Ms, Done), What);
  }
  void Ticks(int Ms) { screens::RunTicks(f_, c_, Ms); }
  void ClickOn(const TSe_GrBasic& Element) { screens::ClickOn(f_, c_, Element); }
  void DoubleClickOn(const TSe_GrBasic& Element) {
    const TPoint at = screens::Centre(Element);
    screens::Mouse(f_, platform::EventKind::MouseMove, at.X, at.Y);
    Ticks(100);
    screens::DoubleClickAt(f_, c_, at.X, at.Y);
    Ticks(200);
  }
  bool Sent(uint8_t Family, uint8_t Sub) const { return screens::Sent(peer_, Family, Sub); }

  bool Enter() {
    if (!Check(screens::EnterWorldThroughPeer(f_, c_, peer_, kOwnId, kMap, kX, kY), "in the world")) return false;
    for (const std::string& m : WorldState()) peer_.SendFrame(m);
    return Until(
        3000,
        [] {
          const TFollowNpc* g = Player->General(1);
          return Player->Level == 40 && Player->BagItems[kBoosterSlot].ItemId() == kBooster && g && g->Present &&
                 Player->Equip[1].ItemId() == kSetHelmet;
        },
        "the stats, the general, the worn set and the carried items arrive");
  }

  bool OpenEquipment() {
    if (!SM_EquipForm || !SM_SysTemBar) return Check(false, "the equipment window and the system bar exist");
    if (SM_EquipForm->Visible) return true;
    return Check(screens::ClickUntil(f_, c_, *SM_SysTemBar->SystemButtons[2], [] { return SM_EquipForm->Visible; }),
                 "the system bar's equipment button opens the equipment window");
  }

  // The fight of the sample enemies, up to the player's turn.
  bool OpenFight() {
    for (const std::string& m : referee_.Open(kOwnId, 101, testserver::SampleEnemies())) peer_.SendFrame(m);
    return Until(
        6000,
        [this] {
          return FightField && f_.TransitionKind == 0 && FCtrl->HoldState == 0 && FightField->ActingIndex == 0;
        },
        "the fight opens and the player acts");
  }

  int Music();
  int Booster();
  int Stall();
  int CardFlip();
  int Recipe();
  int Supreme();
  int FightEquip();
  int TrashHelp();
  int FullSet();
  int CostumeHints();

 private:
  TForm1& f_;
  platform::Platform& c_;
  testsupport::GameServerPeer& peer_;
  testserver::FightReferee referee_;
};

int Walk::Music() {
  if (!Check(Ogg && Ogg->MapMusic && Ogg->FightMusic, "the sound manager has its two music streams")) return 1;
  Check(Ogg->MusicOn != 0, "music is on");
  if (!OpenFight()) return 1;
  Until(3000, [] { return Ogg->FightMusic->Playing() && !Ogg->MapMusic->Playing(); },
        "the fight music plays in the fight");
  peer_.SendFrame(testserver::FighterLeaves(3, 2));
  Until(6000, [] { return !FightField && Player->InFight == 0; }, "11/1 for the player's place ends the fight");
  Until(3000, [] { return Ogg->MapMusic->Playing() && !Ogg->FightMusic->Playing(); },
        "after the fight the scene's music plays, the fight music is stopped");
  return 0;
}

int Walk::Booster() {
  if (!Check(CL_Cheat != nullptr, "the auto-play window exists")) return 1;
  TCL_Cheat& cheat = *CL_Cheat;
  // The quest "製作rur" done (24/5), auto-play's settings loaded (65/2), a booster running (23/73).
  peer_.SendFrame(Head(24, 5) + C::WriteU16(TCL_Cheat::kQuest) + char(1));
  peer_.SendFrame(Head(65, 2));
  peer_.SendFrame(Head(23, 73) + C::WriteI32(90) + C::WriteU16(kBooster));
  if (!Until(3000, [] { return Player->QuestDone(TCL_Cheat::kQuest) && Player->BuffTimerCount == kBooster; },
             "the quest is done and the booster runs"))
    return 1;
  ClickOn(*SM_SysTemBar->SystemButtons[9]);
  if (!Until(2000, [&cheat] { return cheat.Visible; }, "the system bar opens the auto-play window")) return 1;
  ClickOn(*cheat.Tabs[1]);
  if (!cheat.FightPage->BoosterBox->Checked) ClickOn(*cheat.FightPage->BoosterBox);
  Check(cheat.Settings.Fight(2) != 0, "the booster option is on");
  ClickOn(*cheat.StartButton);
  if (!Until(2000, [&cheat] { return cheat.Running != 0; }, "the start button starts auto-play")) return 1;
  for (const std::string& m : referee_.Open(kOwnId, 101, testserver::SampleEnemies())) peer_.SendFrame(m);
  Until(6000, [] { return FightField && FCtrl->HoldState == 0; }, "a fight opens under auto-play");
  Ticks(500);
  peer_.SendFrame(testserver::FighterLeaves(3, 2));
  Until(6000, [] { return !FightField && Player->InFight == 0; }, "11/1 for the player's place ends the fight");
  Ticks(1500);
  Check(!Sent(23, 15), "with a booster running auto-play uses none after the fight");
  return 0;
}

int Walk::Stall() {
  const std::string bar = Head(40, 1) + char(THotKeyImage::kSkill) + C::WriteU16(testserver::SkillSteps::kStallSkill) + char(1);
  peer_.SendFrame(bar);
  if (!Until(3000, [] { return Se_HotKeyForm && Se_HotKeyForm->Slot(1).Holds(THotKeyImage::kSkill, 11006); },
             "40/1 puts the stall skill on hot-key slot 1"))
    return 1;
  Ticks(300);
  ClickOn(Se_HotKeyForm->Slot(1));
  Until(3000, [] { return CY_VenderMenu && CY_VenderMenu->Visible; }, "the stall skill's slot opens the stall");
  return 0;
}

int Walk::CardFlip() {
  if (!OpenEquipment()) return 1;
  DoubleClickOn(*SM_EquipForm->Carried[kCardSlot]);
  Until(3000, [this] { return Sent(66, 50); }, "using the card-flip item sends 66/50");
  Check(screens::Sent(peer_, Head(66, 50) + C::WriteU16(kCardFlip)), "66/50 names the item");
  Until(3000, [] { return MS_OpportunityAndFateForm && MS_OpportunityAndFateForm->Visible; },
        "the server's 66/50 opens the card flip");
  return 0;
}

int Walk::Recipe() {
  if (!OpenEquipment()) return 1;
  DoubleClickOn(*SM_EquipForm->Carried[kRecipeSlot]);
  Until(3000, [this] { return Sent(23, 15); }, "the recipe scroll is used (23/15)");
  return 0;
}

int Walk::Supreme() {
  if (!OpenEquipment()) return 1;
  ClickOn(*SM_EquipForm->Tabs[TSM_EquipForm::TabGeneral]);
  if (!Until(2000, [] { return SM_EquipForm->Tab == TSM_EquipForm::TabGeneral && SM_EquipForm->ShownOrder != 0; },
             "the general tab shows the supreme general"))
    return 1;
  DoubleClickOn(*SM_EquipForm->Carried[kPillSlot]);
  Until(3000, [this] { return Sent(23, 15); }, "the supreme general eats the use-type-21 item (23/15)");
  return 0;
}

int Walk::FightEquip() {
  if (!OpenFight()) return 1;
  if (!OpenEquipment()) return 1;
  if (SM_EquipForm->Tab != TSM_EquipForm::TabEquip) ClickOn(*SM_EquipForm->Tabs[TSM_EquipForm::TabEquip]);
  DoubleClickOn(*SM_EquipForm->Carried[kSwordSlot]);
  Until(3000, [this] { return Sent(23, 11); }, "the sword goes on in the fight (23/11)");
  if (!Check(FightField && FightField->Fighter(0).CommandSent != 0 && FightField->ActingIndex != 0,
             "the player's turn is spent and passes on"))
    return 1;
  const int acting = FightField->ActingIndex;
  if (SM_EquipForm->Tab != TSM_EquipForm::TabEquip) ClickOn(*SM_EquipForm->Tabs[TSM_EquipForm::TabEquip]);
  if (!Check(SM_EquipForm->Tab == TSM_EquipForm::TabEquip && SM_EquipForm->SwapButton->Visible,
             "the quick swap button shows on the equipment tab"))
    return 1;
  ClickOn(*SM_EquipForm->SwapButton);
  Until(
      3000, [this] { return Sent(23, 71); }, "on another fighter's turn the quick swap goes ahead (23/71)");
  Check(FightField && FightField->ActingIndex == acting, "the other fighter's turn is left alone");
  return 0;
}

int Walk::CostumeHints() {
  if (!OpenEquipment()) return 1;
  ClickOn(*SM_EquipForm->Tabs[TSM_EquipForm::TabCostume]);
  if (!Until(
          1000, [] { return SM_EquipForm->Tab == TSM_EquipForm::TabCostume; }, "the costume tab shows"))
    return 1;
  const TSe_Button& head = *SM_EquipForm->CostumeToggles[1];
  const auto hovered = [&head](const char* hint) {
    return [&head, hint] {
      return Se_HInputDevice && Se_HInputDevice->FStopObject == &head && head.GetHintText() == B5(hint);
    };
  };
  screens::Hover(f_, c_, screens::Centre(head));
  Until(2000, hovered("無時裝不顯示裝備頭部"), "the head toggle hints that a click hides the worn helmet");
  ClickOn(head);
  if (!Until(
          3000, [this] { return Sent(67, 3); }, "a click on the head toggle asks for the new mask (67/3)"))
    return 1;
  peer_.SendFrame(Head(67, 3) + char(0x02));
  Until(
      3000, [] { return Player->CostumeFlags == 0x02; }, "the server's 67/3 sets the mask");
  screens::Hover(f_, c_, screens::Centre(head));
  Until(2000, hovered("無時裝顯示裝備頭部"),
        "then the head toggle hints that a click shows the helmet again");
  return 0;
}

int Walk::TrashHelp() {
  if (!OpenEquipment()) return 1;
  if (!Check(SM_EquipForm->TrashButton && SM_EquipForm->TrashButton->Visible && SM_OnLineTip && MS_PersonTrashCan,
             "the trash-can button, the can and the online tips exist"))
    return 1;
  ClickOn(*SM_EquipForm->TrashButton);
  Until(2000, [] { return MS_PersonTrashCan->Visible; }, "the button opens the trash can");
  Until(2000, [] { return SM_OnLineTip->Visible; }, "the first opening shows the trash can's help page");
  Check(ConfigManage && ConfigManage->HelpOnce[1] != 0, "the help page is marked as read");
  ClickOn(*SM_OnLineTip->CloseButton);
  Until(2000, [] { return !SM_OnLineTip->Visible; }, "the help page closes");
  ClickOn(*SM_EquipForm->TrashButton);
  Until(2000, [] { return !MS_PersonTrashCan->Visible; }, "the button closes the can");
  ClickOn(*SM_EquipForm->TrashButton);
  Until(2000, [] { return MS_PersonTrashCan->Visible; }, "the button opens the can again");
  Ticks(500);
  Check(!SM_OnLineTip->Visible, "the help page does not show again");
  return 0;
}

int Walk::FullSet() {
  if (!OpenEquipment()) return 1;
  const TSM_EquipImage& helmet = *SM_EquipForm->Worn[1];
  screens::Hover(f_, c_, screens::Centre(helmet));
  const std::string full = B5("(2/2)");
  Until(
      3000,
      [&full] {
        if (!Se_PopInfoForm || !Se_PopInfoForm->Visible) return false;
        for (const std::string& line : Se_PopInfoForm->DetailLines.Lines)
          if (line.find(full) != std::string::npos) return true;
        return false;
      },
      "the worn helmet's tooltip counts both worn pieces of its set (2/2)");
  return 0;
}

// The tunes of the walk's scene and of the fight, as short tones in the program folder.
void WriteTunes(const std::string& Folder) {
  const std::string tone = sound_fixtures::EncodeSineOgg(1, 22050, 22050 * 4);
  std::filesystem::create_directories(Folder + "/Sound");
  for (const char* name : {"WC0117", "WC0007", "WC0008", "WC0010"}) {
    std::ofstream out(Folder + "/Sound/" + name + ".ogg", std::ios::binary);
    out << tone;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: items_owners_walk <sample folder> <case>\n";
    return 2;
  }
  const std::string which = argv[2];
  const std::map<std::string, int (Walk::*)()> cases = {
      {"music", &Walk::Music},           {"booster", &Walk::Booster},
      {"stall", &Walk::Stall},           {"cardflip", &Walk::CardFlip},
      {"recipe", &Walk::Recipe},         {"supreme", &Walk::Supreme},
      {"fightequip", &Walk::FightEquip}, {"trashhelp", &Walk::TrashHelp},
      {"fullset", &Walk::FullSet},       {"costumehints", &Walk::CostumeHints}};
  const auto chosen = cases.find(which);
  if (chosen == cases.end()) {
    std::cerr << "items_owners_walk: no case " << which << "\n";
    return 2;
  }
  if (which == "music") WriteTunes(argv[1]);
  testserver::MallState mall;  // outlives the peer that answers from it
  return screens::RunPeerCase(
      "items_owners_walk", argv[1], which, "",
      [&](screens::XScreen&, TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer,
          const std::string&) {
        peer.SetOnPayload([&mall](testsupport::GameServerPeer& p, const std::string& payload) {
          if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) p.SendFrame(answer);
          for (const std::string& m : testserver::MallAnswer(payload, mall)) p.SendFrame(m);
        });
        Walk walk(form, client, peer);
        if (walk.Enter()) (walk.*chosen->second)();
        return walk.Ok;
      });
}
