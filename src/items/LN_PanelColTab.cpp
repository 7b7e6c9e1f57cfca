/*
 * Shows a paged grid of collectable entries and a list of count goals, both driven by the loaded
 * tables and the player's data. BuildEntries and BuildEffectList read the tables for the current
 * Kind into Entries and Effects, and the icons, list lines and radios refer to those vectors by
 * position. Paint takes the collected and applied state from Player again before drawing. Clicks
 * run their checks and then send message 83 through FConnect, without altering Player here.
 */
#include "items/LN_PanelColTab.h"

#include <algorithm>
#include <cstring>

#include "characters/Player.h"
#include "hud/EffectNames.h"
#include "items/CL_PickItem.h"
#include "items/ItemButton.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/SM_HumanItem.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FCollect.h"
#include "tables/FCollectEffect.h"
#include "tables/FCollectStyle.h"
#include "tables/FCollectStyleEffect.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetHooks.h"

namespace tk = item_talk;

namespace {

constexpr uint32_t kReachedColour = 15073109, kOpenColour = 12632256, kOutline = 1978176, kAppliedColour = 6711039,
                   kPageColour = 9563124, kDetailColour = 0xFFFF;
constexpr int32_t kRowHeight = 20;
constexpr uint8_t kPercentCodes[] = {78,  79,  99,  100, 101, 102, 105, 106, 107, 111,
                                     116, 124, 125, 128, 132, 133, 138, 226, 227, 228};

bool InFight() {
  return item_seams::Fact(item_seams::TUseFact::FightState) != 0;
}

// Goes from the high byte down in unsigned arithmetic and converts at the end: the bytes FE FF FF
// FF give -2.
int32_t Le32(const uint8_t* At) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | At[i];
  return int32_t(v);
}

// Zero or more gets a space and a plus sign, a negative value just its own minus: code 78 with 5
// gives " +5%", code 80 with -3 gives "-3".
std::string ValueText(uint8_t Code, int32_t Value) {
  std::string text = (Value >= 0 ? " +" : "") + std::to_string(Value);
  if (std::find(std::begin(kPercentCodes), std::end(kPercentCodes), Code) != std::end(kPercentCodes)) text += "%";
  return text;
}

}  // namespace

// ---- The radio and the list ----

TLN_ColRadioBox::TLN_ColRadioBox(TSe_GrBasic* Parent) : TLH_RadioBox(Parent) {
  Name = "TLN_ColRadioBox";
}

void TLN_ColRadioBox::LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) {
  // An unreached goal drops the click before the base class sees it, so the base cannot change the
  // radio's state.
  if (!Reached) return;
  TLH_RadioBox::LeftMouseUp(Shift, X, Y);
  if (auto* list = dynamic_cast<TLN_ColEffList*>(Parent)) list->Choose(Tag);
}

TLN_ColEffList::TLN_ColEffList(TSe_GrBasic* Parent) : TLH_SelectText(Parent) {
  Name = "TLN_ColEffList";
  FrameOn = false;
  HoverBarOn = false;
  SelectionBarOn = false;
  SetTextStyle(1);
  for (int r = 0; r < kRadios; ++r) {
    auto* radio = new TLN_ColRadioBox(this);
    radio->SetPosition(0, kRowHeight * r);
    radio->SetSize(16, 16);
    radio->Tag = r;
    radio->Visible = false;
    Radios[size_t(r)] = radio;
  }
  OnLineClick = [this](int32_t row) { Choose(row); };
}

void TLN_ColEffList::ClearRows() {
  Clear();
  for (TLN_ColRadioBox* radio : Radios) {
    radio->Chosen = radio->Applied = radio->Checked = false;
    radio->Visible = false;
  }
  if (ScrollBar) {
    ScrollBar->SetRange(0, kVisibleRows);
    ScrollBar->SetScrollPos(0);
  }
}

// Does not test Reached, so clicking a line's text can choose a goal that is still open and show
// its details; ApplyClick therefore compares the count itself. A row outside the list leaves the
// earlier choice alone.
void TLN_ColEffList::Choose(int Row) {
  if (Row < 0 || Row >= LineCount() || Row >= kRadios) return;
  for (int r = 0; r < kRadios; ++r) Radios[size_t(r)]->Chosen = Radios[size_t(r)]->Checked = r == Row;
  SelectedItem = Row;
}

