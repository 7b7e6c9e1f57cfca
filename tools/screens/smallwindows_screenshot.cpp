// Starts the client on the sample program folder through the real window (SDL) and enters the world
// as "walker" through the test server peer, answered as tools/testserver answers.
// The memoir book: the server's unlock set (5/6) unlocks entries 1, 8 and 9; Ctrl+T opens the roster,
// whose memoir button opens the book on its first bracket: 趙雲 (entry 1) shows his memoir, 張飛
// (entry 2) is locked ("?????", the question picture, a black figure) until the server's 5/7 unlocks
// him ("武將列傳更新"); grabbed as the first picture; the third bracket holds 呂布 (entry 8).
// The bliss bags: five lucky bags needing two free slots (the folder's lucky-bag page, 23/122) and
// three chests come into the bag; the equipment button opens the bag, a right click on the lucky
// bags offers them to the repeated opener with 5 in its count, 3 is typed and started: each use
// (23/15) waits for the server's result (23/9, 23/15) before the next, grabbed half-way as the second
// picture; after three uses it idles with two left. A chest whose use is refused stops at once. Started
// again, the run ends when a scene change closes the scene's windows.
// Meant to run under Xvfb (see smallwindows.sh). Exits with 1 when any of that does not happen.
// Usage: smallwindows_screenshot <sample folder> <memoir.png> <bliss.png>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EventSteps.h"
#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "SmallWindowSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_TeamForm.h"
#include "items/LH_BlissBagList.h"
#include "items/SM_EquipForm.h"
#include "items/SM_HumanItem.h"
#include "missions/SM_NpcBookForm.h"
#include "missions/SM_SelectList.h"
#include "missions/ZW_BlissBagContinue.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr uint16_t kLuckyBag = 40, kChest = 44;
std::string gFolder, gBlissShot;

bool Wait(TForm1& Form, platform::Platform& Client, const std::function<bool()>& Done, const char* What) {
  return screens::Check(screens::RunTicks(Form, Client, 3000, Done), What);
}

void ClickLine(TForm1& Form, platform::Platform& Client, const TSM_SelectList& List, int Line) {
  const TRect r = List.GetScreenRect();
  screens::Click(Form, Client, r.Left + 30, r.Top + (Line - List.TopLine) * List.RowHeight + List.RowHeight / 2);
}

std::vector<uint16_t> MemoirBook(screens::XScreen& X, TForm1& Form, platform::Platform& Client,
                                 testsupport::GameServerPeer& Peer, bool& Ok) {
  Peer.SendFrame(testserver::MemoirSet({1, 8, 9}));
  Ok &= Wait(Form, Client, [] { return Player->MemoirBits[0] == 0x80 && Player->MemoirBits[1] == 0x81; },
             "5/6 unlocks entries 1, 8 and 9");
  screens::Key(Form, 'T', platform::ssCtrl);
  Ok &= Wait(Form, Client, [] { return Se_TeamForm && Se_TeamForm->Visible; }, "Ctrl+T opens the roster");
  if (!Se_TeamForm || !SM_NpcBookForm) return X.Grab(kW, kH);
  screens::ClickOn(Form, Client, *Se_TeamForm->Story);
  Ok &= Wait(Form, Client, [] { return SM_NpcBookForm->Visible; }, "its memoir button opens the book");
  Se_TeamForm->Hide();
  TSM_NpcBookForm& book = *SM_NpcBookForm;
  Ok &= screens::Check(book.Tab == 1 && book.List->LineCount() == 6 && book.PageCount == 1,
                       "the first bracket lists its six generals on one page");
  ClickLine(Form, Client, *book.List, 0);
  Ok &= Wait(Form, Client, [&] { return book.ShownName == B5("趙雲") && !book.Unknown; },
             "entry 1 is unlocked: 趙雲 with his memoir");
  ClickLine(Form, Client, *book.List, 1);
  Ok &= Wait(Form, Client, [&] { return book.Unknown && book.ShownProfession == "?????" && book.QuestionPic >= 0; },
             "entry 2 is locked: ?????, the question picture");
  Peer.SendFrame(testserver::MemoirChange(1, 0xC0));
  Ok &= Wait(Form, Client,
             [] {
               return TSM_NpcBookForm::IsUnlocked(2) && NoticeBox && NoticeBox->Visible &&
                      NoticeBox->Lines.Count() > 0 && NoticeBox->Lines[0] == B5("武將列傳更新");
             },
             "5/7 unlocks entry 2 and says 武將列傳更新");
  ClickLine(Form, Client, *book.List, 1);
  Ok &= Wait(Form, Client, [&] { return book.ShownName == B5("張飛") && !book.Unknown; },
             "and 張飛 shows with his memoir");
  screens::RunTicks(Form, Client, 400);
  std::vector<uint16_t> shot = X.Grab(kW, kH);
  screens::ClickOn(Form, Client, *book.Tabs[3]);
  Ok &= Wait(Form, Client, [&] { return book.Tab == 3 && book.List->LineCount() == 1; }, "the third bracket holds one");
  ClickLine(Form, Client, *book.List, 0);
  Ok &= Wait(Form, Client, [&] { return book.ShownName == B5("呂布"); }, "呂布, entry 8, unlocked");
  book.Hide();
  return shot;
}

