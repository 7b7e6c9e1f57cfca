/*
 * Builds, lays out and draws the chat bar: the channel switch with its pop-up panel, the text line
 * and the whisper target box. The constructor creates the widgets and binds their events, so
 * clicks and keys come back as method calls on the bar. CurrentChannel is the shared state that
 * decides the switch picture and whether the target box shares the row with the editor. Relayout
 * places everything on the main screen, while FitSideWindow does so from Render when Layer is 1.
 * The chat log and emote windows are reached only through hooks.
 */
#include "hud/Se_InputBar.h"

#include <string>

#include "characters/Player.h"
#include "hud/ChatSeams.h"
#include "hud/GC_ComboBox.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/LH_StrToExpression.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kBarWidth = 354;
constexpr int32_t kBarHeight = 56;
constexpr int32_t kRowHeight = 34;
// The panel holds its eight rows whole and ends above the channel backdrop drawn at bar y - 18:
// at the given 203 px the world and camp rows hung below it over the bar's own buttons.
constexpr int32_t kChannelPanelHeight = 8 * kRowHeight;
// The height is 8 * 34 = 272, so the panel starts at -290 and ends at -18 relative to the bar.
constexpr int32_t kChannelPanelY = -18 - kChannelPanelHeight;
// Positions 0 and 7 are blanks that keep the index equal to the channel number: 6 is t, 8 is w.
constexpr const char kLetters[] = " asglpt wc";  // command letter of channel n at [n]
// Colour index n is entry n - 1. Red sits in the low byte, so 0x6666FF is red 255 with green and
// blue 102.
constexpr uint32_t kColors[] = {0x6666FF, 0x55ADFF, 0x55EDFF, 0x55FF95, 0xE5FF55,
                                0xFFE4AB, 0xFFB2DB, 0xFF7BFF, 0xEAEAEA, 0x4040FF};

// The per-channel widget arrays stay null at 0 and 7, so a channel number must pass this before it
// indexes them.
bool HasRow(int32_t n) {
  return n >= 1 && n <= TSe_InputBar::kChannels && n != 7;
}

// Channels after 7 move up one row to close the gap: 6 is at 170, 8 at 204 and 9 at 238.
int32_t RowY(int32_t n) {
  return (n <= 6 ? n - 1 : n - 2) * kRowHeight;
}

void Place(TSe_GrBasic* e, int32_t x, int32_t y, int32_t w, int32_t h) {
  e->SetPosition(x, y);
  e->SetSize(w, h);
}

template <class T>
T* Make(TSe_GrBasic* parent, const std::string& picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* e = new T(parent);
  e->SetupPicture(picture, x, y, w, h, false);
  return e;
}

}  // namespace

TSm_isListenBtn::TSm_isListenBtn(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TSm_isListenBtn";
  StateRows = false;
  if (Se_CachePicDB) MarkPicture = Se_CachePicDB->FindPicture("channel_isSel");
}

