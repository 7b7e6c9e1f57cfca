// The options window and the closing notice through the real client window against the test
// server: after the login the server's 33/2 turns auto-reconnect on; Ctrl+O opens the options, the
// PK switch goes off (the server logs 33/1 with 0), the music steps down a level, F9 hides and
// shows the other players. Then the server drops the line: the notice shows the reason and counts
// down, and the client reconnects into the world on its own. A second drop is answered with the
// notice's back button, which leaves the line closed and shows the server list. Before it, a player
// of the crowd asks to join the party and is accepted (the server logs 13/3); the deletion refuses
// short passwords, the security menu's password change reaches the server as 35/1, Ctrl+G opens the
// money hub, the server's PK boards open the board window and its 42/1 the attribute reset, whose
// down button takes a point back. The teleport scroll in the bag opens the scroll window with the
// server's points (records of index 0 and 4 ignored); an empty point refuses, a saved one asks and
// sends 23/73. The amount dialog's OK drops money (23/16). The mini-game list opens sudoku, and its
// chess tile follows the server's switch: busy beside the amount dialog, else it asks for the
// tables (57/5). The server's activity notice refuses Go below the level, in a table game, with the
// war field or the party room open, and then sends 80/1. A click on the elder whose event
// result recruits him offers him to join as a general.
//
//   options_walk <sample program folder> [screens folder]
//
// With a screens folder (under Xvfb, see options.sh) the options window and the counting notice
// and the other windows are grabbed into options-window.png, options-closing-notice.png,
// options-join-request.png, options-delete-role.png, options-change-password.png,
// options-money-hub.png, options-pk-board.png, options-attribute-reset.png,
// options-fly-scroll.png, options-game-list.png, options-activity-notice.png and
// options-general-join.png. Exits 0 when all of
// that held.
#include <string>
#include <vector>

#include "ActivitySteps.h"
#include "CrowdSteps.h"
#include "EventSteps.h"
#include "GameServer.h"
#include "OptionSteps.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "hud/CC_FlagForm.h"
#include "hud/CY_FNpcTeamMenu.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/CY_InviteTeamMenu.h"
#include "hud/CY_MoneyMenu.h"
#include "hud/MR_AttrRegressForm.h"
#include "hud/MR_FlyScrollSForm.h"
#include "hud/MR_PKBoardDataForm.h"
#include "hud/MR_SetDpiForm.h"
#include "hud/SM_ActWarning.h"
#include "hud/SM_GameListForm.h"
#include "hud/SM_SysTemBar.h"
#include "hud/SM_ConfirmForm.h"
#include "hud/SM_ForumForm.h"
#include "hud/SM_IPHint.h"
#include "hud/Se_MainStatus.h"
#include "hud/SM_SafeSetForm.h"
#include "hud/Se_ChangePassWordForm.h"
#include "hud/Se_DeleteRoleForm.h"
#include "hud/CY_OptionForm.h"
#include "hud/DZ_WillCloseForm1.h"
#include "items/SM_EquipForm.h"
#include "items/SM_HumanItem.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "map/Map.h"
#include "minigames/PartyRoomDialogs.h"
#include "minigames/PartyRoomForm.h"
#include "minigames/SM_SuDoKu.h"
#include "minigames/SportManage.h"
#include "minigames/ZW_WarFieldForm.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Ogg.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_UIHandler.h"

