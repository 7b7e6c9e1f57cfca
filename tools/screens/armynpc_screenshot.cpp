// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer and receives the test server's army at
// world entry (the founding switch, byte 27 of 1/15, on). The army windows an NPC conversation
// opens: "found" gives the walker 500000 money and opens the founding window (39/66); a typed name
// and OK send 39/1 [0][name], answered by the founding result and the new army with the walker as
// its leader, whose window opens. "respond" lists ten of twelve armies (39/65) in the response
// window (39/67); a marked row and OK on the question send 39/56 with its founder. The leader's
// charter button opens the charter editor on the help text; a typed line and OK send 39/9, which
// comes back published (39/11) into the army window with the chat line "軍團訊息:頒布軍團新規章".
// "salary" sets the salary policy 3 (39/68) and opens the salary window (39/78): 101 points ask
// for 152 gold with a tax of 8, and OK sends 39/63 [101]. "workshop 1" opens the weapon research
// on academy tier 2; two units started send 39/20 for the first, whose bar runs, and the server's
// 39/90 starts the second; closing cancels it (39/51). "buy" makes the walker the army's merchant
// and opens the purchase at the server's prices (39/97): 10 grain bought send 39/74, answered by
// the result lines (39/98). "treasury" fills the city store (23/43) and opens the treasury (23/46);
// a double-click on a store slot takes it out (23/35) and the close button hides the window.
// Meant to run under Xvfb (see armynpc.sh); exits with 1 when a step fails.
// Usage: armynpc_screenshot <sample folder> <founding.png> <respond.png> <charter.png> <salary.png>
//   <workshop.png> <purchase.png> <treasury.png>
#include <iostream>
#include <string>
#include <vector>

#include "ArmyEconomySteps.h"
#include "ArmyFoundSteps.h"
#include "ArmySteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "army/CC_OrgMake.h"
#include "army/CC_OrgPanel.h"
#include "army/CY_ModifyMemo.h"
#include "army/CY_Organ.h"
#include "army/CY_WareMenu.h"
#include "items/SM_HumanItem.h"
#include "army/JD_BuyOrgReSrcForm.h"
#include "army/MR_Form.h"
#include "army/MR_GetSalaryForm.h"
#include "army/MR_RespondForm.h"
#include "army/Se_ArmyCreateForm.h"
#include "army/Se_ChangeDeclareForm.h"
#include "characters/Player.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "shell/FuncsManage.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/CC_TimeBar.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
std::string gRespondShot, gCharterShot, gSalaryShot, gWorkshopShot, gPurchaseShot, gTreasuryShot;

std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}

void Serve(testsupport::GameServerPeer& peer, const std::vector<std::string>& messages) {
  for (const std::string& m : messages) peer.SendFrame(m);
}

std::vector<std::string> Command(const std::string& line) {
  std::vector<std::string> messages;
  std::string error;
  if (!testserver::ArmyFoundCommand(line, messages)) testserver::ArmyEconomyCommand(line, kOwnId, messages, error);
  return messages;
}

// OK on the confirmation box once it has slid into its place.
bool AnswerOk(TForm1& form, platform::Platform& client) {
  if (!screens::RunTicks(form, client, 1000, [] { return DialogBox && DialogBox->Visible; })) return false;
  screens::RunTicks(form, client, 800);
  if (DialogBox->OkButton) screens::ClickOn(form, client, *DialogBox->OkButton);
  return true;
}

