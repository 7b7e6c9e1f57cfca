// Mini-game screens against the HUD, through the real client window and the test server, one case
// a run:
//
//   games_hud_walk <sample program folder> <case> [screens folder]
//
//   dice    "gambler" at the dice table with a timed mission and an announcement waiting: the status
//           panel, both chat logs, the ticker and the mission countdown stay off the table; the stake
//           plate has a hint; a click inside the big area's frame, away from its letter and border,
//           bets big (58 side 1); leaving the table and the draw machine brings the HUD back
//   chess   "chessman" at a chess table from the mini-game list: a room he cannot afford shows the
//           server's refusal (60/4) in the message box; at the table the HUD parts stay off it, not
//           only the status panel, and come back when the server ends the table (57/2)
//   puzzle  "puzzler" in the sliding puzzle: the ticker and the status panel stay off the puzzle,
//           the parts beside it stay; leaving the puzzle's scene brings them back
//   status  the walker's status window with titles switched off (1/15 byte 25 = 0): no two of its
//           side buttons overlap, and each attribute row ends left of its plus button
//   mall    the walker's item mall: no card's badge lies under the card's buttons
//   fight   the walker in a fight: no enemy's HP bar lies over its name
//
// With a screens folder the frames shown are written there as games-hud-<case>*.png.
// Exits 0 when every step of the case held.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "ChessTableSteps.h"
#include "FightSteps.h"
#include "GameServer.h"
#include "MallSteps.h"
#include "PuzzleSteps.h"
#include "ScreenHarness.h"
#include "ServerList.h"
#include "TableGameSteps.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "WorldSteps.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "hud/LH_AnimateButton.h"
#include "hud/SM_GameListForm.h"
#include "hud/SM_MissionCountDownPanel.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_InputBar.h"
#include "hud/Se_MainStatus.h"
#include "hud/Se_StatusInfoForm.h"
#include "minigames/LottoForms.h"
#include "minigames/MachineManager.h"
#include "minigames/RE_BiDaXiao.h"
#include "minigames/RE_BiDaXiaoForms.h"
#include "minigames/RE_ZMChessForms.h"
#include "minigames/RE_ZMChessMain.h"
#include "minigames/SM_Puzzle.h"
#include "minigames/SportManage.h"
#include "missions/SM_MissionInSpectForm.h"
#include "net/PayloadCodec.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/FuncsManage.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "text/DrawFont.h"
#include "trade/FGoodsSale.h"
#include "trade/SM_MallForm.h"
#include "trade/SM_MallItemPanel.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

using C = TPayloadCodec;

std::string Head(uint8_t Family, uint8_t Sub) {
  return std::string{char(Family), char(Sub)};
}

// 24/1 gives mission 10002 (kind 2) and 24/9 starts its 30 minutes now (days since 1899-12-30).
std::vector<std::string> TimedMission() {
  const double seconds =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  const double start = 25569.0 + seconds / 86400.0;
  return {Head(24, 1) + C::WriteU16(10002) + char(2),
          Head(24, 9) + C::WriteU16(10002) + C::WriteU16(30) + C::WriteDouble(start)};
}

// An announcement (2/0, style 3: the ticker and the chat log only) long enough to scroll a while.
std::string Announcement() {
  return Head(2, 0) + C::WriteI32(0) + char(3) +
         "The harvest fair opens at the east gate tonight; every traveller is welcome to the games";
}

bool Overlap(const TRect& a, const TRect& b) {
  TRect r;
  return IntersectRect(r, a, b);
}

class GamesHudWalk {
 public:
  GamesHudWalk(walk::WalkDriver& driver, walk::ServerLog& log, testserver::GameServer& game,
               std::string screens)
      : d_(driver), log_(log), game_(game), screens_(std::move(screens)) {}

  int Run(const std::string& name) {
    return walk::RunCase(d_, *this, name,
                         {{"dice", &GamesHudWalk::Dice},
                          {"puzzle", &GamesHudWalk::Puzzle},
                          {"chess", &GamesHudWalk::Chess},
                          {"status", &GamesHudWalk::Status},
                          {"mall", &GamesHudWalk::Mall},
                          {"fight", &GamesHudWalk::Fight}});
  }

 private:
  struct Part {
    const char* what;
    std::function<bool()> drawn;
    std::function<TRect()> area;
  };

