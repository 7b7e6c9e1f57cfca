/*
 * Runs the in-game options window: switches, volume bars, action buttons and the logout and exit
 * questions. Clicks arrive as tags that select a switch, a volume step or an action; the results
 * go out through hooks, server messages or other forms. The volume bars hold the chosen levels,
 * and while the window is visible each rendered frame compares them with the sound hooks and
 * passes on differences. Saved settings fill the display modes and bars, while a server message
 * fills the PK, join and auto-reconnect switches. Switch pictures are redrawn from the stored
 * values, so code may change a value without touching its button.
 */
#include "hud/CY_OptionForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "hud/CC_FlagForm.h"
#include "hud/SM_ConfirmForm.h"
#include "net/FConnect.h"
#include "platform/Clipboard.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kWidth = 450;
constexpr int32_t kHeight = 400;
constexpr uint32_t kText = 0xF6F6F6;
constexpr uint32_t kOutline = 0x1E2F40;
constexpr uint16_t kPrisonMap = 10701;

// Indexed by switch number, the same order as Switches and the first seven row labels.
constexpr const char* kSwitchHints[TCY_OptionForm::kSwitches] = {
    "關閉後無法接受與其他玩家切磋",
    "關閉後不接受其他玩家的參戰",
    "關閉後無法看到其他玩家及其武將[F9]",
    "關閉後無法看到所有玩家或武將身上的光影",
    "顯示人物頭上的名字共有五種不同的顯示方式",
    "顯示武將以及武將的資訊共有六種顯示方式",
    "開啟此功能後，將會在斷線後自動嘗試恢復連線",
};
constexpr const char* kVolumeHints[2] = {"可以調整音樂音量或關閉音樂", "可以調整音效音量或關閉音效"};
// Rows 0 to 6 label the switches and rows 7 and 8 the music and effect bars, so the order follows
// the panel from top to bottom.
constexpr const char* kRowLabels[9] = {
    "◆ 玩家PK開關", "◆ 參戰開關", "◆ 其他玩家顯示", "◆ 光影顯示", "◆ 人物資訊顯示",
    "◆ 武將資訊顯示", "◆ 斷線重連",   "◆ 音樂",         "◆ 音效",
};

struct TActionRow {
  const char* Picture;
  int32_t X, Y;
  const char* Hint;
};
// Row n belongs to action tag n + 1. The number in a picture name is not a reliable tag:
// btn_ChangeBranch is tag 12 and btn_system14 is tag 13.
constexpr TActionRow kActionRows[TCY_OptionForm::kActions] = {
    {"btn_system1", 257, 61, "遊戲的各項功能介紹，新手一定要看"},
    {"btn_system2", 257, 90, "記錄至今接觸過的武將生平事績"},
    {"btn_system3", 257, 119, "更改遊戲的密碼及暗碼"},
    {"btn_system4", 257, 148, "刪除目前遊戲中的角色，刪除後回到登入畫面"},
    {"btn_system5", 343, 61, "連結霜垣紀行官方網站"},
    {"btn_system6", 343, 90, "使用儲值卡在線上儲值"},
    {"btn_system7", 343, 119, "查詢遊戲中剩餘多少官銀"},
    {"btn_system8", 343, 177, "登出遊戲回到伺服器畫面"},
    {"btn_system9", 343, 206, "離開遊戲回到桌面"},
    {"btn_system10", 47, 298, "切換遊戲顯示模式"},
    {"btn_system11", 153, 298, "與其他玩家互動的詢問設定"},
    {"btn_ChangeBranch", 343, 148, "玩家不需要登出遊戲可直接切換分流。"},
    {"btn_system14", 257, 206, "虛寶碼"},
};

// The fallback and the arguments take part in type deduction along with the hook, so they must
// match its signature exactly, as in uint8_t{0} for the level hooks.
template <class R, class... A>
R Ask(const std::function<R(A...)>& hook, R fallback, A... args) {
  return hook ? hook(args...) : fallback;
}
// The arguments have a pack of their own, B, apart from the hook's A, so a value may convert to
// the parameter type, and an lvalue such as tag still matches an int parameter.
template <class... A, class... B>
void Call(const std::function<void(A...)>& hook, B&&... args) {
  if (hook) hook(std::forward<B>(args)...);
}

// Runs for several buttons on each frame, so the picture is assigned only when the index differs.
// Without a picture cache the element keeps what it has.
void SetPicture(TSe_GrBasic& element, const std::string& name) {
  if (!Se_CachePicDB) return;
  const int index = Se_CachePicDB->FindPicture(name);
  if (element.Picture != index) element.Picture = index;
}

