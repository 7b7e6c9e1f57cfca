// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer and receives the test server's army at
// world entry: the army switch (1/15), "測試軍團" with five members and the walker as 副軍團長
// (39/2), its resources, a facility and an attribute. Ctrl+W opens the army window on its overview
// (sending 39/64); the members tab lists the five; P2001 marked and made 護軍 in the duty box sends
// 39/10, and the server's answer (39/2 again) moves him up the list. Grabs the overview, the members
// after the move and the offices page. On the facilities page the warehouse row marked and upgraded
// sends 39/57 [1][1] and the server's 39/70 shows it building; the policy window raises 學習技能
// and OK sends 39/58, whose six 39/68 answers reach the policy list; then the strength page, and
// on the skills page the first skill researched sends 39/62 [1], answered by 39/76. With the other
// armies known (43/4, 39/77) the war page lists the hostile rival and the ally, whose row refuses
// hostility; on the board a typed post sends 39/59 and comes back (39/71) under the walker's head.
// On the emblem page the walker fills the canvas, draws a frame, a ring and a line with the tools
// and uploads it (39/18); the server's answer (39/30) makes it the army's emblem, which the page's
// sample strip and the walker's name then show.
// Meant to run under Xvfb (see army.sh); exits with 1 when a step fails.
// Usage: army_screenshot <sample folder> <overview.png> <members.png> <offices.png> <facilities.png>
//   <policy.png> <strength.png> <skills.png> <relations.png> <board.png> <emblem.png> <uploaded.png>
#include <iostream>
#include <string>
#include <vector>

#include "ArmySteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "army/CY_Organ.h"
#include "army/Ensign.h"
#include "characters/Player.h"
#include "army/MR_EnsignPage.h"
#include "army/MR_ExponentForm.h"
#include "army/MR_Form.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "shell/FuncsManage.h"
#include "support/GameServerPeer.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/LH_HumHead.h"
#include "widgets/MR_BoardList.h"
#include "widgets/MR_ImgListBox.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
std::string gMembersShot, gOfficesShot, gFacilitiesShot, gPolicyShot, gStrengthShot, gSkillsShot, gWarShot,
    gBoardShot, gEmblemShot, gUploadedShot;

std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}

// Clicks row Row of a list, then OK on the question that the button brings up.
void MarkAndConfirm(TForm1& form, platform::Platform& client, const TMR_ImgListBox& list, int32_t row,
                    const TSe_GrBasic& button, bool& ok) {
  const TPoint at = list.GetAbsolutePos();
  screens::Click(form, client, at.X + 60, at.Y + row * list.ImageRowHeight + list.ImageRowHeight / 2);
  screens::RunTicks(form, client, 200);
  ok &= screens::Check(list.MarkedLine == row, "a click marks the row");
  screens::ClickOn(form, client, button);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return DialogBox && DialogBox->Visible; }),
                       "the button asks to confirm");
  screens::RunTicks(form, client, 800);  // the box has slid into its place
  if (DialogBox && DialogBox->OkButton) screens::ClickOn(form, client, *DialogBox->OkButton);
}

// The screen point of a window position of the army window.
TPoint OnArmyWindow(int32_t WX, int32_t WY) {
  const TPoint at = MR_ArmyForm->GetAbsolutePos();
  return {at.X + WX, at.Y + WY};
}

// The middle of an emblem canvas cell and of a palette swatch, on the screen.
TPoint CanvasCell(int32_t CX, int32_t CY) {
  const TPoint o = TMR_EnsignPage::CanvasOrigin();
  return OnArmyWindow(o.X + 10 * CX + 5, o.Y + 10 * CY + 5);
}
TPoint Swatch(uint8_t Colour) {
  const TPoint p = TMR_EnsignPage::PaletteOrigin();
  return OnArmyWindow(p.X + (Colour % 8) * 15 + 11, p.Y + (Colour / 8) * 15 + 11);
}

// Picks a colour and a tool, then drags from one cell to another with the left button.
void DrawShape(TForm1& form, platform::Platform& client, uint8_t Colour, int32_t Tool, TPoint From, TPoint To) {
  TMR_EnsignPage& page = *MR_ArmyForm->EnsignPage;
  const TPoint swatch = Swatch(Colour);
  screens::Click(form, client, swatch.X, swatch.Y);
  screens::ClickOn(form, client, *page.ToolButtons[size_t(Tool)]);
  screens::Mouse(form, platform::EventKind::MouseMove, From.X, From.Y);
  screens::RunTicks(form, client, 60);
  screens::Press(form, platform::EventKind::MouseDown, From, platform::ssLeft);
  screens::RunTicks(form, client, 60);
  for (int step = 1; step <= 4; ++step) {
    screens::Press(form, platform::EventKind::MouseMove,
                   TPoint{From.X + (To.X - From.X) * step / 4, From.Y + (To.Y - From.Y) * step / 4},
                   platform::ssLeft);
    screens::RunTicks(form, client, 40);
  }
  screens::Press(form, platform::EventKind::MouseUp, To);
  screens::RunTicks(form, client, 100);
}

