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
// 39/90 starts the second; closing cancels it (39/51). "workshop 2" opens the weapon take-out on
// the army's stock (39/92): the second weapon and two units typed send 39/52. "buy" makes the
// walker the army's merchant and opens the purchase at the server's prices (39/97): 10 grain bought
// send 39/74, answered by the result lines (39/98). "citystore" gives the walker's army two cities,
// fills the carried slots and the city store and opens the treasury (23/46): a double-click on a
// store slot takes it out (23/35), two marked carried stacks are stored with the arrow (23/34), two
// marked store stacks taken out, stacks dragged across are stored and taken out, Ctrl over a carried
// move asks how many, and the close button hides the window. "donate" puts wood and bundles into the
// carried slots; the army window's donate button opens the donation window, where the marked wood
// and 1000 money typed are sent with OK (39/15) and the answer grows the army's resources.
// Meant to run under Xvfb (see armynpc.sh); exits with 1 when a step fails.
// Usage: armynpc_screenshot <sample folder> <founding.png> <respond.png> <charter.png> <salary.png>
//   <workshop.png> <purchase.png> <treasury.png> <donation.png>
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
#include "army/ArmyWorkshop.h"
#include "army/CC_OrgMake.h"
#include "army/CC_OrgPanel.h"
#include "army/CC_OrgTakeOut.h"
#include "army/CY_ModifyMemo.h"
#include "army/CY_Organ.h"
#include "army/CY_WareMenu.h"
#include "army/CityManage.h"
#include "army/Se_DonateForm.h"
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
#include "widgets/CY_MsgFlash.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

// Size handed to every Grab and Save, so the pixels taken and the pictures written agree. A
// different size for one of the two would break the row layout.
constexpr int kW = 1024;
constexpr int kH = 768;
// The same id goes to the entry messages, the army answers, the economy commands and RunWorldShot.
// It has to be one number everywhere, because the client finds its own rank in the army through
// the id it entered the world with.
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
// Walk has a fixed parameter list without room for paths, so main leaves them here before the run
// starts. The founding picture has no string of its own, as Walk hands its pixels back as the
// return value.
std::string gRespondShot, gCharterShot, gSalaryShot, gWorkshopShot, gPurchaseShot, gTreasuryShot, gDonationShot;

// Writes the four bytes lowest first, the order in which the expected payloads below carry their
// numbers: 3003 is 0x0BBB and becomes BB 0B 00 00. The cast to unsigned keeps the shift well
// defined for negative values. The string always has four bytes, zero bytes included, so it must
// be joined as a std::string and not through c_str().
std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}

// Sends the frames in list order, which matters where one message fills a window and a later one
// opens it. An empty list sends nothing, and then it is the wait after the call that fails.
void Serve(testsupport::GameServerPeer& peer, const std::vector<std::string>& messages) {
  for (const std::string& m : messages) peer.SendFrame(m);
}

// The founding commands are tried first, and the line goes to the economy commands only when they
// do not take it. The error text is dropped here, so a command that neither side accepts shows up
// as a timeout in the check that follows it.
std::vector<std::string> Command(const std::string& line) {
  std::vector<std::string> messages;
  std::string error;
  if (!testserver::ArmyFoundCommand(line, messages)) testserver::ArmyEconomyCommand(line, kOwnId, messages, error);
  return messages;
}

// OK on the confirmation box once it has slid into its place.
bool AnswerOk(TForm1& form, platform::Platform& client) {
  // The result says only whether the box appeared. That the OK had its effect is for the caller to
  // check, by waiting for the message it should send.
  if (!screens::RunTicks(form, client, 1000, [] { return DialogBox && DialogBox->Visible; })) return false;
  // A wait without a condition runs its full time. The button's place is read for the click, so
  // clicking while the box still moves could miss it.
  screens::RunTicks(form, client, 800);
  if (DialogBox->OkButton) screens::ClickOn(form, client, *DialogBox->OkButton);
  return true;
}