// The panel is painted first so that the mark lies on top of it.
void TSm_isListenBtn::Paint() {
  TSe_panel::Paint();
  if (!On || MarkPicture < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->Draw(MarkPicture, at.X, at.Y);
}

void TSM_TalkEditor::KeyDown(uint16_t& Key, uint32_t Shift) {
  // The editor receives Key by reference and may change it, so the value is kept to recognise Esc
  // afterwards.
  const uint16_t key = Key;
  TLH_Editor::KeyDown(Key, Shift);
  if (key == platform::VK_ESCAPE) Clear();
}

bool IsChatGmKind(uint8_t Kind) {
  return Kind == 2 || Kind == 3 || Kind == 4 || Kind == 6;
}

TSe_InputBar::TSe_InputBar() {
  Name = "TSe_InputBar";
  Draggable = false;
  Place(this, 0, ScreenHeight - kBarHeight, kBarWidth, kBarHeight);
  if (Se_CachePicDB) ChannelBackground = Se_CachePicDB->FindPicture("main_ChannelBG");

  ChannelPanel = new TSe_panel(this);
  ChannelPanel->SetupPicture("channel_Panel", 0, kChannelPanelY, 103, kChannelPanelHeight, true, 0, 0, 50,
                             50);
  ChannelPanel->StateRows = false;
  ChannelPanel->Hide();
  for (int32_t n = 1; n <= kChannels; ++n) {
    if (!HasRow(n)) continue;
    const int32_t y = RowY(n);
    auto* button = Make<TSe_FixedButton>(ChannelPanel, "btn_channel_" + std::to_string(n), 0, y, 52, 34);
    button->Tag = n;
    button->SetHintText(std::string("/") + kLetters[n]);
    button->OnLeftUpTag = [this](int32_t tag) { SelectChannel(tag); };
    ChannelButtons[n] = button;
    // The column starts at x 44 while the button is 52 wide, so it overlaps the button's right
    // edge.
    auto* column = Make<TSe_panel>(ChannelPanel, "channel_setting", 44, y + 2, 21, 34);
    column->StateRows = false;
    SettingColumns[n] = column;
    auto* listen = new TSm_isListenBtn(column);
    listen->SetupPicture("channel_unSel", 7, 5, 9, 9, false);
    listen->OnLeftUp = [this, n] { ToggleListen(n); };
    ListenSwitches[n] = listen;
    auto* color = new TSm_SelChannelColBtn(column);
    Place(color, 7, 19, 9, 9);
    // Channel 9 starts with colour 10; the other channels start with the colour of their own
    // number.
    color->ColorIndex = n == 9 ? 10 : n;
    color->OnLeftUp = [this, n] { CycleChannelColor(n); };
    ColorSquares[n] = color;
  }
  ChatRoomButton = Make<TSe_Button>(ChannelPanel, "Btn_ChatR", 0, -43, 52, 44);
  ChatRoomButton->OnLeftUp = [this] { OpenChatRoom(); };

  ChannelSwitchButton = Make<TSe_FixedButton>(this, "btn_channel_2", 0, 22, 52, 34);
  ChannelSwitchButton->SetHintText(B5("切換聊天頻道"));
  ChannelSwitchButton->OnLeftUp = [this] { ToggleChannelPanel(); };
  DisplayModeButton = Make<TSe_FixedButton>(this, "btn_Channel3Switch", 7, -4, 20, 20);
  DisplayModeButton->SetHintText(B5("三段切換聊天畫面: 網底, 無框, 透明化"));
  // Pressing the button also clears HighlightFlag, which stops Render from marking it.
  DisplayModeButton->OnLeftUp = [this] {
    HighlightFlag = false;
    chat_seams::Run(chat_seams::ChatLogHooks.CycleDisplayMode);
  };
  SystemLogButton = Make<TSe_Button>(this, "btn_ChannelSwitch", 32, -4, 20, 20);
  SystemLogButton->SetHintText(B5("系統訊息框開關"));
  SystemLogButton->OnLeftUp = [] { chat_seams::Run(chat_seams::ChatLogHooks.ToggleSystemLog); };

  InputPanel = new TSe_panel(this);
  InputPanel->SetupPicture("main_TextInput", 45, kBarHeight - 34, ScreenWidth - 482, 34, true, 0, 0, 50, 34);
  InputPanel->StateRows = false;
  TargetBox = new TGC_ComboBox(InputPanel);
  Place(TargetBox, 33, 6, 120, 24);
  TargetBox->SetTextColor(9563124);
  TargetBox->SetMaxLength(14);
  TargetBox->Hide();
  TargetBox->OnEnter = [this] { ResolveWhisperTarget(); };
  TargetBox->OnTab = [this] { WhisperTargetTab(); };
  // An id found for the previous name must not stay with a newly picked one.
  TargetBox->OnItemChange = [this](int32_t) { ClearWhisperTargetId(); };
  Editor = new TSM_TalkEditor(InputPanel);
  Place(Editor, 33, 6, InputPanel->Width - 30, 25);
  Editor->SetTextColor(0xF6F6F6);
  Editor->OutlineColor = 1978176;
  Editor->SetMaxLength(60);
  Editor->OnEnter = [this] { SendInput(); };
  Editor->OnUpKey = [this] { HistoryBack(); };
  Editor->OnDownKey = [this] { HistoryForward(); };
  EmoteButton = Make<TSe_FixedButton>(InputPanel, "btn_emote", 10, 7, 21, 21);
  EmoteButton->SetHintText(B5("頻道表情符號[CTRL+E]"));
  EmoteButton->OnLeftUp = [this] { ToggleEmoteWindow(); };
  // Must come last, because it uses InputPanel, TargetBox and Editor without checking them.
  Relayout();
}

TSe_InputBar::~TSe_InputBar() = default;

bool TSe_InputBar::Listening(int32_t Channel) const {
  return HasRow(Channel) && ListenSwitches[size_t(Channel)]->On;
}

int32_t TSe_InputBar::ColorIndex(int32_t Channel) const {
  return HasRow(Channel) ? ColorSquares[size_t(Channel)]->ColorIndex : 0;
}

uint32_t TSe_InputBar::ChannelColor(int32_t Index) {
  return Index >= 1 && Index <= 10 ? kColors[Index - 1] : 0;
}

void TSe_InputBar::Relayout() {
  // A height that is not yet set falls back to 56.
  const int32_t height = Height > 0 ? Height : kBarHeight;
  SetSize(kBarWidth, height);
  SetPosition(0, ScreenHeight - height);
  InputPanel->SetSize(ScreenWidth - 482, 34);
  InputPanel->SetPosition(45, height - 34);
  TargetBox->Hide();
  // Channel 6 puts the target box in front of the line. The box ends at 33 + 120 = 153, the editor
  // starts at 168 and stops 40 px before the panel's right edge.
  if (CurrentChannel == 6) {
    TargetBox->SetPosition(33, 6);
    TargetBox->Show();
    Editor->SetPosition(168, 6);
    Editor->SetSize(InputPanel->Width - 208, 25);
  } else {
    Editor->SetPosition(33, 6);
    Editor->SetSize(InputPanel->Width - 30, 25);
  }
  Editor->UpdateLayout();
  // Display mode 3 is cycled one step onward at each layout; an unwired hook answers 0 and changes
  // nothing.
  if (chat_seams::Ask(chat_seams::ChatLogHooks.DisplayMode, uint8_t{0}) == 3)
    chat_seams::Run(chat_seams::ChatLogHooks.CycleDisplayMode);
}

void TSe_InputBar::ShowSwitchPicture() {
  ChannelSwitchButton->SetupPicture("btn_channel_" + std::to_string(CurrentChannel), ChannelSwitchButton->X,
                                    ChannelSwitchButton->Y, 52, 34, false);
}

// CurrentChannel must be set before the two calls that read it. Channel is not checked here; the
// panel buttons pass their Tag, which is a channel that has a row.
void TSe_InputBar::SelectChannel(int32_t Channel) {
  ChannelPanel->Hide();
  CurrentChannel = Channel;
  ShowSwitchPicture();
  Relayout();
}

void TSe_InputBar::ToggleChannelPanel() {
  ChannelPanel->ToggleVisible();
}

void TSe_InputBar::ToggleListen(int32_t Channel) {
  if (HasRow(Channel)) ListenSwitches[size_t(Channel)]->On = !ListenSwitches[size_t(Channel)]->On;
}

void TSe_InputBar::CycleChannelColor(int32_t Channel) {
  if (!HasRow(Channel)) return;
  int32_t& index = ColorSquares[size_t(Channel)]->ColorIndex;
  // Runs through 1..10 and wraps from 10 to 1.
  index = index >= 10 ? 1 : index + 1;
}

// Entries 0 and 7 are ignored. A saved colour outside 1..10 is replaced by the channel's own
// number, so 0 for channel 3 becomes 3.
void TSe_InputBar::LoadChannelSettings(const std::array<bool, 10>& Listen,
                                       const std::array<int32_t, 10>& Colors) {
  for (int32_t n = 1; n <= kChannels; ++n) {
    if (!HasRow(n)) continue;
    ListenSwitches[size_t(n)]->On = Listen[size_t(n)];
    const int32_t saved = Colors[size_t(n)];
    ColorSquares[size_t(n)]->ColorIndex = saved >= 1 && saved <= 10 ? saved : n;
  }
}

// A number without a code leaves both the line and the focus alone. Otherwise the code is entered
// character by character and the editor takes the focus, so typing can go on.
void TSe_InputBar::InsertEmote(int32_t N) {
  const std::string code = TLH_StrToExpression::Code(N);
  if (code.empty()) return;
  for (char c : code) Editor->InputChar(c);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(Editor);
}

void TSe_InputBar::ToggleEmoteWindow() {
  if (InputBarHooks.ToggleEmoteWindow) InputBarHooks.ToggleEmoteWindow();
}

void TSe_InputBar::OpenChatRoom() {
  ChannelPanel->Hide();
  // An unwired InChatRoom counts as not being in a room, which leads to the room list.
  if (chat_seams::Ask(chat_seams::ChatLogHooks.InChatRoom, false))
    chat_seams::Run(chat_seams::ChatLogHooks.OpenChatRoomWindow);
  else
    chat_seams::Run(chat_seams::ChatLogHooks.ShowChatRoomList);
  Relayout();
}

// Turning the mode on does no sizing here; the next Render sees Layer 1 and calls FitSideWindow.
// Turning it off needs Relayout, because FitSideWindow has changed the sizes and positions.
void TSe_InputBar::SetSideWindowMode(bool On) {
  SideWindowMode = On;
  Layer = On ? 1 : 0;
  DisplayModeButton->Visible = !On;
  SystemLogButton->Visible = !On;
  if (!On) Relayout();
}

void TSe_InputBar::Paint() {
  TSe_FixedForm::Paint();
  const uint8_t mode = chat_seams::Ask(chat_seams::ChatLogHooks.DisplayMode, uint8_t{0});
  // The backdrop belongs to display modes 0 to 2 and starts 18 px above the bar.
  if (mode <= 2 && ChannelBackground >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(ChannelBackground, 0, Y - 18);
}

void TSe_InputBar::FitSideWindow() {
  const rSurface16* side = UITargets.Side;
  // Skips the work while the bar still fits. On a 300 x 400 surface the bar sits at 344 and 344 +
  // 56 = 400 passes; if the height drops to 380 the bar moves to 324.
  if (!side || (side->Width == Width && side->Height >= Y + kBarHeight)) return;
  SetPosition(0, side->Height - kBarHeight);
  SetSize(side->Width, kBarHeight);
  InputPanel->SetSize(side->Width - 5, 34);
  Editor->SetPosition(33, 6);
  Editor->SetSize(InputPanel->Width - 73, 25);
  // The target box goes above the line here, so the editor keeps its place at x 33 even on channel
  // 6.
  if (CurrentChannel == 6) TargetBox->SetPosition(-30, -32);
  Editor->UpdateLayout();
}

void TSe_InputBar::DrawChannelColors() {
  // The squares are written straight into the pixels, so the surface must be the one the bar's
  // layer is drawn on.
  const rSurface16* target = Layer == 1 ? UITargets.Side : UITargets.Main;
  if (!target || !target->Pixels) return;
  for (int32_t n = 1; n <= kChannels; ++n) {
    if (!HasRow(n)) continue;
    const TPoint at = ColorSquares[size_t(n)]->GetAbsolutePos();
    TRect square{at.X, at.Y, at.X + 8, at.Y + 8};
    FillRect16(target->Width, target->Height, target->Pixels, square, ChannelColor(ColorIndex(n)));
  }
}

void TSe_InputBar::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  // Fitting comes before the form is rendered, so a resized side window shows the new layout in
  // the same frame.
  if (Layer == 1) FitSideWindow();
  TSe_FixedForm::Render(Input);
  // Filled after the form has rendered; otherwise the panel would cover the colours.
  if (ChannelPanel->Visible) DrawChannelColors();
  // Repeated on every frame in which the editor has the focus, so emote codes go to the line being
  // typed in.
  if (Editor->Focused && InputBarHooks.EmoteTargetIsBar) InputBarHooks.EmoteTargetIsBar();
  // The marking is drawn on the main surface only, centred on the display-mode button.
  if (Layer != 0 || !HighlightFlag || !UITargets.Main || !UITargets.Main->Pixels) return;
  if (!Highlight) Highlight = std::make_unique<THudHighlight>();
  const TPoint at = DisplayModeButton->GetAbsolutePos();
  Highlight->Draw(at.X + DisplayModeButton->Width / 2, at.Y + DisplayModeButton->Height / 2, *UITargets.Main);
}

void TSe_InputBar::ResetInput() {
  // The typed text is dropped in both cases; only the whisper target and the channel survive a
  // line switch.
  Editor->Clear();
  // A line switch keeps the chat target for the new line.
  if (Player && Player->RelogFlag != 0) return;
  TargetBox->ClearItems();
  TargetBox->Clear();
  CurrentChannel = 2;
  ShowSwitchPicture();
}
