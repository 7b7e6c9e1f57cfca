/*
 * Runs the two pages on which a player picks an activity and then one of its stages. Choosing a
 * card hands the activity to the form, which switches to the stage list; joining a stage there
 * makes the manager check entry and ask for its room list. Fill and RefreshRows set the visible
 * controls from the stage tables and the player's flags, while Paint adds the texts. The stage
 * list also lets the player look at a stage's awards and claim them.
 */
#include <algorithm>

#include "characters/Player.h"
#include "items/ThingManage.h"
#include "minigames/PartyRoomDialogs.h"
#include "minigames/PartyRoomForm.h"
#include "missions/ActivityAwardManager.h"
#include "missions/ActivityAwardUI.h"
#include "missions/ActivityHooks.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "tables/StageDataManager.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_ScrollButton.h"

namespace {

double ServerNow() {
  return ActivityHooks.ServerNow ? ActivityHooks.ServerNow() : 0.0;
}

// Gives an empty list when the stage tables are absent, so callers can test and index it without a
// check of their own.
std::vector<const TStageActInfo*> ActsOf(uint8_t Tab, bool RunningOnly) {
  return StageDataManager ? StageDataManager->ActsOfTab(Tab, RunningOnly, ServerNow())
                          : std::vector<const TStageActInfo*>{};
}

// Flag number 0 stands for no flag and counts as not set, as does a missing player. A test with !
// in front is therefore true for a stage without that flag.
bool Has(uint16_t Flag) {
  return Player && Flag != 0 && Player->FlagBit(Flag);
}

// Fills the "%d" places from left to right: 2 and 5 turn "%d / %d" into "2 / 5". A pattern with a
// single place takes A and ignores B.
std::string Format2(const char* Utf8Pattern, int32_t A, int32_t B) {
  std::string s = B5(Utf8Pattern);
  for (int32_t v : {A, B})
    if (const size_t at = s.find("%d"); at != std::string::npos) s.replace(at, 2, std::to_string(v));
  return s;
}

std::string TwoDigits(int32_t V) {
  return (V < 10 ? "0" : "") + std::to_string(V);
}

void Text16(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour = 0xFFFFFF) {
  if (DrawFont) DrawFont->TextOut16(X, Y, Text, Colour, 0, 2, false);
}

}  // namespace

// ---- Activity choice ----

TChooseStageUI::TChooseStageUI(TPartyRoomForm& Owner) : Form(Owner) {
  for (size_t i = 0; i < kCards; ++i) {
    // Two columns, filled row by row: card 3 is in the right column at y = 255.
    const int32_t x = i % 2 == 0 ? 267 : 645, y = int32_t(i / 2) * 120 + 135;
    CardButtons[i] = PartyRoomButton(&Form, "Btn_Challenge", x, y, 73, 25);
    CardButtons[i]->OnLeftUp = [this, i] { Choose(i); };
  }
  BackArrow = PartyRoomButton(&Form, "Arrow_L4", 272, 553, 20, 24);
  BackArrow->OnLeftUp = [this] { PageBack(); };
  ForwardArrow = PartyRoomButton(&Form, "Arrow_R4", 507, 553, 20, 24);
  ForwardArrow->OnLeftDown = [this] { PageOn(); };
  const char* tabs[2] = {"Tab_Team", "Tab_AwardUI_03"};
  for (uint8_t t = 0; t < 2; ++t) {
    TabButtons[t] = PartyRoomButton(&Form, tabs[t], 18 + 52 * t, 35, 52, 29);
    // Tabs are numbered from 1, the array from 0.
    TabButtons[t]->OnLeftUp = [this, t] { ChooseTab(uint8_t(t + 1)); };
  }
}

// Cards and tabs are only narrowed here: one that was hidden stays hidden when the page is shown.
// Fill brings back those that have content, so showing the page goes through Open.
void TChooseStageUI::SetVisible(bool On) {
  Visible = On;
  for (auto* b : CardButtons) b->Visible = On && b->Visible;
  BackArrow->Visible = ForwardArrow->Visible = On;
  for (auto* b : TabButtons) b->Visible = On && b->Visible;
}

