// Each account of the test server reaches its game through the real client window, against the
// whole test server scripts/run.sh starts, one account a run:
//
//   accounts_walk <sample program folder> <account> [screens folder]
//
// The account logs in and enters the world; its game opens as the server's entry or the player's
// input opens it; one move of the player goes out as exact bytes and the server's answer shows.
// With a screens folder the game's screen is written there as accounts-<account>.png (grabbed
// from X under Xvfb, else read back from the window). Exits 0 when every step held.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "FullServer.h"
#include "QuizSteps.h"
#include "SlotSteps.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "characters/Player.h"
#include "gmtools/GmForm.h"
#include "hud/CY_MoneyMenu.h"
#include "hud/CY_OptionForm.h"
#include "hud/SM_GameListForm.h"
#include "hud/Se_MainStatus.h"
#include "map/Map.h"
#include "minigames/CC_Slot.h"
#include "minigames/CL_PantologyHumState.h"
#include "minigames/CL_Question.h"
#include "minigames/GC_WishTreeForm.h"
#include "minigames/LH_BadoMash.h"
#include "minigames/PartyRoomForm.h"
#include "minigames/RE_BiDaXiao.h"
#include "minigames/RE_BiDaXiaoForms.h"
#include "minigames/RE_ZMChessForms.h"
#include "minigames/RE_ZMChessMain.h"
#include "minigames/SM_Puzzle.h"
#include "minigames/SportManage.h"
#include "minigames/TokenBuyForm.h"
#include "minigames/ZW_WarRoomListForm.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "social/TalkMsgForm.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#ifdef KV9_LOGIN_WALK_X11
#include "ScreenHarness.h"
#endif

namespace {

// Keyed on the on-screen keyboard, so each character needs a key there.
constexpr char kPassword[] = "KV9";
// Below the yard's south wall, straight south of the walker: the straight line is walled off.
constexpr int32_t kGoalX = 550, kGoalY = 830;

// Compares bytes, not characters: Chinese text has to come through B5, while plain ASCII can be
// passed as it is. False as long as the chat form does not exist.
bool ChatHolds(const std::string& text) {
  if (!TalkMsgForm) return false;
  for (const auto& m : TalkMsgForm->Messages())
    if (m.Text.find(text) != std::string::npos) return true;
  return false;
}

// Writes bytes the way the server's log lines show them, two capital digits each with single
// spaces between: the bytes 6 and 1 give "06 01". A different layout here would make every
// comparison with the log miss.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    if (!out.empty()) out += ' ';
    // The cast matters where char is signed: a Big5 byte above 127 would otherwise shift as a
    // negative number and index before the table.
    out += digits[uint8_t(c) >> 4];
    out += digits[uint8_t(c) & 15];
  }
  return out;
}

class AccountsWalk;

// One account: what it reaches, the player's input that opens the game (none when the entry opens
// it), the player's move in it, the request that move sends and what the answer shows.
struct Account {
  // Serves as the login account, the case name on the command line and the end of the screenshot's
  // name.
  const char* Name;
  const char* Game;
  // Left empty when the entry itself opens the game; Run tests for that, as calling an empty
  // std::function throws. The other functions are called without a test and must be set.
  std::function<void(AccountsWalk&)> Open;
  // Polled until it holds, so it must cope with windows that do not exist yet. The functions
  // called after it may use those windows directly.
  std::function<bool()> Opened;
  // False when something it needed did not open or could not be pressed; Run then fails without
  // looking for the request.
  std::function<bool(AccountsWalk&)> Move;
  std::function<std::string()> Request;  // the exact bytes, family byte first
  bool RequestHead;                      // only its head: the walk report's check byte varies
  // Names the wait for Answered, so it is the text reported when the answer does not show in time.
  const char* Shows;
  std::function<bool(AccountsWalk&)> Answered;
};

// Plays one row of the account table on the driver it is given. The table's functions get this
// object back as their argument and reach the window and the server's log through it; both are
// held by reference and must outlive it.
class AccountsWalk {
 public:
  AccountsWalk(walk::WalkDriver& driver, walk::ServerLog& log) : d_(driver), log_(log) {}

  walk::WalkDriver& Driver() { return d_; }
  walk::ServerLog& Log() { return log_; }

