// The mission guide page of the activity window: the daily missions, sorted and coloured, and the
// walk to their givers.
#include <utility>

#include "characters/Player.h"
#include "missions/LH_ActivitySceneList.h"
#include "missions/LH_MissionSelectText.h"
#include "missions/MissionHooks.h"
#include "missions/MissionRecord.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "tables/FMark.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/LH_TabButton.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr uint32_t kOpenColor = 0x91EBF4;
constexpr uint32_t kDoneColor = 0x8000;
constexpr uint32_t kTooHighColor = 0x808080;
constexpr uint32_t kColorRefreshMs = 60000;

// The mission kinds the guide lists; a mission of another kind is left out even if it has a daily
// limit.
bool GuideKind(uint8_t Kind) {
  switch (Kind) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 8:
    case 9:
    case 11:
    case 14:
      return true;
    default:
      return false;
  }
}

// SortMissionGuide lets only keys 1 to 3 through, so the last branch is key 3, the daily limit.
int32_t Primary(const rGuideEntry& e, int32_t Key) {
  return Key == 1 ? e.Kind : Key == 2 ? e.Level : e.DailyLimit;
}
// Breaks ties: by kind when sorting by level, otherwise by level.
int32_t Secondary(const rGuideEntry& e, int32_t Key) {
  return Key == 2 ? e.Kind : e.Level;
}

// Without the feature switches (no switch object yet) every mission is listed.
bool Listable(uint16_t MissionId) {
  // Without the hook this also lets special missions in, which MissionOpen would refuse while
  // SpecialMissionsOn is empty.
  return !MissionHooks.MarkSwitchOn || missions::MissionOpen(MissionId);
}

uint16_t CharacterLevel() {
  return Player ? Player->Level : 0;
}

}  // namespace

bool TLH_ActivitySceneList::GuideMayNavigate(int32_t MarkNo) {
  const missions::TMissionRecord m = missions::ReadMissionAt(uint32_t(MarkNo));
  return m.Known && missions::MissionOpen(m.Id);
}

// Collects the entries in table order and stops at kMaxGuideEntries. GuideList is not touched
// here; its rows change when SortMissionGuide runs. Record numbers start at 1, because 0 means no
// mission.
void TLH_ActivitySceneList::BuildMissionGuide() {
  Guide.clear();
  if (!FMark) return;
  for (uint32_t i = 1; i <= FMark->Count && int32_t(Guide.size()) < kMaxGuideEntries; ++i) {
    const missions::TMissionRecord m = missions::ReadMissionAt(i);
    if (!m.Known || m.DailyLimit == 0 || !GuideKind(m.Kind)) continue;
    if (!Listable(m.Id)) continue;
    if (missions::NpcName(m.StartNpc).empty()) continue;
    Guide.push_back({int32_t(i), int32_t(kOpenColor), m.Kind, m.Level, m.DailyLimit});
  }
}

void TLH_ActivitySceneList::SortMissionGuide(int32_t Key) {
  if (Key < 1 || Key > 3) return;
  GuideList->Clear();
  // Sorting again by the current key reverses the direction, while a new key starts descending.
  // Callers that want to keep the direction flip SortDescending beforehand, so that this line
  // flips it back.
  SortDescending = Key == SortKey ? uint8_t(SortDescending ^ 1) : 1;
  const size_t n = Guide.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      const int32_t a = Primary(Guide[i], Key), b = Primary(Guide[j], Key);
      if (SortDescending ? b > a : b < a) std::swap(Guide[i], Guide[j]);
    }
  // The second pass swaps only entries with equal primary values, so the first order holds. Ties
  // end up ascending in either direction: by level descending, (30, kind 6), (30, kind 2), (20,
  // kind 1) becomes kinds 2, 6, 1.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (Primary(Guide[i], Key) == Primary(Guide[j], Key) &&
          Secondary(Guide[j], Key) < Secondary(Guide[i], Key))
        std::swap(Guide[i], Guide[j]);
  SortKey = Key;
  // Integer division drops the last digit, so level 47 gives 40; without a player the band is 0.
  const int32_t band = CharacterLevel() / 10 * 10;
  for (const rGuideEntry& e : Guide) {
    if (e.MarkNo == 0) continue;
    if (LevelFilter && (e.Level < band || e.Level >= band + 9)) continue;
    const missions::TMissionRecord m = missions::ReadMissionAt(uint32_t(e.MarkNo));
    // The record number goes along as the row's tag; colouring, hints and navigation find the
    // mission again through it.
    GuideList->AddItem(missions::NpcName(m.StartNpc), e.MarkNo, uint32_t(e.Color), 0, 2);
  }
}

