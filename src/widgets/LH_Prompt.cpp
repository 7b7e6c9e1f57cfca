/*
 * Shows one prompt at a time and keeps three lists. Queue holds prompts raised while the window is
 * open, Deferred holds table prompts whose conditions are not met yet, and Pending holds those
 * that are met, offered as tips. ShowPrompt presents or queues, and Hide brings up the next queued
 * one. LoadDeferred must have run for ShowDuePrompts to find anything, and FillTipList loads the
 * Pending list that ShowPendingAt picks from.
 */
#include "widgets/LH_Prompt.h"

#include <algorithm>

#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/VenderItem.h"  // CutBig5

namespace {

constexpr int32_t kWidth = 278;
constexpr int32_t kHeight = 300;
constexpr int32_t kTextX = 36;
constexpr int32_t kTextY = 94;
constexpr int32_t kTextHeight = 153;
constexpr int32_t kTipLineBytes = 23;

TSe_Button* MakeButton(TSe_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                       int32_t H) {
  auto* button = new TSe_Button(Parent);
  button->SetupPicture(Picture, X, Y, W, H, false);
  return button;
}

}  // namespace

TLH_Prompt::TLH_Prompt() {
  Name = "TLH_Prompt";
  SetupPicture("Form_A03", 0, 0, kWidth, kHeight, false);
  // Keeps the X and changes the top, so later resizes put the button at 4 as well.
  SetCloseButtonPos(CloseButton->X, 4);
  LineDownButton = MakeButton(this, "btn_Bar1", 0, 0, 13, 13);
  LineUpButton = MakeButton(this, "btn_Bar2", 0, 0, 13, 13);
  ScrollBar = new TSe_ScrollButton(this);
  BottomCloseButton = MakeButton(this, "btn_Close", (Width - 72) / 2, Height - 39, 72, 25);
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  GoButton = MakeButton(this, "btn_Go", 160, 60, 72, 25);
  GoButton->Visible = false;
  GoButton->OnLeftUp = [this] { GoClick(); };

  Memo = new TSe_Memo(this);
  Memo->ReadOnly = true;
  Memo->SetBounds(kTextX, kTextY, Width - 51, kTextHeight);
  Memo->SetTextColor(0);
  Memo->OutlineColor = 0;
  Memo->TextStyle = 0;
  Memo->CursorKind = 0;

  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  // The rail is placed from the memo's bounds and the line buttons from the rail, so this order
  // must stay.
  ScrollBar->SetupPicture("rail_H6", Memo->GetRight() - 16, Memo->Y + 10, 13, Memo->Height - 17, true, 0, 0,
                          13, 101);
  ScrollBar->SetCapSizes(10, 50);
  LineUpButton->SetPosition(ScrollBar->X, ScrollBar->Y - 13);
  LineUpButton->OnLeftUp = [this] { ScrollBar->LineUp(); };
  LineDownButton->SetPosition(ScrollBar->X, ScrollBar->GetBottom() - 1);
  LineDownButton->OnLeftUp = [this] { ScrollBar->LineDown(); };
  Memo->SetScrollButton(ScrollBar);

  promptPictureIndex_ = Se_CachePicDB ? Se_CachePicDB->FindPicture("MissionHint") : -1;
  PromptPicture = promptPictureIndex_;
}

TLH_Prompt::~TLH_Prompt() {
  Refresh();
}

std::vector<std::string> TLH_Prompt::TextLines() const {
  return Memo->Lines;
}

void TLH_Prompt::Present(const rShowPromptData& Prompt) {
  ShownTitle = Prompt.Title;
  Memo->Clear(false);
  Memo->AddLine(Prompt.Text);
  TargetMap = Prompt.TargetMap;
  TargetX = Prompt.TargetX;
  TargetY = Prompt.TargetY;
  // Counted in bytes; Paint uses it to centre the title.
  ShownTitleLength = static_cast<int32_t>(Prompt.Title.size());
  GoButton->Visible = Prompt.TargetMap != 0;
  PromptPicture = Prompt.Level != 0 ? promptPictureIndex_ : -1;
}