// A null hint leaves the hint unset, as for the mini-game button.
TSe_Button* MakeButton(TSe_GrBasic* parent, const std::string& picture, int32_t x, int32_t y, int32_t w,
                       int32_t h, const char* hint) {
  auto* button = new TSe_Button(parent);
  button->SetupPicture(picture, x, y, w, h, false);
  if (hint) button->SetHintText(B5(hint));
  return button;
}

TSe_FixedButton* MakeCloseButton(TSe_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                                 int32_t h) {
  auto* button = new TSe_FixedButton(parent);
  button->SetupPicture(picture, x, y, w, h, false);
  button->ReleaseSound = true;
  return button;
}

void ShowMessage(const std::string& text, int32_t ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(text, ms);
}

}  // namespace

std::string DisplayModePicture(int mode) {
  return "btn_no" + std::to_string(mode);
}

TCY_OptionForm::TCY_OptionForm() {
  Name = "TCY_OptionForm";
  SetupPicture("form_module", 0, 0, kWidth, kHeight, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  PixelHit = false;
  CanMinimise = false;

  CloseButton = MakeCloseButton(this, "btn_close_s", kWidth - 25, 4, 17, 17);
  CloseButton->OnLeftUp = [this] { Hide(); };
  BottomCloseButton = MakeCloseButton(this, "btn_Close", 187, 361, 72, 25);
  BottomCloseButton->SetHintText("[ESC]");
  BottomCloseButton->OnLeftUp = [this] { Hide(); };

  // Tags start at 1, so ActionButtons[0] stays null and must not be dereferenced.
  for (int tag = 1; tag <= kActions; ++tag) {
    const TActionRow& row = kActionRows[tag - 1];
    TSe_Button* b = MakeButton(this, row.Picture, row.X, row.Y, 72, 25, row.Hint);
    b->Tag = tag;
    b->OnLeftUpTag = [this](int32_t t) { RunAction(t); };
    ActionButtons[size_t(tag)] = b;
  }
  MiniGameButton = MakeButton(this, "btn_SmallGame", 257, 177, 72, 25, nullptr);
  MiniGameButton->OnLeftUp = [] { Call(OptionHooks.ToggleMiniGameList); };
  CopyIdButton = new TSe_Button(this);
  CopyIdButton->SetupPicture("Btn_TalkSave", 400, 360, 72, 24, false);
  CopyIdButton->SetHintText(GetGameText(4484));
  CopyIdButton->OnLeftUp = [this] { CopyPlayerId(); };

  // Made first, so the frame is drawn under it (the first child is drawn last).
  Description = new TSe_Memo(this);
  Description->ReadOnly = true;
  Description->SetFontSize(0);
  Description->SetBounds(262, 245, 163, 100);
  Description->SetTextColor(kText);
  Description->OutlineColor = kOutline;
  Description->CursorKind = 0;
  Description->Clear();
  DescriptionFrame = new TSe_panel(this);
  DescriptionFrame->SetupPicture("panel-B02", 257, 240, 163, 100, true, 0, 0, 198, 145);
  DescriptionFrame->SetMargins(12, 12, 12, 12);
  DescriptionFrame->StateRows = false;

  SwitchPanel = new TSe_panel(this);
  SwitchPanel->SetupPicture("Panel-A02", 29, 60, 218, 279, true, 0, 0, 202, 148);
  SwitchPanel->SetMargins(10, 10, 10, 10);
  SwitchPanel->StateRows = false;
  for (int n = 0; n < kSwitches; ++n) {
    // Buttons 4 and 5 show the digit of a display mode instead of on or off; both start at mode 1,
    // like InfoDisplayA and InfoDisplayB.
    const std::string picture = n == 4 || n == 5 ? DisplayModePicture(1) : "btn_on";
    TSe_Button* b = MakeButton(SwitchPanel, picture, 160, 7 + 25 * n, 46, 25, kSwitchHints[n]);
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t t) { ToggleOption(t); };
    SwitchButtons[size_t(n)] = b;
  }
  for (int k = 0; k < 2; ++k) {
    auto* bar = new TSe_ScrollButton(SwitchPanel);
    bar->SetVertical(false);
    bar->SetThumbPicture("bar_w3", 0, 0, 20, 12);
    // The bars continue the 25-pixel rows of the switches: they lie at y 191 and 216, beside the
    // labels that DrawLabels puts at 185 and 210.
    bar->SetupPicture("icon_VolumeBarOff", 90, 41 + 25 * (6 + k), 96, 4, true, 0, 0, 143, 4);
    bar->SetCapSizes(9, 16);
    bar->SetRange(11, 1);
    bar->SetScrollPos(5);
    bar->Tag = k;
    bar->SetHintText(B5(kVolumeHints[k]));
    bar->Focused = false;
    VolumeBars[size_t(k)] = bar;
  }
  // The tag holds two facts: tag / 2 is the bar and tag % 2 the side. Tag 3, for example, is the
  // right-hand button of the effect bar, at x 186 and y 208. StepVolume decodes it the same way.
  for (int tag = 0; tag < 4; ++tag) {
    const bool up = tag % 2 == 1;
    TSe_Button* b = MakeButton(SwitchPanel, up ? "btn_051" : "btn_050", up ? 186 : 70, 33 + 25 * (6 + tag / 2),
                               20, 21, kVolumeHints[tag / 2]);
    b->Tag = tag;
    b->OnLeftUpTag = [this](int32_t t) { StepVolume(t); };
    StepButtons[size_t(tag)] = b;
  }
  if (Se_CachePicDB) titlePicture_ = Se_CachePicDB->FindPicture("icon_SystemSet");
  Visible = false;
}

