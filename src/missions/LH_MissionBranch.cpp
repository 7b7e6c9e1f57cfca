/*
 * Shows the mission tree as scrollable sheets spread over six tabs, some of them with several
 * pages. SelectTab and TurnPage choose a sheet; LoadSheet then turns its nodes into connector
 * pictures and pooled mission labels, PlaceItems positions them for the scroll bar, and
 * UpdateMissionStates picks each label's picture from the player's progress. That order matters,
 * since each step works on the label and connector counts LoadSheet leaves behind. Map switches
 * can close pages, which CheckPageSwitches enforces after a change of tab or page.
 */
#include "missions/LH_MissionBranch.h"

#include <algorithm>

#include "characters/Player.h"
#include "missions/LH_MissionTab.h"
#include "missions/MissionHooks.h"
#include "missions/MissionRecord.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/FMapSw.h"
#include "tables/FMissionGraph.h"
#include "text/DrawFont.h"
#include "widgets/LH_TabButton.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr int32_t kWidth = 525, kHeight = 450;
// Pages per tab that the arrows can reach. Tab 5 counts 9 although kTab5Pages has 11 entries; the
// last two are reached through PageForCurrentMap or not at all.
constexpr uint8_t kPageCounts[6] = {2, 11, 0, 1, 1, 9};
// The table of each sheet number.
constexpr const char* kSheetTables[TLH_MissionBranch::kSheets] = {
    "1_1", "2_1", "3_1", "4_1", "2_2", "2_3", "2_4", "2_5",  "4_2", "4_3",  "4_4", "4_5",  "2_6", "2_7",
    "4_6", "4_7", "2_8", "4_8", "5_1", "6_1", "2_9", "2_10", "1_2", "2_11", "4_9", "4_10", "4_11"};
// These arrays hold sheet numbers, which index kSheetTables, in page order. Page 2 of tab 1 is
// sheet 4, table "2_2". Page order need not follow the table names: tab 0 begins with "1_2", and
// page 9 of tab 5 is "4_10" while page 10 is "4_9".
constexpr int32_t kTab0Pages[2] = {22, 0};
constexpr int32_t kTab1Pages[11] = {1, 4, 5, 6, 7, 12, 13, 16, 20, 21, 23};
constexpr int32_t kTab5Pages[11] = {3, 8, 9, 10, 11, 14, 15, 17, 25, 24, 26};
constexpr int32_t kSpecialSheet = 19;

// Joins two bytes, low byte first, so the node needs no alignment; the cast makes FF FF come out
// as -1.
int16_t I16(const uint8_t* p) {
  return static_cast<int16_t>(p[0] | p[1] << 8);
}

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                       bool States = true) {
  auto* button = new TSe_Button(Parent);
  button->SetupPicture(Picture, X, Y, W, H, States);
  return button;
}

// Records count from 1, and 0 stands for no map, which MapOn treats as open.
uint16_t MapOfRecord(int32_t Record) {
  if (!FMapSw || Record < 1 || uint32_t(Record) > FMapSw->Count) return 0;
  return FMapSw->MapNumber(uint32_t(Record));
}

// A missing hook leaves the map on, whereas a missing hook in SpecialOn turns the special missions
// off.
bool MapOn(uint16_t Map) {
  return Map == 0 || !MissionHooks.MapSwitchOn || MissionHooks.MapSwitchOn(Map);
}

bool SpecialOn() {
  return MissionHooks.SpecialMissionsOn && MissionHooks.SpecialMissionsOn();
}

}  // namespace

