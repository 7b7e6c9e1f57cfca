// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which answers the item and improvement
// requests as tools/testserver does, and gives him his items and the improvement goods. The
// equipment window's upgrade button opens the strengthening window; a click on the sword and one on
// the strengthening stone load them, OK sends 47/1 without the risk question (a free attempt below
// +3), and the server's 23/9 and 47/1 make the sword +1 with the result panel beside the window
// (first shot). On the equipment window's refining tab two double-clicks on the gem stack fill both
// inputs, the refine button plays the refining and sends 47/8, and the server's 23/9, 23/8 and 47/8
// bring the next grade's gem, which flies into its new slot (second shot). A double-click on the hair
// dye opens the dye window, the red level goes up three times (third shot), OK sends 23/38 and the
// server's 23/9 and 23/53 dye the player's hair. The costume tab's wardrobe button opens the wardrobe,
// which asks for its lists (83/1); a press picks the robe in the carried grid and the store arrow
// sends 83/4, after which the server's 83/4 and 23/9 put it into cabinet 1 (fourth shot). Meant to
// run under Xvfb (see upgrade.sh). Exits with 1 when any of that does not happen.
// Then the special strengthening button opens its panel aimed at +2; three attempts are typed and OK
// sends one 47/2, the server's failure brings the second 47/2 after the gap, and its success ends the
// run at +2 with no third request and no stop (fifth shot). After the refining, a double-click on the
// clearing tool and a click on the sword open the clearing window with the sword's only fused socket
// chosen; the clear button asks, OK sends 47/6, and the server's 23/9 and 47/6 open the socket again
// with the result panel (sixth shot); a click on the window closes the panel and, the tool used up,
// the window. Last, the wardrobe's Collect tab shows the collection cabinet with the mount that 83/14
// says is in; a click chooses the first goal, the apply button sends 83/14 and the server's 83/15
// applies it (seventh shot). Before that, on the Item tab, the swap button sends 83/8 for set 1 and
// the server's 83/8 and 67/4 empty the set and put its robe on (eighth shot). After it, the mount is
// picked and taken out (the question, 83/13; 23/8 and 83/16 darken its entry), the collect button
// shows it in the put-in panel (ninth shot), a right-click on it shows the fitting preview riding its
// horse (its shot), and a double-click puts it back (83/12; 23/9 and 83/16).
// On the costume kind a second robe is put in (83/20; 23/9 and 8/13 light its entry: last shot) and
// taken out again (83/21; 23/8 and 8/13).
// Usage: upgrade_screenshot <sample folder> <strengthened.png> <refined.png> <dyeing.png> <stored.png>
//        <special.png> <cleared.png> <collection.png> <swapped.png> <mount-out.png> <costume-in.png>
//        <fitting.png>
#include <iostream>
#include <string>

#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "UpgradeSteps.h"
#include "WalkInput.h"
#include "characters/Player.h"
#include "items/CL_FittingRoom.h"
#include "items/CL_PickItem.h"
#include "items/Hairdye_Form1.h"
#include "items/LH_EQUpgrade.h"
#include "items/LH_EquipClearFeather.h"
#include "items/LH_SpecialIntension.h"
#include "items/LN_PanelColTab.h"
#include "items/LH_ShowMsgPanel.h"
#include "items/RefineTab.h"
#include "items/SM_EquipForm.h"
#include "items/SM_FitForm.h"
#include "items/SM_HumanItem.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr uint16_t kSword = 7210;
constexpr uint16_t kNextGem = 7207;
constexpr int kSwordSlot = 6, kStoneSlot = 7, kGemSlot = 9, kRefinedSlot = 5, kDyeSlot = 12, kRobeSlot = 13;
constexpr int kToolSlot = 11;
constexpr uint16_t kRobe = 21, kFused = 7204, kMount = 24001;
constexpr uint16_t kHorse = 90;  // the mount's horse
constexpr size_t kHairDigit = 3;
constexpr int kRobeSetSlot = 2;  // the clothes slot
constexpr size_t kSecondRobeSlot = 14;
constexpr size_t kRobeIndex = 2;  // the robe's place in the costume collection
constexpr size_t kRefiningSwitch = 15;