bool ChatHas(const std::string& text) {
  if (!TalkMsgForm) return false;
  for (const auto& m : TalkMsgForm->Messages())
    if (m.Text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::ArmyAnswer(payload, kOwnId)) p.SendFrame(m);
    for (const std::string& m : testserver::ArmyFoundAnswer(payload, kOwnId)) p.SendFrame(m);
    for (const std::string& m : testserver::ArmyEconomyAnswer(payload)) p.SendFrame(m);
  });
  // The walker at level 30: enough to found (20) and to support (10).
  peer.SendFrame(testserver::StatsRecord(30));
  Serve(peer, testserver::ArmyEntryMessages(kOwnId));
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return OrgMemberCount == 5 && FuncsManage &&
                                                  FuncsManage->Flag(27) != 0 && Player && Player->Level == 30;
                                         }),
                       "the army arrives with the founding switch on, the walker at level 30");
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning

  // ---- Founding ----
  Serve(peer, Command("found"));
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return Se_ArmyCreateForm && Se_ArmyCreateForm->Visible && Player &&
                                                  Player->Gold == testserver::kFoundingMoney;
                                         }),
                       "\"found\" gives the money and opens the founding window (39/66)");
  const std::string name = B5("蒼狼軍");
  screens::Type(form, name);
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [&] { return Se_ArmyCreateForm->NameEditor->GetText() == name; }),
                       "the typed name stands in the editor");
  screens::RunTicks(form, client, 400);
  std::vector<uint16_t> founding = x.Grab(kW, kH);
  screens::ClickOn(form, client, *Se_ArmyCreateForm->OkButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] { return screens::Sent(peer, std::string("\x27\x01\x00", 3) + name); }),
                       "OK sends 39/1 with the money choice and the name");
  ok &= screens::Check(!Se_ArmyCreateForm->Visible, "and the founding window closes");
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] {
                                           return CY_OrganManage->ArmyName == name &&
                                                  CY_OrganManage->OwnDuty == kDutyLeader && MR_ArmyForm &&
                                                  MR_ArmyForm->Visible;
                                         }),
                       "the answer (39/1 result 0, 39/2) makes the walker leader of the new army and opens its window");
  MR_ArmyForm->Hide();

  // ---- Founding response ----
  Serve(peer, Command("respond"));
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return MR_RespondForm && MR_RespondForm->Visible &&
                                                  MR_RespondForm->CandidateList->LineCount() == 10;
                                         }),
                       "\"respond\" opens the response window with ten of the twelve armies");
  const TBK_BiImgList& list = *MR_RespondForm->CandidateList;
  const TPoint at = list.GetAbsolutePos();
  screens::Click(form, client, at.X + 100, at.Y + 2 * list.RowHeight + list.RowHeight / 2);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [&] { return list.MarkedLine == 2; }),
                       "a click marks the third army");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gRespondShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *MR_RespondForm->RespondButton);
  ok &= screens::Check(AnswerOk(form, client), "the respond button asks to confirm");
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, "\x27\x38" + Le32(3003)); }),
      "OK sends 39/56 with that army's founder");
  screens::ClickOn(form, client, *MR_RespondForm->CloseButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return !MR_RespondForm->Visible; }),
                       "the close button hides the response window");

  // ---- Charter ----
  screens::Key(form, 'W', platform::ssCtrl);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return MR_ArmyForm->Visible; }),
                       "Ctrl+W opens the new army's window");
  ok &= screens::Check(MR_ArmyForm->ChangeCharterButton->Visible, "the leader sees the charter button");
  screens::ClickOn(form, client, *MR_ArmyForm->ChangeCharterButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return Se_ChangeDeclareForm && Se_ChangeDeclareForm->Visible &&
                                                  Se_ChangeDeclareForm->Text() ==
                                                      MR_ArmyForm->CharterMemo->MemoText + "\r";
                                         }),
                       "the charter button opens the editor on the shown charter and a line break");
  screens::ClickOn(form, client, *Se_ChangeDeclareForm->Memo);
  screens::Type(form, B5("今晚戌時集合"));
  screens::Key(form, platform::VK_RETURN);
  const std::string charter = Se_ChangeDeclareForm->Text();
  ok &= screens::Check(charter.rfind(B5("今晚戌時集合"), 0) == 0, "the typed line leads the charter");
  screens::ClickOn(form, client, *Se_ChangeDeclareForm->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, "\x27\x09" + charter); }),
      "OK sends 39/9 with the memo's bytes");
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return ChatHas(B5("軍團訊息:頒布軍團新規章")) &&
                                                  MR_ArmyForm->CharterMemo->MemoText.rfind(B5("今晚戌時集合"), 0) == 0;
                                         }),
                       "the published charter (39/11) fills the army window and writes the chat line");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gCharterShot, x.Grab(kW, kH), kW, kH);
  MR_ArmyForm->Hide();

  // ---- Salary ----
  Serve(peer, Command("salary"));
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return MR_GetSalaryForm && MR_GetSalaryForm->Visible &&
                                                  CY_OrganManage->Policies[5] == 3;
                                         }),
                       "\"salary\" sets the salary policy 3 and opens the salary window (39/78)");
  screens::RunTicks(form, client, 300);
  screens::ClickOn(form, client, *MR_GetSalaryForm->AmountEditor);
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] {
                                           return Se_HInputDevice &&
                                                  Se_HInputDevice->FFocusedObject == MR_GetSalaryForm->AmountEditor;
                                         }),
                       "a click puts the focus into the amount editor");
  screens::Type(form, "101");
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] { return MR_GetSalaryForm->AmountEditor->GetText() == "101"; }),
                       "101 is typed");
  screens::ClickOn(form, client, *MR_GetSalaryForm->OkButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1500, [] { return DialogBox && DialogBox->Visible; }),
                       "OK asks the question");
  std::string question;
  for (int i = 0; i < DialogBox->Lines.Count(); ++i) question += DialogBox->Lines[i];
  ok &= screens::Check(question == B5("確定使用 101 貢獻度 換取薪水 152 金，稅金 8 金"),
                       "101 points at policy 3: a salary of 152 and a tax of 8");
  screens::RunTicks(form, client, 800);
  ok &= screens::Save(gSalaryShot, x.Grab(kW, kH), kW, kH);
  if (DialogBox->OkButton) screens::ClickOn(form, client, *DialogBox->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, "\x27\x3F" + Le32(101)); }),
      "OK sends 39/63 with the 101 points");
  ok &= screens::Check(!MR_GetSalaryForm->Visible, "and the salary window closes");

  // ---- Workshop ----
  Serve(peer, Command("workshop 1"));
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return CC_OrgMakeWeapon && CC_OrgMakeWeapon->Visible &&
                                                  CC_OrgMakeWeapon->Panels[1]->ItemId == 21963 &&
                                                  CC_OrgMakeWeapon->Panels[2]->ItemId == 21957;
                                         }),
                       "\"workshop 1\" opens the weapon research on academy tier 2: two weapons");
  screens::ClickOn(form, client, *CC_OrgMakeWeapon->CountUp);
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] { return CC_OrgMakeWeapon->CountEditor->GetText() == "2"; }),
                       "the up arrow counts two units");
  screens::ClickOn(form, client, *CC_OrgMakeWeapon->StartButton);
  const std::string unit("\x27\x14\x01\x00\x02\x01", 6);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, unit); }),
                       "the start button sends 39/20 for one unit of weapon kind 1");
  ok &= screens::Check(CC_OrgMakeWeapon->UnitRunning && CC_OrgMakeWeapon->Remaining == 1 &&
                           CC_OrgMakeWeapon->TimeBar->Running(),
                       "its bar runs, one unit left");
  screens::RunTicks(form, client, 1500);
  ok &= screens::Save(gWorkshopShot, x.Grab(kW, kH), kW, kH);
  peer.SendFrame(testserver::WorkshopDone(unit));  // the server's 39/90, 3 s on
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::SentCount(peer, 39, 20) == 2; }),
      "the unit done (39/90) starts the second unit");
  ok &= screens::Check(ChatHas(B5("器械研發成功")) && CC_OrgMakeWeapon->Remaining == 0, "with the chat line 器械研發成功");
  screens::ClickOn(form, client, *CC_OrgMakeWeapon->CloseButtonBottom);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, 39, 51); }),
                       "closing the window cancels the running unit (39/51)");

  // ---- Purchase ----
  Serve(peer, Command("buy"));
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return JD_BuyOrgReSrcForm && JD_BuyOrgReSrcForm->Visible &&
                                                  JD_BuyOrgReSrcForm->Prices[1] == 30 &&
                                                  CY_OrganManage->OwnDuty == kDutyMerchant;
                                         }),
                       "\"buy\" makes the walker the merchant and opens the purchase at the server's prices");
  screens::ClickOn(form, client, *JD_BuyOrgReSrcForm->Editors[1]);
  screens::RunTicks(form, client, 300);
  screens::Type(form, "10");
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] { return JD_BuyOrgReSrcForm->Total == 300; }),
                       "10 grain typed cost 300 gold");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gPurchaseShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *JD_BuyOrgReSrcForm->BuyButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           return screens::Sent(peer, "\x27\x4A" + Le32(10) + Le32(0) + Le32(0) +
                                                                          Le32(0) + Le32(0));
                                         }),
                       "the buy button sends 39/74 with the 10 grain");
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return ChatHas(B5("軍團購入糧資源數量10")); }),
      "the answer (39/98) names the grain bought");
  JD_BuyOrgReSrcForm->Hide();

  // ---- City treasury ----
  Serve(peer, Command("treasury"));
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return CY_WareMenu && CY_WareMenu->Visible &&
                                                  CY_WareMenu->StoreIcons[1]->ItemId() == 21957 &&
                                                  CY_WareMenu->StoreIcons[2]->Count == 3;
                                         }),
                       "\"treasury\" fills the city store (23/43) and opens the treasury (23/46)");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gTreasuryShot, x.Grab(kW, kH), kW, kH);
  const TPoint icon = CY_WareMenu->StoreIcons[1]->GetAbsolutePos();
  screens::Mouse(form, platform::EventKind::MouseMove, icon.X + 16, icon.Y + 16);
  screens::RunTicks(form, client, 120);
  for (int i = 0; i < 2; ++i) {
    screens::Press(form, platform::EventKind::MouseDown, icon.X + 16, icon.Y + 16,
                   i == 1 ? uint32_t(platform::ssDouble) : 0u);
    screens::RunTicks(form, client, 20);
    screens::Press(form, platform::EventKind::MouseUp, icon.X + 16, icon.Y + 16);
    screens::RunTicks(form, client, 20);
  }
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string{23, 35, 1}); }),
      "a double-click on the first store slot takes it out (23/35 [1])");
  screens::ClickOn(form, client, *CY_WareMenu->CloseButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return !CY_WareMenu->Visible; }),
                       "the close button hides the treasury");
  return founding;
}

int main(int argc, char** argv) {
  if (argc < 9) {
    std::cerr << "usage: armynpc_screenshot <sample folder> <founding.png> <respond.png> <charter.png> "
                 "<salary.png> <workshop.png> <purchase.png> <treasury.png>\n";
    return 2;
  }
  gRespondShot = argv[3];
  gCharterShot = argv[4];
  gSalaryShot = argv[5];
  gWorkshopShot = argv[6];
  gPurchaseShot = argv[7];
  gTreasuryShot = argv[8];
  return screens::RunWorldShot(argc, argv, "armynpc_screenshot", kOwnId, kMap, kX, kY, Walk);
}
