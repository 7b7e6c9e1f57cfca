// Starts the client on the sample program folder through the real window, enters the world as the
// test server's "walker" through the test server peer, which answers as tools/testserver does, and
// receives his general 關平 and the growth goods. The skill book opened for 關平 (as the equipment
// window opens it) teaches 鼓舞 into his first slot (28/8, answered by 28/2; first shot before Study);
// the status window's breakthrough opens the breakthrough window, whose request (8/5, after the
// question) is answered with 8/9 and shows the new points (second shot); the server's 5/21 offers the
// element stone used from the equipment window opens the element window, an element is chosen
// (fourth shot, the confirmation page) and OK changes it (23/75, answered by 8/1); last the server's
// 5/21 offers the shapes of transformation 1 (third shot) and 變身 takes the first (5/1, answered by
// 5/20). Meant to run
// under Xvfb (see growth.sh). Exits with 1 when any of that does not happen.
// Usage: growth_screenshot <sample folder> <learn.png> <breakthrough.png> <transform.png> <element.png>
#include <iostream>
#include <string>
#include <vector>

#include "GrowthSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/Se_StatusInfoForm.h"
#include "items/EquipFormSeams.h"
#include "items/SM_EquipForm.h"
#include "items/SM_HumanItem.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "skills/CC_NpcLearnSklForm.h"
#include "skills/LH_NpcStrengthenForm.h"
#include "skills/LH_TransformElementForm.h"
#include "skills/LN_ChgBodyForm.h"
#include "skills/SM_SkillPanel.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr uint8_t kElementSlot = testserver::GrowthSteps::kFirstSlot + 4;

using testserver::GrowthSteps;

void Click(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& On) {
  const TPoint at = screens::Centre(On);
  screens::Click(Form, Client, at.X, at.Y);
  screens::RunTicks(Form, Client, 100);
}

void DoubleClick(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& On) {
  const TPoint at = screens::Centre(On);
  screens::Mouse(Form, platform::EventKind::MouseMove, at.X, at.Y);
  screens::RunTicks(Form, Client, 120);
  for (int i = 0; i < 2; ++i) {
    screens::Press(Form, platform::EventKind::MouseDown, at, i == 1 ? uint32_t(platform::ssDouble) : 0u);
    screens::RunTicks(Form, Client, 20);
    screens::Press(Form, platform::EventKind::MouseUp, at);
    screens::RunTicks(Form, Client, 20);
  }
}

void Rest(TForm1& Form, platform::Platform& Client) {
  screens::Mouse(Form, platform::EventKind::MouseMove, 1000, 740);
  screens::RunTicks(Form, Client, 400);
}

