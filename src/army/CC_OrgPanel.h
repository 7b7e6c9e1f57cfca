#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_panel.h"

class TSe_ScrollButton;
namespace army_workshop {
struct TWorkshopSort;
}

// One entry of the army workshop's lists: an item icon on its grid, the item's name, the unit's
// level and the stock against its capacity. Its tag is its row number.
class TCC_OrgPanel : public TSe_panel {
 public:
  static constexpr int32_t kWidth = 232, kHeight = 56;

  explicit TCC_OrgPanel(TSe_GrBasic* Parent = nullptr);

  void SetEntry(uint16_t Item, int32_t NewLevel, int32_t NewStock, int32_t NewStockMax);
  void ClearEntry();
  // The frame picture of a selected entry; an empty name takes it away.
  void SetFrame(const std::string& PictureName);
  void Paint() override;
  // Count panels from the list row after the scroll position on, at the army's current state;
  // the scroll range follows the list.
  static void FillList(const army_workshop::TWorkshopSort& Sort, TSe_ScrollButton& Scroll,
                       TCC_OrgPanel* const* Panels, int Count);

  uint16_t ItemId = 0;
  int32_t IconPicture = -1;
  std::string ItemName;
  int32_t Level = 0;
  int32_t Stock = 0;
  int32_t StockMax = 0;
  std::string FrameName;

 private:
  int32_t gridPicture_ = -1;
};
