/*
 * Builds the status panel and answers its clicks, feature switches and slide for a fight, while
 * other windows and the network are reached through the MainStatusHooks functions. The constructor
 * creates the widgets, bars, strips and menu that the other methods use without creating them. A
 * main button's click carries its tag to MainButtonClick, which applies the map, game-master and
 * city-war refusals before RunButton calls the matching hook. SlideForFight sets the starting
 * frame, and ApplySlideFrame turns a frame into the panel's position. GeneralBarShown and
 * LayoutFlag are shared state: whoever changes the first calls SetFightLayout afterwards to bring
 * the general's button into line.
 */
#include "hud/Se_MainStatus.h"

#include <cmath>
#include <cstdlib>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/FightHumStatus.h"
#include "render/CosTable.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_PopUpMenu.h"

namespace {

// Lets a hook stay unset: an empty function is skipped, where calling it directly would throw
// std::bad_function_call.
template <typename F, typename... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// One main button: its place, its square size and its hint, which is UTF-8 here and goes through
// B5 when set. An empty Picture means that only position and size are given.
struct ButtonSpec {
  const char* Picture;
  int16_t X, Y, Size;
  bool SourceRect;
  const char* Hint;
};

// Tags 0..15; button 10's picture comes with the titles switch.
constexpr ButtonSpec kButtonSpecs[TSe_MainStatus::kButtons] = {
    {"MainBtn_001", 20, 81, 26, false, "活動公告"},
    {"MainBtn_002", 52, 76, 26, false, "金錢[CTRL+G]: %d金"},
    {"MainBtn_003", 76, 53, 26, false, "行囊[CTRL+P]"},
    {"MainBtn_004", 82, 21, 26, false, "武將養成[Ctrl+F]"},
    {"MainBtn_005", 2, 114, 23, false, "客服"},
    {"btn_Mini", 2, 3, 11, false, "最小化[CTRL+N]"},
    {"MainBtn_006", 159, 109, 24, false, "留名榜"},
    {"MainBtn_007", 130, 109, 24, false, "自動恢復"},
    {"MainBtn_008", 101, 109, 24, true, "啟動rur"},
    {"MainBtn_009", 188, 109, 24, false, "聊天室"},
    {"", 2, 140, 24, false, "稱號"},
    {"MainBtn_011", 0, 168, 24, false, "拍賣場"},
    {"MainBtn_012", 299, 2, 24, false, "切換分流"},
    {"MainBtn_013", 217, 109, 24, false, "福利"},
    {"MainBtn_014", 245, 109, 26, true, "通行證"},
    {"MainBtn_015", 273, 109, 26, true, "異象討伐"},
};

// Gives -1 when there is no picture cache, the same value the panel's picture fields start with.
int32_t Find(const std::string& name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(name) : -1;
}

TSe_Editor* Line(TSe_GrBasic* parent, int32_t x, int32_t y) {
  auto* line = new TSe_Editor(parent);
  line->ReadOnly = true;
  line->Alignment = 1;
  line->SetupPicture("", x, y, 124, 20, false);  // lays the centred text out from its left edge
  line->SetTextColor(0xF6F6F6);
  line->OutlineColor = 0x1E2F40;
  return line;
}

// With a rail, SetPictures takes both pictures. With an empty rail only the fill is set, so its
// width and height are read from the cache here. The offset moves the fill 3 pixels right and
// down.
void SetupBar(TEnergyBar& bar, const char* rail, const char* fill, bool text, bool offset) {
  if (*rail) {
    bar.SetPictures(rail, fill);
  } else if (Se_CachePicDB) {
    bar.FillPicture = Find(fill);
    bar.FillWidth = Se_CachePicDB->PictureWidth(bar.FillPicture);
    bar.FillHeight = Se_CachePicDB->PictureHeight(bar.FillPicture);
  }
  bar.ShowText = text;
  bar.FillOffsetX = offset ? 3 : 0;
  bar.FillOffsetY = offset ? 3 : 0;
}

}  // namespace

