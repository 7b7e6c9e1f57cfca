#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "items/Equip.h"
#include "widgets/LH_Form.h"

class TCL_StarLight;
class THudHighlight;
class THuman;
class TLH_RoleImage;
class TRefineTab;
class TSM_EquipImage;
class TSM_HumanItem;
class TSM_StyleImage;
class TSe_Button;
class TSe_DragItem;
class TSe_Editor;
class TSe_FixedButton;
class TSe_panel;

// The player's inventory screen: the 25 carried slots, the worn equipment of the player or of a
// general on a turning figure, the second set, the costume tab, the money and the portable
// services. Every change is asked of the server (through the item managers or directly); the
// window redraws the player's record every frame.
class TSM_EquipForm : public TLH_Form {
 public:
  static constexpr int kCarried = 25, kWorn = 13, kCostumes = 7, kTabs = 5;
  enum TTab : uint8_t { TabEquip = 1, TabSecondSet, TabGeneral, TabCostume, TabRefining };
  enum TPick : uint8_t { PickNone, PickRepair, PickSockets, PickRefining, PickUnbind, PickRelease };

  TSM_EquipForm();
  ~TSM_EquipForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void RightMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;

  // The character shown: 0 the player, else a general's order number (falls back to order 1, and
  // to the player on tab 1 with no general).
  void SelectCharacter(int Order);
  void RefreshPreview();
  void ShowTab(uint8_t Tab);
  void ShowEquipTab() { ShowTab(TabEquip); }
  void NextGeneral(int Step);
  // The character record shown (the player or the general), null when gone.
  THuman* Shown() const;
  const std::array<TEquip, 14>* ShownWorn() const;

  // Mouse actions of the slots.
  void CarriedClick(int Slot);
  void CarriedDblClick(int Slot);
  void CarriedDblClick(int Slot, uint32_t Shift);
  void WornClick(int Position);
  void WornDblClick(int Position);
  void FigureClick();
  void Drop(TSe_DragItem* Drag, TSe_GrBasic* Target);
  void Sort();

  // Side buttons.
  void CarryOnBankClick();
  void EscortClick();
  void GrocerClick();
  void TrashCanClick();
  void GeneralUpgradeClick();
  void ApplySwitches();

  // Costumes and the figure's effects.
  void WearCostume(int CarriedSlot);
  void TakeOffCostume(int CostumeSlot, int CarriedSlot);
  void CostumeButtonClick();
  void ToggleCostumeDisplay();
  void CostumeToggleClick(int Bit);
  void DiscardCostume(int CostumeSlot);
  void UpdateAura();
  void UpdateSetFrame();
  void QuickSwap();

  // Tool pick modes.
  void SetPickMode(uint8_t Mode);
  bool EnterPickMode(int Slot);
  bool PickTargetClick(int Slot, int Kind);
  void EndEquipPick();
  void EndMaterialPick();
  void EndUnbindPick();
  void EndReleasePick();
  void EndToolPick();
  void UpdatePickMarks();
  // Whether the icon's record is a target the current mode may take (unmarked).
  bool PickTarget(const uint8_t* Record, int Kind) const;

  void ClearHints();
  // Tab 3 after the children: bind icon and hint, star badge, upgrade level and the date line.
  void PaintGeneralTab();

  // The refining tab (tab 5): its button, leaving it, and the answer 47/8.
  void ShowRefineTab();
  void EndRefine();
  void RefineResult(std::string_view Payload);
  bool RefineBusy() const;

  uint8_t ShownOrder = 0;
  uint8_t EquipSet = 1;
  uint8_t Tab = TabEquip;
  uint8_t PickMode = PickNone;
  uint8_t ToolSlot = 0, TargetSlot = 0, TargetKind = 0, TargetGeneral = 0;
  uint8_t CostumeSlot = 0, CostumeCarried = 0;
  uint8_t SortTarget = 0;
  bool DblClickFlag = false;
  bool MoveFlag = false;
  bool BankHighlight = false;
  bool GeneralTabHighlight = false;
  bool ItemHighlight = false;
  uint16_t HighlightItem = 0;
  uint8_t PreviewMask = 0;  // the preview figure's costume display mask
  std::string SetFrameName;

  std::array<TSe_FixedButton*, kTabs + 1> Tabs{};  // 1..5
  std::array<TSM_HumanItem*, kCarried + 1> Carried{};
  std::array<TSM_EquipImage*, kWorn + 1> Worn{};  // 0..13, 0 never shown
  std::array<TSM_StyleImage*, kCostumes + 1> Costumes{};
  std::array<TSe_Button*, kCostumes + 1> CostumeToggles{};
  TLH_RoleImage* Preview = nullptr;
  TSe_Editor* NameBox = nullptr;
  TSe_panel* SetFrame = nullptr;
  TSe_GrBasic* FigureArea = nullptr;  // the figure: a click uses the armed item
  TSe_panel* BindIcon = nullptr;
  TCL_StarLight* StarLight = nullptr;  // tab 3: the general's upgrade level
  TSe_Button *PrevGeneral = nullptr, *NextGeneralButton = nullptr, *TurnLeft = nullptr, *TurnRight = nullptr;
  TSe_Button *SwapButton = nullptr, *CostumeButton = nullptr, *FittingButton = nullptr;
  TSe_Button *FightSoulButton = nullptr, *PackButton = nullptr, *BankButton = nullptr,
             *NpcUpgradeButton = nullptr;
  TSe_Button *EqUpgradeButton = nullptr, *EscortButton = nullptr, *GrocerButton = nullptr,
             *TrashButton = nullptr;
  TSe_Button *QuickBuyButton = nullptr, *SortButton = nullptr, *BottomCloseButton = nullptr;
  std::unique_ptr<TRefineTab> Refine;
  // The animated highlights of the carry-on bank button, the highlighted item's slot (13013) and
  // tab 3 (13014), made on first need.
  std::unique_ptr<THudHighlight> BankGlow, ItemGlow, TabGlow;

 private:
  void TakeDrop();
  void LoadPreview(const THuman& Character);
  void FillWorn();
  void FillCostumes();
  void FillCarried();
  void PaintMoney();
  void PaintHighlights();
  void EmptyWorn();
  bool FightTurnAllows() const;
  bool OwnFighterTurnAllows() const;
  void SendCostume(uint8_t Sub);
  void SendSlotRequest(uint8_t Sub);
  void AskPick(const char* Question, uint8_t Sub, bool CancelKeeps);
  void EndPick(uint8_t Mode);
};

inline std::unique_ptr<TSM_EquipForm> SM_EquipForm;
