/*
 * Fills thirty reused cells with the contents of a bag record or a choice group, and keeps a short
 * trail for going back. ShowBag and ShowChoiceItem load the cells and the arrays beside them, size
 * the window with SizeFor and end in NoteShown, which works out from Current and the history
 * whether a way back exists. Paint then places the visible cells and draws their text from that
 * stored state. Hide wipes the trail, so it lasts for one opening of the window.
 */
#include "items/LH_BlissBagList.h"

#include <algorithm>
#include <cstdio>

#include "items/ItemTalk.h"
#include "missions/RD_SelectItem.h"
#include "tables/FBlissBag.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"

namespace tk = item_talk;

namespace {

constexpr int kPrizeKind = 22;
// Zero-based byte offsets into a bag record; the prize entries follow one another without gaps
// from kFirstEntry on.
constexpr size_t kEntriesByte = 2, kPerOpeningByte = 3, kFirstEntry = 11, kEntrySize = 7;
constexpr uint32_t kText = 0xFFFF, kHighlight = 0xFFF551, kHighlightOutline = 1978176;

struct TPrize {
  uint16_t Item = 0;
  uint8_t Count = 0;
  uint16_t Chance = 0;
  bool Highlight = false;
};

// Reading past the end gives 0, so a short or empty record turns into prizes with item 0, which
// callers treat as empty cells.
uint8_t RecordByte(const std::string& R, size_t At) {
  return At < R.size() ? uint8_t(R[At]) : 0;
}

uint16_t RecordWord(const std::string& R, size_t At) {
  return uint16_t(RecordByte(R, At) | RecordByte(R, At + 1) << 8);
}

// Index counts from 1. Entry 2 starts at 11 + 7 = 18: item in bytes 18 and 19 (low byte first),
// count in 20, chance in 22 and 23, highlight in 24.
TPrize PrizeOf(const std::string& R, int Index) {
  const size_t at = kFirstEntry + size_t(Index - 1) * kEntrySize;
  return {RecordWord(R, at), RecordByte(R, at + 2), RecordWord(R, at + 4), RecordByte(R, at + 6) == 1};
}

bool Previewable(uint16_t Item) {
  if (!FItem || FItem->RecordIndex(Item) == 0) return false;
  const uint8_t slot = FItem->EquipSlot(Item), use = FItem->UseType(Item);
  return (slot >= 14 && slot <= 20) || use == 18 || use == 31;
}

}  // namespace

TLH_BlissBagList::TLH_BlissBagList() {
  Name = "TLH_BlissBagList";
  SetupPicture("form_module", 290, 150, 240, 530, true, 0, 0, 242, 242);  // nine-slice source
  SetMargins(55, 55, 55, 55);
  CornerClose = new TSe_Button(this);
  CornerClose->SetupPicture("btn_close_s", Width - 25, 4, 17, 17, false);
  CornerClose->OnLeftUp = [this] { Hide(); };
  BottomClose = new TSe_Button(this);
  BottomClose->SetupPicture("btn_Close", Width - 100, Height - 38, 72, 25, false);
  BottomClose->SetHintText(tk::B5Text("[ESC]"));
  BottomClose->OnLeftUp = [this] { Hide(); };
  BackButton = new TSe_Button(this);
  BackButton->SetupPicture("btn_Prev_Blue", Width - 180, Height - 38, 72, 25, false);
  BackButton->OnLeftUp = [this] { ShowPrevious(); };
  BackButton->Visible = false;
  Header = new TLH_ItemImage(this);
  Header->SetupPicture("", 25, 50, 30, 30, false);
  Header->Draggable = false;
  // Cells are numbered from 1 and Cells[0] stays null, so loops over the array must start at 1.
  for (int i = 1; i <= kCells; ++i) {
    auto* cell = new TLH_ItemImage(this);
    cell->SetupPicture("", 35, 90 + 40 * ((i - 1) % 10), 30, 30, false);
    cell->SetSlotKind(kPrizeKind, 0);
    cell->Draggable = false;
    cell->Visible = false;
    Cells[size_t(i)] = cell;
  }
  Visible = false;
}

TLH_BlissBagList::~TLH_BlissBagList() = default;

// Ten rows fit in a column. With 25 entries, W is 34 / 10 * 230 + 30 = 720, chances add 25 / 10 *
// 50 for 820, and H is 530. Nine entries without chances give 280 by 490. Counts outside 0 to 30
// are clamped first.
void TLH_BlissBagList::SizeFor(int Entries, bool AnyChance, int32_t& W, int32_t& H) {
  const int n = std::clamp(Entries, 0, kCells);
  W = n <= 10 ? 280 : (n + 9) / 10 * 230 + 30;
  if (AnyChance) W += n / 10 * 50;
  H = n <= 9 ? n * 40 + 130 : 530;
}

bool TLH_BlissBagList::BagContains(uint16_t Bag, uint16_t Item) {
  // Item 0 is refused because unused entries read as 0 and would match it.
  if (!FBlissBag || Bag == 0 || Item == 0) return false;
  const std::string record = FBlissBag->GetRecord(Bag);
  for (int i = 1; i <= kCells; ++i)
    if (PrizeOf(record, i).Item == Item) return true;
  return false;
}

std::string TLH_BlissBagList::ChanceText(uint16_t Chance) {
  if (Chance == 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, "  (%3.1f%%)", Chance / 10.0);
  return text;
}