  // Goes through the row in a fixed order: log in, open the game, move, find the request in the
  // server's log, see the answer on the client. The order tells failures apart: a request that
  // never went out is reported as such and not as a missing answer.
  int Run(const Account& a, const std::string& shots) {
    if (int failed = walk::EnterPastEntryNotes(d_, log_, a.Name, kPassword)) return failed;
    if (a.Open) a.Open(*this);
    if (!d_.Until((std::string(a.Name) + " reaches " + a.Game).c_str(), a.Opened)) return 1;
    d_.Frames(20);
    if (!a.Move(*this))
      return d_.Fail(std::string("the player's move in ") + a.Game + " found nothing to press");
    const std::string request = Hex(a.Request());
    // Has wants the whole line equal, so a missing or extra byte fails; Starting accepts further
    // bytes after the head.
    if (!d_.Until(("the move sends " + request).c_str(),
                  [&] { return a.RequestHead ? !log_.Starting(request).empty() : log_.Has(request); })) {
      // The first two characters are the family byte, so a failed wait lists what came in that
      // family: for a request "3A 02 ..." all lines starting with "3A" are printed.
      for (const std::string& heard : log_.Starting(request.substr(0, 2)))
        std::cerr << "  heard " << heard << "\n";
      return 1;
    }
    if (!d_.Until(a.Shows, [&] { return a.Answered(*this); })) return 1;
    d_.Frames(10);
    Shoot(shots, std::string("accounts-") + a.Name);
    std::cout << "accounts walk: " << a.Name << " reached " << a.Game << std::endl;
    d_.Form().CloseConfirmed = true;
    return 0;
  }

  // Clicks the first point of Element no other window covers, as a player aims at the free part of
  // a button; false when all of it is covered.
  bool ClickFree(const TSe_GrBasic& element) {
    // Tries points on a grid from two pixels inside the corner, 6 apart across and 4 down. A
    // button 60 by 20 at (100, 200) gives x from 102 to 156 and y from 202 to 218, at most 50
    // points.
    const TRect r = element.GetScreenRect();
    for (int y = r.Top + 2; y < r.Bottom; y += 4)
      for (int x = r.Left + 2; x < r.Right; x += 6) {
        d_.MoveTo(x, y);
        // MoveTo has let frames pass, so the input device now knows what lies under the mouse.
        // Comparing addresses makes sure it is this very element and not a window above it.
        if (Se_HInputDevice && Se_HInputDevice->FStopObject == &element) {
          d_.ClickAt(x, y);
          return true;
        }
      }
    return false;
  }

 private:
  void Shoot(const std::string& folder, const std::string& name) {
    if (folder.empty()) return;
#ifdef KV9_LOGIN_WALK_X11
    // Finds out whether an X screen can be grabbed at all; if not, the picture is read back from
    // the window below.
    const screens::XScreen x;
    if (x.Ok()) {
      d_.Screen(name);
      return;
    }
    const std::vector<uint16_t> frame = d_.ShownFrame();
    // An empty frame means the read failed, and no picture is written; the walk's result does not
    // depend on it.
    if (!frame.empty()) screens::Save(folder + "/" + name + ".png", frame, ScreenWidth, ScreenHeight);
#else
    (void)name;
#endif
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
};

// Builds a request as its family byte, its sub byte and the raw fields. Message(58, 2, I32(10)) is
// the bytes 3A 02 0A 00 00 00; std::string carries the zero bytes along.
std::string Message(uint8_t family, uint8_t sub, const std::string& fields = {}) {
  return std::string{char(family), char(sub)} + fields;
}

// Lowest byte first, whatever the machine's own order: 10 becomes 0A 00 00 00.
std::string I32(int32_t v) {
  return std::string{char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255), char((v >> 24) & 255)};
}

