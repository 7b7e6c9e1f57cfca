/*
 * Lists the player's accepted missions and shows the selected one in a memo with small panels laid
 * over it. RefreshMissionList fills List and Entries in step, so a line number in one is the index
 * in the other. ShowMissionDetails writes the memo text, leaves blank lines where panels belong
 * and stores each panel's line number as its Anchor. On every Render, LayoutPanels turns the
 * anchors into positions for the current scroll, and the On flags then decide which panels really
 * show. Navigation, deletion and tracking work from the same selection and entries.
 */
#include "missions/LH_MissionForm.h"

#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "hud/CC_LightButton.h"
#include "missions/MissionHooks.h"
#include "missions/MissionPanels.h"
#include "missions/SM_MissionInSpectForm.h"
#include "missions/SM_SelectList.h"
#include "missions/jo_TaskView.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_TabButton.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

// The memo's corner within the form; LayoutPanels and the failure picture measure from it too.
constexpr int32_t kMemoX = 31, kMemoY = 210;
constexpr uint32_t kLineColour = 0x0091EBF4;
constexpr uint32_t kLineOutline = 0x001E2F40;

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* button = new TSe_Button(Parent);
  button->SetupPicture(Picture, X, Y, W, H, true);
  return button;
}

TSe_ScrollButton* MakeBar(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t H, int32_t Page) {
  auto* bar = new TSe_ScrollButton(Parent);
  bar->SetupPicture("rail_H6", X, Y, 13, H, true, 0, 0, 13, 101);
  bar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  bar->SetCapSizes(10, 50);
  bar->SetRange(0, Page);
  return bar;
}

int FindPic(const char* Name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
}

void WhiteNotice(const char* Utf8) {
  if (MsgFlash) MsgFlash->AddMessage(B5(Utf8), 16, 0x00FFFFFF, 0);
}

// Kind 0, which RefreshMissionList uses for an empty slot, falls to the default and is left out.
// Kind 12 is refused here as well, because tab 1 lists it in a pass of its own.
bool TabTakes(uint8_t Tab, uint8_t Kind) {
  if (Tab == 2) return Kind == 2;
  switch (Kind) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 16:
    case 17:
    case 18:
      return true;
    default:
      return false;
  }
}

}  // namespace