void TChooseStageUI::Open() {
  Visible = true;
  // The current tab is kept while it has running activities. Otherwise a tab with running ones is
  // preferred, then one with activities of any state; if there are none at all the tab stays
  // unchanged.
  if (ActsOf(Tab, true).empty()) {
    // Open on a tab that has running activities, else on the first that has any.
    for (uint8_t t : {uint8_t(1), uint8_t(2)})
      if (!ActsOf(t, true).empty()) {
        Tab = t;
        break;
      }
    if (ActsOf(Tab, true).empty())
      for (uint8_t t : {uint8_t(1), uint8_t(2)})
        if (!ActsOf(t, false).empty()) {
          Tab = t;
          break;
        }
  }
  Page = 1;
  Fill();
}

void TChooseStageUI::ChooseTab(uint8_t NewTab) {
  Tab = NewTab;
  Page = 1;
  Fill();
}

int32_t TChooseStageUI::Pages() const {
  // Rounds up to whole pages of 8: 16 activities give 2 pages, 17 give 3. The lower bound of 1
  // keeps the page display and the paging limits valid for an empty tab.
  return std::max<int32_t>(1, (int32_t(ActsOf(Tab, false).size()) + 7) / 8);
}

// Takes the current page out of the running activities and keeps them in Cards, which Paint reads,
// so the buttons and painted cards agree. Call it after a change of Tab or Page.
void TChooseStageUI::Fill() {
  const auto running = ActsOf(Tab, true);
  for (size_t i = 0; i < kCards; ++i) {
    const size_t at = size_t(Page - 1) * kCards + i;
    Cards[i] = at < running.size() ? running[at] : nullptr;
    CardButtons[i]->Visible = Visible && Cards[i] != nullptr;
  }
  int32_t x = 18;
  for (uint8_t t = 0; t < 2; ++t) {
    TSe_FixedButton* b = TabButtons[t];
    b->Visible = Visible && !ActsOf(uint8_t(t + 1), false).empty();
    // A tab without activities takes no room: if the first is hidden, the second moves to x = 18.
    if (!b->Visible) continue;
    b->SetPosition(x, 35);
    x += 52;
    b->Latched = Tab == t + 1;
    b->ButtonState = b->Latched ? 2 : 0;
  }
  BackArrow->Visible = ForwardArrow->Visible = Visible;
}

void TChooseStageUI::PageBack() {
  if (Page <= 1) return PartyRoomBox(GetGameText(4609));
  --Page;
  Fill();
}

void TChooseStageUI::PageOn() {
  if (Page >= Pages()) return PartyRoomBox(GetGameText(4610));
  ++Page;
  Fill();
}

// Fetches the running list again, since an activity may have ended after the cards were filled. If
// the position no longer exists, the player gets a message and the page is refilled.
void TChooseStageUI::Choose(size_t Card) {
  const auto running = ActsOf(Tab, true);
  const size_t at = size_t(Page - 1) * kCards + Card;
  if (at >= running.size()) {
    PartyRoomBox(GetGameText(4608));
    return Fill();
  }
  Form.SetStageAct(running[at]->Id);
  Form.ShowStageList();
}

void TChooseStageUI::Paint(int32_t X, int32_t Y) {
  for (size_t i = 0; i < kCards; ++i) {
    const TStageActInfo* a = Cards[i];
    if (!a) continue;
    const int32_t x = X + (i % 2 == 0 ? 24 : 403), y = Y + int32_t(i / 2) * 120 + 70;
    PartyRoomPicture("NewBoss_ChooseStage", x, y);
    PartyRoomPicture(std::to_string(a->Picture1), x + 11, y + 16);
    PartyRoomPicture(std::to_string(a->Picture2), x + 101, y + 16);
    PartyRoomCentred(x + 285, y + 27, a->Name, 0xFFFFFF);
    // Month, day, hour and minute are padded to two digits, as in 2030/03/07 09:05.
    const std::string end = std::to_string(a->EndYear) + "/" + TwoDigits(a->EndMonth) + "/" +
                            TwoDigits(a->EndDay) + " " + TwoDigits(a->EndHour) + ":" +
                            TwoDigits(a->EndMinute);
    PartyRoomCentred(x + 285, y + 47, "~" + end + B5("結束"), 0xFFFFFF);
  }
  PartyRoomCentred(X + 400, Y + 557, std::to_string(Page) + " / " + std::to_string(Pages()), 0xFFFFFF);
}

