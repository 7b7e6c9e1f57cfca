/*
 * Builds the bar with its system buttons, fight commands and countdown panel, and turns clicks and
 * keys into calls of the hooks. Buttons and fight keys meet in Click, which applies the refusals,
 * clears the attention flag and passes tags 1 to 10 to ToggleSystemWindow and 11 to 17 to
 * RunCommand. The arrays are indexed from 1 so that a tag, or a tag minus 10, is the index. The
 * fight panel's state is kept in FightPanelOpen and SlideFrame, which the slide and hide methods
 * set together with its visibility.
 */
#include "hud/SM_SysTemBar.h"

#include <cmath>
#include <cstdlib>

#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/SM_MissionCountDownPanel.h"
#include "platform/Events.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_panel.h"

namespace {

// Skips an empty hook, where calling an empty std::function would throw.
template <typename F, typename... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// Indexed by button tag, with an unused first element. MarkButton compares against these same
// UTF-8 strings, so changing a hint also changes the key its callers must pass.
constexpr const char* kSystemHints[11] = {"",
                                          "狀態[CTRL+A]",
                                          "物品裝備[CTRL+I]",
                                          "任務[CTRL+Q]",
                                          "人際關係[CTRL+R]",
                                          "軍團[CTRL+W]",
                                          "隊伍[CTRL+T]",
                                          "特技[CTRL+S]",
                                          "聚寶閣[CTRL+H]",
                                          "rur[CTRL+L]",
                                          "系統[CTRL+O]"};
constexpr const char* kCommandHints[8] = {
    "",        "攻擊[Alt+A]", "防禦[Alt+D]", "術法[Alt+S]", "網羅[Alt+C]", "脫逃[Alt+R]", "勝敗條件[Alt+V]",
    "戰鬥陣列"};
// 214 equals the constructor's place for the fifth command button, 38 * 4 + 62; the other value is
// used while watching, when the buttons before it are hidden.
constexpr int32_t kEscapeX = 214, kWatchEscapeX = 61;

int32_t Find(const std::string& name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(name) : -1;
}

}  // namespace

TSM_SysTemBar::TSM_SysTemBar() {
  Name = "TSM_SysTemBar";
  SetSize(kWidth, kHeight);
  Draggable = false;
  EscClosable = false;
  Visible = false;
  ButtonPanel = new TSe_panel(this);
  ButtonPanel->SetupPicture("main_input_1", 0, 0, 414, 49, false);
  ButtonPanel->StateRows = false;
  for (int32_t i = 1; i <= 10; ++i) {
    auto* b = new TSe_FixedButton(ButtonPanel);
    // The buttons start at x 12 and step by 40; the tenth starts at 372 and ends at 414, exactly
    // the panel's width. The format pads the picture number to two digits.
    b->SetupPicture(rtl::Format("Btn_InputBar%.2d", i), 40 * i - 28, -13, 42, 42, false);
    b->Tag = i;
    b->SetHintText(B5(kSystemHints[i]));
    b->OnLeftUpTag = [this](int32_t t) { Click(t); };
    SystemButtons[size_t(i)] = b;
  }
  SystemButtons[5]->SetDisabledHint(B5("軍團功能暫未開放"));
  SystemButtons[8]->SetDisabledHint(B5("商城暫時關閉營業"));
  SystemButtons[9]->SetDisabledHint(B5("rur功能暫未開放"));
  AutoPlayPicture = Find("Anim_Cheat");
  AutoPlayButtonPicture = SystemButtons[9]->Picture;
  MailPicture = Find("Anim_GotMail_S");
  GaugePicture = Find("icon_AP");
  FullGaugePicture = Find("icon_AnimAPFull");
  BreakIcon = Find("Icon_break0");
  ChatWindowButton = new TSe_Button(this);
  ChatWindowButton->SetupPicture("btn_MsgBorder", -1, kHeight - 35, 23, 35, false);
  ChatWindowButton->SetHintText(B5("聊天介面視窗化"));
  ChatWindowButton->OnLeftUp = [this] { ToggleChatWindow(); };
  FightPanel = new TSe_panel(this);
  FightPanel->SetupPicture("Panel_Fight", 0, kHeight - 97, kPanelWidth, 36, false);
  FightPanel->StateRows = false;
  for (int32_t k = 1; k <= 7; ++k) {
    auto* b = new TSe_FixedButton(FightPanel);
    b->SetupPicture("btn_0" + std::to_string(16 + k), 38 * (k - 1) + 62, 0, 36, 36, false);
    // Command tags follow on from the system buttons' 1 to 10, so one Click can tell both groups
    // apart.
    b->Tag = 10 + k;
    b->SetHintText(B5(kCommandHints[k]));
    b->OnLeftUpTag = [this](int32_t t) { Click(t); };
    CommandButtons[size_t(k)] = b;
  }
  // Inside the bar at its right end, where it can be clicked.
  LeaveWatchingButton = new TSe_FixedButton(this);
  LeaveWatchingButton->SetupPicture("btn_020", kWidth - 36, -42, 36, 36, false);
  LeaveWatchingButton->SetHintText(B5("離開觀看城戰"));
  LeaveWatchingButton->OnLeftUp = [] { Call(SysTemBarHooks.Send, uint8_t{11}, uint8_t{9}); };
  LeaveWatchingButton->Visible = false;
  Countdown = new TSM_MissionCountDownPanel(this);
  CountdownPanel = Countdown;
  HideFightPanel(0);
  // Has to come after the panels are made, because it uses ButtonPanel and FightPanel without a
  // test.
  Relayout();
}

