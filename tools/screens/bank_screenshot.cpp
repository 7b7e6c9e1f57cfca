// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which answers the ground and bank requests
// as tools/testserver does, and receives his items. From the equipment window the bound elixir stack
// is dragged onto the map: the quantity window's OK and the question's OK send 23/3, and the stack
// flies to the ground on 23/3 (first shot, the mouse over it). A click on it sends 23/2 and it comes
// back on 23/2 and 23/6. The banker's 30/1 and 30/16 open the bank; a press marks the stack, the
// deposit arrow sends 30/2 and it lands on page 1 on 30/2 and 23/9 (second shot). A lucky bag arrives
// with the folder's lucky-bag page (23/122); a right click on it lists its prizes (third shot). The
// bank closes; 30/18 shows the rental window (fourth shot), whose OK sends 30/7 and is answered with
// 30/17 and 30/20; then 30/19 shows the carry-on bank menu with the time left (fifth shot). The online
// chest's list and counters (23/145, 23/144) show its panel; a double-click claims the reward (23/88,
// answered by 23/6 and 23/144) and the countdown runs (sixth shot). 73/4 opens the escort agency; a
// stack dragged onto the list is listed, whose fee shows (seventh shot), and sending it to a friend asks and
// sends 73/1 (answered by 23/9, 26/2 and 73/3). Before it, 30/15 opens the bank money window:
// a typed deposit sends 30/4, a typed and stepped withdrawal 30/3, and the answers change both sums
// (eighth shot); 23/138 opens the city treasury the same way, its withdrawal sending 23/85 (ninth
// shot); with two cities held by the walker's army a deposit sends 23/86 and the answers change
// both sums. Meant to run under Xvfb (see bank.sh). Exits with 1
// when any of that does not happen.
// Usage: bank_screenshot <sample folder> <ground.png> <bank.png> <luckybag.png> <rental.png> <carryon.png>
//        <chest.png> <escort.png> <money.png> <treasury.png>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "ArmySteps.h"
#include "BankSteps.h"
#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "army/CityManage.h"
#include "characters/Player.h"
#include "items/CL_Register.h"
#include "items/GdThingManage.h"
#include "items/LH_BlissBagList.h"
#include "items/LH_CarryOnBank.h"
#include "items/MS_OnlineTreasureForm.h"
#include "items/SM_BankForm.h"
#include "items/SM_BankMoneyForm.h"
#include "items/SM_EquipForm.h"
#include "items/SM_HumanItem.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "social/MS_ItemImg.h"
#include "support/GameServerPeer.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr uint16_t kElixir = 31;
constexpr uint16_t kLuckyBag = 40;

void Centre(const TSe_GrBasic& Element, int& X, int& Y) {
  const TPoint at = Element.GetAbsolutePos();
  X = at.X + Element.Width / 2;
  Y = at.Y + Element.Height / 2;
}

// Moves there, presses and lets go.
void ClickAt(TForm1& Form, platform::Platform& Client, int X, int Y) {
  screens::Mouse(Form, platform::EventKind::MouseMove, X, Y);
  screens::RunTicks(Form, Client, 120);
  screens::Press(Form, platform::EventKind::MouseDown, X, Y);
  screens::RunTicks(Form, Client, 40);
  screens::Press(Form, platform::EventKind::MouseUp, X, Y);
  screens::RunTicks(Form, Client, 80);
}

void ClickOn(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element) {
  int x = 0, y = 0;
  Centre(Element, x, y);
  ClickAt(Form, Client, x, y);
}

void DragTo(TForm1& Form, platform::Platform& Client, int FromX, int FromY, int ToX, int ToY) {
  screens::Mouse(Form, platform::EventKind::MouseMove, FromX, FromY);
  screens::RunTicks(Form, Client, 80);
  screens::Press(Form, platform::EventKind::MouseDown, FromX, FromY, platform::ssLeft);
  screens::RunTicks(Form, Client, 80);
  for (int i = 1; i <= 8; ++i) {
    screens::Mouse(Form, platform::EventKind::MouseMove, FromX + (ToX - FromX) * i / 8, FromY + (ToY - FromY) * i / 8);
    screens::RunTicks(Form, Client, 40);
  }
  screens::Press(Form, platform::EventKind::MouseUp, ToX, ToY);
  screens::RunTicks(Form, Client, 120);
}

// The requests the client sent, in hex, for a failed check.
void PrintRequests(const testsupport::GameServerPeer& Peer) {
  for (const std::string& p : Peer.Payloads()) {
    std::string hex;
    for (const char c : p) {
      static const char* digits = "0123456789ABCDEF";
      hex += digits[uint8_t(c) >> 4];
      hex += digits[uint8_t(c) & 15];
    }
    std::cout << "  sent " << hex << "\n";
  }
}