TLH_MissionForm::TLH_MissionForm() {
  Name = "TLH_MissionForm";
  SetupPicture("form_Mission", (ScreenWidth - 300) / 2, 100, 360, 459, false);
  MakeButton(this, "btn_close_s", Width - 25, 4, 17, 17)->OnLeftUp = [this] { Hide(); };
  TSe_Button* close = MakeButton(this, "btn_close", 146, 422, 72, 25);
  close->SetHintText("[ESC]");
  close->OnLeftUp = [this] { Hide(); };
  TreeButton = new TCC_LightButton(this);
  TreeButton->Setup("Light_MissionTree", 313, 26, 31, 25, 150, 18);
  TreeButton->SetHintText(B5("任務一覽"));
  MakeButton(this, "btn_ReelUI", 17, 26, 72, 25)->OnLeftUp = [] {
    if (MissionHooks.ShowAchievementBook) MissionHooks.ShowAchievementBook();
  };
  for (uint8_t tab = 1; tab <= 2; ++tab) {
    auto* button = new TLH_TabButton(this);
    button->SetupPicture(tab == 1 ? "btn_MissionTab5" : "btn_MissionTab6", 157 + 76 * (tab - 1), 26, 76, 29,
                         true);
    button->OnLeftUp = [this, tab] { SelectTab(tab); };
    Tabs[tab] = button;
  }
  // Must agree with the initial value of Tab, since SelectTab releases the button that Tab points
  // to. Tabs[0] is never filled.
  Tabs[1]->Latched = true;

  // The track and delete buttons sit on the list's lines: made first, they lie above it and take
  // the clicks.
  for (int32_t row = 1; row <= 4; ++row) {
    // Rows lie 22 apart like the list's lines, which puts the buttons at 72, 94, 116 and 138.
    TSe_Button* track = MakeButton(this, "btn_Check", 38, 50 + 22 * row, 16, 16);
    track->SetHintText(B5("任務追蹤"));
    track->OnLeftUp = [this, row] { TrackClick(row); };
    TrackButtons[size_t(row)] = track;
  }
  DeleteButton = MakeButton(this, "btn_ClrMission", 268, 71, 39, 19);
  DeleteButton->OnLeftUp = [this] { DeleteClick(); };
  DeleteButton->Visible = false;

  List = new TSM_SelectList(this);
  List->SetBounds(30, 70, 288, 90);
  List->SetRowHeight(22);
  List->SetSelectionPicture("Icon_Select01");
  List->ItemHoverColor = 0x00FF0000;
  // Both events may lead here for one click; ShowMissionDetails clears the memo first, so a second
  // run rebuilds the text instead of doubling it.
  List->OnLineChoose = [this](int32_t index) { ShowMissionDetails(index); };
  List->OnSelect = [this](int32_t index) { ShowMissionDetails(index); };
  List->FailedPartyMission = [](int32_t mission) {
    if (!Player) return false;
    const int slot = Player->FindQuestSlot(uint16_t(mission));
    // Slot 0 means the mission was not found, so it is ruled out before the slot is read.
    return slot != 0 && TPlayer::QuestState(Player->QuestSlots[size_t(slot)]) != 0 &&
           missions::ReadMission(uint16_t(mission)).Kind == 8;
  };
  ListBar = MakeBar(this, 320, 73, 76, 4);
  List->SetScrollButton(ListBar);
  MakeButton(this, "btn_Bar2", 320, 60, 13, 13)->OnLeftUp = [this] { ListBar->LineUp(); };
  MakeButton(this, "btn_Bar1", 320, 149, 13, 13)->OnLeftUp = [this] { ListBar->LineDown(); };

  NavButton = MakeButton(this, "btn_Go", 243, 200, 72, 25);
  NavButton->SetHintText(B5("任務導航"));
  NavButton->OnLeftUp = [this] { Navigate(); };
  NavButton->Visible = false;

  DescLabel = new TSM_ScrollPanel(this);
  DescLabel->SetupPicture("MissionDesc", 33, 200, 98, 25, false);
  HintLabel = new TSM_ScrollPanel(this);
  HintLabel->SetupPicture("MissionHint", 33, 200, 98, 25, false);
  TeamPanel = new TSM_ScrollPanel(this);
  TeamPanel->SetSize(98, 19);
  TeamPanel->TextColor = 0x003399FF;
  TeamPanel->OutlineColor = 0;
  TeamPanel->Text = B5("(建議組隊)");
  Timer = new TSM_CounterPanel(this);
  Timer->SetSize(222, 19);
  Goals = new TSM_RequirePanel(this);
  Goals->SetSize(222, 19);
  DailyPanel = new TSM_ScrollPanel(this);
  DailyPanel->SetSize(222, 19);
  DailyPanel->TextColor = 0x0000FFFF;
  DailyPanel->OutlineColor = 0;

  Memo = new TSe_Memo(this);
  Memo->SetBounds(kMemoX, kMemoY, 293, 180);
  Memo->TextColor = 0x0011233B;
  Memo->OutlineColor = 0x0079BCCA;
  Memo->ReadOnly = true;
  MemoBar = MakeBar(this, 320, 208, 187, 10);
  Memo->SetScrollButton(MemoBar);
  MakeButton(this, "btn_Bar2", 320, 195, 13, 13)->OnLeftUp = [this] { MemoBar->LineUp(); };
  MakeButton(this, "btn_Bar1", 320, 395, 13, 13)->OnLeftUp = [this] { MemoBar->LineDown(); };
  // Needs the five panels to exist, so it comes after they are made.
  HideInfoPanels();

  // Picture numbers are looked up once; -1 stands for no picture, and the drawing code skips it.
  PictureFailed = FindPic("MissionFailed");
  AnimGo = FindPic("AnimGo");
  AnimBack = FindPic("AnimBack");
  TitleMission = FindPic("Title_Mission");
  Visible = false;
}

TLH_MissionForm::~TLH_MissionForm() = default;

