#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_panel.h"

class TCY_ItemImage;
class TSe_Editor;

// One goods entry of a shop: the item, the pieces in one purchase unit and the price shown.
struct rSaleGoods {
  uint16_t ThingId = 0;
  uint8_t Count = 0;
  int32_t Price = 0;
};

// One goods cell of a shop window: the item icon, its name and the price label.
class TLH_SalePanel : public TSe_panel {
 public:
  static constexpr int32_t kWidth = 176, kHeight = 82;

  explicit TLH_SalePanel(TSe_GrBasic* Parent);

  void SetGoods(const rSaleGoods& Entry, int32_t Index);
  void ClearCell();
  void ShowCount(bool Flag);
  void SetSkin(const std::string& PictureName);
  // The price label's picture, W x H at (10, 55), from the whole picture.
  void SetLabelPicture(const std::string& Name, int32_t W, int32_t H);
  void Paint() override;

  TCY_ItemImage* Icon = nullptr;
  int32_t GoodsIndex = 0;
  TSe_Editor* PriceLabel = nullptr;
  bool HasGoods = false;
  std::string Skin;
};

// "%.0n": the number with thousands separators.
std::string GroupedNumber(int64_t Value);
