/*
 * Shows a list of goods page by page in a fixed grid of cells and keeps track of the chosen entry
 * and quantity. AddGoods fills Goods first, since Show refuses an empty list; ShowPage then deals
 * one page out to the cells. A click goes to HighlightCell, a double click to SelectGoods, and Buy
 * works out Quantity without sending anything, which is left to derived classes. Hide empties the
 * list, so the goods must be added again before the next Show.
 */
#include "trade/LH_SaleForm.h"

#include <algorithm>

#include "items/ItemTalk.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int32_t kCellStepX = 178, kCellStepY = 84;
constexpr int kPageDigits = 13;  // "MainIcoNumS"
constexpr int kDigitStep = 13;

int Find(const char* Name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
}

// A picture button of three state rows: the picture's width and a third of its height.
TSe_FixedButton* StateButton(TSe_GrBasic* Parent, const char* Picture) {
  auto* b = new TSe_FixedButton(Parent);
  const int index = Find(Picture);
  // Without the picture the button falls back to 20 by 20 and can still be clicked.
  const int32_t w = index >= 0 ? Se_CachePicDB->PictureWidth(index) : 20;
  const int32_t h = index >= 0 ? Se_CachePicDB->PictureHeight(index) / 3 : 20;
  b->SetupPicture(Picture, 0, 0, w, h, false);
  return b;
}

}  // namespace

TLH_SaleForm::TLH_SaleForm(uint16_t NewRows, uint16_t NewColumns) {
  Name = "TLH_SaleForm";
  SetupPicture("form_Sale", 0, 0, 414, 491, true, 0, 0, 414, 491);
  SetMargins(90, 90, 50, 55);
  Draggable = true;
  NextButton = StateButton(this, "Arrow_R5");
  NextButton->OnLeftUp = [this] { NextPage(); };
  PrevButton = StateButton(this, "Arrow_L5");
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  BuyButton = new TSe_Button(this);
  BuyButton->SetupPicture("btn_Buy", 0, 0, 46, 25, false);
  BuyButton->OnLeftUp = [this] { Buy(); };
  ShopCloseButton = StateButton(this, "btn_close");
  ShopCloseButton->OnLeftUp = [this] { Hide(); };
  if (CloseButton) CloseButton->OnLeftUp = [this] { Hide(); };
  QuantityEdit = new TSe_Editor(this);
  QuantityEdit->SetupPicture("Editor_S", 0, 0, 36, 22, true, 0, 0, 61, 24);
  QuantityEdit->SetMargins(3, 3, 3, 3);
  QuantityEdit->SetInputFilter(1);
  QuantityEdit->SetMaxLength(3);
  QuantityEdit->SetAlignment(2);
  QuantityEdit->SetTextColor(0xFFFFFF);
  QuantityEdit->OnChange = [this] { ClampQuantityText(); };
  UpButton = StateButton(this, "arrow_up1");
  UpButton->OnLeftUp = [this] { QuantityUp(); };
  DownButton = StateButton(this, "arrow_dw1");
  DownButton->OnLeftUp = [this] { QuantityDown(); };
  QuantityIcon = Find("icon_ItemNumber");
  TitlePicture = Find("Title_Sale");
  // Has to follow the creation of the buttons and the quantity field, because SetGrid ends by
  // placing them.
  SetGrid(NewRows, NewColumns);
  SetPosition(ScreenWidth - 200, 0);
  // Pulls the window back when it is wider than the 200 pixels left for it: on a screen of 800 a
  // width of 400 moves X from 600 to 400. A screen narrower than the window gives 0.
  SetPosition(std::clamp(X, 0, std::max(0, ScreenWidth - Width)), 0);
  Visible = false;
}

// Clears the goods on each call but builds the grid once: after the first call Rows and Columns
// are set and later sizes are ignored. Both are at least 1, so CellsPerPage is not 0 once the grid
// stands.
void TLH_SaleForm::SetGrid(uint16_t NewRows, uint16_t NewColumns) {
  ClearGoods();
  if (Rows * Columns != 0) return;
  Rows = std::max<uint16_t>(NewRows, 1);
  Columns = std::max<uint16_t>(NewColumns, 1);
  SetSize(Columns * 181 + 38, Rows * 92 + 120);
  for (int i = 0; i < Rows * Columns; ++i) {
    auto* cell = new TLH_SalePanel(this);
    cell->Tag = i;
    // Cells run left to right, then down. With two columns, cell 5 is in column 1 of row 2, at 26
    // + 178 = 204 and 57 + 168 = 225.
    cell->SetPosition(26 + (i % Columns) * kCellStepX, 57 + ((i / Columns) % Rows) * kCellStepY);
    cell->SetSize(TLH_SalePanel::kWidth, TLH_SalePanel::kHeight);
    cell->SetSkin(CellSkin);
    cell->SetMargins(10, 10, 10, 10);
    cell->SetTextColor(0x000841);
    cell->OnLeftUpTag = [this](int32_t n) { HighlightCell(n); };
    cell->OnDblClickTag = [this](int32_t n) { SelectGoods(n); };
    // The icon gets handlers of its own so that a press on it acts like a press on the cell around
    // it.
    cell->Icon->OnLeftUp = [this, i] { HighlightCell(i); };
    cell->Icon->OnDblClickTag = [this, i](int32_t) { SelectGoods(i); };
    cell->ShowCount(ShowCounts);
    Cells.push_back(cell);
  }
  LayoutControls();
}