void TLH_MissionForm::HideInfoPanels() {
  for (TSe_GrBasic* panel : {static_cast<TSe_GrBasic*>(DescLabel), static_cast<TSe_GrBasic*>(HintLabel),
                             static_cast<TSe_GrBasic*>(Timer), static_cast<TSe_GrBasic*>(Goals),
                             static_cast<TSe_GrBasic*>(DailyPanel)})
    panel->Visible = false;
}

// Panels and buttons left from the last opening are hidden before the form appears, then the list
// is built afresh from the player's slots.
void TLH_MissionForm::Show() {
  HideInfoPanels();
  NavButton->Visible = false;
  DeleteButton->Visible = false;
  TeamPanel->Visible = false;
  for (int32_t row = 1; row <= 4; ++row) TrackButtons[size_t(row)]->Visible = false;
  TSe_Form::Show();
  if (MissionHooks.ClearMissionIndicator) MissionHooks.ClearMissionIndicator();
  RefreshMissionList();
}

void TLH_MissionForm::SelectTab(uint8_t NewTab) {
  if (NewTab < 1 || NewTab > 2) return;
  Tabs[Tab]->Latched = false;
  Tab = NewTab;
  Tabs[Tab]->Latched = true;
  List->Clear();
  Memo->Clear();
  NavOn = HintLabelOn = DescLabelOn = TimerOn = TimedOut = DeleteAllowed = GoalsOn = DailyOn = false;
  NavButton->Visible = false;
  SelMissionId = 0;
  RefreshMissionList();
}

// Appends one slot to the list. The entry is stored at the current line count, which is the number
// the new line is about to get, so each call must add exactly one line. Once 40 lines are present,
// further slots are dropped.
void TLH_MissionForm::AddEntry(int Slot) {
  const int32_t line = List->LineCount();
  if (!Player || line >= kEntries) return;
  auto& q = Player->QuestSlots[size_t(Slot)];
  TEntry& e = Entries[size_t(line)];
  e = {};
  e.MissionId = q.QuestId;
  e.Step = TPlayer::QuestStep(q);
  const missions::TMissionRecord m = missions::ReadMission(e.MissionId);
  const missions::TStepRecord s = missions::ReadStep(e.MissionId, e.Step);
  std::string text = m.Name;
  // Without a known step the line shows the bare mission name, and both navigation points stay
  // zero.
  if (s.Known) {
    e.Go = s.Go;
    e.Back = s.Back;
    e.StepHint = s.Hint;
    e.Failed = TPlayer::QuestState(q);
    text = "  [" + missions::KindName(m.Kind) + "]" + s.Title;
  }
  // An empty text adds no line; the entry would then belong to the next one.
  if (text.empty()) text = " ";
  List->AddItem(text, e.MissionId, kLineColour, kLineOutline, 2);
}

// Slots are walked from 40 down to 1, so higher slots come first in the list. The change flags are
// cleared here because the list now reflects the slots.
void TLH_MissionForm::RefreshMissionList() {
  List->Clear();
  Entries = {};
  if (Player) {
    // The developers' task list rebuilds on the same change, after these flags are cleared.
    if ((Player->QuestListChanged || Player->QuestDoneChanged) && jo_TaskView) jo_TaskView->Changed = true;
    Player->QuestListChanged = 0;
    Player->QuestDoneChanged = 0;
    const auto kindOf = [](int slot) {
      const uint16_t id = Player->QuestSlots[size_t(slot)].QuestId;
      return id ? missions::ReadMission(id).Kind : uint8_t{0};
    };
    // On tab 1 missions of kind 12 go ahead of all others, which takes a separate pass over the
    // slots.
    if (Tab == 1)
      for (int slot = kEntries; slot >= 1; --slot)
        if (kindOf(slot) == 12) AddEntry(slot);
    for (int slot = kEntries; slot >= 1; --slot)
      if (TabTakes(Tab, kindOf(slot))) AddEntry(slot);
  }
  if (List->LineCount() == 0) return ClearDetails();
  List->SelectLine(Selected >= List->LineCount() ? 0 : Selected);
}

const TLH_MissionForm::TEntry* TLH_MissionForm::SelectedEntry() const {
  return Selected >= 0 && Selected < kEntries ? &Entries[size_t(Selected)] : nullptr;
}