TLH_MissionBranch::TLH_MissionBranch() {
  Name = "TLH_MissionBranch";
  SetupPicture("form_MissionLine", 10, ScreenHeight / 2 - 225, kWidth, kHeight, false);
  MakeButton(this, "btn_close_s", Width - 25, 4, 17, 17)->OnLeftUp = [this] { Hide(); };
  const char* tabPictures[6] = {"btn_MissionTab1", "btn_MissionTab2", "btn_MissionTab3",
                                "btn_MissionTab4", "btn_MissionTab8", "btn_MissionTab9"};
  // The tabs are 76 wide and lie side by side, but not in index order: from left to right they are
  // 4, 5, 0, 1, 2, 3.
  const int32_t tabX[6] = {188, 264, 340, 416, 36, 112};
  for (uint8_t tab = 0; tab < 6; ++tab) {
    auto* button = new TLH_TabButton(this);
    button->SetupPicture(tabPictures[tab], tabX[tab], 26, 76, 29, true);
    button->OnLeftUp = [this, tab] { SelectTab(tab); };
    Tabs[tab] = button;
  }
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetupPicture("rail_H6", 496, 64, 13, 359, true, 0, 0, 13, 101);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetCapSizes(11, 48);
  ScrollBar->SetRange(0, 10);
  // Scrolling only moves the items already loaded; the sheet is not read again.
  ScrollBar->OnScroll = [this] { PlaceItems(); };
  MakeButton(this, "btn_Bar2", 496, 51, 13, 13)->OnLeftUp = [this] { ScrollBar->LineUp(); };
  MakeButton(this, "btn_Bar1", 496, 423, 13, 13)->OnLeftUp = [this] { ScrollBar->LineDown(); };
  OnWheelUp = [this] { ScrollBar->LineUp(); };
  OnWheelDown = [this] { ScrollBar->LineDown(); };
  // The arrows are drawn by DrawPageArrows; the buttons only take the clicks.
  PreviousArrow = MakeButton(this, "", 118, 64, 33, 25, false);
  PreviousArrow->SetHintText(B5("上一頁"));
  PreviousArrow->OnLeftUp = [this] { TurnPage(1); };
  NextArrow = MakeButton(this, "", 364, 64, 33, 25, false);
  NextArrow->SetHintText(B5("下一頁"));
  NextArrow->OnLeftUp = [this] { TurnPage(2); };
  ResetButton = MakeButton(this, "btn_CarbonReset", 22, 63, 72, 25);
  ResetButton->OnLeftUp = [this] {
    if (OnReset) OnReset();
  };
  // The labels are created once and reused by each sheet, so LoadSheet must set every property
  // that differs between missions.
  for (auto& label : Labels) {
    label = new TLH_MissionTab(this);
    label->Visible = false;
  }
  titlePicture_ = Se_CachePicDB ? Se_CachePicDB->FindPicture("Title_MissionLine") : -1;
  Tab = 0;
  Tabs[0]->Latched = true;
  ResetButton->Visible = false;
  Visible = false;
}

TLH_MissionBranch::~TLH_MissionBranch() = default;

void TLH_MissionBranch::Show() {
  TSe_FixedForm::Show();
  // A player below level 20 starts on tab 4; level 20 and above, or no player, starts on tab 5.
  // The base Show runs first because SelectTab takes the keyboard only when the form is visible.
  SelectTab(Player && Player->Level < 20 ? 4 : 5);
}

int32_t TLH_MissionBranch::PageCount(uint8_t ForTab) {
  return ForTab < 6 ? kPageCounts[ForTab] : 0;
}

// Gives -1 for a page the tab does not have, which LoadSheet turns into sheet 0.
int32_t TLH_MissionBranch::SheetOfPage(uint8_t ForTab, int32_t P) {
  if (P < 1 || P > 11) return -1;
  if (ForTab == 0) return P <= 2 ? kTab0Pages[P - 1] : -1;
  if (ForTab == 1) return kTab1Pages[P - 1];
  if (ForTab == 5) return kTab5Pages[P - 1];
  return -1;
}

// The page number doubles as the record number in FMapSw. Page 1 is never closed, which makes it
// the fallback that SelectTab can rely on.
bool TLH_MissionBranch::PageClosed(int32_t P) {
  if (!FMapSw || P < 2 || uint32_t(P) > FMapSw->Count + 1) return false;
  return !MapOn(MapOfRecord(P));
}

uint16_t TLH_MissionBranch::PageForCurrentMap(uint8_t ForTab) const {
  // The thousands of the scene number select the page: scene 13005 gives 13 and so page 2. No
  // player gives 0 and page 1. Scenes from 22000 to 22999 give page 11 on tab 5 too, beyond its 9
  // counted pages.
  switch ((Player ? Player->SceneNumber : 0) / 1000) {
    case 13:
      return 2;
    case 14:
      return 3;
    case 15:
      return 4;
    case 16:
      return 5;
    case 17:
      return 8;
    case 18:
      return 6;
    case 19:
      return 7;
    case 20:
      return 9;
    case 21:
      return ForTab == 5 ? 9 : 10;
    case 22:
      return 11;
    default:
      return 1;
  }
}

