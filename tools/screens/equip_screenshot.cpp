// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which answers the item and bag requests
// as tools/testserver does, receives his items, two open bag positions and the feature switches, and
// opens the equipment window with the status window's equipment button. The sword is dragged onto the weapon
// place (23/11, answered by 23/17; first shot, tab 1), the bag window is opened, the bag dragged onto
// position 1 (23/46, answered by 23/69 and 23/9) and the elixir stack onto the bag's first slot (23/36,
// answered by 23/48 and 23/9; second shot), and the costume tab is shown with the head toggle's hint
// under the mouse (third shot). Then the server gives the walker 關平, bound, upgraded once and hired
// until a date (15/8), and the general tab shows him with the item highlight on the elixir's slot
// (fourth shot). Meant to run under Xvfb (see equip.sh). Exits with 1
// when any of that does not happen. Usage: equip_screenshot <sample folder> <tab1.png> <bag.png>
// <costume.png> <general.png>
#include <cstring>
#include <iostream>
#include <string>

#include "BagSteps.h"
#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "hud/HudHighlight.h"
#include "hud/Se_StatusInfoForm.h"
#include "items/SM_BackPackForm.h"
#include "items/SM_EquipForm.h"
#include "items/SM_EquipImage.h"
#include "items/SM_HumanItem.h"
#include "items/SM_PackItem.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/CL_StarLight.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr size_t kSwitchesOn[] = {7, 8, 9, 10, 17};

void DragTo(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& From, const TSe_GrBasic& To) {
  const TPoint from = screens::Centre(From), to = screens::Centre(To);
  screens::Hover(Form, Client, from);
  screens::Mouse(Form, platform::EventKind::MouseDown, from.X, from.Y);
  screens::RunTicks(Form, Client, 100);
  for (int i = 1; i <= 4; ++i) {
    screens::Mouse(Form, platform::EventKind::MouseMove, from.X + (to.X - from.X) * i / 4,
                   from.Y + (to.Y - from.Y) * i / 4);
    screens::RunTicks(Form, Client, 40);
  }
  screens::Mouse(Form, platform::EventKind::MouseUp, to.X, to.Y);
  screens::RunTicks(Form, Client, 100);
}

