/*
 * Extends the message box with OK, cancel and close buttons, a list of options and a speaker. The
 * showing methods first call ResetButtons, then store their handlers, and then call ShowText,
 * which itself resets nothing. The order matters because LayoutMessage and SetContentVisible
 * decide by the stored handlers which buttons get room and appear. A click clears Open and runs
 * its handler, which may show a new box in this same object. Shows, raised by ResetButtons, tells
 * the code after a handler whether that happened.
 */
#include "widgets/Se_TalkMsgFormPlus.h"

#include <algorithm>

#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_UIHandler.h"

namespace {

constexpr uint32_t kYellow = 0x0000FFFF;
constexpr int32_t kOptionRow = 20;
constexpr uint16_t kEscape = 27;

TSe_FixedButton* MakeButton(TSe_GrBasic* parent, const char* picture, bool releaseSound) {
  auto* button = new TSe_FixedButton(parent);
  button->SetupPicture(picture, 0, 0, 72, 25, false);
  button->ReleaseSound = releaseSound;
  // Buttons start hidden; SetContentVisible shows them once the box is fully open.
  button->Visible = false;
  return button;
}

}  // namespace

TSe_TalkMsgFormPlus::TSe_TalkMsgFormPlus() : TSe_ShortMsgPanel(nullptr) {
  StayVisible = true;
  EscClosable = false;
  HidesUI = true;
  // 232 is half of the width 465, so the box is centred: a screen 1024 wide gives 280.
  DefaultLeft = ScreenWidth / 2 - 232;
  DefaultTop = ScreenHeight / 2 + 48;
  SetupPicture("panel13-1", DefaultLeft, DefaultTop, 465, 145, true, 0, 0, 120, 120);
  SetMargins(42, 36, 50, 27);
  WrapWidth = kWrapWidth;
  OkButton = MakeButton(this, "btn_ok_B", false);
  CancelButton = MakeButton(this, "btn_cancel", true);
  CloseButton = MakeButton(this, "btn_Close", true);
  OkButton->OnLeftUp = [this] { OkClick(); };
  CancelButton->OnLeftUp = [this] { CancelClick(); };
  CloseButton->OnLeftUp = [this] { CloseClick(); };
  OptionPanel = new TSe_panel(this);
  OptionPanel->StateRows = false;
  OptionPanel->PixelHit = false;
  OptionList = new TSe_SelectText(OptionPanel);
  OptionList->SetBounds(6, 8, 200, 135);
  OptionList->OnLineClick = [this](int32_t Index) { OptionSelected(Index); };
  OptionScroll = new TSe_ScrollButton(OptionPanel);
  OptionScroll->SetThumbPicture("bar_H6", 0, 101, 13, 20);
  OptionScroll->SetupPicture("rail_H6", 0, 11, 13, 150, true, 0, 0, 13, 101);
  OptionScroll->SetCapSizes(10, 50);
  OptionList->SetScrollButton(OptionScroll);
  // Comes last because it touches the buttons, the panel, the list and the scroll bar, which must
  // all exist.
  ResetButtons();
}

void SetupNoticeBox(TSe_TalkMsgFormPlus& Box) {
  Box.SetupPicture("panel4-1", 100, 75, 300, 145, true, 0, 0, 50, 50);
  Box.SetMargins(5, 5, 5, 5);
  // A notice leaves the rest of the interface drawn, unlike the talk box, which starts with
  // HidesUI on.
  Box.SetHidesUI(false);
}

void TSe_TalkMsgFormPlus::ResetButtons() {
  // Code that runs a handler compares this counter before and after; a change means that a new box
  // now owns the buttons and handlers.
  ++Shows;
  OptionsShown = false;
  OkButton->Visible = false;
  CancelButton->Visible = false;
  CloseButton->Visible = false;
  OptionPanel->Visible = false;
  OptionList->Visible = false;
  OptionScroll->Visible = false;
  // Handlers are dropped here, so whoever runs one must hold a copy, as it may lead back to this
  // method.
  OnOk = nullptr;
  OnCancel = nullptr;
  OnSelect = nullptr;
  OnClose = nullptr;
  OnHide = nullptr;
  OptionList->Clear();
}