// The number of lines so far is also the index of the next line added, which is how
// ShowMissionDetails uses it for anchors. An empty text counts as 0 whatever Lines holds.
int32_t TLH_MissionForm::MemoLines() const {
  return Memo->MemoText.empty() ? 0 : static_cast<int32_t>(Memo->Lines.size());
}

int32_t TLH_MissionForm::MemoTop() const {
  return Memo->TopLine;
}

// Rebuilds the memo and flags for one list line. ClearDetails has switched the flags off, so each
// early return leaves the later panels and navigation off. An index outside 0..39 clears the
// details but keeps the former Selected. The order of the AddLine calls is the order of the panels
// on screen.
void TLH_MissionForm::ShowMissionDetails(int32_t Index) {
  if (Index != Selected) HideInfoPanels();
  ClearDetails();
  if (Index < 0 || Index >= kEntries) return;
  Selected = Index;
  const TEntry& e = Entries[size_t(Index)];
  SelMissionId = e.MissionId;
  SelStep = e.Step;
  const missions::TMissionRecord m = missions::ReadMission(SelMissionId);
  SelRecord = m.Record;
  if (SelRecord == 0) return;
  DescLabelOn = true;
  // This blank line leaves room for the description heading, which sits at a fixed place over the
  // top of the memo.
  Memo->AddLine("");
  Memo->AddLine(m.Description);
  HintLabelOn = true;
  TimerOn = Player && Player->FindTimedQuestSlot(SelMissionId) != 0;
  // These kinds can't be deleted and show no team advice.
  if (m.Kind == 4 || m.Kind == 5 || m.Kind == 7) {
    DeleteAllowed = false;
  } else {
    const uint8_t team = m.TeamFlags & 3;
    if (team == 1 || team == 2) {
      TeamOn = true;
      TeamPanel->Text = B5(team == 1 ? "(建議組隊)" : "(必須組隊)");
    }
    DeleteAllowed = m.TimerKind != 2;
  }
  // Take the anchor before adding the blank lines it refers to. If the description fills 5 lines
  // after the first blank one, the anchor is 6 and the heading covers the two blanks that follow.
  HintLabel->Anchor = MemoLines();
  Memo->AddLine("");
  Memo->AddLine("");
  if (TimerOn) {
    Timer->Anchor = MemoLines();
    Timer->CounterKind = m.TimerKind;
    Memo->AddLine("");
  }
  const missions::TStepRecord s = missions::ReadStep(SelMissionId, SelStep);
  SelEntry = s.Entry;
  if (SelEntry == 0) return;
  SelStepPos = s.Position;
  if (SelStepPos == 0) return;
  // Some goal must have a kind and some goal a count; the two need not be the same goal.
  bool kinds = false, counts = false;
  for (size_t g = 1; g <= 3; ++g) {
    kinds = kinds || s.Goals[g].Kind != 0;
    counts = counts || s.Goals[g].Count != 0;
  }
  GoalsOn = kinds && counts;
  if (GoalsOn) {
    Goals->Load(SelMissionId, SelStep);
    Goals->Anchor = MemoLines();
    // One blank line for each goal with a kind keeps the text below clear of the goal panel.
    for (size_t g = 1; g <= 3; ++g)
      if (s.Goals[g].Kind != 0) Memo->AddLine("");
  } else {
    Goals->Clear();
  }
  if (m.DailyLimit != 0) {
    const int daily = Player ? Player->DailyCount(SelMissionId) : 0;
    DailyPanel->Text = rtl::Format("%s%3d / %-3d", B5("可解次數　　　　"), daily, int(m.DailyLimit));
    DailyPanel->Anchor = MemoLines();
    Memo->AddLine("");
    DailyOn = true;
  }
  Memo->AddLine(s.Hint);
  // The return point decides whether navigation is offered. Kind 13 never leads back, so its
  // outward map decides instead.
  NavOn = !(e.Back.X == 0 && e.Back.Y == 0);
  if (m.Kind == 13) NavOn = e.Go.Map != 0;
  Memo->SetScrollButton(MemoBar);
}

// A mission that is not among the entries of the current tab leaves the selection where it was.
void TLH_MissionForm::SelectMission(uint16_t MissionId) {
  const int32_t line = EntryLine(MissionId);
  if (line >= 0) Selected = line;
  List->SelectLine(Selected);
}