void Click(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& On) {
  const TPoint at = screens::Centre(On);
  screens::Hover(Form, Client, at);
  screens::Mouse(Form, platform::EventKind::MouseDown, at.X, at.Y);
  screens::RunTicks(Form, Client, 40);
  screens::Mouse(Form, platform::EventKind::MouseUp, at.X, at.Y);
  screens::RunTicks(Form, Client, 100);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: equip_screenshot <sample folder> <tab1.png> <bag.png> <costume.png> <general.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "equip_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  testserver::BagSteps bags;
  peer.SetOnPayload([&bags](testsupport::GameServerPeer& p, const std::string& payload) {
    if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) p.SendFrame(answer);
    for (const std::string& m : bags.Answer(payload)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  std::string switches{char(1), char(15)};
  switches.resize(2 + 51, '\0');
  for (size_t b : kSwitchesOn) switches[2 + b] = 1;
  peer.SendFrame(switches);
  peer.SendFrame(testserver::StatsRecord(20));  // the sword asks for level 1
  for (const std::string& m : testserver::WalkerItems()) peer.SendFrame(m);
  peer.SendFrame(std::string{char(26), char(1), char(0x88), char(0x13), 0, 0});
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return Player->BagItems[4].Count() == 1 &&
                                                  Player->ExtraBags[2].Usable && Player->Gold == 5000;
                                         }),
                       "23/5 fills the carried slots, 23/69 opens two bag positions, 26/1 gives 5000");
  ok &= screens::Check(SM_EquipForm && SM_BackPackForm, "the equipment and bag windows are built");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[4]);
  // The status window's equipment button opens the window beside it on the shown character.
  Se_StatusInfoForm->SetPosition(20, 100);
  Se_StatusInfoForm->Show();
  screens::RunTicks(form, *platform, 300);
  screens::ClickOn(form, *platform, *Se_StatusInfoForm->EquipButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000,
                                         [] {
                                           return SM_EquipForm->Visible &&
                                                  SM_EquipForm->X == 20 + TSe_StatusInfoForm::kWidth &&
                                                  SM_EquipForm->ShownOrder == 0;
                                         }),
                       "the status window's equipment button opens the window beside it on the walker");
  Se_StatusInfoForm->Hide();
  SM_EquipForm->X = 40;
  screens::RunTicks(form, *platform, 400);

  DragTo(form, *platform, *SM_EquipForm->Carried[2], *SM_EquipForm->Worn[6]);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] { return screens::Sent(peer, std::string("\x17\x0B\x02\x01", 4)); }),
      "dragging the sword onto the weapon place sends 23/11");
  ok &=
      screens::Check(screens::RunTicks(form, *platform, 3000, [] { return Player->Equip[6].ItemId() == 32; }),
                     "on 23/17 the sword is worn");
  screens::Hover(form, *platform, {900, 700});
  screens::RunTicks(form, *platform, 300);
  ok &= screens::Save(argv[2], x.Grab(1024, 768), 1024, 768);

  Click(form, *platform, *SM_EquipForm->PackButton);
  ok &= screens::Check(SM_BackPackForm->Visible, "the bag button shows the bag window");
  DragTo(form, *platform, *SM_BackPackForm->Carried[4], *SM_BackPackForm->Packs[1]);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000, [] { return Player->ExtraBags[1].BagItemId == 33; }),
      "the bag dropped on position 1 is put on (23/46, 23/69)");
  DragTo(form, *platform, *SM_BackPackForm->Carried[1], *SM_BackPackForm->BagIcons[1]);
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 3000,
          [] { return Player->ExtraBags[1].Slots[1].Count() == 5 && Player->BagItems[1].Count() == 0; }),
      "the elixir stack dropped on the bag's first slot is stored (23/36, 23/48, 23/9)");
  screens::Hover(form, *platform, {900, 740});
  screens::RunTicks(form, *platform, 300);
  ok &= screens::Save(argv[3], x.Grab(1024, 768), 1024, 768);

  SM_BackPackForm->Hide();
  Click(form, *platform, *SM_EquipForm->Tabs[TSM_EquipForm::TabCostume]);
  ok &= screens::Check(SM_EquipForm->Tab == TSM_EquipForm::TabCostume, "the costume tab shows");
  // The head toggle under the mouse shows what a click on it does.
  const TSe_Button& headToggle = *SM_EquipForm->CostumeToggles[1];
  screens::Hover(form, *platform, screens::Centre(headToggle));
  screens::RunTicks(form, *platform, 300);
  ok &= screens::Check(Se_HInputDevice && Se_HInputDevice->FStopObject == &headToggle &&
                           headToggle.GetHintText() == B5("無時裝不顯示裝備頭部"),
                       "the head toggle's hint names what a click does");
  ok &= screens::Save(argv[4], x.Grab(1024, 768), 1024, 768);

  // 關平 as the world steps give him (bound, one upgrade star), hired until a date in 2036.
  std::string general = testserver::GeneralRecords();
  const double until = 50000.5;
  std::memcpy(general.data() + general.size() - 8, &until, 8);
  peer.SendFrame(general);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000, [] { return Player->General(1)->GeneralDate == 50000.5; }),
      "15/8 brings 關平 with his date");
  // A mission marks the elixir (the item highlight, 13013 over its slot).
  SM_EquipForm->ItemHighlight = true;
  SM_EquipForm->HighlightItem = Player->BagItems[3].ItemId();
  Click(form, *platform, *SM_EquipForm->Tabs[TSM_EquipForm::TabGeneral]);
  ok &= screens::Check(SM_EquipForm->Tab == TSM_EquipForm::TabGeneral && SM_EquipForm->ShownOrder == 1,
                       "the general tab shows 關平");
  ok &= screens::Check(SM_EquipForm->StarLight->Visible && SM_EquipForm->StarLight->TargetLevel == 1 &&
                           SM_EquipForm->BindIcon->Visible && !SM_EquipForm->BindIcon->GetHintText().empty(),
                       "with his upgrade star and his binding's hint");
  ok &= screens::Check(
      SM_EquipForm->ItemGlow && UITargets.Main && SM_EquipForm->ItemGlow->Draw(0, 0, *UITargets.Main) != 0,
      "the highlighted item's slot glows (13013)");

  screens::Hover(form, *platform, {900, 700});
  screens::RunTicks(form, *platform, 500);
  return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[5]);
}