TSe_MainStatus::TSe_MainStatus() {
  Name = "TSe_MainStatus";
  SetupPicture("main_status_21", 0, 0, kWidth, kHeight, false);
  Draggable = false;
  EscClosable = false;
  StayVisible = true;
  Visible = false;
  SceneLine = Line(this, 144, 10);
  CoordinatesLine = Line(this, 151, 30);
  GeneralFramePicture = Find("main_FNpcStat");
  PlayerFramePicture = Find("main_PlayerStat");
  GeneralBarPictures = {Find("MainBtn_Npc1"), Find("MainBtn_Npc2")};
  // The two name series start differently: the elements run from Main_Element0 to Main_Element4,
  // the highlights from btnAnim_001 to btnAnim_005.
  for (int i = 0; i < 5; ++i) {
    ElementPictures[size_t(i)] = Find("Main_Element" + std::to_string(i));
    HighlightPictures[size_t(i)] = Find("btnAnim_00" + std::to_string(i + 1));
  }
  // The tag is at once the index into kButtonSpecs and Buttons and the case in RunButton. Changing
  // the order in one place means changing all of them, including the fixed uses of Buttons[8],
  // [10] and [11].
  for (int tag = 0; tag < kButtons; ++tag) {
    const ButtonSpec& b = kButtonSpecs[tag];
    auto* button = new TSe_FixedButton(this);
    if (*b.Picture) {
      button->SetupPicture(b.Picture, b.X, b.Y, b.Size, b.Size, b.SourceRect, 0, 0, b.Size, b.Size);
    } else {
      button->SetPosition(b.X, b.Y);
      button->SetSize(b.Size, b.Size);
    }
    button->Tag = tag;
    button->SetHintText(B5(b.Hint));
    // One handler serves the whole row, and the tag passed back tells the buttons apart.
    button->OnLeftUpTag = [this](int32_t t) { MainButtonClick(t); };
    Buttons[size_t(tag)] = button;
  }
  Buttons[10]->Visible = false;  // until the titles switch shows it
  Buttons[8]->SetDisabledHint(B5("rur功能暫未開放"));
  Buttons[10]->SetDisabledHint(B5("成就系統暫未開放"));
  Buttons[11]->SetDisabledHint(B5("敬請期待"));
  GeneralBarButton = new TSe_FixedButton(this);
  GeneralBarButton->SetupPicture("MainBtn_NPC1", 58, 118, 20, 20, false);
  GeneralBarButton->OnLeftUp = [this] { ToggleGeneralBar(); };
  SatelliteButton = new TSe_FixedButton(this);
  SatelliteButton->SetupPicture("btn_GPS", 265, 9, 36, 36, false);
  SatelliteButton->SetHintText(B5("衛星地圖[CTRL+M]"));
  SatelliteButton->OnLeftDown = [this] { ToggleSatelliteMap(); };
  PlayerHead = new TLH_HumHead(this);
  PlayerHead->SetPosition(17, 14);
  PlayerHead->SetSize(50, 50);
  PlayerHead->SetHintText(B5("玩家資訊"));
  PlayerHead->OnLeftUp = [] { Call(MainStatusHooks.ToggleStatusWindow, uint8_t{0}); };
  GeneralHead = new TLH_HumHead(this);
  GeneralHead->SetPosition(35, 146);
  GeneralHead->SetSize(50, 50);
  GeneralHead->SetHintText(B5("武將資訊"));
  GeneralHead->OnLeftUp = [] { Call(MainStatusHooks.ToggleStatusWindow, uint8_t{1}); };
  GeneralHead->Visible = false;
  SetupBar(PlayerHP, "", "icon_HP1", true, true);
  SetupBar(PlayerSP, "", "icon_SP1", true, true);
  SetupBar(PlayerExp, "", "icon_exp1", true, true);
  PlayerExp.PercentMode = true;
  SetupBar(GeneralHP, "icon_rail2", "icon_HP2", false, false);
  SetupBar(GeneralSP, "icon_rail2", "icon_SP2", false, false);
  SetupBar(GeneralExp, "icon_rail2", "icon_EXP2", false, false);
  AutoPlayPicture = Find("Anim_Cheat_S");
  PassPicture = Find("Anim_Pass_S");
  // The strips must exist before Relayout, which returns at once while the first is null and would
  // leave them unplaced.
  for (auto& strip : Strips) strip = std::make_unique<TFightHumStatus>();
  Relayout();
  // The third strip keeps this fixed place at the left; Relayout moves only the first two.
  Strips[2]->X = 20;
  Strips[2]->Kind = 1;
  Menu = std::make_unique<TSe_PopUpMenu>();
  Menu->SetupPicture("panel13-2", 0, 0, 80, 80, true, 0, 0, 126, 126);
  Menu->SetMargins(20, 20, 20, 20);
  Menu->PixelHit = false;
  Menu->SetListBounds(8, 10, 80 - 17, 80 - 15);
  Menu->ItemList->SetTextColor(0x91E8F4);
  Menu->ItemList->OutlineColor = 0x1E2F40;
  Menu->ExtraHeight = 6;
  Menu->Visible = false;
}

// Defined here rather than in the header because the unique_ptr members need the full
// TFightHumStatus and TSe_PopUpMenu to delete them, and the header only declares those types.
TSe_MainStatus::~TSe_MainStatus() = default;