TSM_SysTemBar::~TSM_SysTemBar() = default;

// Anchors the bar to the bottom right corner of the screen. The child positions are relative to
// the bar: the countdown panel, 400 wide and 240 high, ends flush with the right edge and 10
// pixels above the top.
void TSM_SysTemBar::Relayout() {
  SetPosition(ScreenWidth - Width, ScreenHeight - Height);
  ButtonPanel->SetPosition(Width - ButtonPanel->Width, Height - ButtonPanel->Height);
  FightPanel->X = Width - FightPanel->Width;
  if (CountdownPanel) CountdownPanel->SetPosition(Width - 400, -250);
}

uint8_t TSM_SysTemBar::FightState() const {
  return Player ? Player->InFight : 0;
}

int32_t TSM_SysTemBar::ActingKind() const {
  // The index is checked against both ends before Fighter is called with it.
  if (!FightField || FightField->ActingIndex < 0 || FightField->ActingIndex >= TFightField::kSlots) return -1;
  return FightField->Fighter(FightField->ActingIndex).Kind;
}

void TSM_SysTemBar::Message(const char* Utf8, int32_t Ms) const {
  Call(SysTemBarHooks.ShowMessage, B5(Utf8), Ms);
}

// Both refusals come before the attention flag is cleared, so a refused click leaves the button
// marked.
void TSM_SysTemBar::Click(int32_t Tag) {
  if (Tag < 1 || Tag > 17) return;
  const uint8_t gm = SysTemBarHooks.GmKind ? SysTemBarHooks.GmKind() : 0;
  // Tags 4, 8 and 10 stay open to these game-master kinds; the other tags, fight commands
  // included, are refused.
  if (Tag != 4 && Tag != 8 && Tag != 10 && (gm == 2 || gm == 3 || gm == 4 || gm == 6))
    return Message("禁止使用", 1500);
  // While a city war is watched only tags 4 and 9 get through, so command 15 is refused here as
  // well.
  if (Tag != 4 && Tag != 9 && SysTemBarHooks.WatchingCityWar && SysTemBarHooks.WatchingCityWar())
    return Message("禁止使用該功能", 1200);
  if (Tag <= 10) {
    Attention[size_t(Tag)] = 0;
    return ToggleSystemWindow(Tag);
  }
  CommandAttention[size_t(Tag - 10)] = 0;
  RunCommand(Tag);
}

void TSM_SysTemBar::ToggleSystemWindow(int32_t Tag) {
  if (Tag < 1 || Tag > 10) return;
  const TSysTemBarHooks& h = SysTemBarHooks;
  // The table holds pointers so that no std::function is copied; the range check above keeps the
  // null first element from being dereferenced.
  const std::function<void()>* toggles[11] = {nullptr,           &h.ToggleStatusWindow, &h.ToggleEquipment,
                                              &h.ToggleMissions, &h.ToggleFriends,      &h.ToggleArmy,
                                              &h.ToggleTeam,     &h.ToggleSkills,       &h.ToggleMall,
                                              &h.ToggleAutoPlay, &h.ToggleOptions};
  Call(*toggles[Tag]);
}

void TSM_SysTemBar::RunCommand(int32_t Tag) {
  const TSysTemBarHooks& h = SysTemBarHooks;
  // ActingKind returns -1 when there is no valid acting fighter, so the kind tests below then fail
  // by themselves.
  const bool acting = FightField && FightField->ActingIndex != -1;
  const int32_t kind = ActingKind();
  switch (Tag) {
    case 11:
      SlideFightPanel(0);
      return Call(h.ChooseSkill, kAttack);
    case 12:
      SlideFightPanel(0);
      if (!acting) return;
      Call(h.ChooseSkill, kDefend);
      // Defend and escape confirm the target in the same step; attack and capture only choose the
      // skill.
      return Call(h.ConfirmActingTarget);
    case 13:
      SlideFightPanel(0);
      if (!acting) return;
      if (FightField->ActingIndex == 0 || kind == 1 || kind == 2 || kind == 9)
        return Call(h.ShowPlayerSkills);
      if (kind == 4 || kind == 15) return Call(h.ShowGeneralSkills);
      return;
    case 14:
      // Tested before the slide, so the panel stays open and another command can be chosen.
      if (kind == 4) return Call(h.RisingNotice, B5("武將無法使用捕捉功能！"));
      SlideFightPanel(0);
      return Call(h.ChooseSkill, kCapture);
    case 15:
      SlideFightPanel(0);
      // In fight state 4, watching, the escape command ends the watching and no skill is chosen.
      if (FightState() == 4) return Call(h.SendStopWatching);
      if (FightField && !FightField->AutoAttack && acting) {
        Call(h.ChooseSkill, kEscape);
        Call(h.ConfirmActingTarget);
      }
      return;
    case 16:
      return Call(h.ShowVictoryConditions);
    case 17:
      return Call(h.ToggleFightList);
    default:
      return;
  }
}