int32_t TLH_MissionForm::EntryLine(uint16_t MissionId) const {
  // Unused entries hold id 0, so searching for 0 would wrongly find one of them.
  if (MissionId == 0) return -1;
  for (int32_t i = 0; i < kEntries; ++i)
    if (Entries[size_t(i)].MissionId == MissionId) return i;
  return -1;
}

void TLH_MissionForm::OpenMission(uint16_t MissionId) {
  const int32_t line = EntryLine(MissionId);
  if (line < 0) return;
  Show();
  const int32_t count = List->LineCount();
  if (count > 4)
    List->SetTopLine(line + 1 > count - 4 ? count - 4 : line);
  else if (line < 4)
    List->SetTopLine(0);
  List->SelectItem(line);
  ShowMissionDetails(line);
}

void TLH_MissionForm::NavigateMission(uint16_t MissionId) {
  const int32_t line = EntryLine(MissionId);
  if (line < 0) return;
  const int32_t count = List->LineCount();
  if (count > 4) List->SetTopLine(line + 4 <= count - 1 ? line : std::max(line - 3, 0));
  List->SelectItem(line);
  ShowMissionDetails(line);
  // Progress is otherwise refreshed in Render, which does nothing while the form is hidden.
  // Navigate needs it current to choose between the outward and the return point.
  Goals->UpdateProgress(SelMissionId);
  Navigate();
}

bool TLH_MissionForm::LeadsBack() const {
  // NavTarget tests this same case; change both together, or the button's picture and the
  // destination will disagree.
  if (SelMissionId == 10110 && SelStep == 1 && Player && Player->SkillLevel(11002) != 0) return true;
  const missions::TMissionRecord m = missions::ReadMission(SelMissionId);
  return m.Kind != 13 && GoalsOn && Goals->AllDone;
}

// Picks the fixed point of the special case first, then the outward point for kind 13, and
// otherwise the return point once the goals are done.
missions::TNavPoint TLH_MissionForm::NavTarget() const {
  const TEntry* e = SelectedEntry();
  if (!e) return {};
  if (SelMissionId == 10110 && SelStep == 1 && Player && Player->SkillLevel(11002) != 0)
    return {10001, 2042, 1055, 1};
  if (missions::ReadMission(SelMissionId).Kind == 13) return e->Go;
  return Goals->AllDone ? e->Back : e->Go;
}

void TLH_MissionForm::Navigate() {
  // A player whose PartyRole is above 1 gets no navigation and no notice. The second test keeps
  // Selected within the 40 entries.
  if ((Player && Player->PartyRole > 1) || Selected > 39) return;
  const missions::TNavPoint target = NavTarget();
  // A target counts as missing only if its map and both coordinates are zero.
  if (target.Map == 0 && target.X == 0 && target.Y == 0) {
    WhiteNotice("導航系統無法從目前地點引導您到達目的地!");
    return;
  }
  if (Player) Player->StartNavigation(uint16_t(target.Map), target.X, target.Y, target.Tag);
}

void TLH_MissionForm::DeleteClick() {
  if (List->LineCount() == 0) return;
  // During a fight the request ends with a message, before the question is ever asked.
  if (Player && Player->InFight) {
    character_seams::Call(character_seams::HudHooks.MessageBox, B5("戰鬥中不可刪除任務"), 2000u);
    return;
  }
  if (DialogBox)
    DialogBox->ShowConfirm(
        B5("你確定要清除這個任務嗎？"), false, [this] { ConfirmDelete(); }, {}, false);
}

void TLH_MissionForm::ConfirmDelete() {
  if (FConnect) {
    // SedMsg is given only the message numbers, so the mission and step are put into the
    // connection's state first. Nothing here removes the line from the list; that takes a later
    // RefreshMissionList.
    FConnect->State.Mission.Mission = SelMissionId;
    FConnect->State.Mission.MissionStep = SelStep;
    FConnect->SedMsg(24, 3);
  }
  SelMissionId = 0;
}