void DoubleClick(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element) {
  const TPoint at = Element.GetAbsolutePos();
  const int x = at.X + Element.Width / 2, y = at.Y + Element.Height / 2;
  screens::Mouse(Form, platform::EventKind::MouseMove, x, y);
  screens::RunTicks(Form, Client, 100);
  for (int i = 0; i < 2; ++i) {
    platform::InputEvent e;
    e.kind = platform::EventKind::MouseDown;
    e.x = x;
    e.y = y;
    e.button = platform::MouseButton::Left;
    e.shift = i == 1 ? uint32_t(platform::ssDouble) : 0u;
    Form.HandleEvent(e);
    screens::RunTicks(Form, Client, 20);
    e.kind = platform::EventKind::MouseUp;
    e.shift = 0;
    Form.HandleEvent(e);
    screens::RunTicks(Form, Client, 20);
  }
}

// Presses OK on the question the last click asked; false when none was asked.
bool ConfirmQuestion(TForm1& Form, platform::Platform& Client) {
  if (!screens::RunTicks(Form, Client, 2000, [] { return DialogBox && DialogBox->Visible && DialogBox->OkButton; }))
    return false;
  screens::RunTicks(Form, Client, 300);
  screens::ClickOn(Form, Client, *DialogBox->OkButton);
  return true;
}