// ---- Stage list ----

TSubStageUI::TSubStageUI(TPartyRoomForm& Owner) : Form(Owner) {
  for (size_t i = 0; i < kRows; ++i) {
    const int32_t top = int32_t(i + 1) * 125;
    JoinButtons[i] = new TLockPicBtn(&Form);
    JoinButtons[i]->SetupPicture("Btn_Join", 430, top + 25, 46, 25, false);
    // The tag carries the row to the shared handler form, which turns it into a stage only at the
    // click, after any scrolling.
    JoinButtons[i]->Tag = int32_t(i);
    JoinButtons[i]->OnLeftUpTag = [this](int32_t Row) { Join(size_t(Row)); };
    // Kind 1 is the first-clear award and kind 2 the repeat award. The same number goes to
    // ShowAward, TakeOut and the manager's ClaimAward.
    for (uint8_t kind : {uint8_t(1), uint8_t(2)}) {
      auto* icon = new TLockPicBtn(&Form);
      icon->NoStates = true;
      icon->SetupPicture("", kind == 1 ? 69 : 120, top + 3, 32, 32, false);
      icon->OnLeftUp = [this, i, kind] { ShowAward(i, kind); };
      (kind == 1 ? FirstAwards : RepeatAwards)[i] = icon;
      auto* take = PartyRoomButton(&Form, "Btn_TakeOut", kind == 1 ? 65 : 115, top + 42, 41, 21);
      take->OnLeftUp = [this, i, kind] { TakeOut(i, kind); };
      (kind == 1 ? FirstTakeOut : RepeatTakeOut)[i] = take;
    }
    Tickets[i] = new TLH_ItemImage(&Form);
    Tickets[i]->SetupPicture("", 446, top - 15, 32, 32, false);
  }
  Scroll = new TSe_ScrollButton(&Form);
  Scroll->SetupPicture("rail_H6", 29, 89, 13, 467, false);
  Scroll->SetThumbPicture("bar_H6", 0, 0, 13, 0);
  Scroll->OnScroll = [this] { RefreshRows(); };
  StepButtons = PartyRoomStepButtons(&Form, Scroll, 29, 76, 556, [this] { RefreshRows(); });
  BackButton = PartyRoomButton(&Form, "btn_Prev_Blue", 20, 35, 73, 25);
  BackButton->OnLeftUp = [this] {
    Form.ShowChoice();
    // Forgets the browsed stage. Otherwise Join would refuse that stage as already chosen when the
    // player comes back.
    if (PartyRoomManager) PartyRoomManager->CurStageNo = 0;
  };
}

// An unknown activity gives a range of 0. The position returns to the top because the old one
// belonged to another activity's list.
void TSubStageUI::SetAct(uint16_t Act) {
  ActId = Act;
  const TStageActInfo* a = StageDataManager ? StageDataManager->FindAct(Act) : nullptr;
  Scroll->SetRange(a ? int32_t(a->Stages.size()) : 0, int32_t(kRows));
  Scroll->SetScrollPos(0);
}

void TSubStageUI::SetVisible(bool On) {
  Visible = On;
  Scroll->Visible = BackButton->Visible = On;
  for (auto* b : StepButtons) b->Visible = On;
  if (!On) {
    for (size_t i = 0; i < kRows; ++i) {
      JoinButtons[i]->Visible = FirstAwards[i]->Visible = RepeatAwards[i]->Visible = false;
      Tickets[i]->Visible = FirstTakeOut[i]->Visible = RepeatTakeOut[i]->Visible = false;
    }
  }
}

// Turns a visible row into a stage through the scroll position: position 2 and row 1 give stage 3
// of the activity. Null past the end or for an unknown activity, so callers must test it.
const TStageData* TSubStageUI::RowStage(size_t Row) const {
  const TStageActInfo* a = StageDataManager ? StageDataManager->FindAct(ActId) : nullptr;
  const size_t at = size_t(std::max(0, Scroll->Position)) + Row;
  return a && at < a->Stages.size() ? a->Stages[at] : nullptr;
}