void TLH_MissionBranch::SelectTab(uint8_t NewTab) {
  if (NewTab > 5) return;
  for (TLH_TabButton* button : Tabs) button->Latched = false;
  Tab = NewTab;
  ResetButton->Visible = Tab == 2;
  Tabs[Tab]->Latched = true;
  int32_t sheet = 0;
  switch (Tab) {
    case 0:
      Page = 1;
      sheet = 22;
      break;
    case 1:
    case 5:
      Page = PageForCurrentMap(Tab);
      // Leaving a closed page here also ends the recursion: SetupPageArrows calls
      // CheckPageSwitches, which calls SelectTab again whenever the current page is closed.
      if (PageClosed(Page)) Page = 1;
      if (Page < 1 || Page > 11) Page = 1;
      sheet = SheetOfPage(Tab, Page);
      break;
    case 2:
      sheet = 2;
      break;
    case 3:
      sheet = kSpecialSheet;
      break;
    default:
      sheet = 18;
      break;
  }
  // Loading hides all labels and scrolls to the top, so placing has to follow it. The arrows come
  // last because they depend on the page chosen above.
  LoadSheet(sheet);
  PlaceItems();
  UpdateMissionStates();
  SetupPageArrows(Tab);
  // A hidden tree keeps its tab for later and leaves the keyboard where it is.
  if (Visible && Se_HInputDevice) Se_HInputDevice->FFocusedObject = ScrollBar;
}

void TLH_MissionBranch::LoadPage() {
  if (Tab == 0 || Tab == 1 || Tab == 5) LoadSheet(SheetOfPage(Tab, Page));
  PlaceItems();
  UpdateMissionStates();
  if (Se_HInputDevice) Se_HInputDevice->FFocusedObject = ScrollBar;
}

// Direction 1 goes back and any other value goes forward. Tabs with fewer than two pages ignore
// the call.
void TLH_MissionBranch::TurnPage(int Direction) {
  const int32_t last = PageCount(Tab);
  if (last < 2) return;
  if (Direction == 1) {
    if (Page <= 1) return;
    // Past the arrows' last page (tab 5's entry 11) the way back leads to that last page.
    Page = uint16_t(Page > last ? last : Page - 1);
    PreviousArrow->Visible = Page != 1;
    NextArrow->Visible = true;
  } else {
    if (Page >= last) return;
    ++Page;
    NextArrow->Visible = Page != last;
    PreviousArrow->Visible = true;
  }
  // Runs after the arrows are set because it may hide the next arrow again, and before LoadPage
  // because it may replace a closed page through SelectTab.
  CheckPageSwitches(Tab);
  LoadPage();
}

const TFMissionGraph* TLH_MissionBranch::SheetOf(int32_t Sheet) {
  if (Sheet < 0 || Sheet >= kSheets) Sheet = 0;
  return MissionGraphSheet(kSheetTables[Sheet]);
}

// A row is 30 pixels high and row 0 starts at 65 when unscrolled. Row 12 at scroll position 10
// lands at 360 - 300 + 65 = 125.
int32_t TLH_MissionBranch::RowToY(int32_t Row) const {
  return 30 * Row - 30 * ScrollBar->Position + 65;
}