// Maps frames 1 to 14 onto steps 0 to 64 of the sine table, so the panel moves along a curve and
// not evenly. Frame 1 gives step 0, and frame 8 gives 7 * 64 / 13 = 34.46, rounded to 34. The
// negated absolute value keeps X at 0 or left of it.
int32_t TSe_MainStatus::SlideX(int32_t Frame) {
  const int k = static_cast<int>(std::lround((Frame - 1) * 64.0 / 13.0));
  return -std::abs(static_cast<int32_t>(std::trunc(Sin256(k) * kWidth)));
}

void TSe_MainStatus::ApplySlideFrame(int32_t Frame) {
  // Half-way the layout follows the slide's direction: a flip would undo the fight field's own
  // SetFightLayout (1) when its entry ends before frame 8.
  if (Frame == 8) SetFightLayout(InFight ? 1 : 0);
  X = SlideX(Frame);
}

// The result is either a valid index into the five ElementPictures or -1. For example 3 stays 3,
// 252 becomes 0 and 7 becomes -1.
int32_t TSe_MainStatus::EmblemIndex() const {
  if (Element >= 251 && Element <= 254) return 0;
  return Element <= 4 ? Element : -1;
}

// Also drops the stored element, so the panel falls back to index 0 until SetElement is called
// again.
void TSe_MainStatus::Hide() {
  TSe_FixedForm::Hide();
  Element = 0;
}

// Value is only stored; the button's picture and hint depend on GeneralBarShown. That is why
// ToggleGeneralBar can pass the current LayoutFlag back in just to refresh the button.
void TSe_MainStatus::SetFightLayout(uint8_t Value) {
  LayoutFlag = Value;
  const bool shown = GeneralBarShown != 0;
  GeneralBarButton->SetupPicture(shown ? "MainBtn_Npc2" : "MainBtn_Npc1", 58, 118, 20, 20, false);
  GeneralBarButton->SetHintText(B5(shown ? "關閉武將血量顯示" : "出戰武將血量顯示"));
}

// Entry starts at frame 1, where the panel is in place, and leaving starts at frame 14, near the
// far end of the slide. If the interface is hidden, its restore button is taken away for the fight
// and brought back afterwards.
void TSe_MainStatus::SlideForFight(uint8_t Entering) {
  InFight = Entering;
  const bool hidden = MainStatusHooks.UIHidden && MainStatusHooks.UIHidden();
  if (Entering) {
    SlideFrame = 1;
    Call(MainStatusHooks.HideSatelliteMap);
    if (hidden) Call(MainStatusHooks.RestoreButton, false);
  } else {
    SlideFrame = 14;
    if (hidden) Call(MainStatusHooks.RestoreButton, true);
  }
}

// GeneralBarShown is cleared before SetFightLayout, which reads it to choose the button's picture;
// the other order would leave the old picture and hint.
void TSe_MainStatus::ResetPanel() {
  GeneralBarShown = 0;
  GeneralHead->Visible = false;
  SetFightLayout(0);
  for (size_t i = 0; i < 4; ++i) HighlightFlags[i] = 0;
}

TFollowNpc* TSe_MainStatus::ActiveGeneral() const {
  return Player ? Player->ActiveGeneral() : nullptr;
}

// Without an active general the bar is forced off whatever its state. Otherwise it flips, and the
// portrait is loaded again each time the bar opens, before the head becomes visible.
void TSe_MainStatus::ToggleGeneralBar() {
  TFollowNpc* general = ActiveGeneral();
  GeneralBarShown = general ? uint8_t(GeneralBarShown ? 0 : 1) : uint8_t{0};
  if (GeneralBarShown) {
    Call(MainStatusHooks.LoadGeneralPortrait, *GeneralHead);
    GeneralHead->Visible = true;
  } else {
    GeneralHead->Visible = false;
  }
  SetFightLayout(LayoutFlag);
}

void TSe_MainStatus::ToggleSatelliteMap() {
  // The sparkle ends with the click, even when no map hook is set.
  SparkleOn = 0;
  if (!MainStatusHooks.ToggleSatelliteMap) return;
  MainStatusHooks.ToggleSatelliteMap(true);
}

void TSe_MainStatus::CloseSatelliteMap() {
  SatelliteButton->Latched = false;
  Call(MainStatusHooks.HideSatelliteMap);
}

void TSe_MainStatus::Message(const char* Utf8, int32_t Ms) const {
  Call(MainStatusHooks.ShowMessage, B5(Utf8), Ms);
}

bool TSe_MainStatus::FightFieldExists() const {
  return FightField != nullptr;
}