// Looks for the text anywhere within any chat line still held, so a prefix in front of it does no
// harm. The comparison is on bytes, so Chinese text must be passed through B5 first, as the
// callers do. Before the chat window exists the answer is simply no.
bool ChatHas(const std::string& text) {
  if (!TalkMsgForm) return false;
  for (const auto& m : TalkMsgForm->Messages())
    if (m.Text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

// Plays all the steps in one session, each starting from the state the one before left: the army
// founded first is the one whose charter, salary and stores are used later. Results are gathered
// with &=, which does not short-circuit, so a failed check is remembered while the following steps
// still run. Moving a section means checking which army, duty and carried stacks it relies on.
std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  // Each payload from the client is offered to the three answerers in turn, and whatever frames
  // they return go straight back. It is installed before the first frame is sent, so requests made
  // during the steps find their answer. A new answer belongs in one of these functions, and two of
  // them replying to the same message would send both replies.
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::ArmyAnswer(payload, kOwnId)) p.SendFrame(m);
    for (const std::string& m : testserver::ArmyFoundAnswer(payload, kOwnId)) p.SendFrame(m);
    for (const std::string& m : testserver::ArmyEconomyAnswer(payload)) p.SendFrame(m);
  });
  // The walker at level 30: enough to found (20) and to support (10).
  peer.SendFrame(testserver::StatsRecord(30));
  Serve(peer, testserver::ArmyEntryMessages(kOwnId));
  // Three separate messages have to have landed before the steps start, so the wait asks for all
  // of them together: the member list, the switch byte and the level.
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
  // The Big5 bytes serve both as the typed input and as the expected payload. Three characters
  // make six bytes, so the founding request is nine bytes long with its two message numbers and
  // the money choice.
  const std::string name = B5("蒼狼軍");
  screens::Type(form, name);
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [&] { return Se_ArmyCreateForm->NameEditor->GetText() == name; }),
                       "the typed name stands in the editor");
  screens::RunTicks(form, client, 400);
  // Taken before the OK click, which closes the window. The pixels are kept to the end of the walk
  // and returned there.
  std::vector<uint16_t> founding = x.Grab(kW, kH);
  screens::ClickOn(form, client, *Se_ArmyCreateForm->OkButton);
  // The length 3 is needed because the literal holds a zero byte: built from the bare literal, the
  // string would end after 39 and 1, and the money choice would be missing from the expected
  // bytes.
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
  // Hidden so that the Ctrl+W step in the charter section really tests the opening of the window
  // and does not find it already visible.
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
  // Rows count from 0, so two full rows plus half a row is the middle of the third. With a row
  // height of 20, for example, that is 50 pixels down, inside the row that spans 40 to 59. This
  // holds while the list is scrolled to its top.
  screens::Click(form, client, at.X + 100, at.Y + 2 * list.RowHeight + list.RowHeight / 2);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [&] { return list.MarkedLine == 2; }),
                       "a click marks the third army");
  screens::RunTicks(form, client, 400);
  // Saved before the respond button is clicked, as the question box would otherwise lie over the
  // list.
  ok &= screens::Save(gRespondShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *MR_RespondForm->RespondButton);
  ok &= screens::Check(AnswerOk(form, client), "the respond button asks to confirm");
  // 0x27 is 39 and 0x38 is 56. The founder id 3003 belongs to the row marked above, so marking
  // another row needs another id here. The prefix has no zero byte and may stay a plain literal,
  // whereas the zeros in the id are kept because Le32 returns a std::string.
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
  // The editor must hold the shown charter plus one carriage return, so the comparison adds the
  // same character. Comparing against the bare charter would never match.
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return Se_ChangeDeclareForm && Se_ChangeDeclareForm->Visible &&
                                                  Se_ChangeDeclareForm->Text() ==
                                                      MR_ArmyForm->CharterMemo->MemoText + "\r";
                                         }),
                       "the charter button opens the editor on the shown charter and a line break");
  screens::ClickOn(form, client, *Se_ChangeDeclareForm->Memo);
  screens::Type(form, B5("今晚戌時集合"));
  // The Return separates the new line from the old help text, which stays behind it in the
  // charter.
  screens::Key(form, platform::VK_RETURN);
  // Copied after the last key and before OK, so the expected payload is exactly what the memo held
  // when it was sent, old text and line breaks included.
  const std::string charter = Se_ChangeDeclareForm->Text();
  // Searching backwards from position 0 can only match at the very start, so this is a test for a
  // prefix. A plain find would also accept the line further down in the text.
  ok &= screens::Check(charter.rfind(B5("今晚戌時集合"), 0) == 0, "the typed line leads the charter");
  screens::ClickOn(form, client, *Se_ChangeDeclareForm->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, "\x27\x09" + charter); }),
      "OK sends 39/9 with the memo's bytes");
  // The chat line and the window are checked in one wait, since the answer changes both. The memo
  // is compared by its beginning only, because the help text follows the typed line.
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
  // The focus is the condition, so a click that did not reach the editor is reported here and not
  // as missing digits in the next step.
  ok &= screens::Check(screens::ClickUntil(form, client, *MR_GetSalaryForm->AmountEditor,
                                           [] {
                                             return Se_HInputDevice && Se_HInputDevice->FFocusedObject ==
                                                                           MR_GetSalaryForm->AmountEditor;
                                           }),
                       "a click puts the focus into the amount editor");
  screens::Type(form, "101");
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] { return MR_GetSalaryForm->AmountEditor->GetText() == "101"; }),
                       "101 is typed");
  ok &= screens::Check(
      screens::ClickUntil(form, client, *MR_GetSalaryForm->OkButton, [] { return DialogBox && DialogBox->Visible; }),
      "OK asks the question");
  // The box holds its question as separate lines. They are joined without a separator, so the
  // comparison does not depend on where the text was wrapped.
  std::string question;
  for (int i = 0; i < DialogBox->Lines.Count(); ++i) question += DialogBox->Lines[i];
  ok &= screens::Check(question == B5("確定使用 101 貢獻度 換取薪水 152 金，稅金 8 金"),
                       "101 points at policy 3: a salary of 152 and a tax of 8");
  // The box is handled by hand here instead of through AnswerOk, because the question has to be
  // read and the picture saved between its opening and the OK. The wait is the same one that
  // AnswerOk uses for the sliding.
  screens::RunTicks(form, client, 800);
  ok &= screens::Save(gSalaryShot, x.Grab(kW, kH), kW, kH);
  if (DialogBox->OkButton) screens::ClickOn(form, client, *DialogBox->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, "\x27\x3F" + Le32(101)); }),
      "OK sends 39/63 with the 101 points");
  ok &= screens::Check(!MR_GetSalaryForm->Visible, "and the salary window closes");

  // ---- Workshop ----
  Serve(peer, Command("workshop 1"));
  // Panels are counted from 1 here. Both item ids are compared, so a window that opens before its
  // panels are filled does not pass.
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
  // Six bytes with an explicit length, as the fourth is zero and would cut the string short. The
  // same bytes are handed to WorkshopDone below, so the finished unit the server reports is the
  // one that was asked for.
  const std::string unit("\x27\x14\x01\x00\x02\x01", 6);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, unit); }),
                       "the start button sends 39/20 for one unit of weapon kind 1");
  // Only one unit is requested at a time. Of the two ordered, one is running and Remaining counts
  // the one still to be asked for.
  ok &= screens::Check(CC_OrgMakeWeapon->UnitRunning && CC_OrgMakeWeapon->Remaining == 1 &&
                           CC_OrgMakeWeapon->TimeBar->Running(),
                       "its bar runs, one unit left");
  // Lets the bar advance before the picture is taken. The finished message is sent only after the
  // picture, since it would start the bar anew for the second unit.
  screens::RunTicks(form, client, 1500);
  ok &= screens::Save(gWorkshopShot, x.Grab(kW, kH), kW, kH);
  peer.SendFrame(testserver::WorkshopDone(unit));  // the server's 39/90, 3 s on
  // Counted, because the second request may look just like the first, and the test for a sent
  // message would already be satisfied by that one. The start button sent the first and 39/90 has
  // to bring out the second without another click.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::SentCount(peer, 39, 20) == 2; }),
      "the unit done (39/90) starts the second unit");
  // Remaining is 0 while the second unit is still running, so it does not mean that the workshop
  // is idle. That running unit is what the close button cancels next.
  ok &= screens::Check(ChatHas(B5("器械研發成功")) && CC_OrgMakeWeapon->Remaining == 0, "with the chat line 器械研發成功");
  screens::ClickOn(form, client, *CC_OrgMakeWeapon->CloseButtonBottom);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, 39, 51); }),
                       "closing the window cancels the running unit (39/51)");

  // ---- Weapon take-out ----
  std::string stock{char(39), char(92)};  // three of each of the ten weapons
  for (int k = 1; k <= 10; ++k) stock += Le32(3);
  peer.SendFrame(stock);
  Serve(peer, Command("workshop 2"));
  TCC_OrgTakeOut& takeOut = *CC_OrgWeaponTakeOut;
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] { return takeOut.Visible && takeOut.Panels[2]->ItemId != 0; }),
                       "\"workshop 2\" opens the weapon take-out on the army's stock (39/92)");
  screens::ClickOn(form, client, *takeOut.Panels[2]);
  screens::ClickOn(form, client, *takeOut.CountEditor);
  // Removes the digit already in the editor. Without it the 2 would be added to that digit and a
  // larger count would be asked for.
  screens::Key(form, platform::VK_BACK);
  screens::Type(form, "2");
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(takeOut.SelectedPanel == 2 && takeOut.CountEditor->GetText() == "2",
                       "the second weapon chosen and two units typed");
  screens::ClickOn(form, client, *takeOut.TakeOutButton);
  // The kind is worked out from the item shown in the chosen panel, so the expected request
  // follows the panel and not a fixed number. It needs the cast in the next line, since a variable
  // uint8_t may not be narrowed to char inside braces.
  const uint8_t kind = army_workshop::WeaponKindOf(takeOut.Panels[2]->ItemId);
  const std::string request{39, 52, char(kind), 2};
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, request); }),
                       "the take-out button sends 39/52 with that weapon's kind and the two units");
  // Compares whole messages, unlike ChatHas. It is kept as a function because it is used twice,
  // first to wait for the refusal to appear and then to wait for it to go.
  const auto refusal = [] {
    for (const rMsgFlash& m : MsgFlash->Messages)
      if (m.Text == B5("非城戰時間，無法進行領取！")) return true;
    return false;
  };
  ok &= screens::Check(screens::RunTicks(form, client, 2000, refusal),
                       "outside a city war the server refuses it (39/93 reason 2)");
  screens::ClickOn(form, client, *takeOut.CloseButtonBottom);
  ok &= screens::Check(!takeOut.Visible, "the close button hides it");
  // Waits at most 8000 for the flashing refusal to fade, so that it does not show in the purchase
  // picture. The result is not checked, as a message that lingers is no failure of the take-out.
  screens::RunTicks(form, client, 8000, [&] { return !refusal(); });

  // ---- Purchase ----
  Serve(peer, Command("buy"));
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return JD_BuyOrgReSrcForm && JD_BuyOrgReSrcForm->Visible &&
                                                  JD_BuyOrgReSrcForm->Prices[1] == 30 &&
                                                  CY_OrganManage->OwnDuty == kDutyMerchant;
                                         }),
                       "\"buy\" makes the walker the merchant and opens the purchase at the server's prices");
  // Index 1 is grain in the editors as in the prices, so 10 units at the price of 30 awaited above
  // give the total of 300.
  screens::ClickOn(form, client, *JD_BuyOrgReSrcForm->Editors[1]);
  screens::RunTicks(form, client, 300);
  screens::Type(form, "10");
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] { return JD_BuyOrgReSrcForm->Total == 300; }),
                       "10 grain typed cost 300 gold");
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gPurchaseShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *JD_BuyOrgReSrcForm->BuyButton);
  // The request always carries five amounts of four bytes, with zeros for what is not bought: 2 +
  // 5 * 4 makes 22 bytes.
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
  Serve(peer, Command("citystore"));
  // One slot or more of each side is compared together with the visibility, so the clicks below do
  // not start on a half-filled window. Slots count from 1, and the same numbers appear in the
  // requests.
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return CY_WareMenu && CY_WareMenu->Visible &&
                                                  CY_WareMenu->StoreIcons[1]->ItemId() == 21957 &&
                                                  CY_WareMenu->StoreIcons[2]->Count == 3 &&
                                                  CY_WareMenu->CarriedIcons[3]->ItemId() == 21964;
                                         }),
                       "\"citystore\" fills the city store (23/43) and the carried slots (23/8) and opens the "
                       "treasury (23/46)");
  ok &= screens::Check(CityManage && CityManage->OwnedCityCount() == 2, "the walker's army holds two cities (41/5)");
  const auto mid = [](TSM_HumanItem* icon) { return screens::Centre(*icon); };
  const TPoint store1 = mid(CY_WareMenu->StoreIcons[1]);
  screens::Mouse(form, platform::EventKind::MouseMove, store1.X, store1.Y);
  screens::RunTicks(form, client, 120);
  // A double-click is two full presses of which the second carries the ssDouble flag. The flag is
  // set by hand here, so two quick presses without it would not make the same input.
  for (int i = 0; i < 2; ++i) {
    screens::Press(form, platform::EventKind::MouseDown, store1, i == 1 ? uint32_t(platform::ssDouble) : 0u);
    screens::RunTicks(form, client, 20);
    screens::Press(form, platform::EventKind::MouseUp, store1);
    screens::RunTicks(form, client, 20);
  }
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string{23, 35, 1}); }),
      "a double-click on the first store slot takes it out (23/35 [1])");
  // A single click marks a stack, as the next steps show, and a double-click begins with one. A
  // mark left behind would put slot 1 into the next take-out.
  ok &= screens::Check(screens::RunTicks(form, client, 300, [] { return !CY_WareMenu->StoreIcons[1]->Picked; }),
                       "and leaves no mark on it");
  screens::RunTicks(form, client, 600);  // past the double-click time
  // Marks: a click on each of two carried stacks marks it, the store arrow sends both.
  for (int slot : {1, 2}) {
    screens::ClickOn(form, client, *CY_WareMenu->CarriedIcons[size_t(slot)]);
    screens::RunTicks(form, client, 600);
  }
  ok &= screens::Check(CY_WareMenu->CarriedIcons[1]->Picked && CY_WareMenu->CarriedIcons[2]->Picked &&
                           !CY_WareMenu->CarriedIcons[3]->Picked,
                       "a click marks a carried stack and the mark stays");
  // The pointer is moved off the icons first, so that the picture shows the marks without anything
  // that hovering brings up.
  screens::MouseAway(form, client);
  ok &= screens::Save(gTreasuryShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *CY_WareMenu->StoreButton);
  // Each store or take-out request in this section has different slot bytes, so one sent earlier
  // cannot pass for a later one. Keep that in mind when changing slots.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string{23, 34, 1, 2}); }),
      "the store arrow sends the two marked slots (23/34 [1 2])");
  ok &= screens::Check(!CY_WareMenu->CarriedIcons[1]->Picked, "and clears the marks");
  for (int slot : {1, 2}) {
    screens::ClickOn(form, client, *CY_WareMenu->StoreIcons[size_t(slot)]);
    screens::RunTicks(form, client, 600);
  }
  ok &= screens::Check(CY_WareMenu->StoreIcons[1]->Picked && CY_WareMenu->StoreIcons[2]->Picked,
                       "a click on each of two store stacks marks it");
  screens::ClickOn(form, client, *CY_WareMenu->TakeOutButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string{23, 35, 1, 2}); }),
      "two marked store slots and the take-out arrow send 23/35 [1 2]");
  // Drags: a carried stack onto the store stores it, a store stack onto the carried side takes it
  // out, and Ctrl held over a move between carried slots asks how many.
  const auto drag = [&](TSM_HumanItem* from, TSM_HumanItem* to, uint32_t shift) {
    const TPoint a = mid(from), b = mid(to);
    screens::Mouse(form, platform::EventKind::MouseMove, a.X, a.Y);
    screens::RunTicks(form, client, 80);
    // The extra key state goes with the press only; the moves and the release carry none. The Ctrl
    // drag below therefore depends on what the client notes at the press.
    screens::Press(form, platform::EventKind::MouseDown, a, shift | platform::ssLeft);
    screens::RunTicks(form, client, 80);
    for (int i = 1; i <= 8; ++i) {
      // Multiplying before dividing makes the last step land exactly on the target: 100 pixels
      // give 12, 25, 37 and so on up to 100. Dividing first would move 12 each time and stop at
      // 96.
      screens::Mouse(form, platform::EventKind::MouseMove, a.X + (b.X - a.X) * i / 8, a.Y + (b.Y - a.Y) * i / 8);
      screens::RunTicks(form, client, 40);
    }
    screens::Press(form, platform::EventKind::MouseUp, b);
    // Long enough that the next press does not count as the second half of a double-click.
    screens::RunTicks(form, client, 600);
  };
  // The request names only the source slot 3. The store slot it is dropped on does not appear in
  // it, so any slot on that side would do for this check.
  drag(CY_WareMenu->CarriedIcons[3], CY_WareMenu->StoreIcons[9], 0);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string{23, 34, 3}); }),
      "a carried stack dragged onto the store is stored (23/34 [3])");
  drag(CY_WareMenu->StoreIcons[2], CY_WareMenu->CarriedIcons[15], 0);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string{23, 35, 2}); }),
      "a store stack dragged onto the carried side is taken out (23/35 [2])");
  drag(CY_WareMenu->CarriedIcons[1], CY_WareMenu->CarriedIcons[10], platform::ssCtrl);
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] { return CY_ThrowThingNumMenu && CY_ThrowThingNumMenu->Visible; }),
                       "Ctrl + drag between carried slots opens the split dialog");
  // The dialog is put away unanswered, which leaves the carried stack whole and frees the close
  // button for the next click.
  if (CY_ThrowThingNumMenu) CY_ThrowThingNumMenu->Hide();
  screens::ClickOn(form, client, *CY_WareMenu->CloseButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return !CY_WareMenu->Visible; }),
                       "the close button hides the treasury");

  // ---- Donation ----
  // Back in the test server's army, where the walker is a member with his contribution.
  Serve(peer, testserver::ArmyEntryMessages(kOwnId, false));
  Serve(peer, Command("donate"));
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return Player->BagItems[6].ItemId() == testserver::kDonationWood &&
                                                  Player->BagItems[7].Count() == 2;
                                         }),
                       "\"donate\" puts seven wood and two bundles into carried slots 6 and 7 (23/8)");
  screens::Key(form, 'W', platform::ssCtrl);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return MR_ArmyForm->Visible; }),
                       "Ctrl+W opens the army window");
  // The donate button belongs to the first tab, so that tab is chosen by code whichever one the
  // window was left on.
  MR_ArmyForm->SelectTab(0);
  screens::RunTicks(form, client, 200);
  screens::ClickOn(form, client, *MR_ArmyForm->DonateButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return Se_DonateForm && Se_DonateForm->Visible; }),
                       "the overview's donate button opens the donation window");
  // Put away once the donation window is open, so it neither covers the icons to be clicked nor
  // shows in the picture.
  MR_ArmyForm->Hide();
  // An icon has the same number as its carried slot. Slot 1 still holds a stack that cannot be
  // donated, so its icon stays empty and the list has gaps instead of closing up.
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] {
                                           return Se_DonateForm->Icons[6]->ItemId() == testserver::kDonationWood &&
                                                  Se_DonateForm->Icons[7]->ItemId() == testserver::kDonationBundle &&
                                                  Se_DonateForm->Icons[1]->ItemId() == 0;
                                         }),
                       "it lists the wood and the bundles, not the other carried stacks");
  screens::ClickOn(form, client, *Se_DonateForm->Icons[6]);
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] {
                                           return Se_DonateForm->ResourceGain[4] == 350 &&
                                                  Se_DonateForm->ItemContribution == 350;
                                         }),
                       "the marked wood gives wood +350 and 35 contribution");
  screens::ClickOn(form, client, *Se_DonateForm->MoneyEditor);
  screens::RunTicks(form, client, 200);
  screens::Type(form, "1000");
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return Se_DonateForm->Money == 1000; }),
                       "1000 money typed");
  screens::MouseAway(form, client);
  ok &= screens::Save(gDonationShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *Se_DonateForm->OkButton);
  // Seven bytes: 39, 15, the money 1000 as E8 03 00 00, then the slot number 6. No amount is sent
  // for the slot, so the marked stack goes as a whole.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, "\x27\x0F" + Le32(1000) + '\x06'); }),
      "OK sends 39/15 with the money and the wood's slot");
  ok &= screens::Check(!Se_DonateForm->Visible, "and closes the window");
  // The client's resources are numbered one higher than the server's table: wood is 4 here and 3
  // there, gold 1 here and 0 there. The wood grows by the 350 shown in the window and the gold by
  // the 1000 typed. The empty slot confirms that all seven pieces were given.
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return CY_OrganManage->Resources[4] == testserver::kArmyResources[3] + 350 &&
                                                  CY_OrganManage->Resources[1] == testserver::kArmyResources[0] + 1000 &&
                                                  Player->BagItems[6].Count() == 0;
                                         }),
                       "the answer (39/22, 39/21, 23/9) grows the army's wood and gold and empties the slot");
  return founding;
}

int main(int argc, char** argv) {
  // Ten entries are the program name and nine paths. A wrong call returns 2, which keeps it apart
  // from the 1 of a failed step.
  if (argc < 10) {
    std::cerr << "usage: armynpc_screenshot <sample folder> <founding.png> <respond.png> <charter.png> "
                 "<salary.png> <workshop.png> <purchase.png> <treasury.png> <donation.png>\n";
    return 2;
  }
  // These must be set before RunWorldShot, as Walk saves its pictures while that call is running.
  // Arguments 1 and 2, the sample folder and the founding picture, are not copied, since
  // RunWorldShot receives the whole argument list.
  gRespondShot = argv[3];
  gCharterShot = argv[4];
  gSalaryShot = argv[5];
  gWorkshopShot = argv[6];
  gPurchaseShot = argv[7];
  gTreasuryShot = argv[8];
  gDonationShot = argv[9];
  return screens::RunWorldShot(argc, argv, "armynpc_screenshot", kOwnId, kMap, kX, kY, Walk);
}