void TSubStageUI::RefreshRows() {
  const uint16_t current = PartyRoomManager ? PartyRoomManager->CurStageNo : 0;
  for (size_t i = 0; i < kRows; ++i) {
    const TStageData* s = Visible ? RowStage(i) : nullptr;
    JoinButtons[i]->Visible = FirstAwards[i]->Visible = RepeatAwards[i]->Visible = s != nullptr;
    if (!s) {
      Tickets[i]->Visible = FirstTakeOut[i]->Visible = RepeatTakeOut[i]->Visible = false;
      continue;
    }
    // The stage being browsed has its button disabled but ClickAlways set; Join answers a click on
    // it with a message.
    const bool chosen = s->StageNo == current;
    JoinButtons[i]->ButtonEnabled = !chosen;
    JoinButtons[i]->ClickAlways = chosen;
    for (auto [icon, award] :
         {std::pair{FirstAwards[i], s->FirstAward}, std::pair{RepeatAwards[i], s->RepeatAward}}) {
      const TActivityAward* set = ActivityAwardManager ? ActivityAwardManager->FindAward(award) : nullptr;
      icon->SetupPicture(set ? std::to_string(set->IconNo) : "", icon->X, icon->Y, 32, 32, false);
      icon->Visible = award != 0;
    }
    Tickets[i]->Visible = s->TicketItem != 0 && s->Ticketed() && !s->Counted();
    if (s->TicketItem != 0) Tickets[i]->SetItem(s->TicketItem, s->TicketCount);
    // The first award can be taken once the clear flag is set and the claimed flag is not. The
    // repeat award needs both of its flags; Paint treats A without B, at the limit, as already
    // taken.
    FirstTakeOut[i]->Visible = Has(s->FirstClearFlag) && !Has(s->FirstClaimedFlag);
    RepeatTakeOut[i]->Visible = Has(s->RepeatFlagA) && Has(s->RepeatFlagB);
  }
}

// Entry check 9 asks about the ticket, 1 goes on, and other results stop silently because
// CheckStageEntry has shown its text. With a stage already browsed, the player must confirm the
// change; otherwise the request goes out at once.
void TSubStageUI::Join(size_t Row) {
  const TStageData* s = RowStage(Row);
  if (!s || !PartyRoomManager || !RoomAskForm) return;
  TPartyRoomManager& m = *PartyRoomManager;
  if (s->StageNo == m.CurStageNo) return PartyRoomBox(GetGameText(4630));
  const uint8_t check = m.CheckStageEntry(s->StageNo);
  // Copied for the callback, which runs when the question is answered; by then the row may show
  // another stage.
  const uint16_t act = ActId, stage = s->StageNo;
  const auto ok = [act, stage] {
    if (PartyRoomManager) PartyRoomManager->RequestRoomList(act, stage);
    PartyRoomBox(GetGameText(4632));
  };
  const auto cancel = [] { PartyRoomBox(GetGameText(4633)); };
  if (check == 9) {
    const std::string ticket = (FItem ? FItem->GetName(s->TicketItem) : std::string()) + "*1";
    return RoomAskForm->Ask(B5("本次挑戰將消耗入場卷"), ticket, ok, cancel);
  }
  if (check != 1) return;
  if (m.CurStageNo != 0) return RoomAskForm->Ask(GetGameText(4631), {}, ok, cancel);
  m.RequestRoomList(act, stage);
}

void TSubStageUI::TakeOut(size_t Row, uint8_t Kind) {
  const TStageData* s = RowStage(Row);
  if (!s || !PartyRoomManager) return;
  const uint16_t award = Kind == 1 ? s->FirstAward : s->RepeatAward;
  // Checks bag space before anything is sent: an award needing 4 slots is refused with 3 free.
  // Without ThingManage the space is unknown and the claim is refused too.
  const int needed = ActivityAwardManager ? ActivityAwardManager->SlotsNeeded(award) : 0;
  if (!ThingManage || ThingManage->FreeSlotCount() < needed) return PartyRoomBox(B5("背包空間不足"));
  PartyRoomManager->ClaimAward(s->StageNo, Kind);
}