void TLH_ActivitySceneList::SortClick(int32_t Key) {
  if (Key >= 1 && Key <= 3) {
    SortMissionGuide(Key);
    // Sorting has just added the rows anew in their stored colour, so the colours must be worked
    // out again without waiting for the interval.
    RefreshGuideColors(true);
  }
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(ScrollBar);
}

void TLH_ActivitySceneList::LevelFilterClick() {
  LevelFilter = LevelFilterBox->Checked ? 1 : 0;
  // Undoes the flip in SortMissionGuide: a list already sorted by level keeps its direction and is
  // merely filtered anew. If another key was active, the level sort starts descending regardless.
  SortDescending ^= 1;
  SortClick(2);
}

// Resets the flag and the box together; the rows stay as they are until the next sort.
void TLH_ActivitySceneList::ResetLevelFilter() {
  LevelFilter = 0;
  LevelFilterBox->Checked = false;
}

void TLH_ActivitySceneList::RefreshGuideColors(bool Force) {
  if (!Visible) return;
  const uint32_t now = platform::GetTickCount();
  // The unsigned difference stays right when the tick counter wraps: from FFFFFF00 to 100 (hex) it
  // is 512 ms.
  if (!Force && now - LastColorRefresh < kColorRefreshMs) return;
  for (int32_t row = 0; row < GuideList->LineCount(); ++row) {
    const missions::TMissionRecord m = missions::ReadMissionAt(uint32_t(GuideList->ItemTag(row)));
    uint32_t color = kOpenColor;
    // Done is tested first, so a finished mission keeps that colour even if its level is above the
    // character's.
    if (Player && Player->QuestDone(m.Id) == 1)
      color = kDoneColor;
    else if (CharacterLevel() < m.Level)
      color = kTooHighColor;
    GuideList->SetItemColors(row, color, 0, 2);
  }
  LastColorRefresh = platform::GetTickCount();
}

void TLH_ActivitySceneList::NavigateRow(int32_t Row) {
  // Row counts from the top visible line, so with TopLine 5 row 2 is item 7. A tag of 0 marks a
  // row without a mission.
  const int32_t entry = GuideList->ItemTag(Row + GuideList->TopLine);
  if (entry == 0 || !GuideMayNavigate(entry)) return;
  const missions::TMissionRecord m = missions::ReadMissionAt(uint32_t(entry));
  if (Player) Player->StartNavigation(uint16_t(m.StartScene), m.StartX, m.StartY, 0);
}

void TLH_ActivitySceneList::UpdateGuideHints() {
  for (int32_t k = 0; k < kRows; ++k) {
    TSe_Button* b = NavigateButtons[size_t(k)];
    const int32_t entry = GuideList->ItemTag(k + GuideList->TopLine);
    b->CursorKind = entry ? 2 : 0;
    const std::string hint = entry == 0                ? std::string()
                             : GuideMayNavigate(entry) ? B5("點擊左鍵導航")
                                                       : B5("暫未開放");
    // Runs the setter just for a changed text.
    if (b->GetHintText() != hint) b->SetHintText(hint);
  }
}

void TLH_ActivitySceneList::DrawSortArrow() {
  const int32_t picture = SortDescending ? SortDownPicture : SortUpPicture;
  if (!Se_CachePicDB || picture < 0) return;
  const TPoint at = GetAbsolutePos();
  const int32_t x = SortKey == 1 ? 90 : SortKey == 2 ? 328 : 418;
  Se_CachePicDB->DrawPart(picture, at.X + x, at.Y + 97, TRect{0, 0, 9, 5}, true);
}

void TLH_ActivitySceneList::ShowMissionKind(uint8_t Kind) {
  if (Page != 2 || !GuideList->Visible) SelectTab(2);
  // Sorting by kind puts each kind's rows together, so the first match below heads its block. A
  // list already in that order is not sorted again, as that would reverse it.
  if (SortKey != 1) SortClick(1);
  // The row of the first listed mission of that kind, so the level filter cannot point elsewhere.
  for (int32_t row = 0; row < GuideList->LineCount(); ++row) {
    if (missions::ReadMissionAt(uint32_t(GuideList->ItemTag(row))).Kind != Kind) continue;
    GuideList->SetTopLine(row);
    if (ScrollBar) ScrollBar->SetScrollPos(row);
    return;
  }
}

void TLH_ActivitySceneList::MarkSwitchesChanged() {
  BuildMissionGuide();
  if (!Visible) return;
  // Flipped beforehand so that sorting by the same key restores the direction the player had.
  // While the page is hidden, only Guide is rebuilt.
  SortDescending ^= 1;
  SortMissionGuide(SortKey);
  RefreshGuideColors(true);
}