int CarriedSlotOf(uint16_t Id) {
  for (int n = 1; n <= 25; ++n)
    if (Player->BagItems[size_t(n)].ItemId() == Id && Player->BagItems[size_t(n)].Count() > 0) return n;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 13) {
    std::cerr << "usage: upgrade_screenshot <sample folder> <strengthened.png> <refined.png> <dyeing.png> "
                 "<stored.png> <special.png> <cleared.png> <collection.png> <swapped.png> <mount-out.png> "
                 "<costume-in.png> <fitting.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "upgrade_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  testserver::UpgradeSteps upgrade;
  peer.SetOnPayload([&upgrade](testsupport::GameServerPeer& p, const std::string& payload) {
    if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) p.SendFrame(answer);
    for (const std::string& m : upgrade.Answer(payload)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  for (const std::string& m : testserver::WalkerItems()) peer.SendFrame(m);
  for (const std::string& m : testserver::UpgradeItems()) peer.SendFrame(m);
  std::string switches{char(1), char(15)};
  switches.resize(2 + 51, '\0');
  switches[2 + kRefiningSwitch] = 1;
  peer.SendFrame(switches);
  peer.SendFrame(std::string{char(26), char(1), char(0x88), char(0x13), 0, 0});  // 5000 money for refining
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] { return Player->BagItems[kSwordSlot].ItemId() == kSword; }),
                       "23/8 puts the sword into slot 6 and the goods beside it");
  ok &= screens::Check(SM_EquipForm && LH_EQUpgrade, "the equipment and strengthening windows are built");
  screens::RunTicks(form, *platform, 2500);  // the money notice closes before the first shot
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[2]);

  SM_EquipForm->Show();
  screens::RunTicks(form, *platform, 300);
  screens::ClickOn(form, *platform, *SM_EquipForm->EqUpgradeButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000, [] { return LH_EQUpgrade->Visible; }),
                       "the equipment window's upgrade button opens the strengthening window");
  SM_EquipForm->Hide();
  screens::RunTicks(form, *platform, 200);
  screens::ClickOn(form, *platform, *LH_EQUpgrade->Grid[kSwordSlot]);
  screens::ClickOn(form, *platform, *LH_EQUpgrade->Grid[kStoneSlot]);
  ok &= screens::Check(LH_EQUpgrade->EquipSource == kSwordSlot && LH_EQUpgrade->MaterialSource == kStoneSlot,
                       "clicks on the sword and the stone load them");
  screens::ClickOn(form, *platform, *LH_EQUpgrade->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] {
                          return screens::Sent(peer, std::string{47, 1, kSwordSlot, kStoneSlot, 0, 0, 0});
                        }),
      "OK sends 47/1 (sword, stone, no charm, no risk accepted: a free attempt)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return Player->BagItems[kSwordSlot].Record[12] == 1 &&
                                                  LH_EQUpgrade->ResultPanel->Visible;
                                         }),
                       "47/1 makes the sword +1 and the result panel tells it");
  ok &= screens::Check(Player->BagItems[kStoneSlot].Count() == 9, "23/9 takes one stone");
  ok &= screens::Check(LH_EQUpgrade->Grid[kSwordSlot]->UpgradeGlow == 1, "the +1 sword's icon glows");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 600);
  ok &= screens::Save(argv[2], x.Grab(1024, 768), 1024, 768);

  screens::ClickOn(form, *platform, *LH_EQUpgrade->SpecialButton);
  TLH_SpecialIntension& special = *LH_EQUpgrade->SpecialPanel;
  ok &= screens::Check(special.Visible && special.TargetField->GetText() == "2",
                       "the special button opens the special strengthening panel aimed at +2");
  screens::ClickOn(form, *platform, *special.CountField);
  screens::Key(form, platform::VK_BACK);
  screens::Type(form, "3");
  ok &= screens::Check(special.CountField->GetText() == "3", "three attempts are typed");
  screens::ClickOn(form, *platform, *special.OkButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 5000,
                                         [&] { return screens::SentCount(peer, 47, 2) == 2 && !special.Running(); }),
                       "OK sends 47/2, the failure brings a second one and the success ends the run");
  ok &= screens::Check(screens::Sent(peer, std::string{47, 2, kSwordSlot, 1, 0}),
                       "47/2 carries the sword's slot and the first option");
  ok &= screens::Check(Player->BagItems[kSwordSlot].Record[12] == 2, "the success makes the sword +2");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 1200);
  ok &= screens::Check(screens::SentCount(peer, 47, 2) == 2 && !screens::Sent(peer, 47, 7),
                       "no third attempt after the target and no stop after the run");
  ok &= screens::Save(argv[6], x.Grab(1024, 768), 1024, 768);

  LH_EQUpgrade->Hide();
  SM_EquipForm->Show();
  screens::RunTicks(form, *platform, 300);
  screens::ClickOn(form, *platform, *SM_EquipForm->Tabs[TSM_EquipForm::TabRefining]);
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [] { return SM_EquipForm->Tab == TSM_EquipForm::TabRefining; }),
                       "the fifth tab shows the refining slots");
  ok &= screens::Check(screens::CloseFirstTimeHelp(form, *platform),
                       "the first refining shows the alchemy help, and its button closes it");
  DoubleClick(form, *platform, *SM_EquipForm->Carried[kGemSlot]);
  DoubleClick(form, *platform, *SM_EquipForm->Carried[kGemSlot]);
  TRefineTab& refine = *SM_EquipForm->Refine;
  ok &= screens::Check(refine.Input1->ItemId() != 0 && refine.Input2->ItemId() == refine.Input1->ItemId(),
                       "two double-clicks on the gem stack fill both inputs");
  screens::ClickOn(form, *platform, *refine.RefineButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 5000,
                                         [&] {
                                           return screens::Sent(peer, std::string{47, 8, kGemSlot, kGemSlot});
                                         }),
                       "the refine button sends 47/8 (both gems from slot 9)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 5000,
                                         [&] {
                                           return Player->BagItems[kRefinedSlot].ItemId() == kNextGem &&
                                                  refine.State == TRefineTab::Finished;
                                         }),
                       "47/8 brings the next grade's gem, which flies into slot 5");
  ok &= screens::Check(Player->BagItems[kGemSlot].Count() == 3, "23/9 takes both gems");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 600);
  ok &= screens::Save(argv[3], x.Grab(1024, 768), 1024, 768);

  screens::ClickOn(form, *platform, *SM_EquipForm->Tabs[TSM_EquipForm::TabEquip]);
  DoubleClick(form, *platform, *SM_EquipForm->Carried[kToolSlot]);
  ok &= screens::Check(SM_EquipForm->PickMode == TSM_EquipForm::PickSockets,
                       "a double-click on the clearing tool asks for the equipment");
  screens::ClickOn(form, *platform, *SM_EquipForm->Carried[kSwordSlot]);
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [] { return LH_EquipClearFeather && LH_EquipClearFeather->Visible; }),
                       "a click on the sword opens the clearing window");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[7]);
  SM_EquipForm->Hide();
  TLH_EquipClearFeather& clear = *LH_EquipClearFeather;
  ok &= screens::Check(clear.Selected == 1 && clear.SocketIcons[1]->ItemId() == kFused,
                       "the sword's only fused socket is chosen");
  screens::ClickOn(form, *platform, *clear.ClearButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [] { return DialogBox && DialogBox->Visible && DialogBox->OkButton; }),
                       "the clear button asks before dissolving");
  screens::RunTicks(form, *platform, 300);
  if (DialogBox && DialogBox->OkButton) screens::ClickOn(form, *platform, *DialogBox->OkButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return screens::Sent(peer, std::string{47, 6, kSwordSlot, kToolSlot, 1});
                                         }),
                       "OK sends 47/6 (sword, tool, socket 1)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           const auto& r = Player->BagItems[kSwordSlot].Record;
                                           return r[20] == 1 && r[21] == 0 && clear.ResultPanel->Visible &&
                                                  Player->BagItems[kToolSlot].Count() == 0;
                                         }),
                       "47/6 opens socket 1 again, 23/9 uses the tool and the result panel tells it");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(argv[7], x.Grab(1024, 768), 1024, 768);
  const TPoint clearAt = clear.GetAbsolutePos();
  screens::Click(form, *platform, clearAt.X + 60, clearAt.Y + 120);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000, [&] { return !clear.Visible; }),
                       "closing the result with the tool used up closes the clearing window");
  SM_EquipForm->Show();
  screens::RunTicks(form, *platform, 300);

  screens::ClickOn(form, *platform, *SM_EquipForm->Tabs[TSM_EquipForm::TabEquip]);
  DoubleClick(form, *platform, *SM_EquipForm->Carried[kDyeSlot]);
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [] { return Hairdye_Form1 && Hairdye_Form1->Visible; }),
                       "a double-click on the hair dye opens the dye window");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[4]);
  SM_EquipForm->Hide();
  for (int i = 0; i < 3; ++i) screens::ClickOn(form, *platform, *Hairdye_Form1->LevelButtons[0]);
  const uint8_t* levels = Hairdye_Form1->Preview->Figure().CurrentColours;
  const uint8_t red = levels[0], green = levels[1], blue = levels[2];
  ok &= screens::Check(red >= 3, "three clicks raise the red level");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 400);
  const std::vector<uint16_t> dyeing = x.Grab(1024, 768);
  upgrade.Hair = Player->HairId;
  upgrade.Face = Player->FaceId;
  screens::ClickOn(form, *platform, *Hairdye_Form1->OkButton);
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 3000,
          [&] {
            return screens::Sent(peer, std::string{23, 38, kDyeSlot, char(red), char(green), char(blue)});
          }),
      "OK sends 23/38 (the dye's slot and the three levels)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return Player->DyeDigits[kHairDigit] == red &&
                                                  Player->BagItems[kDyeSlot].Count() == 0;
                                         }),
                       "23/53 dyes the hair and 23/9 uses the dye");
  ok &= screens::Check(!Hairdye_Form1->Visible, "the dye window closes");
  ok &= screens::Save(argv[4], dyeing, 1024, 768);

  SM_EquipForm->Show();
  screens::ClickOn(form, *platform, *SM_EquipForm->Tabs[TSM_EquipForm::TabCostume]);
  screens::ClickOn(form, *platform, *SM_EquipForm->FittingButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return CL_FittingRoom && CL_FittingRoom->Visible &&
                                                  CL_FittingRoom->Cabinets[1].UsableSlots == 10;
                                         }),
                       "the wardrobe button opens the wardrobe and 83/1 brings its lists");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[5]);
  SM_EquipForm->Hide();
  screens::RunTicks(form, *platform, 200);
  screens::ClickOn(form, *platform, *CL_FittingRoom->CarriedIcons[kRobeSlot]);
  ok &= screens::Check(CL_FittingRoom->CarriedIcons[kRobeSlot]->Picked, "a press picks the robe");
  screens::ClickOn(form, *platform, *CL_FittingRoom->StoreButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return screens::Sent(peer, std::string{83, 4, 1, 1, kRobeSlot});
                                         }),
                       "the store arrow sends 83/4 (one slot into cabinet 1)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return CL_FittingRoom->CabinetIcons[1]->ItemId() == kRobe &&
                                                  Player->BagItems[kRobeSlot].Count() == 0;
                                         }),
                       "83/4 and 23/9 move the robe into cabinet 1");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(argv[5], x.Grab(1024, 768), 1024, 768);

  TCL_FittingRoom& wardrobe = *CL_FittingRoom;
  ok &= screens::Check(wardrobe.SetIcons[kRobeSetSlot]->ItemId() == kRobe && Player->CostumeId(kRobeSetSlot) == 0,
                       "83/1 puts a robe into set 1's clothes slot; the walker wears no costume");
  screens::ClickOn(form, *platform, *wardrobe.SwapButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] { return screens::Sent(peer, std::string{83, 8, 1}); }),
                       "the swap button sends 83/8 with set 1 at once (no worn costume bears the charm)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return wardrobe.SetIcons[kRobeSetSlot]->ItemId() == 0 &&
                                                  Player->CostumeId(kRobeSetSlot) == kRobe;
                                         }),
                       "83/8 empties set 1 and 67/4 puts its robe on");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(argv[9], x.Grab(1024, 768), 1024, 768);

  screens::ClickOn(form, *platform, *CL_FittingRoom->TabButtons[3]);
  TLN_PanelColTab& collection = *CL_FittingRoom->CollectPanel;
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000, [&] { return collection.Visible; }),
                       "the Collect tab shows the collection cabinet");
  ok &= screens::Check(collection.Grid[2]->ItemId() == kMount && collection.Grid[2]->Pickable &&
                           !collection.Grid[1]->Pickable,
                       "83/14 marks collection 2's mount as in; collection 1 stays dark");
  const TPoint list = collection.EffectList->GetAbsolutePos();
  screens::Click(form, *platform, list.X + 60, list.Y + 10);
  ok &= screens::Check(collection.EffectList->ChosenRow() == 0, "a click on the first goal chooses it");
  screens::ClickOn(form, *platform, *collection.ApplyButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] { return screens::Sent(peer, std::string{83, 14, 1, 0}); }),
                       "the apply button sends 83/14 with effect 1");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return Player->CollectionEffectId == 1 &&
                                                  collection.EffectList->Radios[0]->Applied;
                                         }),
                       "83/15 applies effect 1 and the row is marked");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(argv[8], x.Grab(1024, 768), 1024, 768);

  // The mount goes out of the cabinet and back in.
  screens::ClickOn(form, *platform, *collection.Grid[2]);
  screens::RunTicks(form, *platform, 100);
  ok &= screens::Check(collection.Grid[2]->Picked && collection.Grid[2]->Picture >= 0,
                       "a press picks the collected mount, which stays shown");
  screens::ClickOn(form, *platform, *collection.TakeButton);
  ok &= screens::Check(ConfirmQuestion(form, *platform), "taking out asks first");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] { return screens::Sent(peer, std::string{83, 13, 1, 2, 0}); }),
                       "OK sends 83/13 with entry 2");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] { return CarriedSlotOf(kMount) != 0 && !collection.Grid[2]->Pickable; }),
                       "23/8 gives the mount back and 83/16 darkens its entry");
  screens::ClickOn(form, *platform, *collection.CollectButton);
  TLN_ColItemBodyForm& putIn = *collection.PutInPanel;
  const int mountSlot = CarriedSlotOf(kMount);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000,
                                         [&] {
                                           return putIn.Visible && mountSlot != 0 &&
                                                  putIn.ItemIcons[size_t(mountSlot)]->ItemId() == kMount;
                                         }),
                       "the collect button opens the put-in panel, which shows the mount");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(argv[10], x.Grab(1024, 768), 1024, 768);
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[11]);
  // A right-click tries the mount on in the fitting preview.
  {
    const TPoint at = putIn.ItemIcons[size_t(mountSlot)]->GetAbsolutePos();
    screens::RightClick(form, *platform, at.X + 16, at.Y + 16);
  }
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [] {
                                           return SM_FitForm && SM_FitForm->Visible &&
                                                  SM_FitForm->FitFigure->Figure().MountNpc == kHorse;
                                         }),
                       "a right-click on the mount shows the fitting preview riding its horse");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(argv[12], x.Grab(1024, 768), 1024, 768);
  if (SM_FitForm) SM_FitForm->Hide();
  DoubleClick(form, *platform, *putIn.ItemIcons[size_t(mountSlot)]);
  ok &= screens::Check(ConfirmQuestion(form, *platform), "putting in asks first");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] { return screens::Sent(peer, std::string{83, 12, 1, char(mountSlot)}); }),
                       "OK sends 83/12 with the mount's carried slot");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return CarriedSlotOf(kMount) == 0 && collection.Grid[2]->Pickable &&
                                                  putIn.ItemIcons[size_t(mountSlot)]->ItemId() == 0;
                                         }),
                       "23/9 takes the mount and 83/16 lights its entry again");

  // A second robe goes into the costume collection and out again.
  upgrade.Carried[kSecondRobeSlot] = kRobe;
  peer.SendFrame(std::string{23, 8, char(kSecondRobeSlot)} + [] {
    std::string w(40, '\0');
    w[0] = char(kRobe);
    w[2] = 1;
    return w;
  }());
  screens::ClickOn(form, *platform, *collection.KindButtons[2]);
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [&] {
                                           return collection.Kind == 2 && collection.Grid[kRobeIndex]->ItemId() == kRobe &&
                                                  !collection.Grid[kRobeIndex]->Pickable &&
                                                  putIn.ItemIcons[kSecondRobeSlot]->ItemId() == kRobe;
                                         }),
                       "the costume button lists the robe's entry dark and the put-in panel shows the robe");
  DoubleClick(form, *platform, *putIn.ItemIcons[kSecondRobeSlot]);
  ok &= screens::Check(ConfirmQuestion(form, *platform), "putting a costume in asks first");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return screens::Sent(peer, std::string{83, 20, 1, char(kSecondRobeSlot)});
                                         }),
                       "OK sends 83/20 with the robe's carried slot");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return Player->BagItems[kSecondRobeSlot].Count() == 0 &&
                                                  collection.Grid[kRobeIndex]->Pickable;
                                         }),
                       "23/9 takes the robe and 8/13 marks it collected");
  screens::Mouse(form, platform::EventKind::MouseMove, 900, 700);
  screens::RunTicks(form, *platform, 400);
  const std::vector<uint16_t> costumeIn = x.Grab(1024, 768);
  screens::ClickOn(form, *platform, *collection.Grid[kRobeIndex]);
  screens::ClickOn(form, *platform, *collection.TakeButton);
  ok &= screens::Check(ConfirmQuestion(form, *platform), "taking a costume out asks first");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] { return screens::Sent(peer, std::string{83, 21, 1, char(kRobeIndex), 0}); }),
                       "OK sends 83/21 with the robe's collection index");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] { return CarriedSlotOf(kRobe) != 0 && !collection.Grid[kRobeIndex]->Pickable; }),
                       "23/8 gives the robe back and 8/13 clears its mark");
  return screens::FinishPeerShot(form, ok, costumeIn, argv[11]);
}