void TLH_BlissBagList::ShowBag(uint16_t BagItem) {
  if (!FBlissBag) return;
  const std::string record = FBlissBag->GetRecord(BagItem);
  Header->SetItem(BagItem, 1);
  Header->SetHintText(tk::ItemName(BagItem));
  PerOpening = RecordByte(record, kPerOpeningByte);
  Chances = {};
  Highlights = {};
  bool anyChance = false;
  for (int i = 1; i <= kCells; ++i) {
    const TPrize p = PrizeOf(record, i);
    TLH_ItemImage& cell = *Cells[size_t(i)];
    cell.SetHintText("");
    // A hidden cell keeps the item of the bag shown before, so code that reads cells must test
    // Visible first.
    cell.Visible = p.Item != 0;
    if (p.Item != 0) {
      cell.SetItem(p.Item, p.Count);
      cell.Count = p.Count;  // an icon shows the count its owner gives it
      if (Previewable(p.Item)) cell.SetHintText(tk::B5Text("右鍵預覽"));
    }
    Chances[size_t(i)] = p.Chance;
    Highlights[size_t(i)] = p.Highlight;
    anyChance |= p.Chance != 0;
  }
  int32_t w = 0, h = 0;
  SizeFor(RecordByte(record, kEntriesByte), anyChance, w, h);
  SetSize(w, h);
  CornerClose->SetPosition(w - 25, 4);
  BottomClose->SetPosition(w - 100, h - 38);
  BackButton->SetPosition(w - 180, h - 38);
  NoteShown(BagItem);
}

void TLH_BlissBagList::ShowChoiceItem(uint16_t Item) {
  const TRD_SelectItemObj* group = RD_SelectItem ? RD_SelectItem->FindGroup(Item) : nullptr;
  if (!group) return;
  Header->SetItem(Item, 1);
  Header->SetHintText(tk::ItemName(Item));
  PerOpening = 0;
  // Choice groups carry no chances; clearing those of an earlier bag keeps percentages and wide
  // columns out of Paint.
  Chances = {};
  Highlights = {};
  for (int i = 1; i <= kCells; ++i) {
    uint16_t item = 0;
    uint8_t count = 0;
    group->GetPair(i, item, count);
    TLH_ItemImage& cell = *Cells[size_t(i)];
    cell.SetHintText("");
    cell.Visible = item != 0;
    if (item == 0) continue;
    cell.SetItem(item, count);
    cell.Count = count;
    if (Previewable(item)) cell.SetHintText(tk::B5Text("右鍵預覽"));
  }
  int32_t w = 0, h = 0;
  SizeFor(group->Count, false, w, h);
  SetSize(w, h);
  CornerClose->SetPosition(w - 25, 4);
  BottomClose->SetPosition(w - 100, h - 38);
  BackButton->SetPosition(w - 180, h - 38);
  NoteShown(Item);
}

// Showing A, then its prize B, sets Previous to A and stores A. If B's prize C follows, Previous
// is B; going back to B finds it in A through the history, so A is offered next. Going back to A
// finds no stored bag that holds it, and BackAvailable stays false.
void TLH_BlissBagList::NoteShown(uint16_t New) {
  if (Current != 0 && New == Current) return;
  if (Current != 0) {
    BackAvailable = false;
    if (BagContains(Current, New)) {
      Previous = Current;
      BackAvailable = true;
      if (std::find(History.begin() + 1, History.end(), Current) == History.end()) {
        // The position runs 1 to 10 and then returns to 1, overwriting the oldest entry; slot 0 is
        // unused.
        HistoryPos = HistoryPos % kHistory + 1;
        History[size_t(HistoryPos)] = Current;
      }
    } else {
      // The loop does not stop at a match, so the bag in the highest matching slot becomes
      // Previous.
      for (int k = 1; k <= kHistory; ++k) {
        const uint16_t e = History[size_t(k)];
        if (e != 0 && BagContains(e, New)) {
          BackAvailable = true;
          Previous = e;
        }
      }
    }
  }
  Current = New;
}

void TLH_BlissBagList::ShowPrevious() {
  if (Previous != 0) ShowBag(Previous);
}

void TLH_BlissBagList::Hide() {
  HistoryPos = 0;
  History = {};
  BackAvailable = false;
  // With Current at 0, the next NoteShown skips the search and simply starts a new trail.
  Current = Previous = 0;
  TSe_Form::Hide();
}

void TLH_BlissBagList::Paint() {
  BackButton->Visible = BackAvailable;
  int32_t x = 35, y = 90;
  for (int i = 1; i <= kCells; ++i) {
    TLH_ItemImage& cell = *Cells[size_t(i)];
    // Positions are set before the base class paints, and the text below reads the same positions.
    if (cell.Visible) cell.SetPosition(x, y);
    y += 40;
    if (cell.Visible && i % 10 == 0) {
      y = 90;
      // The tenth cell of a column decides the step to the next one: 270 if it has a chance to
      // print, otherwise 220.
      x += Chances[size_t(i)] != 0 ? 270 : 220;
    }
  }
  TSe_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const int32_t tx = at.X + Header->X + Header->Width + 2, ty = at.Y + Header->Y;
  DrawFont->TextOut16(tx, ty, Header->GetHintText() + " " + tk::B5Text("物品列表"), kText, 0, 2, false);
  if (PerOpening > 0)
    DrawFont->TextOut16(tx, ty + 20, tk::FormatNumber("可隨機得 %d 樣物品", PerOpening), kText, 0, 2, false);
  for (int i = 1; i <= kCells; ++i) {
    const TLH_ItemImage& cell = *Cells[size_t(i)];
    if (!cell.Visible) continue;
    const std::string line =
        tk::ItemName(cell.ItemId()) + "*" + std::to_string(cell.Count) + ChanceText(Chances[size_t(i)]);
    const bool lit = Highlights[size_t(i)];
    DrawFont->TextOut16(at.X + cell.X + cell.Width + 2, at.Y + cell.Y + 6, line, lit ? kHighlight : kText,
                        lit ? kHighlightOutline : 0, 2, false);
  }
}