void TCY_OptionForm::Show() {
  // Worked out on each opening, so the window follows the current screen size. On a 1024 by 768
  // screen it lands at x 574, touching the right edge, and y 171.
  SetPosition(ScreenWidth - kWidth, (ScreenHeight - 426) / 2);
  TSe_Form::Show();
}

// A hidden window returns at once, so the work below is done only while it is visible. The labels
// come last because they are drawn over what the base class has rendered.
void TCY_OptionForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_Form::Render(Input);
  ApplySoundOptions();
  RefreshSwitchPictures();
  DescribeHovered();
  DrawLabels();
}

// Copies the hint of the button or bar under the pointer into the description box. When the
// pointer leaves them the last text stays, as the early returns do not clear it.
void TCY_OptionForm::DescribeHovered() {
  const TSe_GrBasic* hovered = Se_HInputDevice ? Se_HInputDevice->FStopObject : nullptr;
  if (!hovered || !hovered->IsWithin(this)) return;
  if (!dynamic_cast<const TSe_Button*>(hovered) && !dynamic_cast<const TSe_ScrollButton*>(hovered)) return;
  const std::string hint = hovered->GetHintText();
  // The pointer usually rests on one element for many frames; this keeps the memo from being
  // rebuilt on each of them.
  if (hint == describedHint_) return;
  describedHint_ = hint;
  Description->Clear();
  Description->AddLine(hint);
}