  // The HUD parts that lay over the game screens, each with whether it draws and where.
  static std::vector<Part> HudParts() {
    return {
        {"the status panel", [] { return MainStatus->Visible; }, [] { return MainStatus->GetScreenRect(); }},
        {"the chat log", [] { return TalkMsgForm->Visible; }, [] { return TalkMsgForm->GetScreenRect(); }},
        {"the system log", [] { return SysMsgForm->Visible; }, [] { return SysMsgForm->GetScreenRect(); }},
        {"the ticker", [] { return MarqueeStrip->Visible && !MarqueeStrip->HeldBack; },
         [] { return MarqueeStrip->GetScreenRect(); }},
        {"the mission countdown", [] { return SM_SysTemBar->Visible && SM_SysTemBar->Countdown->Visible; },
         [] {
           // Its name and clock: the bottom band of the panel.
           TRect r = SM_SysTemBar->Countdown->GetScreenRect();
           r.Top = r.Bottom - 50;
           return r;
         }},
        {"the hot-key bar", [] { return Se_HotKeyForm->Visible; },
         [] { return Se_HotKeyForm->GetScreenRect(); }},
        {"the mission tracking", [] { return SM_MissionInSpectForm->Visible; },
         [] { return SM_MissionInSpectForm->GetScreenRect(); }}};
  }

  // Every HUD part draws beside the game screen and none over it; the ones named in Hidden are off.
  int NoPartOver(const TRect& screen, const std::vector<std::string>& hidden, const char* when) {
    for (const Part& p : HudParts()) {
      const bool drawn = p.drawn();
      if (drawn && Overlap(p.area(), screen))
        return d_.Fail(std::string(p.what) + " draws over the game " + when);
      for (const std::string& h : hidden)
        if (h == p.what && drawn) return d_.Fail(std::string(p.what) + " still draws " + when);
    }
    return 0;
  }

  int PartsBack(const std::vector<std::string>& parts, const char* when) {
    for (const Part& p : HudParts())
      for (const std::string& name : parts)
        if (name == p.what && !d_.Until((name + " comes back " + when).c_str(), p.drawn)) return 1;
    return 0;
  }

  void Shot(const std::string& name) {
    if (screens_.empty()) return;
    d_.Frames(3);
    screens::Save(screens_ + "/games-hud-" + name + ".png", d_.ShownFrame(), ScreenWidth, ScreenHeight);
  }

  int Enter(const std::string& account) {
    if (int failed = walk::EnterWorld(d_, account, "KV9")) return failed;
    if (!d_.Until("the chat bar shows", [] { return Se_InputBar && Se_InputBar->Visible; })) return 1;
    d_.Frames(20);
    return 0;
  }

  // What a server sends to a player with a timed mission while an announcement runs.
  int MissionAndAnnouncement() {
    for (const std::string& m : TimedMission()) game_.Send(m);
    game_.Send(Announcement());
    return d_.Until("the mission countdown and the ticker have something to show",
                    [] {
                      return SM_SysTemBar->Countdown->EntryCount() > 0 &&
                             (MarqueeStrip->EntryCount() > 0 || MarqueeStrip->HasBuffer());
                    })
               ? 0
               : 1;
  }

  // What the walker's HUD shows at the dice table: a mission tracked, a timed one, a text waiting.
  inline static const std::vector<std::string> kTableParts{
      "the status panel",      "the chat log",         "the system log", "the ticker",
      "the mission countdown", "the mission tracking", "the hot-key bar"};