void TLH_MissionForm::TrackClick(int32_t Row) {
  if (Row < 1 || Row > 4 || !SM_MissionInSpectForm) return;
  const int32_t line = List->TopLine + Row - 1;
  if (line < 0 || line >= kEntries) return;
  const uint16_t mission = Entries[size_t(line)].MissionId;
  TSM_MissionInSpectForm& tracker = *SM_MissionInSpectForm;
  // The click toggles: a tracked mission is dropped, another takes a free place, and with no place
  // left a notice appears. IndexOf and FreePlace both answer 0 for none.
  if (tracker.IndexOf(mission) != 0) return tracker.Untrack(mission);
  if (tracker.FreePlace() != 0) return tracker.Track(mission);
  WhiteNotice("任務追蹤數量到達上限");
}

// Runs on each Render, so the buttons follow scrolling and changes in the tracker. It also opens
// the tracker window by itself when that is hidden and has something to show.
void TLH_MissionForm::UpdateTrackButtons() {
  const int32_t top = List->TopLine;
  // All four rows must lie inside Entries, so the top line may be 36 at most.
  if (top + 4 > kEntries) return;
  for (int32_t row = 1; row <= 4; ++row) {
    const TEntry& e = Entries[size_t(top + row - 1)];
    TSe_Button* button = TrackButtons[size_t(row)];
    // Rows past the end of the list have id 0 and lose their button, as do missions whose step has
    // no trackable goals.
    button->Visible = e.MissionId != 0 && missions::Trackable(missions::StepGoals(e.MissionId, e.Step));
    const bool tracked =
        SM_MissionInSpectForm && e.MissionId != 0 && SM_MissionInSpectForm->IndexOf(e.MissionId);
    button->SetupPicture(tracked ? "btn_Check" : "btn_UnCheck", button->X, button->Y, 16, 16, true);
  }
  if (!SM_MissionInSpectForm || SM_MissionInSpectForm->Visible) return;
  // Not while the player is being handed over to another line.
  if (Player && Player->RelogFlag != 0) return;
  // The hook can only forbid; if it is not set, the tracker may show.
  if (MissionHooks.TrackerMayShow && !MissionHooks.TrackerMayShow()) return;
  if (SM_MissionInSpectForm->HasTrackableMission()) SM_MissionInSpectForm->Show();
}

// Empties the memo and switches the flags off, but leaves Selected, SelMissionId and the entries
// alone. The track buttons get their true picture back in the next UpdateTrackButtons.
void TLH_MissionForm::ClearDetails() {
  Memo->Clear();
  NavOn = HintLabelOn = DescLabelOn = TimerOn = TimedOut = DeleteAllowed = GoalsOn = DailyOn = TeamOn = false;
  for (int32_t row = 1; row <= 4; ++row) {
    TSe_Button* button = TrackButtons[size_t(row)];
    button->SetupPicture("btn_UnCheck", button->X, button->Y, 16, 16, true);
  }
}

std::string TLH_MissionForm::CountLine() const {
  return rtl::Format("%s  %d / %d", B5("可接任務數量"), List->LineCount(), 15);
}

// Places the panels for the current scroll and sets Visible purely by position. Render must call
// this first and then narrow the result with the On flags, because a panel without content still
// has an anchor.
void TLH_MissionForm::LayoutPanels() {
  const int32_t pitch = Memo->CharHeight + 2;
  const int32_t top = MemoTop();
  const auto y = [&](int32_t anchor) { return kMemoY + pitch * (anchor - top); };
  const int32_t deleteY = 71 + 22 * (Selected - List->TopLine);
  DeleteButton->SetPosition(268, deleteY);
  DeleteButton->Visible = deleteY >= 70 && deleteY <= 150;
  const int32_t hint = y(HintLabel->Anchor);
  HintLabel->SetPosition(33, hint);
  TeamPanel->SetPosition(HintLabel->Width + 43, hint);
  HintLabel->Visible = hint >= 200 && hint <= 385;
  const int32_t timer = y(Timer->Anchor);
  Timer->SetPosition(13, timer - 9);
  Timer->Visible = timer >= 200 && timer <= 385;
  const int32_t goals = y(Goals->Anchor);
  Goals->SetPosition(33, goals);
  // Goal rows are cut off at the memo's lower end: at 380 with a pitch of 18 there is room for 40
  // / 18 = 2 of the 3 rows.
  Goals->VisibleRows = std::max(std::min((420 - goals) / pitch, 3), 0);
  Goals->Visible = goals >= 200 && Goals->VisibleRows > 0;
  const int32_t daily = y(DailyPanel->Anchor);
  DailyPanel->SetPosition(25, daily - 9);
  DailyPanel->Visible = daily >= 200 && daily <= 385;
}

