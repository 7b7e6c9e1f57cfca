/*
 * Keeps a list of the missions that still have time to run and draws the name and remaining time
 * of one of them. Mission data comes through the hooks; RefreshList packs the usable slots into
 * EntrySlots, and the other methods reach a mission by its 1-based entry there. Paint first drops
 * expired missions, then works out the forced entry, and only then draws, so the buttons act on
 * the ForcedEntry of the last frame. A click in the list changes Selection and folds the list
 * away.
 */
#include "hud/SM_MissionCountDownPanel.h"

#include <algorithm>
#include <string>

#include "hud/SM_SelectText.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"

namespace {

const TMissionCountdownHooks& H() {
  return MissionCountdownHooks;
}

// Calls a hook, or returns the fallback when the hook is empty, so the panel also works before the
// hooks are set.
template <typename R, typename F, typename... A>
R Ask(const F& f, R fallback, A&&... a) {
  return f ? f(std::forward<A>(a)...) : fallback;
}

TSe_FixedButton* SmallButton(TSe_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t size) {
  auto* b = new TSe_FixedButton(parent);
  b->SetupPicture(picture, x, y, size, size, false);
  return b;
}

}  // namespace

TSM_MissionCountDownPanel::TSM_MissionCountDownPanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TSM_MissionCountDownPanel";
  SetSize(400, 240);
  Visible = false;
  if (Se_CachePicDB) {
    TimeoutPicture = Se_CachePicDB->FindPicture("MissionTimeout");
    BackgroundPicture = Se_CachePicDB->FindPicture("Main_MissionCountDown");
  }
  CollapseButton = SmallButton(this, "MainBtn_NPC1", 370, 190, 15);
  CollapseButton->OnLeftUp = [this] { Collapse(); };
  ExpandButton = SmallButton(this, "MainBtn_NPC2", 370, 190, 15);
  ExpandButton->OnLeftUp = [this] { Expand(); };
  ListPanel = new TSe_panel(this);
  ListPanel->SetupPicture("Main_MissionList", 186, 7, 200, 184, false);
  ListPanel->StateRows = false;
  List = new TSM_SelectText(ListPanel);
  List->SetRowHeight(46);
  List->SetBounds(5, 5, 179, 185);
  List->Outlined = true;
  List->OnLineClick = [this](int32_t row) { SelectEntry(row); };
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetupPicture("rail_H6", 386, 20, 13, 158, false);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetCapSizes(10, 50);
  ScrollBar->SetRange(4, 1);
  List->SetScrollButton(ScrollBar);
  ScrollUpButton = SmallButton(this, "btn_Bar2", 386, 7, 13);
  ScrollUpButton->OnLeftUp = [this] { List->ScrollUp(); };
  ScrollDownButton = SmallButton(this, "btn_Bar1", 386, 178, 13);
  ScrollDownButton->OnLeftUp = [this] { List->ScrollDown(); };
  // Starts folded; this needs all the list's widgets to exist, since it sets Visible on each one
  // unchecked.
  ShowList(false);
}

// Returns 0 for an entry out of range or past the end of the list, so a stale Selection finds no
// mission instead of reading outside the array.
uint16_t TSM_MissionCountDownPanel::MissionOf(int32_t Entry) const {
  if (Entry < 1 || Entry > kSlots) return 0;
  const int32_t slot = EntrySlots[size_t(Entry)];
  return slot == 0 ? 0 : Ask(H().SlotMission, uint16_t{0}, slot);
}

int32_t TSM_MissionCountDownPanel::EntryCount() const {
  int32_t n = 0;
  while (n < kSlots && EntrySlots[size_t(n + 1)] != 0) ++n;
  return n;
}

// Packs the used slots together: with missions only in slots 3 and 7, EntrySlots becomes 3, 7, 0
// from index 1 on. The list rows are added in the same order, which is what lets a row number
// stand for an entry.
void TSM_MissionCountDownPanel::RefreshList() {
  List->Clear();
  EntrySlots.fill(0);
  double best = 0;
  int32_t n = 0;
  for (int j = 1; j <= kSlots; ++j) {
    const uint16_t mission = Ask(H().SlotMission, uint16_t{0}, j);
    const double stamp = Ask(H().SlotStamp, 0.0, j);
    if (mission == 0 || stamp == 0) continue;
    const double left = Ask(H().TimeLeft, 0.0, mission);
    // Without time left, a mission of the timed kind or with the countdown flag is left out;
    // others stay listed even at zero.
    if (Ask(H().Kind, uint8_t{0}, mission) == kTimedKind && left <= 0) continue;
    if (Ask(H().CountsDown, false, mission) && left <= 0) continue;
    EntrySlots[size_t(++n)] = j;
    List->AddLine(Ask(H().Name, std::string(), mission));
    // The entry with the latest start stamp becomes the selection, so a refresh overrides what the
    // player chose. On equal stamps the earlier entry stays.
    if (stamp > best) {
      Selection = n;
      best = stamp;
    }
  }
  if (n > 0)
    Show();
  else
    Hide();
}

