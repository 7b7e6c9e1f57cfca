// Starts the client on the sample program folder through the real window, enters the world as the
// test server's "wisher" (level 12, 1000 gold) through the test server peer, which answers family 85
// as tools/testserver does. The server's 85/1 opens the wish tree and locks the walk, its 85/2 hangs
// 43 wishes of other players: page 1 of 2, 42 cards, the newest first. The wish button opens the
// write card; a typed wish goes out on OK and the cost's question (85/1 with category 1 and the
// text); the answer (85/3) shows it in the read card, the wisher's own card glows on page 1. A
// click on the text closes the card, and the next page shows the two oldest wishes at the top left;
// the second card opens the oldest.
// Closing the window frees the walk. Meant to run under Xvfb (see wishtree.sh). Exits with 1 when
// any of that does not happen.
// Usage: wishtree_screenshot <sample folder> <output folder>
#include <iostream>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WishTreeSteps.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "minigames/GC_WishTreeForm.h"
#include "missions/ActivityHooks.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int32_t kOwnId = testserver::kWisherId;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

std::string folder;

double ServerNow() {
  return ActivityHooks.ServerNow ? ActivityHooks.ServerNow() : 0.0;
}

void Shoot(screens::XScreen& x, TForm1& form, platform::Platform& client, const std::string& name) {
  screens::ShootScreen(x, form, client, folder.empty() ? std::string() : folder + "/" + name + ".png");
}

constexpr auto& Click = screens::ClickThenRun;
constexpr auto& Until = screens::RunUntil;

int VisibleCards(const TGC_WishTreeForm& tree) {
  int n = 0;
  for (int i = 1; i <= TGC_WishTreeForm::kCards; ++i) n += tree.Cards[size_t(i)]->Visible ? 1 : 0;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: wishtree_screenshot <sample folder> <output folder>\n";
    return 2;
  }
  folder = argv[2];
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "wishtree_screenshot", argv[1]);
  if (!platform) return 1;
  platform::Platform& client = *platform;
  testsupport::GameServerPeer peer;
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::WishTreeAnswer(payload, ServerNow(), kOwnId)) p.SendFrame(m);
  });
  TForm1 form(client);
  form.FormCreate();
  form.WaitForLoadingThread();
  bool ok = screens::EnterWorldThroughPeer(form, client, peer, kOwnId, kMap, kX, kY);
  peer.SendFrame(testserver::StatsRecord(12));
  peer.SendFrame(testserver::WisherGold());
  ok = ok && Until(form, client, "the wisher is level 12 with 1000 gold",
                   [] { return Player && Player->Level == 12 && Player->Gold == 1000; });
  ok = ok && screens::Check(GC_WishTreeForm != nullptr, "the wish tree is built");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(kW, kH), folder + "/wishtree-failed.png");
  TGC_WishTreeForm& tree = *GC_WishTreeForm;

  peer.SendFrame(testserver::WishTreeOpen());
  peer.SendFrame(testserver::WishBoard(ServerNow()));
  ok &= Until(form, client, "85/1 opens the tree and 85/2 hangs 43 wishes",
              [&] { return tree.Visible && tree.WishCount == 43 && VisibleCards(tree) == 42; });
  ok &= screens::Check(tree.WishPageCount == 2 && tree.WishPage == 1, "page 1 of 2");
  ok &= screens::Check(tree.Display[1].PlayerId == 3000 + testserver::kWishBoard,
                       "the newest wish comes first");
  Shoot(x, form, client, "wishtree-1-board");

  Click(form, client, *tree.WishButton);
  ok &= Until(form, client, "the wish button opens the write card", [&] { return tree.WriteCard->Visible; });
  screens::Type(form, B5("願大家都能心想事成"));
  screens::RunTicks(form, client, 200);
  ok &= screens::Check(tree.WriteCard->Text() == B5("願大家都能心想事成"), "the wish is typed into the card");
  Shoot(x, form, client, "wishtree-2-write");
  Click(form, client, *tree.WriteCard->OkButton);
  ok &= Until(form, client, "OK asks the cost's question", [] { return DialogBox && DialogBox->Visible; });
  Click(form, client, *DialogBox->OkButton);
  const std::string text = B5("願大家都能心想事成");
  ok &= Until(form, client, "the wish goes out (85/1 with category 1 and the text)", [&] {
    return screens::Sent(peer, std::string{char(85), 1, 1, char(text.size())} + text);
  });
  ok &= Until(form, client, "the answer (85/3) shows it in the read card", [&] {
    return tree.ReadCard->Visible && tree.ReadCard->Text() == text && tree.OwnWishSlot == 44;
  });
  ok &= screens::Check(tree.Cards[1]->Own, "the own card leads page 1");
  Shoot(x, form, client, "wishtree-3-read");

  Click(form, client, *tree.ReadCard->Memo);
  ok &= Until(form, client, "a click on the text closes the card", [&] { return !tree.ReadCard->Visible; });
  Click(form, client, *tree.NextButton);
  ok &= Until(form, client, "the next page shows the two oldest wishes",
              [&] { return tree.WishPage == 2 && VisibleCards(tree) == 2 && tree.Cards[1]->Visible; });
  ok &= screens::Check(tree.Display[44].PlayerId == 3001, "the oldest wish is last");
  Shoot(x, form, client, "wishtree-4-page2");
  Click(form, client, *tree.Cards[2]);
  ok &= Until(form, client, "its second card reads the oldest wish", [&] {
    const std::string read = tree.ReadCard->Text();
    return tree.ReadCard->Visible && read.size() > 3 && read.compare(read.size() - 3, 3, " #1") == 0;
  });
  Click(form, client, *tree.CloseButton);
  ok &= Until(form, client, "the close button hides the tree", [&] { return !tree.Visible; });
  return screens::FinishPeerShot(form, ok, x.Grab(kW, kH),
                                 ok ? "/tmp/wishtree-closed.png" : folder + "/wishtree-failed.png");
}