void TLH_MissionForm::Paint() {
  if (Visible) TSe_Form::Paint();
}

void TLH_MissionForm::DrawNavAnimation() {
  const bool back = LeadsBack();
  NavButton->SetupPicture(back ? "btn_Back" : "btn_Go", NavButton->X, NavButton->Y, 72, 25, true);
  const uint32_t now = platform::GetTickCount();
  // The unsigned difference stays right when the tick counter wraps round to zero. The two frames
  // change places every half second at the earliest.
  if (now - uint32_t(ArrowTime) >= 500) {
    ArrowFrame = ArrowFrame == 1 ? 2 : 1;
    ArrowTime = now;
  }
  const int anim = back ? AnimBack : AnimGo;
  if (anim < 0 || !Se_CachePicDB) return;
  const TPoint at = NavButton->GetAbsolutePos();
  // The picture holds two frames one above the other: frame 1 is rows 0 to 25, frame 2 rows 25 to
  // 50.
  Se_CachePicDB->DrawPart(anim, at.X, at.Y, TRect{0, 25 * (ArrowFrame - 1), 72, 25 * ArrowFrame});
}

void TLH_MissionForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  const missions::TMissionRecord m = missions::ReadMission(SelMissionId);
  LayoutPanels();
  UpdateTrackButtons();
  // The goal panel is painted here, never as a child.
  const bool goalsShown = Goals->Visible;
  Goals->Visible = false;
  // The heading does not move with the text, so it is shown only while the memo is scrolled to its
  // top. The navigation button follows the same rule.
  DescLabel->Visible = DescLabelOn && MemoTop() == 0;
  HintLabel->Visible = HintLabel->Visible && HintLabelOn;
  // The timed slot is looked up again each time, because it can disappear after the details were
  // filled in.
  const bool timed = TimerOn && Player && Player->FindTimedQuestSlot(SelMissionId) != 0;
  if (timed) {
    Timer->TimeLeft = Player->QuestTimeLeft(SelMissionId);
    // For timer kinds other than 1, no time left means failure. TimedOut then stays set until the
    // details are cleared, and NavOn drops before the button's visibility is worked out below.
    if (m.TimerKind != 1 && Timer->TimeLeft == 0) {
      NavOn = false;
      TimedOut = true;
    }
  } else {
    Timer->Visible = false;
  }
  const TEntry* e = SelectedEntry();
  NavButton->Visible = NavOn && MemoTop() == 0;
  // Deletion needs the line in view, a kind that allows it and a known mission. A time limit with
  // KeepWhileTimed at 1, or timer kind 2, rules it out.
  DeleteButton->Visible = DeleteButton->Visible && DeleteAllowed && m.Known &&
                          !(m.TimeLimit != 0 && m.KeepWhileTimed == 1) && m.TimerKind != 2;
  DailyPanel->Visible = DailyPanel->Visible && DailyOn;
  TeamPanel->Visible = TeamOn && HintLabel->Visible;
  if (GoalsOn) Goals->UpdateProgress(SelMissionId);
  // The children are drawn here; the count, goals, arrow and pictures below come later so that
  // they lie on top.
  TSe_Form::Render(Input);
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 67, at.Y + 170, CountLine(), 0x00F6F6F6, kLineOutline, 2, false);
  if (GoalsOn && goalsShown) Goals->Paint();
  if (NavButton->Visible) DrawNavAnimation();
  // The failure picture appears for a timer that ran out in this view or for a slot whose state is
  // 1.
  if ((TimedOut || (e && e->Failed == 1)) && PictureFailed >= 0 && Se_CachePicDB)
    Se_CachePicDB->Draw(PictureFailed, at.X + kMemoX + 32, at.Y + kMemoY + 8);
  if (TitleMission >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(TitleMission, at.X + 146, at.Y + 4);
}