void TLH_MissionBranch::LoadSheet(int32_t Sheet) {
  if (Sheet < 0 || Sheet >= kSheets) Sheet = 0;
  CurrentSheet = Sheet;
  // The old labels must be hidden while LabelCount still tells how many are in use; after the
  // reset they could no longer be found.
  for (int32_t i = 0; i < LabelCount; ++i) Labels[size_t(i)]->Visible = false;
  LabelCount = 0;
  ConnectorCount = 0;
  Connectors.clear();
  SheetTitle.clear();
  const TFMissionGraph* sheet = SheetOf(Sheet);
  ScrollBar->SetRange(sheet ? sheet->Rows : 0, 10);
  // The position is reset before any node is laid out, because RowToY reads it.
  ScrollBar->SetScrollPos(0);
  if (!sheet) return;
  // A capacity word never sizes the list beyond the nodes that can fill it.
  Connectors.resize(std::min<uint32_t>(sheet->ConnectorCapacity, sheet->NodeCount + 1));
  // The sheet's own capacity is cut to the size of the label pool, which keeps the index into
  // Labels in range.
  const int32_t labelCapacity = int32_t(std::min<uint32_t>(sheet->LabelCapacity, kLabels));
  SheetTitle = sheet->Title();
  // Node 0 counts as well, so NodeCount + 1 nodes are read, matching the bound on Connectors
  // above.
  for (uint32_t n = 0; n <= sheet->NodeCount; ++n) {
    const uint8_t* node = sheet->Node(n);
    const uint8_t kind = node[50];
    const uint8_t column = node[47];
    // The row is stored low byte first: 2C 01 gives 300.
    const uint16_t row = uint16_t(node[48] | node[49] << 8);
    // Kinds 1 to 11 are connectors and the kind is part of the picture name; 12 is a mission
    // label. Other kinds draw nothing.
    if (kind >= 1 && kind <= 11) {
      // A full list skips the connector but not the rest of the loop, since later nodes may still
      // be labels.
      if (ConnectorCount >= int32_t(Connectors.size())) continue;
      if (Sheet == kSpecialSheet && n >= 141 && n <= 143 && !SpecialOn()) continue;
      TConnector& c = Connectors[size_t(ConnectorCount++)];
      c.Picture = Se_CachePicDB ? Se_CachePicDB->FindPicture("Icon_MissionLine" + std::to_string(kind)) : -1;
      c.Row = row;
      c.X = ColumnToX(column);
      c.Y = RowToY(row);
    } else if (kind == 12) {
      const uint16_t mission = uint16_t(I16(node + 32));
      // Skipped missions take no label, so the labels in use stay contiguous from 0 to LabelCount
      // - 1, as the other loops expect.
      if (!missions::MissionOpen(mission) || LabelCount >= labelCapacity) continue;
      TLH_MissionTab& label = *Labels[size_t(LabelCount++)];
      label.SetupPicture("icon_MissionLabel", ColumnToX(column), RowToY(row), 95, 45, false);
      label.Pressed = false;
      label.State = 0;
      label.Row = row;
      label.Tag = row;
      // The name is length-prefixed: byte 1 holds the length, capped at 30, and the text starts at
      // byte 2.
      label.Caption = std::string(reinterpret_cast<const char*>(node + 2), std::min<uint8_t>(node[1], 30));
      label.MissionId = mission;
      // The count is capped at the five numbers copied below, so UpdateMissionStates cannot read
      // past them.
      label.PrerequisiteCount = std::min<uint8_t>(node[46], 5);
      for (size_t p = 0; p < 5; ++p) label.Prerequisites[p] = I16(node + 36 + 2 * p);
      label.OnLeftUp = [this] {
        if (Se_HInputDevice) Se_HInputDevice->FFocusedObject = ScrollBar;
      };
    }
  }
}

void TLH_MissionBranch::PlaceItems() {
  for (int32_t i = 0; i < LabelCount; ++i) {
    TLH_MissionTab& label = *Labels[size_t(i)];
    // The label must be moved before its visibility is decided, because LabelShown tests the new
    // Y. Connectors only get a new Y here; Paint does the same test for them.
    label.SetPosition(label.X, RowToY(label.Row));
    label.Visible = LabelShown(label.Y, Height);
  }
  for (int32_t i = 0; i < ConnectorCount; ++i) Connectors[size_t(i)].Y = RowToY(Connectors[size_t(i)].Row);
}

void TLH_MissionBranch::UpdateMissionStates() {
  // Indexed by state: 0 not available, 1 can be taken, 2 in progress, 3 done. The picture numbers
  // do not follow the states, as state 1 uses 03 and state 2 uses 02.
  static const char* const kPictures[4] = {"icon_MissionLabel01", "icon_MissionLabel03",
                                           "icon_MissionLabel02", "icon_MissionLabel04"};
  for (int32_t i = 0; i < LabelCount; ++i) {
    TLH_MissionTab& label = *Labels[size_t(i)];
    const uint16_t id = label.MissionId;
    int done = 0;
    for (size_t p = 0; p < label.PrerequisiteCount; ++p)
      if (Player && Player->QuestDone(uint16_t(label.Prerequisites[p])) == 1) ++done;
    uint8_t state = 0;
    // This mission stays at state 0 until all its prerequisites are done, even if it is itself
    // marked done or in progress; for other missions those two marks come first.
    if (id == 10247 && done != label.PrerequisiteCount) {
      state = 0;
    } else if (Player && Player->QuestDone(id) == 1) {
      state = 3;
    } else if (Player && Player->FindQuestSlot(id) != 0) {
      state = 2;
    } else {
      const uint8_t profession = Player ? Player->Profession : 0;
      // Missions 10168 to 10171 belong to professions 1 to 4, one each. Profession 2 keeps 10169
      // (10167 + 2) and cannot take the other three; a profession outside 1 to 4 filters none.
      const bool filtered =
          id >= 10168 && id <= 10171 && profession >= 1 && profession <= 4 && id != 10167 + profession;
      const missions::TMissionRecord m = missions::ReadMission(id);
      if (!filtered && m.Known && Player && Player->Level >= m.Level && done == label.PrerequisiteCount)
        state = 1;
    }
    label.State = state;
    label.SetupPicture(kPictures[state], label.X, label.Y, label.Width, label.Height, false);
  }
}

