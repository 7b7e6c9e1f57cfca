#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Se_Form.h"

class TCL_Vender_OnAir;
class TCY_VenderBody;
class TCY_VenderImage;
class TSe_DragItem;
class TSe_Editor;
class TSe_FixedButton;

// The own item stall: carried items move into up to 16 priced goods (as many as the permit
// allows), the shop gets a name and a sign logo, and the stall opens with 23/30 and pauses with
// 23/31. Each sale (23/34) writes a chat line and adds to the profit. The second tab is the
// advertising panel.
class TCY_VenderMenu : public TSe_Form {
 public:
  static constexpr int kBagIcons = 25;
  static constexpr int kGoods = 16;
  static constexpr int kPageGoods = 8;

  TCY_VenderMenu();
  ~TCY_VenderMenu() override;

  void Show() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void SetTextColor(uint32_t Color) override;

  // The money hub's entry: hides when shown, else refuses in a party or outside a stall area.
  void ToggleWindow();
  void CloseWindow();
  void SelectTab(int Index);
  void AddSelected();
  void AddOneItem(int Slot);
  void RemoveSelected();
  void RemoveOneGoods(int Index);
  void BagDragStart(TCY_VenderBody& Icon);
  void BagDrop(TSe_DragItem* Drag, TSe_GrBasic* Target);
  void OpenStall();
  void PauseStall();
  void NextLogo();
  void PrevLogo();
  void NextGoodsPage();
  void PrevGoodsPage();
  void ResetStall();
  void RefreshBag();
  void RefreshGoods();
  int FindGoodsSlot(int Slot) const;
  int FirstFreeGoodsSlot() const;
  int PageCount() const;
  // 23/34, the payload from the sub-code on.
  void ReadSaleNotice(std::string_view Payload);
  // The permit line; an expired permit also shrinks a closed stall to four goods.
  std::string PermitLine();

  int GoodsPage = 1;
  uint8_t LogoNo = 1;
  int64_t ProfitTotal = 0;  // a sum of many sales: wider than one price
  std::string StallData;
  TCL_Vender_OnAir* OnAir = nullptr;
  std::array<TSe_FixedButton*, 3> TabButtons{};           // 1..2
  std::array<TCY_VenderBody*, kBagIcons + 1> BagIcons{};  // 1..25
  std::array<TCY_VenderImage*, kGoods + 1> GoodsIcons{};  // 1..16
  std::array<TSe_Editor*, kGoods + 1> PriceEdits{};       // 1..16
  TSe_Editor* ShopNameEdit = nullptr;
  TSe_FixedButton* StallButton = nullptr;
  TSe_FixedButton* RestButton = nullptr;
  TSe_FixedButton* AddButton = nullptr;  // "Arrow_L4": the marked carried items into the goods
  TSe_FixedButton* BottomCloseButton = nullptr;
  int Tab = 1;

 private:
  void ShowFirstTab(bool Shown);
  std::vector<TSe_GrBasic*> FirstTabControls;
  bool ChangeRefused() const;
  bool CanAddGoods() const;
  void PlaceItem(int Slot);
  void EmptyGoods(int Index);
  bool StallOpen() const;
  bool CardWindowShown() const;
};

inline std::unique_ptr<TCY_VenderMenu> CY_VenderMenu;