void TCY_OptionForm::DrawLabels() {
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  // The 25-pixel step must equal the one used for the switch buttons in the constructor, or labels
  // and buttons drift apart.
  for (int k = 0; k < 9; ++k)
    DrawFont->TextOut16(at.X + SwitchPanel->X + 10, at.Y + SwitchPanel->Y + 10 + 25 * k, B5(kRowLabels[k]), kText,
                        kOutline, 2, false);
  const std::string id = std::to_string(Player ? Player->Id : 0);
  DrawFont->TextOut16(at.X + 280, at.Y + 365, GetGameText(4483) + id, kText, kOutline, 2, false);
  if (titlePicture_ >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(titlePicture_, at.X + 192, at.Y + 5, true);
}

// Switches 4 and 5 are not on/off values: a click opens or closes the form where the mode is
// chosen, and SetDisplayMode stores the choice. The others flip at once on this side, without
// waiting for the server.
void TCY_OptionForm::ToggleOption(int n) {
  if (n < 0 || n >= kSwitches) return;
  if (n == 4 || n == 5) {
    const bool general = n == 5;
    SetPicture(*SwitchButtons[size_t(n)], DisplayModePicture(general ? InfoDisplayB : InfoDisplayA));
    TSe_GrBasic* chooser = general ? static_cast<TSe_GrBasic*>(CC_FlagBForm.get()) : CC_FlagAForm.get();
    if (chooser) chooser->ToggleVisible();
    return;
  }
  uint8_t& value = Switches[size_t(n)];
  value = value ? 0 : 1;
  SetPicture(*SwitchButtons[size_t(n)], value ? "btn_on" : "btn_off");
  // Switches 0, 1 and 6 also tell the server, with a code and no value. Switch 3 falls to the
  // default, where the flipped value is all that changes.
  switch (n) {
    case 0:
      if (FConnect) FConnect->SedMsg(33, 1);
      break;
    case 1:
      if (FConnect) FConnect->SedMsg(33, 2);
      break;
    case 2:
      ShowMessage(B5(value ? "已開啟其他玩家顯示" : "已關閉其他玩家顯示"), 2000);
      break;
    case 6:
      Call(OptionHooks.SetAutoReconnect, value != 0);
      if (FConnect) FConnect->SedMsg(33, 3);
      break;
    default:
      break;
  }
}

// Moves the bar and nothing else; the sound follows when ApplySoundOptions next reads the
// position.
void TCY_OptionForm::StepVolume(int tag) {
  if (tag < 0 || tag > 3) return;
  TSe_ScrollButton& bar = *VolumeBars[size_t(tag / 2)];
  if (tag % 2 == 0) {
    bar.PageUp();
  } else {
    bar.PageDown();
  }
}

// The clamp makes the narrowing to uint8_t harmless: a position of -1 gives 0 and 11 gives 10.
uint8_t TCY_OptionForm::MusicPosition() const {
  return uint8_t(std::clamp(VolumeBars[0]->Position, 0, 10));
}

uint8_t TCY_OptionForm::EffectPosition() const {
  return uint8_t(std::clamp(VolumeBars[1]->Position, 0, 10));
}

// Does nothing outside the world. Position 0 counts as off, and a level is set only when it
// differs from the bar, so repeated calls with an unmoved bar do not set it again.
void TCY_OptionForm::ApplySoundOptions() {
  if (!Ask(OptionHooks.InWorld, false)) return;
  const uint8_t music = MusicPosition();
  const uint8_t effects = EffectPosition();
  Call(OptionHooks.SetMusicOn, music != 0);
  Call(OptionHooks.SetEffectsOn, effects != 0);
  // Read before the level is set, because the restart below depends on the change from 0. With the
  // old level 0 and the bar at 5, the level is set, reads back above 0 and the tune restarts; on
  // the next frame the old level is 5 and nothing happens.
  const uint8_t old = Ask(OptionHooks.MusicLevel, uint8_t{0});
  if (old != music) Call(OptionHooks.SetMusicLevel, music);
  if (old == 0 && Ask(OptionHooks.MusicLevel, uint8_t{0}) > 0) Call(OptionHooks.RestartPlaceMusic);
  if (Ask(OptionHooks.EffectLevel, uint8_t{0}) != effects) Call(OptionHooks.SetEffectLevel, effects);
}

void TCY_OptionForm::RefreshSwitchPictures() {
  // 4 and 5 are left out because their buttons show a mode digit, which this would overwrite with
  // on or off.
  for (int n : {0, 1, 2, 3, 6}) SetPicture(*SwitchButtons[size_t(n)], Switches[size_t(n)] ? "btn_on" : "btn_off");
}

void TCY_OptionForm::SetDisplayMode(bool general, int mode) {
  // Settings are passed in unchecked, so the range is enforced here: 0 becomes 1 and 9 becomes 6.
  mode = std::clamp(mode, 1, 6);
  (general ? InfoDisplayB : InfoDisplayA) = uint8_t(mode);
  SetPicture(*SwitchButtons[general ? 5 : 4], DisplayModePicture(mode));
}

void TCY_OptionForm::RunAction(int tag) {
  const bool inFight = Ask(OptionHooks.InFight, false);
  switch (tag) {
    case 4:
      // Deleting a character is refused with a message in a fight or on the prison map, but
      // silently while the event engine is busy.
      if (inFight) return ShowMessage(B5("戰鬥中不能刪除角色"), 1000);
      if (Player && Player->MapNo == kPrisonMap) return ShowMessage(B5("監牢中,不能刪除角色"), 1200);
      if (Ask(OptionHooks.EventEngineBusy, false)) return;
      return Call(OptionHooks.ToggleActionWindow, tag);
    case 5:
      return Call(OptionHooks.OpenWebSite);
    case 7:
      if (FConnect) FConnect->SedMsg(34, 1);
      return;
    case 8:
      // Logging out and exiting differ only in the question and in what OK runs; the shared steps
      // are in AskToLeave.
      return AskToLeave(B5("確定要登出遊戲?"), [this] { LogoutConfirmed(); });
    case 9:
      return AskToLeave(B5("確定結束遊戲?"), [this] { ExitGame(); });
    case 11:
      if (SM_ConfirmForm) SM_ConfirmForm->ToggleVisible();
      return;
    default:
      if (tag >= 1 && tag <= kActions) Call(OptionHooks.ToggleActionWindow, tag);
      return;
  }
}

void TCY_OptionForm::AskToLeave(const std::string& question, std::function<void()> ok) {
  // Transition 1 starts before the question appears, and ConfirmCancelled starts transition 2 if
  // the player declines. Both are skipped in a fight, so keep the two conditions alike.
  if (!Ask(OptionHooks.InFight, false)) Call(OptionHooks.StartTransition, 1);
  const std::string text = LeaveQuestion(question);
  if (!DialogBox) return;
  if (Player) {
    // The question is shown with the player as its speaker; without a player the dialog keeps the
    // speaker it had.
    TSpeaker speaker;
    speaker.Id = Player->Id;
    speaker.Kind = 1;
    speaker.Name = Player->Name;
    DialogBox->SetSpeaker(&speaker, false, true);
  }
  DialogBox->ShowConfirm(text, false, std::move(ok), [this] { ConfirmCancelled(); }, false);
}

std::string TCY_OptionForm::LeaveQuestion(const std::string& question) const {
  const bool trash = Ask(OptionHooks.TrashItemCount, 0) > 0;
  return (trash ? B5("您的垃圾桶中還有物品，登出後會自動清除！") : std::string()) + question;
}

// The window, the faded screen and the dialog are cleared and gathering is ended before the reset
// to the login screen, so that these steps still run in the world's state.
void TCY_OptionForm::LogoutConfirmed() {
  Hide();
  Call(OptionHooks.ClearFadedScreen);
  if (DialogBox) DialogBox->Hide();
  Call(OptionHooks.EndGathering);
  Call(OptionHooks.ResetClientToLogin);
}

void TCY_OptionForm::ConfirmCancelled() {
  if (!Ask(OptionHooks.InFight, false)) Call(OptionHooks.StartTransition, 2);
}

void TCY_OptionForm::ExitGame() {
  Hide();
  // The client is reset first and the program closed last, since nothing here can count on running
  // after the close.
  Call(OptionHooks.ResetClientToLogin);
  Call(OptionHooks.CloseProgram);
}

// Without a player the text copied is 0, the same number DrawLabels shows.
void TCY_OptionForm::CopyPlayerId() {
  platform::CurrentClipboard().SetText(std::to_string(Player ? Player->Id : 0));
  ShowMessage(GetGameText(4485), 3000);
}

void TCY_OptionForm::LoadFromSettings(const TOptionSettings& settings) {
  SetDisplayMode(false, settings.InfoDisplayA);
  SetDisplayMode(true, settings.InfoDisplayB);
  // The saved levels are plain ints, so they are clamped before they reach the bars. Only on and
  // off are passed to the sound hooks here; the levels go out in ApplySoundOptions.
  VolumeBars[0]->SetScrollPos(std::clamp(settings.MusicLevel, 0, 10));
  Call(OptionHooks.SetMusicOn, MusicPosition() != 0);
  VolumeBars[1]->SetScrollPos(std::clamp(settings.EffectLevel, 0, 10));
  Call(OptionHooks.SetEffectsOn, EffectPosition() != 0);
}

// The counterpart of LoadFromSettings. The values come from the clamped positions and modes, so a
// level saved as 15 is written back as 10.
TOptionSettings TCY_OptionForm::GatherSettings() const {
  TOptionSettings s;
  s.InfoDisplayA = InfoDisplayA;
  s.InfoDisplayB = InfoDisplayB;
  s.MusicLevel = MusicPosition();
  s.EffectLevel = EffectPosition();
  return s;
}

void TCY_OptionForm::ApplyServerSwitches(std::string_view payload) {
  // Four bytes are needed because index 3 is read below; a shorter message is logged and changes
  // no switch.
  if (payload.size() < 4) {
    Memo1.Add("33/2 too short: " + std::to_string(payload.size()) + " bytes");
    return;
  }
  // Byte 0 is the sub-code, so the values start at 1. The bytes 2, 1, 0, 1 turn PK on, join off
  // and auto-reconnect on.
  Switches[0] = payload[1] != 0;
  Switches[1] = payload[2] != 0;
  // Stricter than the two above: exactly 1 means on, so a 2 here counts as off.
  const bool autoReconnect = uint8_t(payload[3]) == 1;
  Call(OptionHooks.SetAutoReconnect, autoReconnect);
  Switches[6] = autoReconnect;
  RefreshSwitchPictures();
  // Must follow the server's value, since the request overrides it. The hook clears the request as
  // it is read, so ask once per message.
  if (Ask(OptionHooks.TakeAutoConnectRequest, false)) {
    Switches[6] = 1;
    Call(OptionHooks.SetAutoReconnect, true);
    SetPicture(*SwitchButtons[6], "btn_on");
    if (FConnect) FConnect->SedMsg(33, 3);
  }
  // Set after the pictures were refreshed, so button 3 changes at the next RefreshSwitchPictures,
  // which Render calls. An unwired hook leaves the light on.
  Switches[3] = Ask(OptionHooks.ShowBodyLightSetting, true);
}