  int Dice() {
    if (int failed = Enter("gambler")) return failed;
    if (!d_.Until("57/1 kind 1 opens the dice table and the cup comes down", [] {
          return RE_BackGround && RE_BackGround->Visible && RE_BiDaXiao &&
                 RE_BiDaXiao->State == TRE_BiDaXiao::kBetting;
        }))
      return 1;
    if (int failed = MissionAndAnnouncement()) return failed;
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Frames(30);
    const TRect table = RE_BackGround->GetScreenRect();
    if (int failed = NoPartOver(table, kTableParts, "at the dice table")) return failed;

    TSe_Button& plate = *RE_BackGround->StakeButton;
    const TPoint at = plate.GetAbsolutePos();
    d_.HoverAt(at.X + plate.Width / 2, at.Y + plate.Height / 2);
    if (!d_.Until("the stake plate takes the mouse and has a hint", [&plate] {
          return Se_HInputDevice && Se_HInputDevice->FStopObject == &plate && !plate.GetHintText().empty();
        }))
      return 1;
    d_.Frames(20);
    Shot("dice-table");
    d_.ClickAt(at.X + plate.Width / 2, at.Y + plate.Height / 2);
    if (!d_.Until("the stake plate opens the stake dialog", [] { return RE_Bet && RE_Bet->Visible; }))
      return 1;
    d_.Click(*RE_Bet->OkButton);
    if (!d_.Until("OK takes the stake of 10", [] { return RE_BiDaXiao->Stake == 10 && !RE_Bet->Visible; }))
      return 1;

    // Inside the big area's frame, well away from its letter at the top and its border.
    const TSe_Button& big = *RE_BackGround->BigButton;
    const TPoint face = big.GetAbsolutePos();
    d_.HoverAt(face.X + big.Width / 2, face.Y + big.Height * 3 / 5);
    d_.ClickAt(face.X + big.Width / 2, face.Y + big.Height * 3 / 5);
    if (!d_.Until("a click on the big area's face bets big: 58 with side 1 and 10",
                  [this] { return !log_.Starting("3A 01 0A 00 00 00").empty(); }))
      return 1;
    std::cout << "games-hud walk: the big area's face took the bet\n";

    if (!d_.Until("the round plays out and the table takes bets again", [] {
          return RE_BiDaXiao && RE_BiDaXiao->State == TRE_BiDaXiao::kBetting && RE_BiDaXiao->Side == 0 &&
                 (!NoticeBox || !NoticeBox->Visible);
        }))
      return 1;
    d_.Click(*RE_BackGround->LeaveButton);
    if (!d_.Until("leaving opens the draw machine", [] {
          return SportManage && SportManage->Kind == TSportManage::kMachine && LottoMachineMain &&
                 LottoMachineMain->Visible;
        }))
      return 1;
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Frames(10);
    // The machine draws its drum and tickets over the map, beyond its window (its exit button).
    if (int failed = NoPartOver(table, {}, "at the draw machine")) return failed;
    Shot("dice-machine");
    d_.Click(*LottoMachineMain->ExitButton);
    if (!d_.Until("the draw machine's exit ends the table games",
                  [] { return SportManage && SportManage->Kind == TSportManage::kNone && !MachineManager; }))
      return 1;
    if (int failed = PartsBack(kTableParts, "after the table games")) return failed;
    d_.Frames(30);
    Shot("dice-after");
    std::cout << "games-hud walk: the HUD kept off the dice table and came back after it\n";
    return 0;
  }

  int Chess() {
    if (int failed = Enter("chessman")) return failed;
    if (int failed = MissionAndAnnouncement()) return failed;
    if (int failed = walk::CloseNotice(d_)) return failed;
    if (int failed = walk::OpenMiniGameList(d_)) return failed;
    d_.Click(*SM_GameListForm->Tiles[2]);
    if (!d_.Until("the chess tile lists the tables",
                  [] { return MS_ZMChessManage && MS_ZMChessManage->Visible; }))
      return 1;
    // Room 6 asks more money than the chessman has: the server refuses before any table exists.
    d_.Click(*MS_ZMChessManage->EnterButtons[6]);
    if (!d_.Until("the refused sign-up shows its box", [] {
          return NoticeBox && NoticeBox->Visible && NoticeBox->Lines.Count() > 0 &&
                 NoticeBox->Lines[0] == B5("現金不足，至少要底金30倍");
        }))
      return 1;
    Shot("chess-refused");
    if (RE_ZMChessMain || SportManage->Kind != TSportManage::kNone) {
      std::cout << "games-hud walk: the refused sign-up made a table\n";
      return 1;
    }
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Click(*MS_ZMChessManage->EnterButtons[1]);
    if (!d_.Until("room 1 seats the chessman and deals",
                  [] { return RE_ZMChessMain && RE_ZMChessMain->Phase == TRE_ZMChessMain::kPlaying; }))
      return 1;
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Frames(30);
    const TRect screen{0, 0, int32_t(ScreenWidth), int32_t(ScreenHeight)};
    const std::vector<std::string> parts{"the status panel", "the chat log",          "the system log",
                                         "the ticker",       "the mission countdown", "the hot-key bar"};
    if (int failed = NoPartOver(screen, parts, "at the chess table")) return failed;
    Shot("chess");
    game_.Send(Head(57, 2));  // the server ends the table
    if (!d_.Until("57/2 ends the chess table",
                  [] { return SportManage && SportManage->Kind == TSportManage::kNone && !RE_ZMChessMain; }))
      return 1;
    if (int failed = PartsBack(parts, "after the chess table")) return failed;
    std::cout << "games-hud walk: the HUD kept off the chess table and came back after it\n";
    return 0;
  }