int CarriedSlotOf(uint16_t Id) {
  for (int s = 1; s <= 25; ++s)
    if (Player->BagItems[size_t(s)].ItemId() == Id && Player->BagItems[size_t(s)].Count() == 3) return s;
  return 0;
}

int32_t Shown(const TSe_Editor& Box) {
  return TSM_BankMoneyForm::AmountOf(Box) ? TSM_BankMoneyForm::AmountOf(Box)
                                          : std::atoi(Box.GetText().c_str());
}

std::string Amount(uint8_t Family, uint8_t Sub, int32_t Value) {
  return std::string{char(Family),     char(Sub),         char(Value),
                     char(Value >> 8), char(Value >> 16), char(Value >> 24)};
}

// Opens a money window by the server's messages and moves money both ways. Sums: the left and
// right balances at opening, the deposit (0: refused), the left and right after it, the
// withdrawal (typed one short, then stepped up by the arrow), the left and right after it.
bool MoneyWalk(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer,
               const std::vector<std::string>& Open, TSM_BankMoneyForm& Window,
               std::pair<uint8_t, uint8_t> In, std::pair<uint8_t, uint8_t> Out,
               const std::array<int32_t, 8>& Sums) {
  bool ok = true;
  for (const std::string& m : Open) Peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(Form, Client, 3000, [&] { return Window.Visible; }),
                       Window.Name + " opens on the server's message");
  screens::RunTicks(Form, Client, 300);
  const auto balances = [&](int32_t Left, int32_t Right) {
    return screens::RunTicks(Form, Client, 3000, [&] {
      return Shown(*Window.LeftBalanceEdit) == Left && Shown(*Window.RightBalanceEdit) == Right;
    });
  };
  ok &= screens::Check(balances(Sums[0], Sums[1]),
                       "it shows " + std::to_string(Sums[0]) + " and " + std::to_string(Sums[1]));
  // Deposit: typed on the right.
  const int32_t deposit = Sums[2] ? Sums[2] : 100;
  ClickOn(Form, Client, *Window.RightAmount);
  screens::Type(Form, std::to_string(deposit));
  screens::RunTicks(Form, Client, 100);
  ClickOn(Form, Client, *Window.DepositButton);
  if (Sums[2]) {
    ok &= screens::Check(
        screens::RunTicks(Form, Client, 3000,
                          [&] { return screens::Sent(Peer, Amount(In.first, In.second, deposit)); }),
        "the deposit arrow sends " + std::to_string(In.first) + "/" + std::to_string(In.second) + " with " +
            std::to_string(deposit));
    ok &= screens::Check(balances(Sums[3], Sums[4]),
                         "the answers show " + std::to_string(Sums[3]) + " and " + std::to_string(Sums[4]));
  } else {
    screens::RunTicks(Form, Client, 300);
    ok &= screens::Check(screens::SentCount(Peer, In.first, In.second) == 0,
                         "a deposit with too few cities sends nothing");
  }
  // Withdrawal: typed one short on the left, then the up arrow.
  ClickOn(Form, Client, *Window.LeftAmount);
  screens::Type(Form, std::to_string(Sums[5] - 1));
  screens::RunTicks(Form, Client, 100);
  const TPoint at = Window.GetAbsolutePos();
  ClickAt(Form, Client, at.X + 45, at.Y + 104);  // the left up arrow
  ok &= screens::Check(TSM_BankMoneyForm::AmountOf(*Window.LeftAmount) == Sums[5],
                       "the up arrow steps the amount to " + std::to_string(Sums[5]));
  ClickOn(Form, Client, *Window.WithdrawButton);
  ok &= screens::Check(
      screens::RunTicks(Form, Client, 3000,
                        [&] { return screens::Sent(Peer, Amount(Out.first, Out.second, Sums[5])); }),
      "the withdraw arrow sends " + std::to_string(Out.first) + "/" + std::to_string(Out.second) + " with " +
          std::to_string(Sums[5]));
  ok &= screens::Check(balances(Sums[6], Sums[7]),
                       "the answers show " + std::to_string(Sums[6]) + " and " + std::to_string(Sums[7]));
  if (!ok) PrintRequests(Peer);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 11) {
    std::cerr << "usage: bank_screenshot <sample folder> <ground.png> <bank.png> <luckybag.png> <rental.png> "
                 "<carryon.png> <chest.png> <escort.png> <money.png> <treasury.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "bank_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  testserver::BankSteps bank(kX, kY);
  peer.SetOnPayload([&bank](testsupport::GameServerPeer& p, const std::string& payload) {
    if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) p.SendFrame(answer);
    for (const std::string& m : bank.Answer(payload)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  // The feature switches (1/15): the trash can off, so a bound stack's drop falls to the ground.
  std::string switches{char(1), char(15)};
  switches.resize(2 + 51, '\0');
  switches[2 + 7] = switches[2 + 8] = 1;  // the carry-on bank and the escort
  switches[2 + 35] = 1;                    // the escort's minimum level
  peer.SendFrame(switches);
  for (const std::string& m : testserver::WalkerItems()) peer.SendFrame(m);
  peer.SendFrame(testserver::StatsRecord(20));  // level 20: enough for the escort
  peer.SendFrame(std::string{char(26), char(1), char(0x88), char(0x13), 0, 0});  // 5000 money for fees
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [] { return Player->BagItems[3].Count() == 3 && Player->Level == 20 && Player->Gold == 5000; }),
      "23/5 fills the carried slots (the bound elixirs in slot 3), 5/3 makes the walker level 20, 26/1 gives "
      "5000 money");
  ok &= screens::Check(SM_EquipForm && SM_BankForm && GdThingManage, "the equipment and bank windows are built");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[7]);

  // Drop: drag the stack from the equipment window onto the map, then the two OKs.
  SM_EquipForm->Show();
  screens::RunTicks(form, *platform, 400);
  int fx = 0, fy = 0;
  Centre(*SM_EquipForm->Carried[3], fx, fy);
  // An open spot of the map on the side away from the window.
  const int mapX = SM_EquipForm->X > 512 ? 200 : 820, mapY = 430;
  std::cout << "  equipment window at " << SM_EquipForm->X << "," << SM_EquipForm->Y << " " << SM_EquipForm->Width
            << "x" << SM_EquipForm->Height << "; drop at " << mapX << "," << mapY << "\n";
  DragTo(form, *platform, fx, fy, mapX, mapY);
  ok &= screens::Check(CY_ThrowThingNumMenu && CY_ThrowThingNumMenu->Visible,
                       "dropping the stack on the map asks how many");
  if (CY_ThrowThingNumMenu && CY_ThrowThingNumMenu->OkButton) ClickOn(form, *platform, *CY_ThrowThingNumMenu->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 2000, [] { return DialogBox && DialogBox->Visible && DialogBox->OkButton; }),
      "the bound stack's drop asks to be sure");
  screens::RunTicks(form, *platform, 800);  // the question box grows before it takes clicks
  if (DialogBox && DialogBox->OkButton) ClickOn(form, *platform, *DialogBox->OkButton);
  const bool dropped = screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] { return screens::Sent(peer, std::string("\x17\x03\x03\x03", 4)); }),
      "OK sends 23/3 (slot 3, 3 pieces)");
  if (!dropped) PrintRequests(peer);
  ok &= dropped;
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [] { return GdThingManage->GroundCount == 1 && !GdThingManage->DropLights.empty(); }),
      "on 23/3 the stack takes ground index 1 and flies from the walker");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           const TGdThing* t = GdThingManage->Items[1].get();
                                           return t && t->Shown && GdThingManage->DropLights.empty();
                                         }),
                       "it shows on the ground when the flight lands");
  SM_EquipForm->Hide();
  const TGdThing* ground = GdThingManage->Items[1].get();
  int gx = 0, gy = 0;
  if (ground) {
    gx = ground->ScreenX;
    gy = ground->ScreenY;
  }
  screens::Mouse(form, platform::EventKind::MouseMove, gx, gy);
  screens::RunTicks(form, *platform, 600);
  ok &= screens::Save(argv[2], x.Grab(1024, 768), 1024, 768);

  // Pick-up.
  ClickAt(form, *platform, gx, gy);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] { return screens::Sent(peer, std::string("\x17\x02\x01\x00", 4)); }),
      "a click on it sends 23/2 (ground index 1)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] { return GdThingManage->GroundCount == 0 && CarriedSlotOf(kElixir); }),
                       "on 23/2 and 23/6 it leaves the ground for a carried slot");
  screens::RunTicks(form, *platform, 600);

  // The banker opens the bank; the stack goes in.
  for (const std::string& m : bank.Open()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return SM_BankForm->Visible; }),
                       "30/16 shows the bank window");
  const int slot = CarriedSlotOf(kElixir);
  if (slot) ClickOn(form, *platform, *SM_BankForm->CarriedIcons[size_t(slot)]);
  ok &= screens::Check(slot && SM_BankForm->CarriedIcons[size_t(slot)]->Picked, "a press marks the stack");
  ClickOn(form, *platform, *SM_BankForm->DepositButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return screens::Sent(peer, std::string{30, 2, 1, char(slot)});
                                         }),
                       "the deposit arrow sends 30/2 (page 1, that slot)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return Player->BankPages[1].Slots[1].ItemId() == kElixir &&
                                                  Player->BagItems[size_t(slot)].Count() == 0;
                                         }),
                       "on 30/2 and 23/9 it lies in page 1's first slot");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, *platform, 600);
  ok &= screens::Save(argv[3], x.Grab(1024, 768), 1024, 768);

  // A lucky bag comes into slot 6 and the server's lucky-bag page with it; a right click lists it.
  peer.SendFrame(std::string{23, 8, 6} + testserver::WireItem(kLuckyBag, 1));
  std::ifstream page(std::string(argv[1]) + "/Server/BlissBagPage1.bin", std::ios::binary);
  peer.SendFrame(std::string(std::istreambuf_iterator<char>(page), {}));
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000, [] { return Player->BagItems[6].ItemId() == kLuckyBag; }),
      "23/8 puts the lucky bag into slot 6");
  screens::RunTicks(form, *platform, 400);
  int bx = 0, by = 0;
  Centre(*SM_BankForm->CarriedIcons[6], bx, by);
  screens::Mouse(form, platform::EventKind::MouseMove, bx, by);
  screens::RunTicks(form, *platform, 120);
  for (const platform::EventKind kind : {platform::EventKind::MouseDown, platform::EventKind::MouseUp}) {
    platform::InputEvent e;
    e.kind = kind;
    e.x = bx;
    e.y = by;
    e.button = platform::MouseButton::Right;
    form.HandleEvent(e);
    screens::RunTicks(form, *platform, 40);
  }
  ok &= screens::Check(screens::RunTicks(form, *platform, 2000, [] { return LH_BlissBagList->Visible; }),
                       "a right click on it lists its prizes");
  screens::Mouse(form, platform::EventKind::MouseMove, 1000, 700);
  screens::RunTicks(form, *platform, 600);
  ok &= screens::Save(argv[4], x.Grab(1024, 768), 1024, 768);
  LH_BlissBagList->Hide();
  ClickOn(form, *platform, *SM_BankForm->CloseButton);
  ok &= screens::Check(!SM_BankForm->Visible, "the close button hides the bank");

  // The carry-on bank: never rented, so 30/9 gets the rental window.
  for (const std::string& m : bank.Answer(std::string{30, 9})) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return LH_HireBankForm->Visible; }),
                       "30/18 shows the rental window");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, *platform, 600);
  ok &= screens::Save(argv[5], x.Grab(1024, 768), 1024, 768);
  ClickOn(form, *platform, *LH_HireBankForm->OkButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return screens::Sent(peer, std::string{30, 7, 1});
                                         }),
                       "OK sends 30/7 with the first offer");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return Player->BankRentUntil > 0; }),
                       "30/17 sets the expiry");
  for (const std::string& m : bank.Answer(std::string{30, 9})) peer.SendFrame(m);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000, [] { return LH_OpenBCarryonankForm->Visible; }),
      "once rented, 30/19 shows the carry-on bank menu");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, *platform, 600);
  ok &= screens::Save(argv[6], x.Grab(1024, 768), 1024, 768);
  LH_OpenBCarryonankForm->Hide();

  // The shot of a money window, then its close button (200, 157, 72 x 25) hides it. The shot waits
  // for a refusal's rising notice to pass, which would cross the announcement line.
  const auto shootAndClose = [&](TSM_BankMoneyForm& Window, const char* Path) {
    screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
    screens::RunTicks(form, *platform, 4000);
    ok &= screens::Save(Path, x.Grab(1024, 768), 1024, 768);
    ClickAt(form, *platform, Window.GetAbsolutePos().X + 236, Window.GetAbsolutePos().Y + 169);
    ok &= screens::Check(screens::RunTicks(form, *platform, 1000, [&] { return !Window.Visible; }),
                         "the close button hides " + Window.Name);
  };
  // The banker's money window: 1200 in the bank, 5000 carried. 1200 typed on the right goes in
  // (30/4), 499 typed on the left and stepped up once comes out (30/3).
  ok &= MoneyWalk(form, *platform, peer, bank.OpenMoney(), *SM_BankMoneyForm, {30, 4}, {30, 3},
                  {1200, 5000, 1200, 2400, 3800, 500, 1900, 4300});
  shootAndClose(*SM_BankMoneyForm, argv[9]);
  // The city treasury: 8000 in it; 300 comes out (23/85); a deposit with no cities owned is refused.
  ok &= MoneyWalk(form, *platform, peer, bank.OpenTreasury(), *MR_CityMoneyForm, {23, 86}, {23, 85},
                  {8000, 4300, 0, 0, 0, 300, 7700, 4600});
  shootAndClose(*MR_CityMoneyForm, argv[10]);
  // With two cities held by the walker's army the deposit goes in (23/86).
  for (const std::string& m : testserver::ArmyEntryMessages(kOwnId, false)) peer.SendFrame(m);
  peer.SendFrame(testserver::ArmyWarTags(kOwnId));
  peer.SendFrame(testserver::CityStates({1, 3}, testserver::kOwnArmy, B5("測試軍團"), 1));
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000, [] { return CityManage && CityManage->OwnedCityCount() == 2; }),
      "39/2, 39/9 and 41/5 give the walker's army two cities");
  for (const std::string& m : bank.OpenTreasury()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return MR_CityMoneyForm->Visible; }),
                       "23/138 opens the treasury again");
  ClickOn(form, *platform, *MR_CityMoneyForm->RightAmount);
  screens::Type(form, "1000");
  screens::RunTicks(form, *platform, 100);
  ClickOn(form, *platform, *MR_CityMoneyForm->DepositButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [&] { return screens::Sent(peer, Amount(23, 86, 1000)); }),
                       "the deposit arrow sends 23/86 with 1000");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return Shown(*MR_CityMoneyForm->LeftBalanceEdit) == 8700 &&
                                                  Shown(*MR_CityMoneyForm->RightBalanceEdit) == 3600;
                                         }),
                       "the answers show 8700 in the treasury and 3600 carried");
  MR_CityMoneyForm->Hide();
  screens::RunTicks(form, *platform, 4000);  // the rising notice of the deposit passes

  // The escort agency: a stack is listed, its fee shows, and it goes to Amy.
  peer.SendFrame(std::string{73, 4, 0});
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return CL_Register->Visible; }),
                       "73/4 opens the escort agency");
  const int listed = CarriedSlotOf(kElixir) ? CarriedSlotOf(kElixir) : 1;
  int ex = 0, ey = 0;
  Centre(*CL_Register->CarriedIcons[size_t(listed)], ex, ey);
  int lx = 0, ly = 0;
  Centre(*CL_Register->ConsignIcons[1], lx, ly);
  DragTo(form, *platform, ex, ey, lx, ly);
  ok &= screens::Check(CL_Register->Fee() == 50 && Player->BagItems[size_t(listed)].LockMark != 0,
                       "the stack dragged onto the list is listed for a fee of 50");
  CL_Register->RecipientBox->SetText("Amy");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, *platform, 600);
  ok &= screens::Save(argv[8], x.Grab(1024, 768), 1024, 768);
  ClickOn(form, *platform, *CL_Register->SendButton);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 2000, [] { return DialogBox && DialogBox->Visible && DialogBox->OkButton; }),
      "sending asks to be sure");
  if (DialogBox && DialogBox->OkButton) ClickOn(form, *platform, *DialogBox->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] {
                          return screens::Sent(peer, std::string{73, 1, 3, 'A', 'm', 'y', char(listed)});
                        }),
      "OK sends 73/1 to Amy with the listed slot");
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000, [&] { return Player->BagItems[size_t(listed)].Count() == 0; }),
      "on 23/9 the stack is gone");
  ClickOn(form, *platform, *CL_Register->CloseButton);
  // The online chest: the first reward may be claimed; a double-click claims it.
  for (const std::string& m : bank.Chest()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return MS_OnlineTreasureForm->Visible; }),
                       "23/145 and 23/144 show the chest");
  int cx = 0, cy = 0;
  Centre(*MS_OnlineTreasureForm->RewardIcon, cx, cy);
  screens::Mouse(form, platform::EventKind::MouseMove, cx, cy);
  screens::RunTicks(form, *platform, 120);
  for (int i = 0; i < 2; ++i) {
    screens::Press(form, platform::EventKind::MouseDown, cx, cy, i == 1 ? uint32_t(platform::ssDouble) : 0u);
    screens::RunTicks(form, *platform, 20);
    screens::Press(form, platform::EventKind::MouseUp, cx, cy);
    screens::RunTicks(form, *platform, 20);
  }
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return screens::Sent(peer, std::string{23, 88});
                                         }),
                       "a double-click on the reward sends 23/88");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return Player->TreasureStage == 1; }),
                       "23/144 counts it claimed and the countdown starts");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(form, *platform, 1500);

  return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[7]);
}