namespace {

bool BoxSays(const char* text) {
  return NoticeBox && NoticeBox->Visible && NoticeBox->Lines.Count() > 0 && NoticeBox->Lines[0] == B5(text);
}

// Window stands over every other window.
bool OnTop(const TSe_Component& window) {
  return Se_UIHandler && !Se_UIHandler->Windows.empty() && Se_UIHandler->Windows.back() == &window;
}

// The newest rising notice.
bool RisingNotice(const char* text) {
  return MsgFlash && !MsgFlash->Messages.empty() && MsgFlash->Messages.back().Text == B5(text);
}

std::string Le32(int32_t v) {
  return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

bool NoticeCounts() {
  return DZ_WillCloseForm1 && DZ_WillCloseForm1->Visible && FCtrl && FCtrl->ReconnectPending;
}

class OptionsWalk {
 public:
  OptionsWalk(walk::WalkDriver& driver, walk::ServerLog& log, const testserver::WorldCharacter& c,
              testserver::GameServer& game)
      : d_(driver), log_(log), c_(c), game_(game) {}

  int Run() {
    if (int failed = walk::EnterWorld(d_, c_.Account, "KV9")) return failed;
    if (!d_.Until("33/2 turns auto-reconnect on", [] {
          return FCtrl->AutoReconnect == 1 && CY_OptionForm && CY_OptionForm->Switches[6] == 1;
        }))
      return 1;
    if (int failed = Options()) return failed;
    if (int failed = Reconnection()) return failed;
    if (int failed = JoinRequest()) return failed;
    if (int failed = PartyQuestionsOff()) return failed;
    if (int failed = AmountDialog()) return failed;
    if (int failed = GameList()) return failed;
    if (int failed = AccountDialogs()) return failed;
    if (int failed = HubAndBoard()) return failed;
    if (int failed = AttributeReset()) return failed;
    if (int failed = FlyScroll()) return failed;
    if (int failed = DisplayModesAndResolution()) return failed;
    if (int failed = ServicePage()) return failed;
    if (int failed = ActivityNotice()) return failed;
    if (int failed = GeneralJoin()) return failed;
    if (int failed = BackToServerList()) return failed;
    return IpHint();
  }

 private:
  int Options() {
    TCY_OptionForm& w = *CY_OptionForm;
    d_.Key(SDLK_o, SDL_SCANCODE_O, KMOD_LCTRL);
    if (!d_.Until("Ctrl+O opens the options", [&] { return w.Visible; })) return 1;
    d_.Click(*w.SwitchButtons[0]);
    if (!d_.Until("the PK switch goes off and the server logs 33/1 with 0",
                  [&] { return w.Switches[0] == 0 && log_.Has("21 01 00"); }))
      return 1;
    const int music = w.VolumeBars[0]->Position;
    d_.Click(*w.StepButtons[0]);
    if (!d_.Until("the music steps down a level", [&] {
          return w.VolumeBars[0]->Position == music - 1 && Ogg && Ogg->GetMusicVolume() == music - 1;
        }))
      return 1;
    d_.Key(SDLK_F9, SDL_SCANCODE_F9);
    if (!d_.Until("F9 hides the other players", [&] { return w.Switches[2] == 0; })) return 1;
    d_.Key(SDLK_F9, SDL_SCANCODE_F9);
    if (!d_.Until("F9 shows them again", [&] { return w.Switches[2] == 1; })) return 1;
    // The step button's hint stands in the description box.
    std::string described;
    for (const std::string& line : w.Description->Lines) described += line;
    if (described != B5("可以調整音樂音量或關閉音樂")) return d_.Fail("the description box does not hold the music hint");
    d_.Frames(20);
    d_.Screen("options-window");
    d_.Click(*w.BottomCloseButton);
    return w.Visible ? d_.Fail("the close button left the options open") : 0;
  }

  int Reconnection() {
    game_.Drop();
    if (!d_.Until("the notice counts down to a reconnection", NoticeCounts)) return 1;
    if (DZ_WillCloseForm1->Text->Lines.empty() || DZ_WillCloseForm1->Text->Lines[0] != B5("與Server連線中斷"))
      return d_.Fail("the notice does not give the reason");
    const uint32_t wait = FCtrl->ReconnectWait;
    if (wait < 60000 || wait > 239000) return d_.Fail("the wait is " + std::to_string(wait) + " ms");
    d_.Frames(30);
    d_.Screen("options-closing-notice");
    // The wait is a minute or more: the walk lets all but its last second and a half pass at once.
    d_.Advance(wait - 1500);
    if (!d_.Until("the client reconnects and logs in again",
                  [] { return FCtrl->LoggedIn && !DZ_WillCloseForm1->Visible; }))
      return 1;
    if (!d_.Until("it is back in the world", walk::InWorld)) return 1;
    if (Se_IDPassored && Se_IDPassored->Visible) return d_.Fail("the login window stayed over the world");
    if (!SM_SysTemBar || !SM_SysTemBar->Visible) return d_.Fail("the system bar did not come back");
    return d_.Until("the entry's transition ends", [this] { return d_.Form().TransitionKind == 0; }) ? 0 : 1;
  }

  // A player of the crowd asks to join the party; OK answers 13/3 with 1 and his id.
  int JoinRequest() {
    testserver::Crowd crowd(1, c_.Map, uint16_t(c_.X + 80), c_.Y, 5);
    for (const std::string& m : crowd.Arrivals()) game_.Send(m);
    const int32_t id = crowdId_ = crowd.Members[0].Id;
    if (!d_.Until("a player comes by", [id] { return HumManage && HumManage->FindHumanSlot(id) != 0; })) return 1;
    game_.Send(testserver::JoinRequest(id));
    if (!d_.Until("he asks to join the party", [] { return CY_AskTeamMenu && CY_AskTeamMenu->Visible; })) return 1;
    d_.Frames(20);
    d_.Screen("options-join-request");
    d_.Click(*CY_AskTeamMenu->OkButton);
    const std::string answer = "0D 03 01 " + testserver::Hex(std::string{char(id & 0xFF), char(id >> 8 & 0xFF), 0, 0});
    return d_.Until("the server logs 13/3 accepting him", [&] { return log_.Has(answer); }) ? 0 : 1;
  }

  // A party-room invitation is a question; declining sends 98/20 with the room. With the party
  // question switched off in the request settings, a join request is declined at once by 13/3
  // answer 2 and an invitation by 98/20, neither shown.
  int PartyQuestionsOff() {
    const std::string name = "P" + std::to_string(crowdId_);
    game_.Send(testserver::PartyRoomInvitation(77, crowdId_, name));
    if (!d_.Until("98/18 asks to join the party room",
                  [] { return CY_InviteTeamMenu && CY_InviteTeamMenu->Visible && CY_InviteTeamMenu->RoomId == 77; }))
      return 1;
    d_.Frames(20);
    d_.Screen("options-party-room-invitation");
    d_.Click(*CY_InviteTeamMenu->CancelButton);
    if (!d_.Until("declining sends 98/20 with room 77", [this] { return log_.Has("62 14 4D 00 00 00"); })) return 1;
    TCY_OptionForm& w = *CY_OptionForm;
    d_.Key(SDLK_o, SDL_SCANCODE_O, KMOD_LCTRL);
    if (!d_.Until("Ctrl+O opens the options for the requests", [&] { return w.Visible; })) return 1;
    d_.Click(*w.ActionButtons[11]);
    if (!d_.Until("the request settings open", [] { return SM_ConfirmForm && SM_ConfirmForm->Visible; })) return 1;
    d_.Click(*SM_ConfirmForm->Checks[TSM_ConfirmForm::kTeam]);
    if (!d_.Until("the party question goes off", [] { return !SM_ConfirmForm->Asks(TSM_ConfirmForm::kTeam); }))
      return 1;
    d_.Frames(20);
    d_.Screen("options-request-settings");
    d_.Click(*SM_ConfirmForm->BottomCloseButton);
    d_.Click(*w.BottomCloseButton);
    if (SM_ConfirmForm->Visible || w.Visible) return d_.Fail("the request settings or the options stayed open");
    game_.Send(testserver::JoinRequest(crowdId_));
    const std::string declined = "0D 03 02 " + testserver::Hex(std::string{char(crowdId_ & 0xFF), char(crowdId_ >> 8 & 0xFF), 0, 0});
    if (!d_.Until("the join request is declined at once by 13/3 answer 2", [&] { return log_.Has(declined); }))
      return 1;
    game_.Send(testserver::PartyRoomInvitation(78, crowdId_, name));
    if (!d_.Until("the party-room invitation is declined at once by 98/20",
                  [this] { return log_.Has("62 14 4E 00 00 00"); }))
      return 1;
    if (CY_AskTeamMenu->Visible || CY_InviteTeamMenu->Visible) return d_.Fail("a question showed while switched off");
    // The party question back on, through the same settings.
    d_.Key(SDLK_o, SDL_SCANCODE_O, KMOD_LCTRL);
    if (!d_.Until("Ctrl+O opens the options for the requests again", [&] { return w.Visible; })) return 1;
    d_.Click(*w.ActionButtons[11]);
    if (!d_.Until("the request settings open again", [] { return SM_ConfirmForm->Visible; })) return 1;
    d_.Click(*SM_ConfirmForm->Checks[TSM_ConfirmForm::kTeam]);
    if (!d_.Until("the party question comes back on", [] { return SM_ConfirmForm->Asks(TSM_ConfirmForm::kTeam); }))
      return 1;
    if (walk::CloseWindow(d_, *SM_ConfirmForm, *SM_ConfirmForm->BottomCloseButton, "the request settings close"))
      return 1;
    return walk::CloseWindow(d_, w, *w.BottomCloseButton, "the options close");
  }

  // The server's 26/4 gives the walker Gold money, his coins kept.
  int Carry(int32_t gold) {
    game_.Send(testserver::MoneyValues(gold, Player->WuzhuCoins));
    return d_.Until("26/4 sets the carried money", [gold] { return Player->Gold == gold; }) ? 0 : 1;
  }

  // The amount dialog offers at most the player's money and not below 10 on the way down; OK drops
  // the amount.
  int AmountDialog() {
    TCY_ThrowMoenyMenu& w = *CY_ThrowMoenyMenu;
    const int32_t money = Player->Gold;
    if (int failed = Carry(7)) return failed;
    w.Show();
    if (!d_.Until("with 7 money the dialog offers 7", [&] { return w.Visible && w.AmountBox->GetText() == "7"; }))
      return 1;
    d_.Click(*w.UpButton);
    if (w.AmountBox->GetText() != "7") return d_.Fail("up went past the money: " + w.AmountBox->GetText());
    d_.Click(*w.CancelButton);
    if (int failed = Carry(20)) return failed;
    w.Show();
    if (w.AmountBox->GetText() != "10") return d_.Fail("with 20 money the dialog offers " + w.AmountBox->GetText());
    d_.Click(*w.UpButton);
    if (w.AmountBox->GetText() != "11") return d_.Fail("up from 10 gives " + w.AmountBox->GetText());
    d_.Click(*w.DownButton);
    d_.Click(*w.DownButton);
    if (w.AmountBox->GetText() != "10") return d_.Fail("down below 10 gives " + w.AmountBox->GetText());
    d_.Frames(20);
    d_.Screen("options-amount");
    d_.Click(*w.OkButton);
    if (!d_.Until("OK drops the 10 money (23/16) and hides", [&] { return log_.Has("17 10 0A 00 00 00") && !w.Visible; }))
      return 1;
    return Carry(money);
  }

  // Ctrl+O, the options' mini-game button, and the options closed beside the list.
  int OpenGameList() {
    TCY_OptionForm& o = *CY_OptionForm;
    d_.Key(SDLK_o, SDL_SCANCODE_O, KMOD_LCTRL);
    if (!d_.Until("Ctrl+O opens the options for the mini-games", [&] { return o.Visible; })) return 1;
    d_.Click(*o.MiniGameButton);
    if (!d_.Until("the mini-game button opens the list", [] { return SM_GameListForm->Visible; })) return 1;
    if (walk::CloseWindow(d_, o, *o.BottomCloseButton, "the options close beside the list")) return 1;
    return SM_GameListForm->Visible ? 0 : d_.Fail("closing the options closed the mini-game list");
  }

  // The options' mini-game button opens the list. Tile 1 toggles sudoku; tile 2 does nothing until
  // the server's chess switch (1/15 byte 31) lights it; then, with the amount dialog open, it is
  // busy, and without it asks for the chess tables (57/5).
  int GameList() {
    if (int failed = OpenGameList()) return failed;
    TSM_GameListForm& w = *SM_GameListForm;
    if (!w.Tiles[2]->GetHintText().empty()) return d_.Fail("the chess tile has a hint with its switch off");
    d_.Click(*w.Tiles[2]);
    d_.Frames(20);
    if (log_.Has("39 05")) return d_.Fail("the chess tile asked for the tables with its switch off");
    d_.Click(*w.Tiles[1]);
    if (!d_.Until("tile 1 opens sudoku", [] { return SM_SuDoKu && SM_SuDoKu->Visible; })) return 1;
    // The board covers the list; its title bar's close button puts it away.
    const TRect title = SM_SuDoKu->TitlePanel->GetScreenRect();
    d_.ClickAt(title.Left + 49, title.Top + 12);
    if (!d_.Until("the board's close button closes sudoku", [] { return !SM_SuDoKu->Visible; })) return 1;
    game_.Send(testserver::FeatureSwitches(true));
    if (!d_.Until("the chess switch lights tile 2", [&] { return w.Tiles[2]->GetHintText() == B5("自摸棋"); }))
      return 1;
    if (int failed = Carry(20)) return failed;
    CY_ThrowMoenyMenu->Show();
    d_.Click(*w.Tiles[2]);
    if (!d_.Until("with the amount dialog open tile 2 is busy", [] { return BoxSays("忙碌中，無法參加小遊戲。"); }))
      return 1;
    if (log_.Has("39 05")) return d_.Fail("a busy chess tile asked for the tables");
    // The list has come to the front over the dialog: the player closes the list, cancels the dialog
    // and opens the list again.
    if (walk::CloseNotice(d_)) return 1;
    if (walk::CloseWindow(d_, w, *w.BottomCloseButton, "the mini-game list closes")) return 1;
    if (walk::CloseWindow(d_, *CY_ThrowMoenyMenu, *CY_ThrowMoenyMenu->CancelButton, "cancel closes the amount dialog"))
      return 1;
    if (int failed = OpenGameList()) return failed;
    d_.Click(*w.Tiles[2]);
    if (!d_.Until("tile 2 asks for the chess tables (57/5)", [this] { return log_.Has("39 05"); })) return 1;
    d_.Frames(20);
    d_.Screen("options-game-list");
    d_.Click(*w.BottomCloseButton);
    game_.Send(testserver::FeatureSwitches(false));
    if (!d_.Until("the chess switch goes off again", [&] { return w.Tiles[2]->GetHintText().empty(); })) return 1;
    return w.Visible ? d_.Fail("the close button left the mini-game list open") : 0;
  }

  // The server announces the activity again, which brings the notice over a window just opened.
  int AnnouncedAgain(uint16_t record) {
    game_.Send(testserver::ActivityOpens(record));
    return d_.Until("the notice comes to the front again", [] { return SM_ActWarning->Visible && OnTop(*SM_ActWarning); })
               ? 0
               : 1;
  }

  // The server announces that an activity opens: the notice names it. Go refuses below the
  // activity's level, in a table game, with the war field or the party room open; otherwise it
  // sends 80/1 with the record and hides.
  int ActivityNotice() {
    TSM_ActWarning& w = *SM_ActWarning;
    game_.Send(testserver::NoticeActivities(testserver::ServerWeekDay()));
    game_.Send(testserver::ActivityOpens(2));
    if (!d_.Until("80/1 kind 5 shows the activity notice", [&] { return w.Visible && w.Record == 2; })) return 1;
    if (w.Shown.find(B5("活動 問答 開放入場")) == std::string::npos)
      return d_.Fail("the notice does not name the activity: " + w.Shown);
    d_.Frames(20);
    d_.Screen("options-activity-notice");
    d_.Click(*w.GoButton);
    if (!d_.Until("Go below level 30 refuses", [] { return RisingNotice("須等級30以上方可進入"); })) return 1;
    game_.Send(testserver::ActivityOpens(1));
    if (!d_.Until("activity 1 opens", [&] { return w.Visible && w.Record == 1; })) return 1;
    // A dice table (57/1 kind 1) is a table game.
    game_.Send(std::string{char(57), char(1), char(1)});
    if (!d_.Until("the dice table starts", [] { return SportManage && SportManage->Kind != TSportManage::kNone; }))
      return 1;
    d_.Click(*w.GoButton);
    if (!d_.Until("Go in a table game refuses", [] { return RisingNotice("參加自摸棋中，無法使用此功能。"); }))
      return 1;
    game_.Send(std::string{char(57), char(2)});
    if (!d_.Until("57/2 ends the dice table", [] { return SportManage->Kind == TSportManage::kNone; })) return 1;
    // The war room (92/2, 92/3) opens its field window; 92/4 taking the walker out closes it.
    const int32_t id = Player->Id;
    game_.Send(std::string{char(92), char(2)} + Le32(501) + Le32(id) + Le32(id) + char(1) + Le32(1));
    if (!d_.Until("the war field opens", [] { return ZW_WarFieldForm && ZW_WarFieldForm->Visible; })) return 1;
    if (int failed = AnnouncedAgain(1)) return failed;
    d_.Click(*w.GoButton);
    if (!d_.Until("Go with the war field open refuses", [] { return RisingNotice("戰場開啟中，無法操作其他介面"); }))
      return 1;
    game_.Send(std::string{char(92), char(4)} + Le32(id) + char(1) + Le32(1));
    if (!d_.Until("92/4 closes the war field", [] { return !ZW_WarFieldForm->Visible; })) return 1;
    // Its closing box puts the other windows away for its two seconds.
    if (!d_.Until("the field's closing box goes", [] { return !DialogBox->Visible; })) return 1;
    // The party room's window (98/4 result 1), closed by its own question.
    game_.Send(std::string{char(98), char(4), char(1), char(0)});
    if (!d_.Until("the party room opens", [] { return PartyRoomForm && PartyRoomForm->Visible; })) return 1;
    if (int failed = AnnouncedAgain(1)) return failed;
    d_.Click(*w.GoButton);
    if (!d_.Until("Go with the party room open refuses", [] { return RisingNotice("異象討伐中 不可參加"); }))
      return 1;
    d_.Click(*PartyRoomForm->SmallClose);
    if (!d_.Until("the party room asks before closing", [] { return RoomAskForm && RoomAskForm->Visible; })) return 1;
    d_.Click(*RoomAskForm->OkButton);
    if (!d_.Until("the party room closes", [] { return !PartyRoomForm->Visible; })) return 1;
    if (!w.Visible) return d_.Fail("a refusal hid the activity notice");
    if (int failed = AnnouncedAgain(1)) return failed;
    d_.Click(*w.GoButton);
    return d_.Until("Go sends 80/1 with activity 1 and the notice hides",
                    [&] { return log_.Has("50 01 01 00") && !w.Visible; })
               ? 0
               : 1;
  }

  // A click on the elder asks the server for his event (20/1); its "recruit" result offers him to
  // join as a general. Joining hides the popup and sends nothing (15/1 has no layout).
  int GeneralJoin() {
    const TMapNpc* elder = MapNpcFigures ? MapNpcFigures->At(1) : nullptr;
    if (!elder) return d_.Fail("the elder is not on the map");
    d_.ClickAt(elder->ScreenX, elder->ScreenY - 30);
    if (!d_.Until("a click on the elder sends 20/1", [this] { return !log_.Starting("14 01 01 00").empty(); })) return 1;
    game_.Send(testserver::EventResult(1, 0, 3, 1, 1, 0, 0));
    TCY_FNpcTeamMenu& w = *CY_FNpcTeamMenu;
    if (!d_.Until("the recruit result offers the elder", [&] { return w.Visible && w.Open == 1; })) return 1;
    if (w.TextLine->GetText() != B5("是否讓") + elder->Name + B5("加入?"))
      return d_.Fail("the offer reads " + w.TextLine->GetText());
    if (w.TargetPick != elder->PickIndex) return d_.Fail("the offer holds another figure");
    d_.Frames(20);
    d_.Screen("options-general-join");
    d_.Click(*w.JoinButton);
    if (!d_.Until("join hides the offer", [&] { return !w.Visible && w.Open == 0; })) return 1;
    d_.Frames(20);
    return log_.Starting("0F 01").empty() ? 0 : d_.Fail("join sent 15/1");
  }

  // Types Text into the focused box and presses Enter, which moves to the next box.
  void TypeBox(const std::string& text) {
    d_.Type(text);
    d_.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  }

  // The options' deletion refuses entries of three characters; the security menu leads to the
  // password change, whose confirmed change the server receives as 35/1.
  int AccountDialogs() {
    TCY_OptionForm& w = *CY_OptionForm;
    d_.Key(SDLK_o, SDL_SCANCODE_O, KMOD_LCTRL);
    if (!d_.Until("Ctrl+O opens the options again", [&] { return w.Visible; })) return 1;
    d_.Click(*w.ActionButtons[4]);
    if (!d_.Until("the deletion window opens", [] { return Se_DeleteRoleForm && Se_DeleteRoleForm->Visible; }))
      return 1;
    for (int i = 0; i < 4; ++i) TypeBox("abc");
    if (!d_.Until("three characters are refused",
                  [] { return NoticeBox && NoticeBox->Visible && Se_DeleteRoleForm->FocusIndex == 0; }))
      return 1;
    d_.Frames(20);
    d_.Screen("options-delete-role");
    d_.Click(*Se_DeleteRoleForm->CancelButton);
    if (!Se_DeleteRoleForm->AllEmpty()) return d_.Fail("the deletion window kept its passwords");
    d_.Click(*w.ActionButtons[3]);
    if (!d_.Until("the security menu opens", [] { return SM_SafeSetForm && SM_SafeSetForm->Visible; })) return 1;
    d_.Click(*SM_SafeSetForm->ChangePasswordButton);
    if (!d_.Until("the password change opens",
                  [] { return Se_ChangePassWordForm && Se_ChangePassWordForm->Visible; }))
      return 1;
    for (const char* text : {"oldpw1", "newpw1", "newpw1", "old2nd", "new2nd", "new2nd"}) TypeBox(text);
    if (!d_.Until("the change is asked", [] { return DialogBox && DialogBox->Visible && DialogBox->ContentVisible; }))
      return 1;
    d_.Frames(20);
    d_.Screen("options-change-password");
    d_.Click(*DialogBox->OkButton);
    if (!d_.Until("the server receives 35/1 with the four passwords", [this] {
          return log_.Has("23 01 06 6F 6C 64 70 77 31 06 6E 65 77 70 77 31 06 6F 6C 64 32 6E 64 06 6E 65 77 32 6E 64");
        }))
      return 1;
    if (Se_ChangePassWordForm->Visible || !Se_ChangePassWordForm->AllEmpty())
      return d_.Fail("the password change stayed open or kept its passwords");
    if (walk::CloseWindow(d_, *SM_SafeSetForm, *SM_SafeSetForm->BottomCloseButton, "the security menu closes")) return 1;
    return walk::CloseWindow(d_, w, *w.BottomCloseButton, "the options close");
  }

  // Ctrl+G opens the money hub; the server's PK boards fill and show the board window.
  int HubAndBoard() {
    d_.Key(SDLK_g, SDL_SCANCODE_G, KMOD_LCTRL);
    if (!d_.Until("Ctrl+G opens the money hub", [] { return CY_MoneyMenu && CY_MoneyMenu->Visible; })) return 1;
    d_.Frames(20);
    d_.Screen("options-money-hub");
    if (walk::CloseWindow(d_, *CY_MoneyMenu, *CY_MoneyMenu->BottomCloseButton, "the money hub closes")) return 1;
    for (const std::string& m : testserver::PkBoards()) game_.Send(m);
    if (!d_.Until("the PK board shows the server's ranks", [] {
          return MR_PKBoardDataForm && MR_PKBoardDataForm->Visible && MR_PKBoardDataForm->List->LineCount() == 20;
        }))
      return 1;
    d_.Frames(20);
    d_.Screen("options-pk-board");
    return walk::CloseWindow(d_, *MR_PKBoardDataForm, *MR_PKBoardDataForm->BottomCloseButton, "the PK board closes");
  }

  // 42/1 opens the reset with the player's figure; a down button takes a point from an attribute
  // above its initial value.
  int AttributeReset() {
    game_.Send(testserver::AttributeReset());
    if (!d_.Until("42/1 opens the attribute reset", [] { return MR_AttrRegressForm && MR_AttrRegressForm->Visible; }))
      return 1;
    TMR_AttrRegressForm& w = *MR_AttrRegressForm;
    if (w.Preview->GetName() != Player->Name) return d_.Fail("the preview does not show the player");
    auto above = [&](int tag) {
      const int i = TMR_AttrRegressForm::AttributeOfTag(tag);
      return w.CurrentValue(i) > w.InitialValues[size_t(i)];
    };
    d_.Click(*w.OkButton);
    if (!d_.Until("OK without a change refuses", [] {
          return NoticeBox && NoticeBox->Visible && NoticeBox->Lines.Count() > 0 &&
                 NoticeBox->Lines[0] == B5("未做任何變更");
        }))
      return 1;
    int tag = 1;
    while (tag <= 6 && !above(tag)) ++tag;
    if (tag > 6) return d_.Fail("no attribute stands above its initial value");
    d_.Click(*w.DownButtons[size_t(tag)]);
    if (!d_.Until("the down button takes a point back", [&] { return w.PointsLeft + 1 == w.PointsAllowed; }))
      return 1;
    d_.Frames(20);
    d_.Screen("options-attribute-reset");
    d_.Click(*w.CancelButton);
    return w.Visible ? d_.Fail("cancel left the reset open") : 0;
  }

  // 23/117 fills the points; a double click on the scroll in the bag opens the window on its slot.
  // An empty point refuses; point 1 asks, and OK sends 23/73 with slot, fly and point.
  int FlyScroll() {
    game_.Send(testserver::FlyPoints(c_.Map));
    if (!d_.Until("23/117 saves points 1 and 3 and ignores indexes 0 and 4", [this] {
          const auto& p = MR_FlyScrollSForm->Points;
          return p[1].Scene == c_.Map && p[1].X == 560 && p[3].Y == 400 && p[2].Scene == 0 && p[0].Scene == 0;
        }))
      return 1;
    d_.Click(*SM_SysTemBar->SystemButtons[2]);
    if (!d_.Until("the equipment window shows the scroll", [] {
          return SM_EquipForm && SM_EquipForm->Visible &&
                 Player->BagItems[testserver::kFlyScrollSlot].ItemId() == testserver::kFlyScrollItem;
        }))
      return 1;
    d_.DoubleClick(*SM_EquipForm->Carried[testserver::kFlyScrollSlot]);
    TMR_FlyScrollSForm& w = *MR_FlyScrollSForm;
    if (!d_.Until("using the scroll opens the teleport window",
                  [&] { return w.Visible && w.ScrollSlot == testserver::kFlyScrollSlot; }))
      return 1;
    d_.Click(*SM_SysTemBar->SystemButtons[2]);
    if (!d_.Until("the equipment window closes", [] { return !SM_EquipForm->Visible; })) return 1;
    d_.Click(*w.Radios[2]);
    d_.Click(*w.FlyButton);
    if (!d_.Until("flying to the empty point 2 refuses", [] {
          return NoticeBox && NoticeBox->Visible && NoticeBox->Lines.Count() > 0 &&
                 NoticeBox->Lines[0] == B5("尚未儲存紀錄點");
        }))
      return 1;
    d_.Click(*w.Radios[1]);
    d_.Frames(20);
    d_.Screen("options-fly-scroll");
    d_.Click(*w.FlyButton);
    if (!d_.Until("flying to point 1 asks", [] { return DialogBox && DialogBox->Visible && DialogBox->ContentVisible; }))
      return 1;
    d_.Click(*DialogBox->OkButton);
    const std::string request = "17 49 " + testserver::Hex(std::string{char(testserver::kFlyScrollSlot), 1, 1});
    return d_.Until("the server logs 23/73 flying to point 1", [&] { return log_.Has(request) && !w.Visible; }) ? 0
                                                                                                               : 1;
  }

  // The options' display mode buttons open the two mode choosers; a radio box sets the mode. The
  // resolution dialog preselects 1024 x 768 on this screen and asks before it ends the game.
  int DisplayModesAndResolution() {
    TCY_OptionForm& w = *CY_OptionForm;
    d_.Key(SDLK_o, SDL_SCANCODE_O, KMOD_LCTRL);
    if (!d_.Until("Ctrl+O opens the options for the display modes", [&] { return w.Visible; })) return 1;
    d_.Click(*w.SwitchButtons[4]);
    if (!d_.Until("the character info chooser opens", [] { return CC_FlagAForm && CC_FlagAForm->Visible; })) return 1;
    d_.Click(*CC_FlagAForm->Radios[2]);
    if (!d_.Until("its third radio box sets mode 3", [&] { return w.InfoDisplayA == 3; })) return 1;
    d_.Frames(20);
    d_.Screen("options-info-display");
    d_.Click(*CC_FlagAForm->BottomCloseButton);
    d_.Click(*w.SwitchButtons[5]);
    if (!d_.Until("the general info chooser opens", [] { return CC_FlagBForm && CC_FlagBForm->Visible; })) return 1;
    d_.Click(*CC_FlagBForm->Radios[1]);
    if (!d_.Until("its second radio box sets mode 2", [&] { return w.InfoDisplayB == 2; })) return 1;
    d_.Click(*CC_FlagBForm->BottomCloseButton);
    if (CC_FlagAForm->Visible || CC_FlagBForm->Visible) return d_.Fail("a mode chooser stayed open");
    d_.Click(*w.ActionButtons[10]);
    if (!d_.Until("the resolution dialog opens on 1024 x 768",
                  [] { return MR_SetDpiForm && MR_SetDpiForm->Visible && MR_SetDpiForm->ScreenSize == 2; }))
      return 1;
    TMR_SetDpiForm& dpi = *MR_SetDpiForm;
    d_.Click(*dpi.SizeRadios[1]);
    if (dpi.ScreenSize != 1) return d_.Fail("the 800 x 600 radio did not take");
    d_.Frames(20);
    d_.Screen("options-resolution");
    d_.Click(*dpi.OkButton);
    if (!d_.Until("OK asks before ending the game", [] {
          return DialogBox && DialogBox->Visible && DialogBox->ContentVisible && DialogBox->Lines.Count() > 0 &&
                 DialogBox->Lines[0].find(B5("切換解析度")) == 0;
        }))
      return 1;
    d_.Click(*DialogBox->CancelButton);
    d_.Click(*dpi.CancelButton);
    if (dpi.Visible) return d_.Fail("the resolution dialog stayed open");
    return walk::CloseWindow(d_, w, *w.BottomCloseButton, "the options close");
  }

  // 79/1 fills the service page's links and opens the page once per world entry (the walk records
  // the address instead of starting a browser); a second 79/1 only refreshes. 79/2 marks a link
  // claimed, 79/3 sets and clears the service button's highlight.
  int ServicePage() {
    std::vector<std::string> opened;
    ForumHooks.OpenAddress = [&opened](const std::string& address) { opened.push_back(address); };
    TSM_ForumForm& w = *SM_ForumForm;
    game_.Send(testserver::ForumLinks("News"));
    if (!d_.Until("79/1 fills two headings and eight links and opens the page",
                  [&] { return w.Headings[1] == "Events" && w.Links[8].Title == "Link 8" && opened.size() == 1; }))
      return 1;
    if (opened[0].rfind("http://127.0.0.1/service/contactus?userdata=", 0) != 0)
      return d_.Fail("the service page is " + opened[0]);
    game_.Send(testserver::ForumLinks("Notes"));
    if (!d_.Until("a second 79/1 refreshes the headings", [&] { return w.Headings[0] == "Notes"; })) return 1;
    if (opened.size() != 1) return d_.Fail("a second 79/1 opened the page again");
    game_.Send(testserver::ForumReward(3, 0));
    if (!d_.Until("79/2 marks link 3 claimed", [&] { return w.Links[3].ClaimDay != 0; })) return 1;
    game_.Send(testserver::ForumAttention(true));
    if (!d_.Until("79/3 lights the service button", [] { return MainStatus->HighlightFlags[4] != 0; })) return 1;
    game_.Send(testserver::ForumAttention(false));
    if (!d_.Until("79/3 with 2 puts it out", [] { return MainStatus->HighlightFlags[4] == 0; })) return 1;
    ForumHooks.OpenAddress = nullptr;
    return 0;
  }

  int BackToServerList() {
    game_.Drop();
    if (!d_.Until("the second drop shows the notice", NoticeCounts)) return 1;
    d_.Click(*DZ_WillCloseForm1->BackButton);
    if (!d_.Until("back shows the server list", [] { return Se_SelectServer && Se_SelectServer->Visible; }))
      return 1;
    if (FCtrl->ReconnectPending) return d_.Fail("back left the reconnection pending");
    return 0;
  }

  // From the server list into the world again; the server's closing reason 16 (this address may not
  // log in) shows only the IP notice, whose OK returns to the login.
  int IpHint() {
    if (int failed = walk::LogInToWorld(d_, c_.Account, "KV9")) return failed;
    if (!d_.Until("the walker is in the world again", walk::InWorld)) return 1;
    if (!d_.Until("that entry's transition ends", [this] { return d_.Form().TransitionKind == 0; })) return 1;
    game_.Send(testserver::ClosingMessage(16));
    if (!d_.Until("reason 16 shows the IP notice", [] { return SM_IPHint && SM_IPHint->Visible; })) return 1;
    if (DZ_WillCloseForm1->Visible) return d_.Fail("the closing notice showed beside the IP notice");
    d_.Frames(20);
    d_.Screen("options-ip-hint");
    d_.Click(*SM_IPHint->OkButton);
    return d_.Until("OK returns to the login", [] {
      return !SM_IPHint->Visible && ((Se_SelectServer && Se_SelectServer->Visible) || (Se_IDPassored && Se_IDPassored->Visible));
    }) ? 0 : 1;
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  const testserver::WorldCharacter& c_;
  testserver::GameServer& game_;
  int32_t crowdId_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWorldWalk<OptionsWalk>(argc, argv, "options_walk");
}