// The result tells whether the key was taken. Alt+A runs the command, Alt with a further modifier
// is taken without effect, and a letter without Alt is left to others.
bool TSM_SysTemBar::HandleFightKey(uint16_t Key, uint32_t Shift) {
  static constexpr struct {
    char Letter;
    int32_t Tag;
  } kKeys[] = {{'A', 11}, {'D', 12}, {'S', 13}, {'C', 14}, {'R', 15}, {'V', 16}};
  for (const auto& k : kKeys) {
    if (Key != uint16_t(k.Letter)) continue;
    if (!(Shift & platform::ssAlt)) return false;
    if (Shift == platform::ssAlt) Click(k.Tag);
    return true;
  }
  return false;
}

bool TSM_SysTemBar::HandleWatchKey(uint16_t Key, uint32_t Shift) {
  if (Key != 'R' || !(Shift & platform::ssAlt)) return false;
  if (Shift == platform::ssAlt) Click(15);
  return true;
}

void TSM_SysTemBar::SlideFightPanel(uint8_t Open) {
  // Asking for the state the panel already has must not restart the slide.
  if (Open == FightPanelOpen) return;
  FightPanelOpen = Open;
  const bool watching = FightState() == 4;
  // Watching leaves only the fifth of these six buttons; the seventh is not touched.
  for (int32_t k = 1; k <= 6; ++k) CommandButtons[size_t(k)]->Visible = !watching || k == 5;
  CommandButtons[5]->X = watching ? kWatchEscapeX : kEscapeX;
  FightPanel->SetupPicture(watching ? "Panel_Fight_S" : "Panel_Fight", FightPanel->X, FightPanel->Y,
                           kPanelWidth, 36, false);
  const int32_t pictureWidth = FightPanel->Picture >= 0 && Se_CachePicDB
                                   ? Se_CachePicDB->PictureWidth(FightPanel->Picture)
                                   : FightPanel->Width;
  // Uses the real picture width, since the watching picture may differ from the width passed
  // above; the panel's own width stands in when no picture is loaded.
  FightPanel->X = ScreenWidth - pictureWidth;
  FightPanel->Show();
  // Opening starts at frame 1 and closing at frame 8, so the panel is shown in both cases.
  SlideFrame = Open ? 1 : 8;
}

// Hides the panel at once without a slide; a nonzero flag does nothing.
void TSM_SysTemBar::HideFightPanel(uint8_t Flag) {
  if (Flag != 0) return;
  FightPanel->Hide();
  FightPanelOpen = 0;
}

void TSM_SysTemBar::ResetState() {
  ChatWindowButton->SetupPicture("btn_MsgBorder", -1, kHeight - 35, 23, 35, false);
  ChatWindowButton->SetHintText(B5("聊天介面視窗化"));
  MailTick = 0;
  MailInterval = 150.0;
  MailFrame = 0;
  Attention.fill(0);
  CommandAttention.fill(0);
  Countdown->Reset();
}

void TSM_SysTemBar::ToggleChatWindow() {
  const TSysTemBarHooks& h = SysTemBarHooks;
  if (h.FullScreen && h.FullScreen()) return;
  // Read before the switch, so the picture and hint below are picked from the old mode and
  // describe what the next click will do.
  const bool side = h.ChatInSideWindow && h.ChatInSideWindow();
  Call(h.SetChatInSideWindow, !side);
  ChatWindowButton->SetupPicture(side ? "btn_MsgBorder" : "btn_ReMsgBorder", -1, kHeight - 35, 23, 35, false);
  ChatWindowButton->SetHintText(B5(side ? "聊天介面視窗化" : "還原聊天介面"));
}

void TSM_SysTemBar::ApplyArmySwitch(bool On) {
  SystemButtons[5]->ButtonEnabled = On;
}

void TSM_SysTemBar::ApplyAutoPlaySwitch(bool On) {
  SystemButtons[9]->ButtonEnabled = On;
}

bool TSM_SysTemBar::MarkButton(const std::string& Utf8Hint) {
  for (size_t i = 1; i < std::size(kSystemHints); ++i) {
    // The match must be exact, shortcut included; the button's own hint text is no use here,
    // because it was converted to Big5.
    if (Utf8Hint != kSystemHints[i]) continue;
    Attention[i] = 1;
    return true;
  }
  return false;
}

// Only capital letters match; the 0 for other letters is a tag that both Click and
// ToggleSystemWindow ignore.
int32_t TSM_SysTemBar::TagOfCtrlLetter(char Letter) {
  switch (Letter) {
    case 'A':
      return 1;
    case 'I':
      return 2;
    case 'Q':
      return 3;
    case 'R':
      return 4;
    case 'W':
      return 5;
    case 'T':
      return 6;
    case 'S':
      return 7;
    case 'H':
      return 8;
    case 'L':
      return 9;
    case 'O':
      return 10;
    default:
      return 0;
  }
}