void TSM_MissionCountDownPanel::Reset() {
  EntrySlots.fill(0);
  Selection = 0;
  ForcedEntry = 0;
  List->Clear();
  RefreshList();
}

void TSM_MissionCountDownPanel::ShowList(bool Shown) {
  ExpandButton->Visible = !Shown;
  for (TSe_GrBasic* e : std::initializer_list<TSe_GrBasic*>{CollapseButton, List, ListPanel, ScrollBar,
                                                            ScrollUpButton, ScrollDownButton})
    e->Visible = Shown;
}

void TSM_MissionCountDownPanel::Expand() {
  // A forced entry hides the selection anyway, so the list stays shut while there is one.
  if (ForcedEntry != 0) return;
  ShowList(true);
}

void TSM_MissionCountDownPanel::Collapse() {
  ShowList(false);
}

void TSM_MissionCountDownPanel::SelectEntry(int32_t Index) {
  // List rows count from 0 and entries from 1.
  Selection = Index + 1;
  Collapse();
}

int32_t TSM_MissionCountDownPanel::FindForcedEntry() const {
  int32_t forced = 0;
  for (int32_t e = 1; e <= EntryCount(); ++e) {
    const uint16_t mission = MissionOf(e);
    // No early exit: a later match overwrites an earlier one, so the last one wins.
    if (Ask(H().Kind, uint8_t{0}, mission) == kTimedKind && Ask(H().TimeLeft, 0.0, mission) > 0) forced = e;
  }
  return forced;
}

void TSM_MissionCountDownPanel::SplitTime(double Days, int64_t& Hours, int32_t& Minutes, int32_t& Seconds) {
  // The small addend keeps a product that lands just under a whole second from losing that second.
  // 1.53125 days give 132300 seconds, which is 36 hours, 45 minutes and 0 seconds. Negative spans
  // count as zero.
  const int64_t total = rtl::Floor(std::max(0.0, Days) * 86400.0 + 1e-6);
  Hours = total / 3600;
  Minutes = static_cast<int32_t>(total / 60 % 60);
  Seconds = static_cast<int32_t>(total % 60);
}

// A mission missing from the table is passed over: the entries after it are still checked.
void TSM_MissionCountDownPanel::ExpiryCheck() {
  const uint32_t now = Ask(H().Clock, 0u);
  // Limits the check to once a second; the unsigned difference also holds when the clock wraps.
  if (now - LastCheck < 1000) return;
  LastCheck = now;
  for (int32_t e = 1; e <= EntryCount(); ++e) {
    const uint16_t mission = MissionOf(e);
    if (!Ask(H().Known, false, mission)) continue;
    if (Ask(H().CountsDown, false, mission) && Ask(H().TimeLeft, 0.0, mission) <= 0) {
      RefreshList();
      // RefreshList has just rebuilt the entries this loop walks, so the loop must end here; the
      // rebuild covers other expired missions too.
      return;
    }
  }
}

void TSM_MissionCountDownPanel::Paint() {
  ExpiryCheck();
  TSe_panel::Paint();
  ForcedEntry = FindForcedEntry();
  const uint16_t mission = MissionOf(ShownEntry());
  if (mission == 0 || !Ask(H().Known, false, mission)) return;
  const TPoint at = GetAbsolutePos();
  if (BackgroundPicture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(BackgroundPicture, at.X + 186, at.Y + 191);
  const std::string name = Ask(H().Name, std::string(), mission);
  if (DrawFont) {
    // The start moves 22 pixels left for every two bytes, the size of a Big5 character, so longer
    // names grow to the left: eight bytes start at 160 - 88 = 72.
    DrawFont->TextOut24(at.X - int32_t(name.size() / 2) * 22 + 160, at.Y + 200, name, 16185078, 1978176, 2);
    DrawFont->TextOut24(at.X + 223, at.Y + 202, B5("時"), 16185078, 1978176, 2);
    DrawFont->TextOut24(at.X + 279, at.Y + 202, B5("分"), 16185078, 1978176, 2);
    DrawFont->TextOut24(at.X + 335, at.Y + 202, B5("秒"), 16185078, 1978176, 2);
  }
  const double left = Ask(H().TimeLeft, 0.0, mission);
  int64_t hours = 0;
  int32_t minutes = 0, seconds = 0;
  SplitTime(left, hours, minutes, seconds);
  // Whole hours may run to three digits: they grow to the left, the last one before "時".
  const int32_t moreDigits = int32_t(std::to_string(hours).size()) - 1;
  // 125 hours have two more digits, so they start at 213 - 24 = 189.
  DrawPictureNumberPadded(at.X + 213 - 12 * moreDigits, at.Y + 207, hours, 17, 7, 1);
  DrawPictureNumberPadded(at.X + 260, at.Y + 207, minutes, 17, 7, 2);
  DrawPictureNumberPadded(at.X + 316, at.Y + 207, seconds, 17, 7, 2);
  if (left <= 0 && TimeoutPicture >= 0 && Se_CachePicDB)
    Se_CachePicDB->Draw(TimeoutPicture, at.X + 205, at.Y + 193);
}
