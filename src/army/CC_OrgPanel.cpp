/*
 * Holds and draws one row of a workshop list. FillList, shared by the making and the take-out
 * windows, clears the panels and refills them from the scroll position, while Paint draws only
 * what the fields hold. The selection frame is kept apart from the entry, so refilling the list
 * leaves it in place.
 */
#include "army/CC_OrgPanel.h"

#include "army/ArmyWorkshop.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "text/DrawFont.h"
#include "widgets/Se_ScrollButton.h"

TCC_OrgPanel::TCC_OrgPanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TCC_OrgPanel";
  SetSize(kWidth, kHeight);
  PixelHit = false;
  StateRows = false;
  gridPicture_ = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_ItemGrid_01") : -1;
}

void TCC_OrgPanel::SetEntry(uint16_t Item, int32_t NewLevel, int32_t NewStock, int32_t NewStockMax) {
  ItemId = Item;
  IconPicture = FItem ? FItem->GetPicture(Item) : -1;
  ItemName = FItem ? FItem->GetName(Item) : std::string();
  Level = NewLevel;
  Stock = NewStock;
  StockMax = NewStockMax;
}

void TCC_OrgPanel::ClearEntry() {
  ItemId = 0;
  IconPicture = -1;
  ItemName.clear();
  Level = Stock = StockMax = 0;
}

// The name is remembered even when no picture is found, so repeated calls with the same name cost
// no lookup.
void TCC_OrgPanel::SetFrame(const std::string& PictureName) {
  if (PictureName == FrameName) return;
  FrameName = PictureName;
  const int index = Se_CachePicDB && !PictureName.empty() ? Se_CachePicDB->FindPicture(PictureName) : -1;
  if (index < 0) {
    Picture = -1;
    return;
  }
  SetupPicture(PictureName, X, Y, kWidth, kHeight, true, 0, 0, 292, kHeight);
  StateRows = false;
}

void TCC_OrgPanel::Paint() {
  // The base class paints first, so the grid and then the icon lie on top of it.
  TSe_panel::Paint();
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) {
    if (gridPicture_ >= 0) Se_CachePicDB->Draw(gridPicture_, at.X + 12, at.Y + 12);
    if (IconPicture >= 0) Se_CachePicDB->Draw(IconPicture, at.X + 12, at.Y + 12);
  }
  if (!DrawFont) return;
  if (!ItemName.empty()) DrawFont->TextOut16(at.X + 55, at.Y + 10, ItemName, TextColor, OutlineColor, 2, false);
  if (Level != 0)
    DrawFont->TextOut16(at.X + 55, at.Y + 32, rtl::Format("LV %d", Level), TextColor, OutlineColor, 2, false);
  if (StockMax != 0) {
    // Right-aligned to X 222 at 8 pixels per character: "12/30" starts at 182.
    const std::string stock = rtl::Format("%d/%d", Stock, StockMax);
    DrawFont->TextOut16(at.X + 222 - 8 * int32_t(stock.size()), at.Y + 32, stock, TextColor, OutlineColor, 2,
                        false);
  }
}

void TCC_OrgPanel::FillList(const army_workshop::TWorkshopSort& Sort, TSe_ScrollButton& Scroll,
                            TCC_OrgPanel* const* Panels, int Count) {
  // Rows without an item are skipped below, so without this clearing they would keep their old
  // entry.
  for (int i = 0; i < Count; ++i) Panels[i]->ClearEntry();
  Scroll.SetRange(Sort.Rows(), Count);
  // Read after SetRange, so that a position changed by the new range is the one used. Position 2
  // puts list row 3 in the first panel.
  const int32_t p = Scroll.Position;
  for (int i = 0; i < Count; ++i) {
    const uint16_t item = Sort.ItemAt(p + i + 1);
    if (item == 0) continue;
    const uint8_t kind = Sort.KindOf(item);
    // The item's use value is the key of the unit's FNpc record; a level of 0 is not drawn.
    const int32_t level = FNpc && FItem ? FNpc->GetLevel(uint16_t(FItem->UseValue(item))) : 0;
    Panels[i]->SetEntry(item, level, Sort.Stock(kind), Sort.Capacity());
  }
}