// Places the controls from the right and bottom edges, so the window must already have its final
// size. The order matters too: the arrows are placed from the quantity field, and the buy button
// from the arrows.
void TLH_SaleForm::LayoutControls() {
  const int32_t w = Width, h = Height;
  PrevButton->SetPosition(w / 2 - 67, h - 95);
  NextButton->SetPosition(w / 2 + 67 - NextButton->Width, h - 95);
  ShopCloseButton->SetPosition((w - ShopCloseButton->Width) / 2, h - 13 - ShopCloseButton->Height);
  QuantityIconX = w - 184;
  QuantityIconY = h - 70;
  QuantityEdit->SetPosition(w - 148, h - 73);
  const int32_t arrows = QuantityEdit->X + QuantityEdit->Width + 1;
  UpButton->SetPosition(arrows, h - 75);
  DownButton->SetPosition(arrows, h - 60);
  BuyButton->SetPosition(arrows + std::max(UpButton->Width, DownButton->Width) + 5, h - 72);
  PlaceCloseButton();
  if (TitlePicture >= 0 && Se_CachePicDB) {
    TitleOffsetX = (w - Se_CachePicDB->PictureWidth(TitlePicture)) / 2;
    TitleOffsetY = 16;
  }
}

void TLH_SaleForm::AddGoods(uint16_t ThingId, int32_t Price, uint8_t Count) {
  // Things without an item record are dropped, as are calls made before the grid exists.
  if (Rows * Columns == 0 || !FItem || ThingId == 0 || FItem->RecordIndex(ThingId) == 0) return;
  Goods.push_back({ThingId, Count == 0 ? uint8_t{1} : Count, Price});
  GoodsCount = int32_t(Goods.size());
  // Rounds up: 9 goods in 8 cells give (9 + 7) / 8 = 2 pages.
  PageCount = uint16_t(std::max(1, (GoodsCount + CellsPerPage() - 1) / CellsPerPage()));
}

TLH_SalePanel* TLH_SaleForm::CellOfSelection() {
  if (Cells.empty()) return nullptr;
  // SelectedIndex counts through the whole list, so the remainder gives the cell on its page:
  // entry 13 with 8 cells is cell 5. With nothing selected this is cell 0, so callers that need a
  // real choice must check Selected.
  return Cells[size_t(SelectedIndex % CellsPerPage())];
}

void TLH_SaleForm::ClearGoods() {
  // Must come before SelectedIndex is reset, or the highlighted cell could no longer be found.
  if (TLH_SalePanel* cell = CellOfSelection()) cell->SetSkin(CellSkin);
  SelectedIndex = 0;
  Selected = false;
  SelectionAddressable = true;
  Page = 1;
  Goods.clear();
  GoodsCount = 0;
  PageCount = 1;
}

void TLH_SaleForm::Show() {
  if (GoodsCount <= 0) return;
  TLH_Form::Show();
  Page = 1;
  ShowPage(1);
  Quantity = 1;
  QuantityEdit->SetText("1");
}

void TLH_SaleForm::Hide() {
  ClearGoods();
  TLH_Form::Hide();
}

void TLH_SaleForm::SetShowCounts(bool Flag) {
  ShowCounts = Flag;
  // With no goods the flag is just stored, and ShowPage hands it to the cells later.
  if (GoodsCount <= 0) return;
  for (TLH_SalePanel* cell : Cells) cell->ShowCount(Flag);
}