void TSe_TalkMsgFormPlus::SetOptions(const std::string& Text) {
  OptionList->Clear();
  size_t start = 0;
  while (start < Text.size()) {
    // Breaks are '\r', '\n' or both as one: "A\r\nB" gives two options, while "A\n\nB" gives three
    // with an empty one in the middle. A break at the end adds no row.
    size_t end = Text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = Text.size();
    OptionList->AddLine(Text.substr(start, end - start));
    if (end + 1 < Text.size() && Text[end] == '\r' && Text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

// Call it before showing the text, since the layout reads the speaker. An Id of 0 stands for no
// speaker, and the other fields then no longer matter.
void TSe_TalkMsgFormPlus::SetSpeaker(const TSpeaker* Human, bool Right, bool Portrait) {
  if (!Human) {
    Speaker.Id = 0;
    return;
  }
  Speaker = *Human;
  OnRight = Right;
  PortraitMode = Portrait;
}

void TSe_TalkMsgFormPlus::LayoutMessage() {
  MeasureLines();
  const bool speaker = Speaker.Id != 0;
  // With a speaker the width comes from WrapWidth, so the box does not change its width from one
  // text to the next.
  int32_t width = (speaker ? WrapWidth : LongestLine) * 8 + MarginLeft + MarginRight + 20;
  int32_t height = Lines.Count() * LineHeight + MarginTop + MarginBottom + 20;
  if (speaker) {
    height = std::max(height, 75);
    const uint8_t kind = Speaker.Kind;
    // These kinds have a figure drawn inside the box, which needs room beside the text: a frame 50
    // wide and 80 high adds 65 + 80 = 145 to the width and makes the height at least 145.
    if ((PortraitMode && (kind == 1 || kind == 2)) || (kind == 4 && !PortraitMode)) {
      width += 65;
      height = std::max(height, Speaker.FrameHeight + 65);
      width += Speaker.FrameWidth + 30;
    }
  }
  // The blocks from here on place their controls from the height reached so far, so their order is
  // the order on the screen: OK and cancel, then the options, then the close button.
  if (OnOk || OnCancel) {
    height += 15;
    width = std::max(width, 170);
    if (OnOk) OkButton->SetPosition(30, height - 45);
    if (OnCancel) CancelButton->SetPosition(110, height - 45);
  }
  if (OptionsShown) {
    OptionPanel->SetPosition(46, height - 18);
    const int32_t panelWidth = width - 83;
    const int32_t count = OptionList->LineCount();
    const TSe_SelectText& list = *OptionList;
    // Up to five options are shown in full: three give a list of 60 and a panel of 72. More than
    // five get a list of 100, five rows of 20, and it is 13 pixels narrower to make room for the
    // scroll bar.
    if (count <= 5) {
      OptionPanel->Height = count * kOptionRow + 12;
      OptionList->SetHeight(count * kOptionRow);
      OptionList->Width = panelWidth - 27;
    } else {
      OptionPanel->Height = 110;
      OptionList->SetHeight(100);
      OptionList->Width = panelWidth - 40;
      OptionScroll->SetBarHeight(list.Height + 7);
      OptionScroll->SetPosition(list.X + list.Width, list.Y - 5);
    }
    OptionPanel->Width = panelWidth;
    OptionList->SetScrollButton(OptionScroll);
    OptionList->ScrollToTop();
    height += list.Height + 8;
    // With options the box gains these 32 pixels in either case: here without a close button, in
    // the next block with one.
    if (!OnClose) height += 32;
  }
  if (OnClose) {
    if (OptionsShown) height += 32;
    CloseButton->SetPosition((width - CloseButton->Width) / 2, height - 45);
  }
  TargetWidth = width;
  TargetHeight = height;
  PlaceBox(HidesUI);
}

void TSe_TalkMsgFormPlus::SetContentVisible(bool Value) {
  TSe_ShortMsgPanel::SetContentVisible(Value);
  // A button without a handler is left alone, as ResetButtons has already hidden it.
  if (OnOk) OkButton->Visible = Value;
  if (OnCancel) CancelButton->Visible = Value;
  if (OnClose) CloseButton->Visible = Value;
  if (!OptionsShown) return;
  OptionPanel->Visible = Value;
  OptionList->Visible = Value;
  // The same limit of five as in LayoutMessage, which places the scroll bar just for longer lists.
  OptionScroll->Visible = Value && OptionList->LineCount() > 5;
}

// Keeps the handlers and options that are set, because the other showing methods store theirs
// before calling it.
void TSe_TalkMsgFormPlus::ShowText(const std::string& Text, int32_t DurationMs, bool Modal,
                                   bool IndentWrapped) {
  TSe_ShortMsgPanel::ShowText(Text, DurationMs, Modal, IndentWrapped);
}

void TSe_TalkMsgFormPlus::ShowTextCallback(const std::string& Text, int32_t DurationMs, TNotifyEvent OnClick,
                                           bool Modal, bool IndentWrapped) {
  ResetButtons();
  TSe_ShortMsgPanel::ShowTextCallback(Text, DurationMs, std::move(OnClick), Modal, IndentWrapped);
}

void TSe_TalkMsgFormPlus::ShowConfirm(const std::string& Text, bool Modal, TNotifyEvent Ok,
                                      TNotifyEvent Cancel, bool IndentWrapped) {
  ResetButtons();
  // An empty Ok or Cancel leaves its button out. The duration of 0 keeps the box up until it is
  // answered.
  OnOk = std::move(Ok);
  OnCancel = std::move(Cancel);
  ShowText(Text, 0, Modal, IndentWrapped);
}

void TSe_TalkMsgFormPlus::ShowConfirmEx(const std::string& Text, int32_t DurationMs, TNotifyEvent Ok,
                                        TNotifyEvent Cancel, TNotifyEvent Hidden, bool Modal,
                                        bool IndentWrapped) {
  ResetButtons();
  OnOk = std::move(Ok);
  OnCancel = std::move(Cancel);
  // Hidden runs when the box goes without an answer, for instance when DurationMs is over. After
  // OK or cancel, Choose clears it before the box is hidden.
  OnHide = std::move(Hidden);
  ShowText(Text, DurationMs, Modal, IndentWrapped);
}

void TSe_TalkMsgFormPlus::ShowConfirmClose(const std::string& Text, bool Modal, TNotifyEvent Ok,
                                           TNotifyEvent Cancel, TNotifyEvent Closed, bool IndentWrapped) {
  ResetButtons();
  OnOk = std::move(Ok);
  OnCancel = std::move(Cancel);
  OnClose = std::move(Closed);
  ShowText(Text, 0, Modal, IndentWrapped);
}

void TSe_TalkMsgFormPlus::ShowChoice(const std::string& Text, const std::string& Choices, TSelectEvent Select,
                                     bool Modal, bool IndentWrapped) {
  ResetButtons();
  SetOptions(Choices);
  OnSelect = std::move(Select);
  // Has to follow ResetButtons, which clears the flag, and precede ShowText, whose layout reads
  // it.
  OptionsShown = true;
  ShowText(Text, 0, Modal, IndentWrapped);
}

void TSe_TalkMsgFormPlus::ShowChoiceEx(const std::string& Text, const std::string& Choices,
                                       TSelectEvent Select, TNotifyEvent Closed, bool Modal,
                                       bool IndentWrapped) {
  ResetButtons();
  SetOptions(Choices);
  // Only the party leader chooses; a member sees the options, and a choice only closes the box.
  if (!(MsgBoxHooks.PartyMemberNotLeader && MsgBoxHooks.PartyMemberNotLeader())) {
    OnSelect = std::move(Select);
    OnClose = std::move(Closed);
  }
  OptionsShown = true;
  ShowText(Text, 0, Modal, IndentWrapped);
}

// With no button and no options, a click on the box closes it through LeftMouseUp.
void TSe_TalkMsgFormPlus::ShowMessage(const std::string& Text, int32_t DurationMs, TNotifyEvent Hidden,
                                      bool Modal, bool IndentWrapped) {
  ResetButtons();
  OnHide = std::move(Hidden);
  ShowText(Text, DurationMs, Modal, IndentWrapped);
}

void TSe_TalkMsgFormPlus::Show() {
  TSe_ShortMsgPanel::Show();
  TSe_UIHandler* registry = Registry();
  // A mode that is already on stays untouched, so a notice with HidesUI off does not bring back
  // what another box has hidden.
  if (registry && !registry->DrawOnlyStay) registry->SetDrawOnlyStay(HidesUI);
}

void TSe_TalkMsgFormPlus::Hide() {
  TSe_ShortMsgPanel::Hide();
  // Taken first: OnHide may show a new box, which then keeps its buttons, speaker and modality.
  const TNotifyEvent hidden = std::move(OnHide);
  OnHide = nullptr;
  const uint32_t shows = Shows;
  Fire(hidden);
  TSe_UIHandler* registry = Registry();
  if (Shows != shows) {
    // ModalShown already belongs to the new box here. If that box is not modal, the old modality
    // must still be released; the rest of the state is the new box's and stays.
    if (registry && !ModalShown) registry->SetModalPanel(false, nullptr);
    return;
  }
  ResetButtons();
  Speaker.Id = 0;
  PortraitMode = false;
  if (!registry) return;
  // A box that did not hide the interface must not end that mode for one that did.
  if (HidesUI) registry->SetDrawOnlyStay(false);
  registry->SetModalPanel(false, nullptr);
}

// Runs the answer to a question. Open goes off first, so a second click during the callback does
// nothing, and a new box shown by the callback turns it on again. The speaker is cleared before
// the call too, so that one set by the callback survives. If no new box came, the closing
// animation follows in PreRender.
void TSe_TalkMsgFormPlus::Choose(const std::function<void()>& Callback) {
  if (!Open) return;
  Open = false;
  Speaker.Id = 0;
  // Copied: the callback may show a new box and replace it; that box stays open with its buttons.
  const std::function<void()> call = Callback;
  const uint32_t shows = Shows;
  if (call) call();
  if (Shows == shows) ResetButtons();
}

void TSe_TalkMsgFormPlus::OkClick() {
  Choose(OnOk);
}

void TSe_TalkMsgFormPlus::CancelClick() {
  Choose(OnCancel);
}

void TSe_TalkMsgFormPlus::OptionSelected(int32_t Index) {
  if (!Open) return;
  const TSelectEvent select = OnSelect;
  // The handler is captured by value, because OnSelect may be cleared or replaced while it runs.
  // An empty handler still closes the box, which is how a party member's choice ends.
  Choose(select ? std::function<void()>([select, Index] { select(Index); }) : std::function<void()>());
}

void TSe_TalkMsgFormPlus::CloseClick() {
  if (!Open) return;
  Open = false;
  Speaker.Id = 0;
  const TNotifyEvent closed = OnClose;
  const uint32_t shows = Shows;
  Fire(closed);
  // Hides at once without the closing animation, unlike Choose. Hide then also runs OnHide and
  // resets the buttons.
  if (Shows == shows) Hide();
}

void TSe_TalkMsgFormPlus::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_ShortMsgPanel::LeftMouseUp(Shift, PointX, PointY);
  // A box with buttons or options has to be answered through them, so a click beside them does not
  // close it.
  if (OptionsShown || OnOk || OnCancel || OnClose) return;
  if (!Open || ClosePending) return;
  const TNotifyEvent click = OnClickCallback;
  const uint32_t shows = Shows;
  Fire(click);
  if (Shows != shows) return;  // the click showed the next box, which stays
  // The box stays up for a moment more: Render clears Open once the 300 ms are over. The stamp
  // uses platform::Now, the clock that Render compares it with, and not FrameTime.
  ClosePending = true;
  ClosePendingTime = platform::Now();
}

void TSe_TalkMsgFormPlus::KeyDown(uint16_t& Key, uint32_t) {
  // Escape works just while the close button is visible, so not during the opening animation or in
  // a box without OnClose.
  if (Key == kEscape && CloseButton->Visible) CloseClick();
}

void TSe_TalkMsgFormPlus::DrawSpeaker() {
  if (Speaker.Id == 0 || !ContentVisible) return;
  const TPoint box = GetAbsolutePos();
  const uint8_t kind = Speaker.Kind;
  const bool player = kind == 1 || kind == 2;
  // In portrait mode a speaker of a kind other than 1 and 2 appears as a picture standing on the
  // box, at its left or right end.
  if (PortraitMode && !player) {
    if (!Se_CachePicDB) return;
    const int32_t picture = Se_CachePicDB->FindPicture("npc_" + std::to_string(Speaker.NpcPicture));
    if (picture < 0) return;
    const int32_t w = Se_CachePicDB->PictureWidth(picture), h = Se_CachePicDB->PictureHeight(picture);
    // The picture overlaps the box by one row: 200 high with the box at 400, it covers rows 201 to
    // 400.
    const int32_t top = box.Y - h + 1;
    if (OnRight) {
      Se_CachePicDB->DrawPartMasked(picture, box.X + Width - w - 15, top, TRect{0, 0, w, h}, nullptr, true);
    } else {
      Se_CachePicDB->DrawPart(picture, box.X + 15, top, TRect{0, 0, w, h});
    }
    return;
  }
  if (!PortraitMode && player) return;
  const int32_t fromRight = PortraitMode ? 55 : 30;
  // The figure is anchored at its middle, in from the right edge: a box 700 wide with a frame of
  // 50 and a distance of 30 gives 700 - 25 - 30 = 645.
  const int32_t x = box.X + TargetWidth - Speaker.FrameWidth / 2 - fromRight;
  const int32_t y = box.Y + TargetHeight - 20;
  if (MsgBoxHooks.DrawSpeakerFigure) MsgBoxHooks.DrawSpeakerFigure(Speaker, x, y);
  if (DrawFont) {
    const auto n = static_cast<int32_t>(Speaker.Name.size());
    // The name starts 4 pixels further left for each byte, to centre it over the figure: 10 bytes
    // begin 40 pixels left of x.
    DrawFont->TextOut12(x - 4 * n, y - Speaker.FrameHeight - 10, Speaker.Name, kYellow, 0, 2, false);
  }
}

void TSe_TalkMsgFormPlus::Paint() {
  TSe_ShortMsgPanel::Paint();
  DrawSpeaker();
}