int32_t LineOf(const std::string& Name) {
  const auto& names = MR_ArmyForm->MemberList->ColumnStrings;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == Name) return int32_t(i);
  return -1;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  // The server's answer to a duty change, as tools/testserver gives it.
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::ArmyAnswer(payload, kOwnId)) p.SendFrame(m);
  });
  for (const std::string& m : testserver::ArmyEntryMessages(kOwnId)) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return OrgMemberCount == 5 && FuncsManage &&
                                                  FuncsManage->Flag(3) &&
                                                  CY_OrganManage->OwnDuty == kDutyVice &&
                                                  CY_OrganManage->Facilities[2] == 3;
                                         }),
                       "the army of five arrives with the army switch on, the walker as vice-leader");
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning

  screens::Key(form, 'W', platform::ssCtrl);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return MR_ArmyForm && MR_ArmyForm->Visible; }),
      "Ctrl+W opens the army window");
  ok &= screens::Check(MR_ArmyForm->CurrentTab == 0, "on its overview page");
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string("\x27\x40", 2)); }),
      "showing it sends 39/64");
  screens::RunTicks(form, client, 400);
  std::vector<uint16_t> overview = x.Grab(kW, kH);

  screens::ClickOn(form, client, *MR_ArmyForm->Tabs[1]);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [] { return MR_ArmyForm->CurrentTab == 1 && MR_ArmyForm->MemberList->LineCount() == 5; }),
      "the members tab lists the five members");
  ok &= screens::Check(MR_ArmyForm->DutyBox->Visible, "a vice-leader sees the duty box");
  ok &= screens::Check(LineOf("P2001") == 4, "P2001, a member, is last");

  // P2001's row is marked with a click, then made 護軍 in the duty box.
  const TBK_BiImgList& list = *MR_ArmyForm->MemberList;
  const TPoint at = list.GetAbsolutePos();
  screens::Click(form, client, at.X + 120, at.Y + 4 * list.RowHeight + list.RowHeight / 2);
  screens::RunTicks(form, client, 200);
  ok &= screens::Check(MR_ArmyForm->MarkedName() == "P2001", "a click marks P2001's row");
  MR_ArmyForm->DutyBox->SetItemIndex(1);
  MR_ArmyForm->DutyBox->ApplySelection();
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return DialogBox && DialogBox->Visible; }),
                       "choosing 護軍 asks to confirm");
  screens::RunTicks(form, client, 800);  // the box has slid into its place
  if (DialogBox && DialogBox->OkButton) screens::ClickOn(form, client, *DialogBox->OkButton);
  ok &=
      screens::Check(screens::RunTicks(form, client, 2000,
                                       [&] { return screens::Sent(peer, "\x27\x0A" + Le32(2001) + "\x03"); }),
                     "OK sends 39/10 with P2001 and duty 3");
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return LineOf("P2001") == 3; }),
                       "the answer (39/2) moves P2001 up, behind the other 護軍");
  ok &= screens::Check(CY_OrganManage->MemberDuty(2001) == kDutyGuard, "with his new duty");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gMembersShot, x.Grab(kW, kH), kW, kH);

  screens::ClickOn(form, client, *MR_ArmyForm->Tabs[2]);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [] { return MR_ArmyForm->CurrentTab == 2 && MR_ArmyForm->GuardNames[1] == "P2001"; }),
      "the offices page names both 護軍");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gOfficesShot, x.Grab(kW, kH), kW, kH);

  screens::ClickOn(form, client, *MR_ArmyForm->Tabs[3]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return MR_ArmyForm->CurrentTab == 3 &&
                                                  MR_ArmyForm->FacilityList->LineCount() == 6 &&
                                                  MR_ArmyForm->UpgradeButton->Visible;
                                         }),
                       "the facilities page lists six facilities and shows the vice-leader the upgrade");
  MarkAndConfirm(form, client, *MR_ArmyForm->FacilityList, 0, *MR_ArmyForm->UpgradeButton, ok);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string("\x27\x39\x01\x01", 4)); }),
      "OK sends 39/57 with the warehouse and the upgrade");
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return CY_OrganManage->BuildingFacility == 1 &&
                                                  MR_ArmyForm->FacilityList->GaugeMax == 240;
                                         }),
                       "the answer (39/70) shows the warehouse building toward level 1");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gFacilitiesShot, x.Grab(kW, kH), kW, kH);

  screens::ClickOn(form, client, *MR_ArmyForm->PolicyButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [] { return MR_ExponentForm && MR_ExponentForm->Visible && MR_ExponentForm->Values[1] == 5; }),
      "the policy button opens the policy window with the army's values");
  screens::ClickOn(form, client, *MR_ExponentForm->RightArrows[1]);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return MR_ExponentForm->Values[1] == 6; }),
                       "the right arrow raises 學習技能 to 6");
  screens::RunTicks(form, client, 300);
  ok &= screens::Save(gPolicyShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *MR_ExponentForm->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] { return screens::Sent(peer, std::string("\x27\x3A\x06\x0A\x0A\x0A\x0A\x0A", 8)); }),
      "OK sends 39/58 with the six values");
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return !MR_ExponentForm->Visible && CY_OrganManage->Policies[1] == 6 &&
                                                  MR_ArmyForm->PolicyList->RecordOf(0)->ValueA == 6;
                                         }),
                       "the window hides and the answers (39/68) reach the policy list");

  screens::ClickOn(form, client, *MR_ArmyForm->Tabs[4]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return MR_ArmyForm->CurrentTab == 4 &&
                                                  CY_OrganManage->TroopTotal() == 6600 &&
                                                  CY_OrganManage->WeaponTotal() == 56;
                                         }),
                       "the strength page with the server's troops and weapons");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gStrengthShot, x.Grab(kW, kH), kW, kH);

  screens::ClickOn(form, client, *MR_ArmyForm->Tabs[5]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return MR_ArmyForm->CurrentTab == 5 &&
                                                  MR_ArmyForm->SkillList->LineCount() == 8 &&
                                                  MR_ArmyForm->ResearchButton->Visible;
                                         }),
                       "the skills page lists the eight army skills");
  MarkAndConfirm(form, client, *MR_ArmyForm->SkillList, 0, *MR_ArmyForm->ResearchButton, ok);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string("\x27\x3E\x01", 3)); }),
      "OK sends 39/62 with slot 1");
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return CY_OrganManage->ResearchingSkill == 1; }),
      "the answer (39/76) shows the first skill under research");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gSkillsShot, x.Grab(kW, kH), kW, kH);

  // The other armies (43/4) and the relations (39/77); the cities' siege news stays with the war walk.
  for (const std::string& m : testserver::ArmyWorldMessages())
    if (m.size() >= 2 && ((m[0] == 43 && m[1] == 4) || (m[0] == 39 && m[1] == 77))) peer.SendFrame(m);
  screens::ClickOn(form, client, *MR_ArmyForm->Tabs[6]);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return MR_ArmyForm->CurrentTab == 6 &&
                                                  MR_ArmyForm->RelationList->LineCount() == 2;
                                         }),
                       "the war page lists the rival and the ally");
  {
    const TBK_BiImgList& relations = *MR_ArmyForm->RelationList;
    const TPoint at = relations.GetAbsolutePos();
    screens::Click(form, client, at.X + 120, at.Y + relations.ImageRowHeight + relations.ImageRowHeight / 2);
    screens::RunTicks(form, client, 200);
    ok &= screens::Check(relations.MarkedLine == 1, "a click marks the ally's row");
  }
  screens::ClickOn(form, client, *MR_ArmyForm->HostileButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 1000, [] { return DialogBox && !DialogBox->Visible; }) &&
          !screens::Sent(peer, 39, 65),
      "hostility toward the ally is refused without a request");
  screens::RunTicks(form, client, 300);
  ok &= screens::Save(gWarShot, x.Grab(kW, kH), kW, kH);

  screens::ClickOn(form, client, *MR_ArmyForm->Tabs[7]);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [] { return MR_ArmyForm->CurrentTab == 7 && MR_ArmyForm->PostButton->Visible; }),
      "the board page shows the vice-leader the editor");
  ok &= screens::Check(screens::ClickUntil(form, client, *MR_ArmyForm->BoardEditor,
                                           [] {
                                             return Se_HInputDevice &&
                                                    Se_HInputDevice->FFocusedObject == MR_ArmyForm->BoardEditor;
                                           }),
                       "a click puts the focus into the board editor");
  screens::Type(form, "Gather at noon");
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] { return MR_ArmyForm->BoardEditor->MemoText == "Gather at noon"; }),
                       "the post is typed");
  ok &= screens::Check(screens::ClickUntil(form, client, *MR_ArmyForm->PostButton,
                                           [&] { return screens::Sent(peer, std::string("\x27\x3BGather at noon")); }),
                       "the post button sends 39/59 with the typed text");
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return MR_ArmyForm->BoardList->LineCount() == 1 &&
                                                  MR_ArmyForm->BoardHeads[0]->Visible;
                                         }),
                       "the post comes back (39/71) under the walker's head");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gBoardShot, x.Grab(kW, kH), kW, kH);

  // The emblem page: a blue field, a yellow frame, a red ring and a white line, then the upload.
  screens::ClickOn(form, client, *MR_ArmyForm->Tabs[8]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return MR_ArmyForm->CurrentTab == 8 && MR_ArmyForm->EnsignPage->Visible &&
                                                  MR_ArmyForm->EnsignPage->UploadButton->Visible;
                                         }),
                       "the emblem page shows the vice-leader the upload button");
  TMR_EnsignPage& page = *MR_ArmyForm->EnsignPage;
  ok &= screens::Check(page.HelpMemo->MemoText.find(B5("團徽是24x24格")) == 0,
                       "the help memo shows the system help's emblem lines");
  const auto cell = [&page](int cx, int cy) { return page.Editor.Canvas[size_t(24 * cx + cy)]; };
  DrawShape(form, client, 6, 4, CanvasCell(10, 10), CanvasCell(10, 10));
  ok &= screens::Check(page.ToolMode == TMR_EnsignPage::kFill && cell(0, 0) == 6 && cell(23, 23) == 6,
                       "the fill tool paints the blank canvas blue");
  DrawShape(form, client, 3, 2, CanvasCell(1, 1), CanvasCell(22, 22));
  ok &= screens::Check(cell(1, 1) == 3 && cell(22, 12) == 3 && cell(12, 22) == 3 && cell(12, 12) == 6,
                       "the rectangle tool draws a yellow frame");
  DrawShape(form, client, 1, 3, CanvasCell(5, 5), CanvasCell(18, 18));
  ok &= screens::Check(cell(5, 11) == 1 || cell(5, 12) == 1, "the ellipse tool draws a red ring");
  DrawShape(form, client, 14, 1, CanvasCell(8, 15), CanvasCell(15, 8));
  ok &= screens::Check(cell(8, 15) == 14 && cell(15, 8) == 14, "the line tool draws a white line");
  ok &= screens::Check(page.Editor.History.size() == 5u, "each shape is one undo step");
  screens::Hover(form, client, screens::Centre(*page.ToolButtons[3]));
  ok &= screens::Save(gEmblemShot, x.Grab(kW, kH), kW, kH);

  screens::ClickOn(form, client, *page.UploadButton);
  const std::string upload =
      std::string("\x27\x12", 2) + std::string(page.Editor.UploadBuffer.begin(), page.Editor.UploadBuffer.end());
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, upload); }),
                       "the upload button sends 39/18 with the packed canvas");
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&page] {
                                           const rEnsign* own = Player && Player->TitleIcon >= 0
                                                                    ? CY_OrganManage->EnsignAt(Player->TitleIcon)
                                                                    : nullptr;
                                           return own && own->Pixels == page.Editor.UploadBuffer &&
                                                  !page.SampleNames.empty() &&
                                                  page.SampleNames[0] == B5("本團團徽");
                                         }),
                       "the answer (39/30) makes it the army's emblem, first in the sample strip");
  screens::Key(form, 'W', platform::ssCtrl);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return !MR_ArmyForm->Visible; }),
                       "Ctrl+W closes the army window");
  screens::MouseAway(form, client);
  screens::RunTicks(form, client, 3500, [] { return !NoticeBox || !NoticeBox->Visible; });
  ok &= screens::Save(gUploadedShot, x.Grab(kW, kH), kW, kH);
  return overview;
}

int main(int argc, char** argv) {
  if (argc < 13) {
    std::cerr << "usage: army_screenshot <sample folder> <overview.png> <members.png> <offices.png> "
                 "<facilities.png> <policy.png> <strength.png> <skills.png> <relations.png> <board.png> "
                 "<emblem.png> <uploaded.png>\n";
    return 2;
  }
  gMembersShot = argv[3];
  gOfficesShot = argv[4];
  gFacilitiesShot = argv[5];
  gPolicyShot = argv[6];
  gStrengthShot = argv[7];
  gSkillsShot = argv[8];
  gWarShot = argv[9];
  gBoardShot = argv[10];
  gEmblemShot = argv[11];
  gUploadedShot = argv[12];
  return screens::RunWorldShot(argc, argv, "army_screenshot", kOwnId, kMap, kX, kY, Walk);
}