// Copies the player's fields into a plain record. Without a player it holds the defaults, all zero
// or false, so callers need no null check of their own.
TStatusPanelValues TSe_MainStatus::Values() const {
  TStatusPanelValues v;
  if (!Player) return v;
  const TPlayer& p = *Player;
  v.Id = p.Id;
  v.MapNo = p.MapNo;
  v.Scene = p.SceneNumber;
  v.MapX = p.MapX;
  v.MapY = p.MapY;
  v.Money = p.Gold;
  v.HP = p.HP;
  v.SP = p.SP;
  v.MaxHP = p.MaxHP;
  v.MaxSP = p.MaxSP;
  v.Level = p.Level;
  v.Experience = p.Experience;
  v.FightState = p.InFight;
  v.CityWarMark = p.CityWarOut != 0;  // a city-war guest, until the next scene change
  v.QuestRurDone = p.QuestDone(10268) != 0;
  return v;
}

// The refusals are tried in order and the first match picks the message. Button 6 passes both the
// game-master and the city-war test, button 3 only the latter: game-master kind 3 is refused on
// button 3, while an ordinary city-war guest may use it.
void TSe_MainStatus::MainButtonClick(int32_t Tag) {
  if (Tag < 0 || Tag >= kButtons) return;
  const TStatusPanelValues v = Values();
  const uint8_t gm = MainStatusHooks.GmKind ? MainStatusHooks.GmKind() : 0;
  if ((Tag == 7 || Tag == 8) && v.MapNo == kNoFeatureMap) {
    Message("在此地本功能暫時無法使用", 1200);
  } else if (Tag != 6 && (gm == 3 || gm == 4 || gm == 6)) {
    Message("禁止使用該功能", 1200);
  } else if (Tag != 3 && Tag != 6 && v.CityWarMark) {
    Message("禁止使用該功能", 1200);
  } else {
    RunButton(Tag, v);
  }
  // The highlight goes out even when the click was refused. Only tags 0 to 4 have a flag, so the
  // bound also protects the array.
  if (Tag <= 4) HighlightFlags[size_t(Tag)] = 0;
}

// Expects a click that MainButtonClick has already let through. Most cases open a window, while 7
// and 11 send a request to the server instead.
void TSe_MainStatus::RunButton(int32_t Tag, const TStatusPanelValues& v) {
  const TMainStatusHooks& h = MainStatusHooks;
  switch (Tag) {
    case 0:
      return Call(h.ToggleActivityList);
    case 1:
      return Call(h.ToggleMoneyHub);
    case 2:
      return Call(h.ToggleBackPack);
    case 3:
      return Call(h.ToggleGeneralExp);
    case 4:
      return Call(h.ShowForum);
    case 5:
      return Call(h.ToggleUIHidden);
    case 6:
      return Call(h.ToggleLadder);
    case 7:
      return Call(h.Send, uint8_t{65}, uint8_t{5});
    case 8:
      // The panel's own condition for this button: the quest must be done, otherwise a message
      // explains why nothing opens.
      if (v.QuestRurDone) return Call(h.ToggleAutoPlay);
      return Message("尚未完成任務：製作rur", 1500);
    case 9:
      return Call(h.OpenChatRoom);
    case 10:
      return Call(h.ToggleTitles);
    case 11:
      return Call(h.Send, uint8_t{90}, uint8_t{1});
    case 12:
      return Call(h.ShowLineSwitch);
    case 13:
      return Call(h.ToggleAward);
    case 14:
      return Call(h.OpenPass);
    case 15:
      return Call(h.OpenPartyRooms);
    default:
      return;
  }
}

// Turning the titles on loads the picture at x 0; turning them off returns the button to x 2, its
// place in kButtonSpecs, and hides it.
void TSe_MainStatus::ApplyTitleSwitch(bool On) {
  TitlesOn = On;
  TSe_FixedButton& b = *Buttons[10];
  if (On) {
    b.SetupPicture("MainBtn_010", 0, 140, 24, 24, false);
    b.ButtonEnabled = true;
    b.Visible = true;
  } else {
    // The switch's off state: a blank in place of the picture, and no button.
    b.Picture = -1;
    b.SetPosition(2, 140);
    b.Visible = false;
  }
}

// Changes only whether the button is enabled; unlike the titles button it stays in view.
void TSe_MainStatus::ApplyAutoPlaySwitch(bool On) {
  Buttons[8]->ButtonEnabled = On;
}

void TSe_MainStatus::ApplyAuctionSwitch(bool On) {
  Buttons[11]->ButtonEnabled = On;
}

// The fight strips on the right follow the screen width.
void TSe_MainStatus::Relayout() {
  // Covers a call made before the constructor has created the strips. At a screen width of 1024
  // the two land at 701 and 858.
  if (!Strips[0]) return;
  Strips[0]->X = ScreenWidth - 323;
  Strips[1]->X = ScreenWidth - 166;
}
