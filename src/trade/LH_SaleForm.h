#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "trade/LH_SalePanel.h"
#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_Editor;
class TSe_FixedButton;

// A paged grid of goods: the base of the NPC shop, the army shop and a player's stall. The goods
// are added one by one before Show; a cell is chosen with a click and bought with a quantity.
class TLH_SaleForm : public TLH_Form {
 public:
  static constexpr uint16_t kMaxQuantity = 255;

  TLH_SaleForm(uint16_t Rows, uint16_t Columns);

  void SetGrid(uint16_t Rows, uint16_t Columns);
  void AddGoods(uint16_t ThingId, int32_t Price, uint8_t Count);
  void ClearGoods();
  void SetShowCounts(bool Flag);
  void HighlightCell(int32_t CellIndex);
  void QuantityUp();
  void QuantityDown();
  void ClampQuantityText();
  // The quantity field's number (0 when it holds none).
  uint16_t TypedQuantity() const;
  uint16_t CellsPerPage() const { return uint16_t(Rows * Columns); }

  virtual void ShowPage(uint16_t P);
  virtual void NextPage();
  virtual void PrevPage();
  virtual void SelectGoods(int32_t CellIndex);
  virtual void Buy();

  void Show() override;
  void Hide() override;
  void Paint() override;

  std::vector<TLH_SalePanel*> Cells;
  std::vector<rSaleGoods> Goods;
  int32_t GoodsCount = 0;
  uint16_t Rows = 0, Columns = 0;
  uint16_t PageCount = 1;
  uint16_t Page = 1;
  TSe_FixedButton* NextButton = nullptr;
  TSe_FixedButton* PrevButton = nullptr;
  TSe_Button* BuyButton = nullptr;
  TSe_FixedButton* ShopCloseButton = nullptr;
  TSe_Editor* QuantityEdit = nullptr;
  TSe_FixedButton* UpButton = nullptr;
  TSe_FixedButton* DownButton = nullptr;
  int32_t QuantityIcon = -1;
  int32_t QuantityIconX = 0, QuantityIconY = 0;
  bool Selected = false;
  uint8_t SelectedIndex = 0;
  // Past the 256th entry SelectedIndex cannot name the goods: buying is refused.
  bool SelectionAddressable = true;
  uint16_t Quantity = 0;
  std::string CellSkin = "Panel_Item01";
  std::string SelectedCellSkin = "Panel_Item02";
  bool ShowCounts = false;

 protected:
  // Whether a purchase may go out: an entry chosen that the 8-bit index can name, a quantity.
  bool PurchaseReady() const;
  void LayoutControls();
  TLH_SalePanel* CellOfSelection();
};