// Fills the cells for page P and drops the selection. Page is not changed here, so callers set it
// themselves.
void TLH_SaleForm::ShowPage(uint16_t P) {
  Selected = false;
  if (TLH_SalePanel* cell = CellOfSelection()) cell->SetSkin(CellSkin);
  SelectedIndex = 0;
  SelectionAddressable = true;
  for (size_t i = 0; i < Cells.size(); ++i) {
    // Cell 3 of page 2 with 8 cells shows entry 3 + 8 = 11. The signed 64-bit sum lets page 0 come
    // out negative, which empties the cells instead of wrapping round.
    const int64_t d = int64_t(i) + int64_t(CellsPerPage()) * (int64_t(P) - 1);
    if (d >= 0 && d < GoodsCount) {
      Cells[i]->SetGoods(Goods[size_t(d)], int32_t(d));
      // Has to follow SetGoods, which writes the count that ShowCount reads.
      Cells[i]->ShowCount(ShowCounts);
    } else {
      Cells[i]->SetGoods({}, 0);
    }
  }
}

void TLH_SaleForm::NextPage() {
  if (Page >= PageCount) return;
  ++Page;
  ShowPage(Page);
}

void TLH_SaleForm::PrevPage() {
  if (Page <= 1) return;
  --Page;
  ShowPage(Page);
}

void TLH_SaleForm::HighlightCell(int32_t CellIndex) {
  if (CellIndex < 0 || size_t(CellIndex) >= Cells.size() || !Cells[size_t(CellIndex)]->HasGoods) return;
  TLH_SalePanel& cell = *Cells[size_t(CellIndex)];
  cell.SetSkin(SelectedCellSkin);
  // Looked up while SelectedIndex still names the old choice. The comparison below keeps the
  // highlight when the same cell is clicked twice.
  TLH_SalePanel* previous = CellOfSelection();
  if (previous && previous != &cell) previous->SetSkin(CellSkin);
  // The index is cut to 8 bits, so entry 256 would pass for entry 0; SelectionAddressable records
  // this and makes PurchaseReady refuse.
  SelectedIndex = uint8_t(cell.GoodsIndex);
  SelectionAddressable = cell.GoodsIndex <= 255;
  Selected = true;
}

void TLH_SaleForm::SelectGoods(int32_t CellIndex) {
  if (CellIndex < 0 || size_t(CellIndex) >= Cells.size() || !Cells[size_t(CellIndex)]->HasGoods) return;
  HighlightCell(CellIndex);
  Quantity = 1;
}

uint16_t TLH_SaleForm::TypedQuantity() const {
  // Capped before narrowing, since 65537 would otherwise turn into 1.
  return uint16_t(std::min<int64_t>(trade_common::ReadAmount(QuantityEdit->GetText()), 0xFFFF));
}

void TLH_SaleForm::Buy() {
  if (trade_seams::Ask(trade_seams::TradeHooks.TableGameActive, false)) {
    item_talk::Box("參加自摸棋中，無法使用此功能。", 1200);
    // A quantity of 0 is how a refusal reaches derived classes: PurchaseReady fails on it. The
    // same value stands for no selection.
    Quantity = 0;
    return;
  }
  Quantity = Selected ? TypedQuantity() : 0;
}

bool TLH_SaleForm::PurchaseReady() const {
  return Selected && SelectionAddressable && GoodsCount > 0 && Quantity > 0;
}

void TLH_SaleForm::QuantityUp() {
  if (Quantity >= kMaxQuantity) return;
  ++Quantity;
  // Written back to the field because Buy takes its number from there, not from Quantity.
  QuantityEdit->SetText(std::to_string(Quantity));
}

void TLH_SaleForm::QuantityDown() {
  if (Quantity <= 1) return;
  --Quantity;
  QuantityEdit->SetText(std::to_string(Quantity));
}

void TLH_SaleForm::ClampQuantityText() {
  // The field takes three characters, so up to 999 can be typed; 300 becomes 255, the same limit
  // as kMaxQuantity.
  if (trade_common::ReadAmount(QuantityEdit->GetText()) >= 256) QuantityEdit->SetText("255");
}

void TLH_SaleForm::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  const int32_t y = at.Y + Height - 92;
  const int32_t slash = at.X + (Width - 8) / 2;
  if (DrawFont) DrawFont->TextOut16(slash, y, "/", TextColor, 0x808080, 2, false);
  const std::string page = std::to_string(Page);
  // The page number ends at the slash, so its start moves left by 13 pixels per digit: page 12
  // begins 26 pixels before it. The page count begins 13 pixels after the slash.
  DrawPictureNumber(slash - kDigitStep * int32_t(page.size()), y + 2, Page, kPageDigits, 0, false, false);
  DrawPictureNumber(slash + kDigitStep, y + 2, PageCount, kPageDigits, 0, false, false);
  if (QuantityIcon >= 0 && Se_CachePicDB)
    Se_CachePicDB->Draw(QuantityIcon, at.X + QuantityIconX, at.Y + QuantityIconY);
}