void TLH_MissionBranch::CheckPageSwitches(uint8_t ForTab) {
  if (ForTab != 1 && ForTab != 5) return;
  if (PageClosed(Page)) return SelectTab(ForTab);
  if (!FMapSw || Page < 1 || Page > FMapSw->Count) return;
  // The next arrow depends on the map of the following page. With no map recorded for it, the
  // arrow stays as the caller set it.
  const uint16_t next = MapOfRecord(Page + 1);
  if (next == 0) return;
  if (!MapOn(next))
    NextArrow->Visible = false;
  else if (Page != PageCount(ForTab))
    NextArrow->Visible = true;
}

void TLH_MissionBranch::SetupPageArrows(uint8_t ForTab) {
  const int32_t pages = PageCount(ForTab);
  // A tab without pages, such as tab 2, gets no title icon; Render takes -1 as nothing to draw.
  TitleIcon = pages == 0 || !Se_CachePicDB ? -1 : Se_CachePicDB->FindPicture("icon_MissionTitle");
  if (pages < 2) {
    PreviousArrow->Visible = NextArrow->Visible = false;
  } else if (Page == 1) {
    PreviousArrow->Visible = false;
    NextArrow->Visible = true;
  } else if (Page == pages) {
    NextArrow->Visible = false;
    PreviousArrow->Visible = true;
  } else {
    PreviousArrow->Visible = NextArrow->Visible = true;
  }
  CheckPageSwitches(ForTab);
}

void TLH_MissionBranch::DrawPageArrows() {
  const uint32_t now = platform::GetTickCount();
  // The unsigned difference stays right when the tick counter wraps round to 0.
  if (now - ArrowTime >= 500) {
    ArrowFrame = ArrowFrame == 1 ? 2 : 1;
    ArrowTime = now;
  }
  if (!Se_CachePicDB) return;
  // The two frames lie one above the other in the picture, 25 high each: frame 2 is the part from
  // 25 to 50.
  const TRect frame{0, 25 * (ArrowFrame - 1), 33, 25 * ArrowFrame};
  for (const auto& [button, name] :
       {std::pair{PreviousArrow, "Arrow_L8"}, std::pair{NextArrow, "Arrow_R8"}}) {
    if (!button->Visible) continue;
    const TPoint at = button->GetAbsolutePos();
    Se_CachePicDB->DrawPart(Se_CachePicDB->FindPicture(name), at.X, at.Y, frame);
  }
}

void TLH_MissionBranch::Paint() {
  TSe_FixedForm::Paint();
  if (!Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  for (int32_t i = 0; i < ConnectorCount; ++i) {
    const TConnector& c = Connectors[size_t(i)];
    if (LabelShown(c.Y, Height)) Se_CachePicDB->Draw(c.Picture, at.X + c.X, at.Y + c.Y);
  }
  if (titlePicture_ >= 0) Se_CachePicDB->Draw(titlePicture_, at.X + 224, at.Y + 4);
}

void TLH_MissionBranch::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_FixedForm::Render(Input);
  DrawPageArrows();
  const TPoint at = GetAbsolutePos();
  if (TitleIcon != -1 && Se_CachePicDB) Se_CachePicDB->Draw(TitleIcon, at.X + 143, at.Y + 62);
  // Centres the title at 8 pixels per byte: 12 bytes give (476 - 96) / 2 + 20 = 210.
  if (DrawFont && !SheetTitle.empty())
    DrawFont->TextOut16(at.X + (476 - 8 * int32_t(SheetTitle.size())) / 2 + 20, at.Y + 68, SheetTitle,
                        0x0031FF7A, 0x001E2F40, 1, false);
}

void TLH_MissionBranch::LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) {
  TSe_FixedForm::LeftMouseUp(Shift, X, Y);
  // A click on the form hands the keyboard back to the scroll bar, as a click on a label does.
  if (Se_HInputDevice) Se_HInputDevice->FFocusedObject = ScrollBar;
}