int TLN_ColEffList::ChosenRow() const {
  for (int r = 0; r < kRadios; ++r)
    if (Radios[size_t(r)]->Chosen) return r;
  return -1;
}

void TLN_ColEffList::Paint() {
  const int rows = std::min(LineCount(), int(kRadios));
  for (int r = 0; r < kRadios; ++r) {
    TLN_ColRadioBox& radio = *Radios[size_t(r)];
    const bool shown = r < rows && r >= TopLine && r < TopLine + kVisibleRows;
    radio.Visible = shown;
    // Radios move with the scroll: with TopLine 3, rows 3 to 10 are shown and the radio of row 5
    // sits at y 40.
    if (shown) radio.SetPosition(0, kRowHeight * (r - TopLine));
    if (r < rows) SetItemColors(r, radio.Reached ? kReachedColour : kOpenColour, kOutline, 1);
  }
  // No selection bar: a current row that is not reached goes back to the chosen one.
  if (SelectedItem >= 0 && SelectedItem < rows && !Radios[size_t(SelectedItem)]->Reached) {
    const int chosen = ChosenRow();
    if (chosen >= 0) SelectedItem = chosen;
  }
  TLH_SelectText::Paint();
}

void TLN_ColEffList::DrawItems() {
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const int rows = std::min(LineCount(), int(kRadios));
  // Uses the same row window and row height as Paint, so text and radios stay aligned; the 22
  // pixel offset clears the 16 pixel radio.
  for (int r = TopLine; r < rows && r < TopLine + kVisibleRows; ++r) {
    const int32_t y = at.Y + kRowHeight * (r - TopLine);
    DrawFont->TextOut16(at.X + 22, y, GetLine(r), ItemTextColor(r), kOutline, 1, true);
    if (Radios[size_t(r)]->Applied)
      DrawFont->TextOut16(at.X + 127, y, tk::B5Text("套用"), kAppliedColour, kOutline, 1, true);
  }
}

// ---- The collection panel ----