// The table is built on the first call and kept, so the reference stays valid. wish is static as
// well, which lets the functions below use it without a capture.
const std::vector<Account>& Accounts() {
  static const std::string wish = B5("願大家都能心想事成");
  static const std::vector<Account> table{
      {"walker",
       "a walk on the large map",
       {},
       walk::InWorld,
       [](AccountsWalk& w) {
         // The goal is a point on the map and the click a point in the window, so the view's
         // corner is taken off: with the view at (150, 530) the click lands at (400, 300).
         w.Driver().ClickAt(kGoalX - Map->ViewX, kGoalY - Map->ViewY);
         return true;
       },
       [] { return Message(6, 1); },
       true,
       "the player walks round the yard's wall to the click and the server's check holds",
       [](AccountsWalk& w) {
         const std::vector<std::string> checks = w.Log().Starting("6/1 check");
         // At least three route points show that the path bends round the wall, and the index at
         // the end shows it was walked to its end. The player may stop up to 20 off on each axis,
         // so x from 530 to 570 passes. There must be exactly one check line, and it must say ok.
         return Player->Idle && Player->RouteLength >= 3 && Player->RouteIndex == Player->RouteLength &&
                std::abs(Player->MapX - kGoalX) <= 20 && std::abs(Player->MapY - kGoalY) <= 20 &&
                checks.size() == 1 && checks[0].find(" ok") != std::string::npos;
       }},

      {"keeper",
       "the game-master form",
       {},
       [] { return GmForm && GmForm->Visible && !MemoLinesOf(*GmForm->Memo1).empty(); },
       [](AccountsWalk& w) {
         walk::WalkDriver& d = w.Driver();
         d.Click(*GmForm->Tabs[4]);
         d.Frames(10);
         d.Click(*GmForm->StrEdit);
         d.Type("mapinfo");
         d.Frames(5);
         d.Click(*GmForm->Button59);
         // The request carries the typed word with no length before it: 10 64, then the seven
         // letters 6D 61 70 69 6E 66 6F.
         return true;
       },
       [] { return Message(16, 100, "mapinfo"); },
       false,
       "the map's monster list comes back into the chat log",
       [](AccountsWalk&) { return ChatHolds(B5("Name:山賊")) && ChatHolds("Number:3"); }},

      {"challenger", "the stage challenge's rooms",
       [](AccountsWalk& w) {
         // The status panel's stage-challenge button.
         if (w.Driver().Until("the challenger is level 120", [] { return Player && Player->Level == 120; }))
           w.Driver().Click(*MainStatus->Buttons[15]);
       },
       [] { return PartyRoomForm && PartyRoomForm->Visible && PartyRoomForm->Choice.Visible; },
       [](AccountsWalk& w) {
         walk::WalkDriver& d = w.Driver();
         d.Click(*PartyRoomForm->Choice.CardButtons[0]);
         if (!d.Until("the card opens the stage list", [] { return PartyRoomForm->Stages.Visible; }))
           return false;
         d.Click(*PartyRoomForm->Stages.JoinButtons[0]);
         return true;
       },
       [] {
         // The braces choose the character list constructor, so the last 0 is a real byte of the
         // request: 62 0E 01 65 00.
         return Message(98, 14, std::string{1, 101, 0});
       },
       false, "the answer lists three rooms",
       [](AccountsWalk&) {
         return PartyRoomForm->Rooms.Visible && PartyRoomForm->Rooms.Entries.size() == 3;
       }},

      {"gambler",
       "the dice table",
       {},
       [] {
         // The visible table is not enough: the move places a bet, so the wait goes on until the
         // state is betting.
         return SportManage && SportManage->Kind == TSportManage::kDice && RE_BackGround &&
                RE_BackGround->Visible && RE_BiDaXiao && RE_BiDaXiao->State == TRE_BiDaXiao::kBetting;
       },
       [](AccountsWalk& w) {
         // The stake button may lie partly under another window, so a free point of it is looked
         // for.
         if (!w.ClickFree(*RE_BackGround->StakeButton)) return false;
         if (!w.Driver().Until("the stake plate opens the stake dialog",
                               [] { return RE_Bet && RE_Bet->Visible; }))
           return false;
         w.Driver().Click(*RE_Bet->OkButton);
         // Nothing is typed: OK must leave a stake of 10, the amount the request is compared with.
         // If it does not, the bet on small is not pressed at all.
         return RE_BiDaXiao->Stake == 10 && w.ClickFree(*RE_BackGround->SmallButton);
       },
       [] { return Message(58, 2, I32(10)); },
       false,
       "the dice 2, 3, 4 win the bet on small",
       [](AccountsWalk&) {
         // The dice alone would not show that the bet was paid, so the player's gold has to match
         // to the unit too.
         return RE_BiDaXiao->Dice[0] == 2 && RE_BiDaXiao->Dice[1] == 3 && RE_BiDaXiao->Dice[2] == 4 &&
                Player->Gold == 5010;
       }},

      {"puzzler",
       "the sliding puzzle and the food-matching game",
       {},
       [] { return SM_Puzzle && SM_Puzzle->Visible && SM_Puzzle->Round == 1 && SM_Puzzle->Phase == 2; },
       [](AccountsWalk& w) {
         // "START" goes before the board takes a click.
         w.Driver().Until("the start sign goes", [] { return SM_Puzzle->BigText == 0; });
         // The index of the tile is what goes out: tile 9 gives 48 06 09.
         w.Driver().Click(*SM_Puzzle->Tiles[9]);
         return true;
       },
       [] { return Message(72, 6, std::string{9}); },
       false,
       "the award line, then the food-matching game opens",
       [](AccountsWalk&) {
         // All three must hold at once: the award line in the chat, the next game open and the
         // puzzle gone.
         return ChatHolds(B5("獲得經驗值 5000 ,獲得武點 30")) && LH_BadoMash && LH_BadoMash->Visible &&
                !SM_Puzzle->Visible;
       }},

      {"scholar",
       "the quiz event",
       {},
       [] {
         return CL_PantologyHumState && CL_PantologyHumState->Visible &&
                CL_PantologyHumState->Question->State == TCL_Question::kQuestionOpen;
       },
       [](AccountsWalk& w) {
         // The first answer counts as 1 and goes out xored with the low byte of the scholar's Id:
         // if that byte were 5, the request would carry 1 ^ 5 = 4.
         w.Driver().Click(*CL_PantologyHumState->Question->AnswerButtons[0]);
         return true;
       },
       [] { return Message(75, 1, std::string{char(1 ^ (testserver::Scholar().Id & 255))}); },
       false,
       "the right answer shows LRight, and question 2 keeps the score of 10 it earned",
       [](AccountsWalk&) {
         const TCL_Question& q = *CL_PantologyHumState->Question;
         // The mark for the right answer belongs to question 1 while question 2 is already open.
         // The first answer's text proves that the new question has arrived, and the score that it
         // did not reset the points.
         return q.ResultPicture == "LRight" && q.State == TCL_Question::kQuestionOpen &&
                q.Answers[0] == B5("諸葛亮") && q.Score == 10;
       }},

      {"warrior",
       "the war rooms' list",
       {},
       [] { return ZW_WarRoomListForm && ZW_WarRoomListForm->Visible; },
       [](AccountsWalk& w) {
         // This request has no fields, so the whole line in the log must be just "5C 01".
         w.Driver().Click(*ZW_WarRoomListForm->SortButton);
         return true;
       },
       [] { return Message(92, 1); },
       false,
       "the list shows two wars",
       [](AccountsWalk&) { return ZW_WarRoomListForm->WarList->LineCount() == 2; }},

      {"wisher",
       "the wish tree",
       {},
       [] { return GC_WishTreeForm && GC_WishTreeForm->Visible && GC_WishTreeForm->WishCount == 43; },
       [](AccountsWalk& w) {
         walk::WalkDriver& d = w.Driver();
         d.Click(*GC_WishTreeForm->WishButton);
         if (!d.Until("the wish button opens the write card",
                      [] { return GC_WishTreeForm->WriteCard->Visible; }))
           return false;
         // Typed as the source's own text, while the request and the read card are compared with
         // wish, the same words in Big5.
         d.Type("願大家都能心想事成");
         d.Click(*GC_WishTreeForm->WriteCard->OkButton);
         if (!d.Until("OK asks the cost's question", [] { return DialogBox && DialogBox->Visible; }))
           return false;
         // The wish is sent only after the cost has been accepted here, so this click has to come
         // before Run looks for the request.
         d.Click(*DialogBox->OkButton);
         return true;
       },
       [] {
         // The text follows a 1 and its length in bytes, not characters: nine Chinese characters
         // take 18 bytes in Big5, so the request begins 55 01 01 12. One length byte limits a wish
         // to 255 bytes.
         return Message(85, 1, std::string{1, char(wish.size())} + wish);
       },
       false,
       "the wish hangs in the read card",
       [](AccountsWalk&) {
         return GC_WishTreeForm->ReadCard->Visible && GC_WishTreeForm->ReadCard->Text() == wish;
       }},

      {"chessman", "the chess tables",
       [](AccountsWalk& w) {
         // Open returns nothing, so an early return only stops the clicking; Run then fails when
         // it waits for the chess tables.
         walk::WalkDriver& d = w.Driver();
         d.Key(SDLK_o, SDL_SCANCODE_O, KMOD_LCTRL);
         if (!d.Until("Ctrl+O opens the options", [] { return CY_OptionForm && CY_OptionForm->Visible; }))
           return;
         d.Click(*CY_OptionForm->MiniGameButton);
         if (!d.Until("the mini-game list opens", [] { return SM_GameListForm && SM_GameListForm->Visible; }))
           return;
         d.Frames(10);
         d.Click(*SM_GameListForm->Tiles[2]);
       },
       [] {
         // Room 1 must already show three players, so that the player takes the fourth seat and
         // the table can deal.
         return MS_ZMChessManage && MS_ZMChessManage->Visible && MS_ZMChessManage->Rooms[1].Players == 3;
       },
       [](AccountsWalk& w) { return w.ClickFree(*MS_ZMChessManage->EnterButtons[1]); },
       [] { return Message(57, 4, std::string{3}); }, true, "room 1's table seats four and deals",
       [](AccountsWalk&) {
         return RE_ZMChessMain && RE_ZMChessMain->Phase == TRE_ZMChessMain::kPlaying &&
                RE_ZMChessMain->Stake == 100;
       }},

      {"lucky", "the slot machine",
       [](AccountsWalk& w) {
         walk::WalkDriver& d = w.Driver();
         d.Key(SDLK_g, SDL_SCANCODE_G, KMOD_LCTRL);
         if (!d.Until("Ctrl+G opens the money menu", [] { return CY_MoneyMenu && CY_MoneyMenu->Visible; }))
           return;
         d.Click(*CY_MoneyMenu->Buttons[TCY_MoneyMenu::kSlot]);
       },
       [] {
         // The prize in cell 5 shows that the board is filled, not just that the window is up.
         return CC_SlotForm && CC_SlotForm->Visible && CC_SlotForm->Board[5].Id == testserver::kSlotPrize;
       },
       [](AccountsWalk& w) {
         walk::WalkDriver& d = w.Driver();
         // The key that opened the menu also puts it away, so it is pressed only while the menu
         // shows; otherwise it would open it again.
         if (CY_MoneyMenu->Visible) d.Key(SDLK_g, SDL_SCANCODE_G, KMOD_LCTRL);
         d.Click(*CC_SlotForm->BuyCoinButton);
         if (!d.Until("the coin window opens", [] { return CC_BuyCoinForm && CC_BuyCoinForm->Visible; }))
           return false;
         // The count box holds 1: the player clears it and types 10, clicking it again when the
         // caret has gone.
         TSe_Editor& count = *CC_BuyCoinForm->CountEditor;
         // Three tries at most, and none when the box already reads 10. Each try clears the box
         // first, so the leftovers of a failed one do not mix with the new digits.
         for (int attempt = 0; attempt < 3 && count.GetText() != "10"; ++attempt) {
           d.Click(count);
           // Backspace deletes to the left, so the caret must stand behind the last digit to clear
           // everything.
           d.Key(SDLK_END, SDL_SCANCODE_END);
           for (size_t n = count.GetText().size(); n > 0; --n) d.Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
           d.Type("10");
           d.Frames(5);
         }
         // Buying with another count would send a different request, so the move gives up before
         // OK is pressed.
         if (count.GetText() != "10") return false;
         d.Click(*CC_BuyCoinForm->OkButton);
         return true;
       },
       [] { return Message(84, 4, std::string{10}); }, false,
       "ten coins bought for 90 of the official silver",
       [](AccountsWalk&) {
         // Checks both sides of the purchase: ten coins in the machine, and ten times the coin
         // price gone from the silver the account started with.
         return CC_SlotForm->Coins == 10 &&
                Player->OfficialSilver == testserver::kLuckySilver - 10 * testserver::kSlotCoinPrice;
       }},
  };
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWalk<testserver::FullServer>(argc, argv, "accounts_walk", true,
                                               [](walk::FullServerRun& run) {
                                                 AccountsWalk walk(run.driver, run.log);
                                                 // The account is looked up only once the client
                                                 // window is open, so an unknown name fails through
                                                 // the driver and not as a usage error.
                                                 for (const Account& a : Accounts())
                                                   if (a.Name == run.args.caseName)
                                                     return walk.Run(a, run.args.screens);
                                                 return run.driver.Fail("no account " + run.args.caseName);
                                               });
}