// OK on the question box.
void Confirm(TForm1& Form, platform::Platform& Client) {
  if (DialogBox && DialogBox->Visible && DialogBox->OkButton) Click(Form, Client, *DialogBox->OkButton);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: growth_screenshot <sample folder> <learn.png> <breakthrough.png> <transform.png> "
                 "<element.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "growth_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  GrowthSteps growth(kOwnId);
  peer.SetOnPayload([&growth](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : growth.Answer(payload)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  peer.SendFrame(testserver::StatsRecord(20));
  peer.SendFrame(testserver::GeneralRecords());
  for (const std::string& m : testserver::GrowthItems()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return Player->General(1) && Player->General(1)->Present &&
                                                  Player->BagItems[kElementSlot].ItemId() == GrowthSteps::kElementItem;
                                         }),
                       "15/8 brings 關平 and 23/8 the growth goods");
  ok &= screens::Check(CC_NpcLearnSklForm && LH_NpcStrengthenForm && LN_ChgBodyForm && LH_TransformElementForm,
                       "the growth windows are built with the game windows");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(kW, kH), argv[5]);
  TFollowNpc& general = *Player->General(1);

  // The skill book: its window for 關平, the empty first slot, Study.
  equip_form_seams::WindowHooks.LearnSkillOpenForBook(GrowthSteps::kSkillBook, 0, 1);
  ok &= screens::Check(CC_NpcLearnSklForm->Visible && CC_NpcLearnSklForm->NewSkill == GrowthSteps::kBookSkill,
                       "the skill book opens its window with 鼓舞 as the new skill");
  Click(form, *platform, *CC_NpcLearnSklForm->Rows[1]);
  ok &= screens::Check(CC_NpcLearnSklForm->SelectedSlot == 1, "a click chooses the first slot");
  Rest(form, *platform);
  ok &= screens::Save(argv[2], x.Grab(kW, kH), kW, kH);
  Click(form, *platform, *CC_NpcLearnSklForm->StudyButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [&] { return screens::Sent(peer, std::string("\x1C\x08\x01\x0F\x01", 5)); }),
                       "Study sends 28/8 (general 1, book slot 15, target slot 1)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [&] {
                                           return !CC_NpcLearnSklForm->Visible &&
                                                  general.GeneralSkills[1].Id == GrowthSteps::kBookSkill;
                                         }),
                       "28/2 puts 鼓舞 into 關平's first slot and the window closes");

  // The breakthrough, opened as the status window's button opens it.
  StatusFormHooks.ShowBreakthrough(general);
  ok &= screens::Check(LH_NpcStrengthenForm->Visible && LH_NpcStrengthenForm->ItemTotal == 2,
                       "the breakthrough window shows 關平 with his two summon items");
  Click(form, *platform, *LH_NpcStrengthenForm->StrengthenButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000, [] { return DialogBox && DialogBox->Visible; }),
                       "突破 asks first");
  Confirm(form, *platform);
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [&] { return screens::Sent(peer, std::string("\x08\x05\x01\x11", 4)); }),
                       "OK sends 8/5 (general 1, summon item slot 17)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [&] {
                                           return general.StrengthenLevel == 1 &&
                                                  LH_NpcStrengthenForm->NewPoints[1] == 2 &&
                                                  LH_NpcStrengthenForm->NewPoints[4] == 1;
                                         }),
                       "8/9 adds a star and shows +2 and +1 beside counters 1 and 4");
  Rest(form, *platform);
  ok &= screens::Save(argv[3], x.Grab(kW, kH), kW, kH);
  Click(form, *platform, *LH_NpcStrengthenForm->CloseButtonBottom);
  ok &= screens::Check(!LH_NpcStrengthenForm->Visible && general.GeneralBytes[1] == 2 && general.GeneralBytes[4] == 1,
                       "closing adds the new points to 關平's counters");

  // The element stone from the equipment window.
  SM_EquipForm->X = 520;
  SM_EquipForm->Show();
  screens::RunTicks(form, *platform, 300);
  DoubleClick(form, *platform, *SM_EquipForm->Carried[kElementSlot]);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000, [] { return LH_TransformElementForm->Visible; }),
                       "using the element stone opens the element window");
  SM_EquipForm->Hide();
  const int element = Player->Attr24 == 4 ? 1 : 4;
  Click(form, *platform, *LH_TransformElementForm->ElementButtons[size_t(element)]);
  ok &= screens::Check(LH_TransformElementForm->ConfirmPage->Visible, "an element turns to the confirmation page");
  Rest(form, *platform);
  ok &= screens::Save(argv[5], x.Grab(kW, kH), kW, kH);
  Click(form, *platform, *LH_TransformElementForm->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 2000,
                        [&] { return screens::Sent(peer, std::string{char(23), char(75), char(kElementSlot), char(element)}); }),
      "OK sends 23/75 (the stone's slot and the element)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000, [&] { return Player->Attr24 == element; }),
                       "8/1 code 24 changes the walker's element");
  // The transformation the server offers.
  peer.SendFrame(testserver::TransformOffer(1));
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000, [] { return LN_ChgBodyForm->Visible; }),
                       "5/21 shows the seven shapes of transformation 1");
  ok &= screens::Check(LN_ChgBodyForm->Width == 462 && LN_ChgBodyForm->ChosenShape == 10,
                       "two columns, the window 462 wide, the first shape chosen");
  Rest(form, *platform);
  const std::vector<uint16_t> shot = x.Grab(kW, kH);
  Click(form, *platform, *LN_ChgBodyForm->ChangeButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                         [&] { return screens::Sent(peer, std::string("\x05\x01\x01\x00\x0A\x00", 6)); }),
                       "變身 sends 5/1 (transformation 1, shape 10)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000, [] { return Player->TransformId == 10; }),
                       "5/20 turns the walker into the shape");

  return screens::FinishPeerShot(form, ok, shot, argv[4]);
}