void TLH_Prompt::ShowPrompt(const std::string& Title, const std::string& Text, uint16_t Map, int32_t AtX,
                            int32_t AtY, uint16_t Level) {
  // The fields are positional, and Level stands before the map here, unlike in the parameter list.
  const rShowPromptData prompt{Title, Text, Level, Map, AtX, AtY};
  if (Visible) {
    // Prompts are told apart by title alone: one with the shown or a queued title is dropped even
    // if its text differs.
    if (Title == ShownTitle) return;
    const bool queued = std::any_of(Queue.rbegin(), Queue.rend(),
                                    [&](const rShowPromptData& waiting) { return waiting.Title == Title; });
    if (!queued) Queue.push_back(prompt);
    return;
  }
  Present(prompt);
  Show();
}

void TLH_Prompt::ShowNextQueued() {
  if (Queue.empty()) return;
  const rShowPromptData next = Queue.front();
  Queue.pop_front();
  Present(next);
  Show();
}

void TLH_Prompt::Hide() {
  // The base class must hide first, as ShowNextQueued may call Show again. Closing with prompts
  // queued thus leaves the window open on the next one.
  TSe_Form::Hide();
  ShowNextQueued();
}

void TLH_Prompt::GoClick() {
  if (PeripheryHooks.IsNavigating && PeripheryHooks.IsNavigating()) return;
  if (PeripheryHooks.StartNavigation) PeripheryHooks.StartNavigation(TargetMap, TargetX, TargetY);
}

std::vector<rPromptRecord> TLH_Prompt::TableRecordsLastFirst() const {
  std::vector<rPromptRecord> records;
  if (!PeripheryHooks.PromptCount || !PeripheryHooks.PromptRecord) return records;
  // Records are numbered from 1, so the unsigned counter stops at 0 without wrapping, and a count
  // of 0 gives an empty list.
  for (uint32_t r = PeripheryHooks.PromptCount(); r >= 1; --r) {
    rPromptRecord record;
    if (record.Assign(PeripheryHooks.PromptRecord(r))) records.push_back(record);
  }
  return records;
}

void TLH_Prompt::ShowTablePrompt(uint16_t Level, uint16_t Kind) {
  std::vector<rPromptRecord> records = TableRecordsLastFirst();
  // The list runs last to first, so searching it backwards finds the matching record with the
  // lowest number.
  const auto found = std::find_if(records.rbegin(), records.rend(), [&](const rPromptRecord& record) {
    return record.Level() == Level && record.Mission() == Kind;
  });
  if (found == records.rend()) return;
  // Other kinds pass zeros for target and level, which makes Present hide the go button and the
  // picture.
  if (Kind == 3)
    ShowPrompt(found->Title(), found->Text(), found->TargetMap(), found->TargetX(), found->TargetY(), Level);
  else
    ShowPrompt(found->Title(), found->Text(), 0, 0, 0, 0);
}

namespace {

int32_t PlayerLevel() {
  return PeripheryHooks.PlayerLevel ? PeripheryHooks.PlayerLevel() : 0;
}
// A negative result makes the condition tests below fall back on QuestDone.
int32_t SlotSteps(uint16_t mission) {
  return PeripheryHooks.QuestSlotSteps ? PeripheryHooks.QuestSlotSteps(mission) : -1;
}
bool QuestDone(uint16_t mission) {
  return PeripheryHooks.QuestDone && PeripheryHooks.QuestDone(mission);
}
bool InWorld() {
  return PeripheryHooks.InWorld && PeripheryHooks.InWorld();
}

}  // namespace

// For a record with level 20 and 3 steps, a level 20 player with 3 steps in the slot qualifies and
// one with 2 does not. QuestDone decides only when the slot gives a negative count.
bool TLH_Prompt::ConditionMet(const rPromptRecord& Record) {
  if (PlayerLevel() < Record.Level()) return false;
  // A prompt that waits for no mission is due on the level alone.
  if (Record.Mission() == 0) return true;
  const int32_t steps = SlotSteps(Record.Mission());
  return steps >= 0 ? steps >= Record.Steps() : QuestDone(Record.Mission());
}