void BlissBags(screens::XScreen& X, TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer,
               bool& Ok, bool& Answering) {
  std::ifstream page(gFolder + "/Server/BlissBagPage1.bin", std::ios::binary);
  Peer.SendFrame(std::string(std::istreambuf_iterator<char>(page), {}));
  for (const std::string& m : testserver::BlissBagsCarried()) Peer.SendFrame(m);
  int bags = 0, chests = 0;
  Ok &= Wait(Form, Client,
             [&] {
               for (int s = 1; s <= 25; ++s) {
                 if (Player->BagItems[size_t(s)].ItemId() == kLuckyBag) bags = s;
                 if (Player->BagItems[size_t(s)].ItemId() == kChest) chests = s;
               }
               return bags && chests && Player->BagItems[size_t(bags)].Count() == 5;
             },
             "five lucky bags and three chests come into the bag");
  if (!bags || !chests || !SM_SysTemBar || !ZW_BlissBagContinue) return;
  if (MsgFlash) MsgFlash->Messages.clear();
  screens::ClickOn(Form, Client, *SM_SysTemBar->SystemButtons[2]);
  Ok &= Wait(Form, Client, [] { return SM_EquipForm && SM_EquipForm->Visible; }, "the equipment button opens the bag");
  SM_EquipForm->SetPosition(40, 120);
  screens::RunTicks(Form, Client, 200);
  TZW_BlissBagContinue& opener = *ZW_BlissBagContinue;
  const TPoint at = screens::Centre(*SM_EquipForm->Carried[size_t(bags)]);
  screens::RightClick(Form, Client, at.X, at.Y);
  Ok &= Wait(Form, Client, [&] { return opener.Visible && opener.ItemId == kLuckyBag; },
             "a right click on the lucky bags offers them to the repeated opener");
  Ok &= screens::Check(LH_BlissBagList && LH_BlissBagList->Visible && opener.Visible,
                       "beside the list of their prizes");
  if (LH_BlissBagList) LH_BlissBagList->SetPosition(650, 110);  // moved off the bag, as a player would
  Ok &= screens::Check(opener.RepeatKind == TZW_BlissBagContinue::kBlissBag && opener.CountEdit->GetText() == "5",
                       "as bliss bags, with the five carried in the count");
  screens::ClickOn(Form, Client, *opener.CountEdit);
  screens::Key(Form, platform::VK_BACK);
  screens::Type(Form, "3");
  screens::RunTicks(Form, Client, 200);
  Ok &= screens::Check(opener.CountEdit->GetText() == "3", "3 is typed");
  Answering = false;  // the server's results come one at a time below
  const int before = screens::SentCount(Peer, 23, 15);
  screens::ClickOn(Form, Client, *opener.StartButton);
  Ok &= Wait(Form, Client, [&] { return screens::SentCount(Peer, 23, 15) == before + 1; }, "start uses one bag (23/15)");
  screens::RunTicks(Form, Client, 800);
  Ok &= screens::Check(screens::SentCount(Peer, 23, 15) == before + 1 && opener.AutoOpenRunning &&
                           opener.CancelButton->Visible,
                       "and waits for the server's result");
  std::vector<uint16_t> shot;
  for (int n = 1; n <= 3; ++n) {
    const std::string use = screens::LastSent(Peer, 23, 15);
    Peer.SendFrame(testserver::ItemAnswer(use));
    Peer.SendFrame(testserver::UseResult());
    if (n < 3) {
      Ok &= Wait(Form, Client, [&] { return screens::SentCount(Peer, 23, 15) == before + n + 1; },
                 n == 1 ? "the result (23/9, 23/15) brings the second use" : "and the third");
    }
    if (n == 1) {
      screens::RunTicks(Form, Client, 400);
      shot = X.Grab(kW, kH);
    }
  }
  Ok &= Wait(Form, Client, [&] { return !opener.AutoOpenRunning && opener.StartButton->Visible; },
             "after the third result the opener idles");
  screens::RunTicks(Form, Client, 500);
  Ok &= screens::Check(screens::SentCount(Peer, 23, 15) == before + 3 && Player->BagItems[size_t(bags)].Count() == 2,
                       "three uses, two bags left");
  Ok &= screens::Check(opener.CountEdit->GetText() == "2", "the count follows the two left");
  Answering = true;

  const TPoint chest = screens::Centre(*SM_EquipForm->Carried[size_t(chests)]);
  screens::RightClick(Form, Client, chest.X, chest.Y);
  Ok &= Wait(Form, Client, [&] { return opener.ItemId == kChest && opener.RepeatKind == TZW_BlissBagContinue::kOpenable; },
             "a chest is offered as an openable item");
  const int chestUses = screens::SentCount(Peer, 23, 15);
  screens::ClickOn(Form, Client, *opener.StartButton);
  screens::RunTicks(Form, Client, 500);
  Ok &= screens::Check(!opener.AutoOpenRunning && screens::SentCount(Peer, 23, 15) == chestUses,
                       "its use is refused (no fatigue to take away) and the run stops at once");

  // The player closes the scene's windows at a scene change: the opener hides and its run ends.
  screens::RightClick(Form, Client, at.X, at.Y);
  Ok &= Wait(Form, Client, [&] { return opener.Visible && opener.ItemId == kLuckyBag; },
             "the lucky bags are offered again");
  Answering = false;
  const int lastUses = screens::SentCount(Peer, 23, 15);
  screens::ClickOn(Form, Client, *opener.StartButton);
  Ok &= Wait(Form, Client, [&] { return screens::SentCount(Peer, 23, 15) == lastUses + 1 && opener.AutoOpenRunning; },
             "started again: one use");
  Peer.SendFrame(testserver::SceneChange(kOwnId, 1001, 310, 380, 1001));
  Peer.SendFrame(testserver::SceneReady());
  Ok &= screens::Check(screens::RunTicks(Form, Client, 6000, [&] { return !opener.Visible && !opener.AutoOpenRunning; }),
                       "a scene change closes the opener and ends its run");
  Peer.SendFrame(testserver::ItemAnswer(screens::LastSent(Peer, 23, 15)));
  Peer.SendFrame(testserver::UseResult());
  screens::RunTicks(Form, Client, 800);
  Ok &= screens::Check(screens::SentCount(Peer, 23, 15) == lastUses + 1, "the late result brings no further use");
  Answering = true;
  if (!gBlissShot.empty()) Ok &= screens::Save(gBlissShot, shot, kW, kH);
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  bool answering = true;
  peer.SetOnPayload([&answering](testsupport::GameServerPeer& p, const std::string& payload) {
    if (!answering) return;
    if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) {
      p.SendFrame(answer);
      if (payload.size() >= 2 && uint8_t(payload[1]) == 15) p.SendFrame(testserver::UseResult());
    }
  });
  screens::RunTicks(form, client, 500);
  const std::vector<uint16_t> shot = MemoirBook(x, form, client, peer, ok);
  BlissBags(x, form, client, peer, ok, answering);
  peer.SetOnPayload({});
  return shot;
}

int main(int argc, char** argv) {
  if (argc > 1) gFolder = argv[1];
  if (argc > 3) gBlissShot = argv[3];
  return screens::RunWorldShot(argc, argv, "smallwindows_screenshot", kOwnId, kMap, kX, kY, Walk);
}