TLN_PanelColTab::TLN_PanelColTab(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TLN_PanelColTab";
  SetupPicture("Form_FittingRoom3", 19, 63, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  // Index 0 is unused, so k is at once the array index, the button's Tag and the kind passed to
  // SelectKind.
  const char* pictures[4] = {nullptr, "btn_Col_mount", "btn_Col_Npc", "Btn_Wardrobe_1"};
  const char* hints[4] = {nullptr, "座騎", "時裝", "武將(末開放)"};
  for (int k = 1; k <= 3; ++k) {
    auto* b = new TSe_FixedButton(this);
    b->SetupPicture(pictures[k], 11, 47 * k - 33, 38, 38, false);
    b->SetHintText(tk::B5Text(hints[k]));
    b->Tag = k;
    b->OnLeftUpTag = [this](int32_t chosen) { SelectKind(chosen); };
    KindButtons[size_t(k)] = b;
  }
  KindButtons[3]->Visible = false;
  KindButtons[1]->Latched = true;
  for (int n = 1; n <= kGrid; ++n) {
    auto* icon = new TCL_PickItem(this, true);
    // Positions count from 1 in rows of five: n = 7 lands in the second column of the second row,
    // at x 108, y 96.
    icon->SetupPicture("", 72 + 36 * ((n - 1) % 5), 60 + 36 * ((n - 1) / 5), 32, 32, false);
    icon->Tag = n;
    Grid[size_t(n)] = icon;
  }
  auto* left = ItemButton(this, "btn_Trigon_Left", 117, 247, 15, 15);
  left->OnLeftDown = [this] { PageBy(-1); };
  auto* right = ItemButton(this, "btn_Trigon_Right", 187, 247, 15, 15);
  right->OnLeftDown = [this] { PageBy(1); };
  CollectButton = ItemButton(this, "btn_Collect", 75, 276, 46, 25);
  CollectButton->OnLeftUp = [this] { CollectClick(); };
  TakeButton = ItemButton(this, "btn_Col_take", 197, 276, 46, 25);
  TakeButton->OnLeftUp = [this] { TakeOutClick(); };
  ApplyButton = ItemButton(this, "btn_Apply", 267, 192, 72, 25);
  ApplyButton->OnLeftUp = [this] { ApplyClick(); };
  ResetButton = ItemButton(this, "btn_RoleReset", 382, 192, 72, 25);
  ResetButton->OnLeftUp = [this] { ResetClick(); };
  EffectBar = new TSe_ScrollButton(this);
  EffectList = new TLN_ColEffList(this);
  EffectList->SetBounds(275, 22, 160, 161);
  EffectList->SetRowHeight(kRowHeight);
  EffectBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  EffectBar->SetupPicture("rail_H6", 440, 30, 13, 139, true, 0, 0, 13, 101);
  EffectBar->SetCapSizes(10, 50);
  EffectList->SetScrollButton(EffectBar);
  auto* up = ItemButton(this, "btn_Bar2", 440, 17, 13, 13);
  up->OnLeftUp = [this] {
    EffectList->ScrollUp();
    FocusBar();
  };
  auto* down = ItemButton(this, "btn_Bar1", 440, 169, 13, 13);
  down->OnLeftUp = [this] {
    EffectList->ScrollDown();
    FocusBar();
  };
  // Replaces the handler the list set in its own constructor, adding the move of focus to the
  // scroll bar.
  EffectList->OnLineClick = [this](int32_t row) {
    EffectList->Choose(row);
    FocusBar();
  };
  PutInPanel = new TLN_ColItemBodyForm(this);
  // The builds come after the widgets because they fill EffectList and set the range of EffectBar;
  // RefreshGridIcons then needs Entries.
  BuildEffectList();
  BuildEntries();
  RefreshGridIcons();
  Visible = false;
}

void TLN_PanelColTab::FocusBar() {
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(EffectBar);
}

void TLN_PanelColTab::Hide() {
  PutInPanel->Hide();
  TSe_panel::Hide();
}

void TLN_PanelColTab::ResetPage() {
  Page = 1;
  if (EffectBar) EffectBar->SetScrollPos(0);
  EffectList->SetTopLine(0);
  RefreshGridIcons();
  ClearPicks();
  PutInPanel->Hide();
}

void TLN_PanelColTab::ClearPicks() {
  for (int n = 1; n <= kGrid; ++n) Grid[size_t(n)]->Picked = false;
  PutInPanel->PutInSlots.clear();
  PutInPanel->PutInCount = 0;
}

void TLN_PanelColTab::SelectKind(int NewKind) {
  if (NewKind == Kind || NewKind < 1 || NewKind > 2) return;
  Kind = uint8_t(NewKind);
  Page = 1;
  for (int k = 1; k <= 3; ++k) KindButtons[size_t(k)]->Latched = k == Kind;
  SetupPicture(Kind == 1 ? "Form_FittingRoom3" : "Form_FittingRoom4", X, Y, kWidth, kHeight, true, 0, 0, kWidth,
               kHeight);
  ClearPicks();
  // ClearPicks empties the put-in selection but not the marks on its icons, so they are cleared
  // here.
  for (TSM_HumanItem* icon : PutInPanel->ItemIcons)
    if (icon) icon->Picked = false;
  // Both builds read Kind, and the refreshes index what the builds produce, so this order matters.
  BuildEffectList();
  BuildEntries();
  RefreshGridIcons();
  RefreshGridFlags();
  RefreshEffectFlags();
}

void TLN_PanelColTab::BuildEntries() {
  Entries.clear();
  if (Kind == 1 && FCollect) {
    for (uint32_t r = 1; r <= 200; ++r) {
      const uint16_t id = FCollect->Id(r), mount = FCollect->Part(r, 0);
      if ((FCollect->Flags(r) & 1) && FCollect->Kind(r) == Kind && id >= 1 && id <= 200 && mount != 0)
        Entries.push_back({id, mount});
    }
  } else if (Kind == 2 && FCollectStyle) {
    // The slot index itself becomes the Id, and empty slots are skipped: if slot 1 is empty and
    // slot 2 is filled, the first entry has Id 2.
    for (uint32_t index = 1; index <= uint32_t(kEntries); ++index)
      if (const uint16_t item = FCollectStyle->ItemOfSlot(index)) Entries.push_back({uint16_t(index), item});
  }
  Page = 1;
  // Rounds up: 25 entries make 1 page, 26 make 2 and none make 0. The cap keeps the result within
  // uint8_t.
  PageCount = uint8_t(std::min<size_t>((Entries.size() + kGrid - 1) / kGrid, 255));
}

void TLN_PanelColTab::BuildEffectList() {
  EffectList->ClearRows();
  Effects.clear();
  // Adds to Effects and the list together, so one index serves the vector, the line and the radio.
  // The limit of 200 rows stays below the 201 radios.
  const auto add = [this](const TEffectRow& Row, const char* Line) {
    if (Effects.size() >= size_t(kEffects)) return;
    Effects.push_back(Row);
    EffectList->AddItem(tk::FormatNumber(Line, Row.Required), Row.Id, kOpenColour, kOutline, 1);
  };
  if (Kind == 1 && FCollectEffect) {
    for (uint32_t r = 1; r <= FCollectEffect->Count && r <= 200; ++r) {
      const uint8_t* rec = FCollectEffect->Records.Record(r);
      TEffectRow row;
      row.Flag = rec[0];
      row.Kind = rec[1];
      row.Id = uint16_t(rec[2] | rec[3] << 8);
      row.Required = rec[4];
      row.Target = rec[5];
      // Three groups of five bytes follow, a code and then a little-endian value: the codes sit at
      // 6, 11 and 16, the values at 7, 12 and 17.
      for (int i = 0; i < 3; ++i) {
        row.Codes[size_t(i)] = rec[6 + 5 * i];
        row.Values[size_t(i)] = Le32(rec + 7 + 5 * i);
      }
      if (row.Id < 201 && row.Kind == Kind && (row.Flag & 1)) add(row, "收集%d種座騎");
    }
  } else if (Kind == 2 && FCollectStyleEffect) {
    for (uint32_t id = 1; id <= 200; ++id) {
      // Zeroed for each id, so a lookup that writes nothing leaves id 0, which the comparison
      // below drops.
      uint8_t rec[TFCollectStyleEffect::kRecordSize] = {};
      FCollectStyleEffect->GetRecord(id, rec);
      TEffectRow row;
      row.Flag = 1;
      row.Kind = 2;
      row.Id = uint16_t(rec[0] | rec[1] << 8);
      if (row.Id != id) continue;
      row.Required = uint16_t(rec[2] | rec[3] << 8);
      row.Target = rec[4];
      // The groups start at byte 5 here, since this record has no flag or kind byte but a two-byte
      // requirement.
      for (int i = 0; i < 3; ++i) {
        row.Codes[size_t(i)] = rec[5 + 5 * i];
        row.Values[size_t(i)] = Le32(rec + 6 + 5 * i);
      }
      add(row, "收集%d種時裝");
    }
  }
  if (EffectBar) EffectBar->SetRange(int32_t(Effects.size()), TLN_ColEffList::kVisibleRows);
}

void TLN_PanelColTab::RefreshGridIcons() {
  for (int n = 1; n <= kGrid; ++n) {
    TCL_PickItem& icon = *Grid[size_t(n)];
    // Turns page and position into a 1-based entry number: page 2, position 3 is entry 28, stored
    // at index 27.
    const size_t e = size_t(kGrid) * (Page - 1) + size_t(n);
    if (e > Entries.size()) {
      icon.Empty();
      continue;
    }
    uint8_t record[49] = {};
    record[0] = uint8_t(Entries[e - 1].Item);
    record[1] = uint8_t(Entries[e - 1].Item >> 8);
    record[2] = 1;
    icon.SetItem(record);
  }
}

void TLN_PanelColTab::RefreshGridFlags() {
  for (int n = 1; n <= kGrid; ++n) {
    TCL_PickItem& icon = *Grid[size_t(n)];
    const size_t e = size_t(kGrid) * (Page - 1) + size_t(n);
    bool collected = false;
    if (e <= Entries.size() && Player)
      collected = Kind == 1 ? Player->CollectionEntryFlag(Entries[e - 1].Id)
                            : Player->HasCollectedItem(Entries[e - 1].Id);
    // An entry that is not collected also loses its pick, so a pick does not outlast the entry's
    // place in the collection.
    icon.Dim1 = !collected;
    icon.Pickable = collected;
    if (!collected) icon.Picked = false;
  }
}

int32_t TLN_PanelColTab::CollectionCount() const {
  if (!Player) return 0;
  return Kind == 1 ? Player->CompletedCollectionCount() : Player->CollectedItemCount();
}

uint16_t TLN_PanelColTab::AppliedId() const {
  if (!Player) return 0;
  return Kind == 1 ? Player->CollectionEffectId : Player->CollectedStyleId;
}

void TLN_PanelColTab::RefreshEffectFlags() {
  const int32_t count = CollectionCount();
  const uint16_t applied = AppliedId();
  for (size_t r = 0; r < Effects.size() && r < size_t(TLN_ColEffList::kRadios); ++r) {
    TLN_ColRadioBox& radio = *EffectList->Radios[r];
    radio.Reached = count >= Effects[r].Required;
    radio.Applied = applied == Effects[r].Id;
  }
}

// Stops at both ends instead of wrapping; with a PageCount of 0 either step returns.
void TLN_PanelColTab::PageBy(int Step) {
  if (Step > 0 && Page >= 1 && Page < PageCount)
    ++Page;
  else if (Step < 0 && Page >= 2 && Page <= PageCount)
    --Page;
  else
    return;
  RefreshGridIcons();
  // A pick belongs to the icon, not the entry; kept across a page turn, position 3 would go from
  // entry 3 to entry 28.
  for (int n = 1; n <= kGrid; ++n) Grid[size_t(n)]->Picked = false;
}

std::string TLN_PanelColTab::PageLabel() {
  if (Page < 1 || Page > PageCount) Page = 1;
  // The page is as wide as the page count: page 3 of 12 reads 03/12.
  const std::string count = std::to_string(PageCount);
  std::string page = std::to_string(Page);
  if (page.size() < count.size()) page.insert(0, count.size() - page.size(), '0');
  return page + "/" + count;
}

// Sends nothing when the selection is already applied. The id is stored in State before SedMsg,
// whose arguments hold just the message number and a sub-code by kind.
void TLN_PanelColTab::SendEffect() {
  if (SelectedEffect == AppliedId() || !FConnect) return;
  FConnect->State.Item.ColourNumber = SelectedEffect;
  FConnect->SedMsg(83, Kind == 1 ? 14 : 22);
}

void TLN_PanelColTab::ApplyClick() {
  if (InFight()) return tk::Notice("戰鬥中，無法使用。");
  const int r = EffectList->ChosenRow();
  if (r < 0 || r >= int(Effects.size())) return;
  if (CollectionCount() < Effects[size_t(r)].Required) return tk::Notice("收集數量不足");
  for (int i = 0; i < TLN_ColEffList::kRadios; ++i) EffectList->Radios[size_t(i)]->Applied = i == r;
  SelectedEffect = Effects[size_t(r)].Id;
  SendEffect();
  FocusBar();
}

void TLN_PanelColTab::ResetClick() {
  if (InFight()) return tk::Notice("戰鬥中，無法使用。");
  // An id of 0 stands for no effect, so SendEffect stays silent if none is applied.
  SelectedEffect = 0;
  SendEffect();
}

void TLN_PanelColTab::TakeOutClick() {
  if (InFight()) return tk::Notice("戰鬥中，無法使用。");
  int picked = 0;
  for (int n = 1; n <= kGrid; ++n) picked += Grid[size_t(n)]->Picked;
  if (picked == 0) return;
  // Each picked entry needs a free bag slot of its own: three picks with two free slots end here.
  if (!Player || Player->FreeBagSlots() < picked) return tk::Notice("身上空間不足");
  TakeOutIds.clear();
  TakeOutCount = 0;
  for (int n = 1; n <= kGrid; ++n) {
    const size_t e = size_t(kGrid) * (Page - 1) + size_t(n);
    if (!Grid[size_t(n)]->Picked || e > Entries.size()) continue;
    const uint16_t id = Entries[e - 1].Id;
    // Two bytes per id, low byte first: id 300 is added as 2C 01.
    TakeOutIds += char(id);
    TakeOutIds += char(id >> 8);
    ++TakeOutCount;
  }
  // The answer may come after Kind, the picks or TakeOutIds have changed, so the callback holds
  // copies and does not touch the panel.
  const std::string ids = TakeOutIds;
  const uint8_t count = TakeOutCount, kind = Kind;
  tk::Confirm(tk::B5Text(kind == 1 ? "若將座騎取出的話，收集效果有可能會消失，你確定要將此座騎取出來嗎?"
                                   : "若將時裝取出的話，收集效果有可能會消失，你確定要將此時裝取出來嗎?"),
              [ids, count, kind] {
                if (count == 0 || !FConnect) return;
                FConnect->State.Item.ColourValue = count;
                FConnect->State.Item.ColourText = ids;
                FConnect->SedMsg(83, kind == 1 ? 13 : 21);
              },
              [] {});
}

void TLN_PanelColTab::CollectClick() {
  if (PutInPanel->Visible) return PutInPanel->Hide();
  PutInPanel->Show();
  if (Parent && Parent->Parent == nullptr) {
    // A top-level parent moves left to make room for the put-in panel: with a screen of 1024, a
    // parent of 500 and a panel of 250, an X of 400 becomes 274 and an X of 100 stays.
    const int32_t limit = ScreenWidth - Parent->Width - PutInPanel->Width;
    if (Parent->X > limit) Parent->SetPosition(limit, Parent->Y);
  }
  PutInPanel->SetPosition(Width + 13, -53);
}

std::array<std::pair<std::string, std::string>, 3> TLN_PanelColTab::EffectDetail() const {
  std::array<std::pair<std::string, std::string>, 3> lines;
  const int r = EffectList->ChosenRow();
  if (r < 0 || r >= int(Effects.size())) return lines;
  const TEffectRow& row = Effects[size_t(r)];
  // Target 3 labels the first two lines; 1 and 2 label the first alone. Labels and effect texts
  // are set independently, and code 0 leaves a text empty.
  if (row.Target == 1 || row.Target == 3) lines[0].first = tk::B5Text("玩家");
  if (row.Target == 2) lines[0].first = tk::B5Text("武將");
  if (row.Target == 3) lines[1].first = tk::B5Text("武將");
  for (size_t i = 0; i < 3; ++i)
    if (row.Codes[i] != 0) lines[i].second = EffectName(row.Codes[i]) + ValueText(row.Codes[i], row.Values[i]);
  return lines;
}

void TLN_PanelColTab::Paint() {
  // A press that picks an entry starts a drag, which blanks the icon until it is filled again.
  RefreshGridIcons();
  RefreshGridFlags();
  RefreshEffectFlags();
  TSe_panel::Paint();
  if (!DrawFont || !UITargets.Main) return;
  const TPoint at = GetAbsolutePos();
  const auto detail = EffectDetail();
  for (size_t i = 0; i < 3; ++i) {
    const int32_t y = at.Y + 217 + 15 * int32_t(i + 1);
    if (!detail[i].first.empty())
      DrawFont->TextOut12(at.X + 281, y, detail[i].first, kDetailColour, 0, 1, false);
    if (!detail[i].second.empty())
      DrawFont->TextOut12(at.X + 321, y, detail[i].second, kDetailColour, 0, 1, false);
  }
  const int32_t count = CollectionCount();
  // Left out when the count exceeds the number of entries, as when Entries is empty for want of a
  // table but the player has collected some.
  if (count <= int32_t(Entries.size())) {
    const std::string numbers = std::to_string(count) + "/" + std::to_string(Entries.size());
    DrawFont->TextOut12(at.X + 71, at.Y + 40,
                        tk::Format(Kind == 1 ? "目前已收集座騎 %s" : "目前已收集時裝 %s", numbers), kDetailColour, 0,
                        1, false);
  }
  const std::string label = PageLabel();
  // Shifts left 4 pixels per character to centre the label on x 159, taking a character as 8
  // pixels wide: 03/12 starts at 139.
  DrawFont->TextOut16(at.X + 159 - 4 * int32_t(label.size()), at.Y + 247, label, kPageColour, 0, 1, false);
}