// Not the exact opposite of ConditionMet: QuestDone is asked before the steps here, so a done
// mission whose slot still reports too few steps satisfies neither test.
bool TLH_Prompt::ConditionNotMet(const rPromptRecord& Record) {
  if (PlayerLevel() < Record.Level()) return true;
  if (Record.Mission() == 0 || QuestDone(Record.Mission())) return false;
  const int32_t steps = SlotSteps(Record.Mission());
  return steps < 0 || steps < Record.Steps();
}

void TLH_Prompt::LoadDeferred() {
  // Outside the world the list keeps its old contents.
  if (!InWorld()) return;
  Deferred.clear();
  for (const rPromptRecord& record : TableRecordsLastFirst()) {
    if (record.Level() != 0 && ConditionNotMet(record)) Deferred.push_back(record);
  }
}

void TLH_Prompt::ShowDuePrompts() {
  // Going from the end gives table order, and erasing element i leaves the indexes still to be
  // visited unchanged.
  for (size_t i = Deferred.size(); i-- > 0;) {
    const rPromptRecord record = Deferred[i];
    if (!ConditionMet(record)) continue;
    ShowPrompt(record.Title(), record.Text(), record.TargetMap(), record.TargetX(), record.TargetY(),
               record.Level());
    // The entry goes even if ShowPrompt dropped it for a repeated title.
    Deferred.erase(Deferred.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TLH_Prompt::LoadPending() {
  if (!InWorld()) return;
  Pending.clear();
  for (const rPromptRecord& record : TableRecordsLastFirst()) {
    if (record.Level() != 0 && ConditionMet(record)) Pending.push_back(record);
  }
}

std::string TLH_Prompt::TipLine(const std::string& Title) {
  return CutBig5(B5("◆ ") + Title, kTipLineBytes);
}

void TLH_Prompt::FillTipList() {
  // When PromptWindow exists, its Pending list is the one filled, so ShowPendingAt has to be
  // called on that window too.
  TLH_Prompt& window = PromptWindow ? *PromptWindow : *this;
  window.LoadPending();
  if (!PeripheryHooks.AddTipLine) return;
  for (auto it = window.Pending.rbegin(); it != window.Pending.rend(); ++it)
    PeripheryHooks.AddTipLine(TipLine(it->Title()));
}

void TLH_Prompt::ShowPendingAt(int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(Pending.size())) return;
  const rPromptRecord& record = Pending[Pending.size() - 1 - static_cast<size_t>(Index)];
  ShowPrompt(record.Title(), record.Text(), record.TargetMap(), record.TargetX(), record.TargetY(),
             record.Level());
}

void TLH_Prompt::Refresh() {
  Deferred.clear();
  Deferred.shrink_to_fit();
  Queue.clear();
  Queue.shrink_to_fit();
  Pending.clear();
  Pending.shrink_to_fit();
}

void TLH_Prompt::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  if (!Queue.empty()) {
    const std::string unread = B5("<<尚有") + std::to_string(Queue.size()) + B5("則未讀訊息>>");
    DrawFont->TextOut16(X + 41, Y + 4, unread, 9563124, 1978176, 2, false);
  }
  // Reckons 8 px per byte: a title of 10 bytes is taken as 80 px and starts 40 px left of the
  // middle.
  DrawFont->TextOut16(X + Width / 2 - (ShownTitleLength * 8) / 2, Y + 28, ShownTitle, 2890751, 1978176, 0,
                      false);
  if (PromptPicture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(PromptPicture, X + 30, Y + 60);
}

void TLH_Prompt::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_Form::Render(Input);
  // With a PageSize of 9, ten lines bring up the bar and its buttons, and nine hide them.
  const bool overflows = ScrollBar->PageSize < Memo->LineCount;
  ScrollBar->Visible = overflows;
  LineUpButton->Visible = overflows;
  LineDownButton->Visible = overflows;
}