void TSubStageUI::ShowAward(size_t Row, uint8_t Kind) {
  const TStageData* s = RowStage(Row);
  // Zero covers both an empty row and a stage without this award, so one test below handles the
  // two.
  const uint16_t award = !s ? 0 : Kind == 1 ? s->FirstAward : s->RepeatAward;
  if (award == 0 || !ActivityAwardUI) return;
  ActivityAwardUI->ShowAward(GetGameText(Kind == 1 ? 4687 : 4688), award, 0);
  ActivityAwardUI->Show();
}

// Days is a bit set. 0 gives a text of its own, and bit 7 means no refresh whatever the other bits
// say. Bits 0 to 6 select texts 4613 to 4619: a value of 5 joins 4613 and 4615 with a comma and
// puts them into text 4612.
std::string TSubStageUI::RefreshDayText(uint8_t Days) {
  if (Days == 0) return GetGameText(4611);
  if (Days & 0x80) return B5("不刷新");
  std::string joined;
  for (int bit = 0; bit < 7; ++bit) {
    if (!(Days & (1 << bit))) continue;
    if (!joined.empty()) joined += ",";
    joined += GetGameText(4613 + bit);
  }
  return PartyRoomText(4612, joined);
}

void TSubStageUI::Paint(int32_t X, int32_t Y) {
  PartyRoomPicture("NewBoss_ChooseTeam", X + 23, Y + 66);
  const TStageActInfo* a = StageDataManager ? StageDataManager->FindAct(ActId) : nullptr;
  if (a) Text16(X + 96, Y + 40, a->Name);
  for (size_t i = 0; i < kRows; ++i) {
    const TStageData* s = RowStage(i);
    if (!s) continue;
    const int32_t f = Y + int32_t(i + 1) * 125 - 54;
    Text16(X + 58, f + 15, s->Name + TPartyRoomManager::KindSuffix(s->Kind), StageKindColour(s->Kind));
    PartyRoomCentred(X + 87, f + 37, B5("首通"), 0xFFFFFF, 0, true);
    PartyRoomCentred(X + 139, f + 37, B5("重複"), 0xFFFFFF, 0, true);
    const std::string days = RefreshDayText(s->RefreshDays);
    // Aligns the text to end at X + 498, counting 8 pixels a byte, as a Big5 character has two
    // bytes and is 16 pixels wide. Six bytes start at X + 450.
    Text16(X + 498 - int32_t(days.size()) * 8, f + 22, days);
    if (s->Prerequisite != 0) {
      // StageDataManager needs no test here, since RowStage returns a stage only when it exists.
      // An unknown prerequisite keeps the stage marked as blocked.
      const TStageData* before = StageDataManager->FindStage(s->Prerequisite);
      if (!before || !Has(before->FirstClearFlag)) PartyRoomPicture("Icon_Block", X + 478, f + 72);
    }
    if (Has(s->FirstClearFlag) && Has(s->FirstClaimedFlag))
      PartyRoomCentred(X + 88, f + 97, B5("已領取"), 0xFFFFFF);
    if (s->Counted()) {
      const int32_t counter = TPartyRoomManager::StageCounter(*s);
      PartyRoomCentred(X + 458, f + 52, Format2("%d / %d", counter, s->RepeatLimit), 0xFFFFFF);
      if (counter >= s->RepeatLimit && Has(s->RepeatFlagA) && !Has(s->RepeatFlagB))
        PartyRoomCentred(X + 140, f + 97, B5("已領取"), 0xFFFFFF);
    }
    Text16(X + 208, f + 30, B5("玩家等級限制:") + std::to_string(s->MinLevel));
    // The next free line: the job and general lines push the round limit down, and without them it
    // stands at f + 50.
    int32_t y = f + 50;
    if (s->JobLimit) Text16(X + 208, y, B5("職業限制:")), y += 20;
    for (uint16_t g : s->GeneralGroups) {
      const TNpcLimitGroup* group = g ? StageDataManager->FindGeneralGroup(g) : nullptr;
      if (group) Text16(X + 208, y, B5("出戰武將:") + group->Name), y += 20;
    }
    Text16(X + 208, y, Format2("限制回合數 %d", s->RoundLimit, 0));
  }
}