  int Puzzle() {
    if (int failed = Enter("puzzler")) return failed;
    if (!d_.Until("the sliding puzzle opens", [] { return SM_Puzzle && SM_Puzzle->Visible; })) return 1;
    if (int failed = MissionAndAnnouncement()) return failed;
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Frames(30);
    const TRect puzzle = SM_Puzzle->GetScreenRect();
    if (int failed = NoPartOver(puzzle, {"the status panel", "the ticker"}, "in the sliding puzzle"))
      return failed;
    if (!SM_SysTemBar->Countdown->Visible) return d_.Fail("the mission countdown beside the puzzle went off");
    Shot("puzzle");
    // The server takes the player out of the puzzle's scene.
    game_.Send(Head(80, 4) + C::WriteU16(6));
    if (!d_.Until("leaving the scene closes the puzzle", [] { return !SM_Puzzle->Visible; })) return 1;
    if (int failed =
            PartsBack({"the status panel", "the ticker", "the mission countdown"}, "after the puzzle"))
      return failed;
    d_.Frames(30);
    Shot("puzzle-after");
    std::cout << "games-hud walk: the HUD kept off the puzzle and came back after it\n";
    return 0;
  }

  int Status() {
    if (int failed = Enter("walker")) return failed;
    // The feature switches with titles and achievements off.
    std::string switches = Head(1, 15);
    switches.resize(2 + 51, '\0');
    for (size_t b = 1; b < 20; ++b) switches[2 + b] = 1;
    game_.Send(switches);
    if (!d_.Until("1/15 turns titles off",
                  [] { return FuncsManage && FuncsManage->Flag(1) == 1 && FuncsManage->Flag(25) == 0; }))
      return 1;
    d_.Key(SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL);
    if (!d_.Until("Ctrl+A opens the status window",
                  [] { return Se_StatusInfoForm && Se_StatusInfoForm->Visible; }))
      return 1;
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Frames(20);
    TSe_StatusInfoForm& w = *Se_StatusInfoForm;
    const std::vector<std::pair<const char*, TSe_GrBasic*>> buttons{
        {"技能", w.SkillButton},  {"裝備", w.EquipButton},   {"成就", w.EffortButton},
        {"婚姻", w.CoupleButton}, {"升級", w.UpgradeButton}, {"突破", w.BreakthroughButton}};
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const TSe_GrBasic& a = *buttons[i].second;
        const TSe_GrBasic& b = *buttons[j].second;
        if (a.Visible && b.Visible && Overlap(a.GetScreenRect(), b.GetScreenRect()))
          return d_.Fail(std::string("the status window's ") + buttons[i].first + " and " + buttons[j].first +
                         " buttons overlap");
      }
    // The rows as the window draws them (base values, no equipment), from their places in the
    // window to the plus buttons beside them, with a pixel of outline on each side.
    const THuman& shown = *w.ShownCharacter();
    constexpr uint8_t kCodes[7] = {0, 28, 31, 30, 27, 32, 29};
    for (int i = 1; i <= 6; ++i) {
      const TSe_GrBasic& plus = *w.PlusButtons[size_t(i)];
      const int32_t rowLeft = i <= 3 ? 84 : 234;
      const std::string row = TSe_StatusInfoForm::AttributeText(shown.SixAttrs[size_t(kCodes[i] - 27)], 0);
      if (rowLeft + TDrawFont::TextWidth(row, 16) + 2 > plus.X)
        return d_.Fail("attribute row " + std::to_string(i) + " \"" + row + "\" runs under its plus button");
    }
    Shot("status");
    std::cout << "games-hud walk: the status window's buttons and rows keep apart\n";
    return 0;
  }

  int Mall() {
    if (int failed = Enter("walker")) return failed;
    std::vector<std::string> messages;
    testserver::MallCommand("mall", messages);
    for (const std::string& m : messages) game_.Send(m);
    if (!d_.Until("the catalogue arrives", [] { return FGoodsSale && FGoodsSale->CategoryCount(1) > 0; }))
      return 1;
    d_.Click(*SM_SysTemBar->SystemButtons[8]);
    if (!d_.Until("the mall opens", [] { return SM_MallForm && SM_MallForm->Visible; })) return 1;
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Frames(30);
    int badges = 0;
    for (int c = 1; c <= TSM_MallForm::kCards; ++c) {
      const TSM_MallItemPanel& card = *SM_MallForm->Cards[size_t(c)];
      if (!card.Visible || card.Badge == 0 || card.BadgeLight->Picture < 0) continue;
      ++badges;
      const TLight& l = *card.BadgeLight;
      // A light is drawn with its frame's bottom centre on its point.
      const TRect badge{l.X - l.FrameWidth / 2, l.Y - l.FrameHeight, l.X - l.FrameWidth / 2 + l.FrameWidth,
                        l.Y};
      for (const TSe_GrBasic* b :
           {static_cast<const TSe_GrBasic*>(card.FitButton), static_cast<const TSe_GrBasic*>(card.BuyButton),
            static_cast<const TSe_GrBasic*>(card.GiftButton)})
        if (b->Visible && Overlap(badge, b->GetScreenRect()))
          return d_.Fail("card " + std::to_string(c) + "'s badge lies under its buttons");
    }
    if (badges == 0) return d_.Fail("no card shows a badge");
    Shot("mall");
    std::cout << "games-hud walk: " << badges << " badges clear of their cards' buttons\n";
    return 0;
  }

  int Fight() {
    if (int failed = Enter("walker")) return failed;
    testserver::FightReferee referee;
    for (const std::string& m : referee.Open(Player->Id, 101, testserver::SampleEnemies())) game_.Send(m);
    if (!d_.Until("the fight's entry plays and the player acts", [this] {
          return FightField && d_.Form().TransitionKind == 0 && FCtrl->HoldState == 0 &&
                 FightField->ActingIndex == 0;
        }))
      return 1;
    if (int failed = walk::CloseNotice(d_)) return failed;
    d_.Frames(20);
    int enemies = 0;
    for (int s = 1; s < TFightField::kSlots; ++s) {
      const TFightHum& f = FightField->Fighter(s);
      if (!f.Present || f.Column > 1 || f.Name.empty()) continue;
      ++enemies;
      // The bar's rail as it is drawn over the figure's head; the name's glyph cells below it.
      const int32_t head = std::max<int32_t>(f.ScreenY - f.FigureHeight, 80);
      const int32_t railH = Se_CachePicDB->PictureHeight(f.HpRailPicture);
      const int32_t railW = Se_CachePicDB->PictureWidth(f.HpRailPicture);
      const TRect bar{f.ScreenX - 18, head - 16, f.ScreenX - 18 + railW, head - 16 + railH};
      const int32_t nameW = TDrawFont::TextWidth(f.Name, 16);
      const TRect name{f.ScreenX - nameW / 2, f.NameY, f.ScreenX + nameW / 2, f.NameY + 16};
      if (Overlap(bar, name))
        return d_.Fail("fighter " + std::to_string(s) + "'s HP bar (" + std::to_string(bar.Top) + ".." +
                       std::to_string(bar.Bottom) + ") lies over its name (from " + std::to_string(name.Top) +
                       ")");
    }
    if (enemies == 0) return d_.Fail("no enemy stands");
    Shot("fight");
    std::cout << "games-hud walk: " << enemies << " enemies' bars clear of their names\n";
    return 0;
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  testserver::GameServer& game_;
  std::string screens_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWalk<walk::WorldServer>(
      argc, argv, "games_hud_walk", true,
      [](walk::WorldServerRun& run) {
        return GamesHudWalk(run.driver, run.log, run.server.game, run.args.screens).Run(run.args.caseName);
      },
      [](walk::WorldServer& server, walk::ServerLog& log, const walk::WalkArguments&) {
        testserver::AddTableGameSteps(server.game, log.Sink());
        testserver::AddPuzzleSteps(server.game, log.Sink());
        testserver::AddMallSteps(server.game);
        testserver::AddChessTableSteps(server.game, log.Sink());
      });
}
