#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/LH_Form.h"

class TLH_RoleImage;
class TSe_Editor;
class TSe_FixedButton;
class TSe_panel;
class TSM_MallItemImg;
class TSM_MallItemPanel;

// The look the fitting room tries goods on: a private copy of the player's look that never enters
// the world. Directions run 8..15 on foot and 18..25 riding.
struct TFittingModel {
  uint8_t Gender = 1;                 // 1 male, 2 female
  std::array<uint16_t, 14> Equip{};   // worn positions 1..13
  std::array<uint16_t, 8> Costume{};  // costume positions 14..20 as 1..7
  bool CostumeDisplay = false;
  uint16_t HairColour = 0;
  uint16_t LookWord = 0;
  uint8_t Direction = 12;
  uint16_t Mount = 0;  // 0: on foot
  bool Riding() const { return Mount != 0; }
};

// The item mall (聚寶閣): 13 category tabs of nine goods cards a page, the fitting room, the 50-slot
// item box with its take-out button, the balances and the buttons to the store value and two
// mini-games. It opens only after the server grants it (66/4, answered by 66/5).
class TSM_MallForm : public TLH_Form {
 public:
  static constexpr int kCards = 9;
  static constexpr int kBoxIcons = 25;
  static constexpr int kMaxSenders = 50;

  TSM_MallForm();
  ~TSM_MallForm() override;

  void Show() override;
  void Hide() override;
  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;

  // Tabs, pages and cards.
  // The feature switches' layout: a tab's place (X is its left edge), a card kept (0), shown (1) or
  // hidden (2), and the page arrows.
  void PlaceTab(int Index, bool Shown, int32_t TabX, int32_t TabY);
  void ShowCard(int Card, int Mode);
  void ShowArrows(bool Shown);
  void SelectTab(int Index);
  void StepPage(int Direction);  // 1 previous, 2 next
  void RefreshPage();
  void BuyGoods(int Card);
  void GiftGoods(int Card);
  // The goods number of a shown card (1..9), 0 when it holds none.
  uint16_t CardGoods(int Card) const;

  // The item box.
  void SelectBoxPage(int Page);
  void ClearBoxIcons();
  void RefreshBox();
  void TakeOutSelected();
  void TakeOutSlot(int Icon);
  void AddGiftSender(const std::string& Name);
  // The sender's name of a gift in the box icon, empty for other icons.
  std::string GiftSenderOf(const class TSe_ItemImage& Icon) const;
  void ShowGiftNotices();

  // Buttons of the bottom row.
  void ToggleStoreValue();
  void OpenSlotGame();
  void OpenPokeGame();

  // The purchase request (66/1): receiver, units, goods, unit price and currency.
  void SendBuy(const std::string& Receiver, uint8_t Count, uint8_t Category, uint8_t Position,
               uint16_t ItemId, uint16_t UnitPrice, uint8_t Currency);

  // Server messages, the payload from the sub-code on.
  void RevOpenGranted();                         // 66/5
  void LoadCatalogue(std::string_view Payload);  // 66/6
  void CatalogueChanged();                       // 66/7
  void ShowResult(std::string_view Payload);     // 66/1

  // The fitting room.
  void PrepareModel();
  void ResetModel();
  void TryOn(int Card);
  void TurnLeft();
  void TurnRight();
  void CollectMountLooks(uint16_t ItemId);
  void PrevMountLook();
  void NextMountLook();
  void ApplyView();
  void ShowModel();

  int Tab = 1;
  int Page = 0;
  int PageCount = 0;
  int BoxPage = 1;
  bool OpenGranted = false;
  std::vector<std::string> GiftSenders;
  std::string BuyRequest;

  TFittingModel FittingModel;
  TFittingModel OwnLook;  // the player's look the model was copied from
  uint8_t ViewRequest = 0;
  uint8_t MountLookCount = 0;
  uint8_t MountLookIndex = 0;
  std::array<uint16_t, 6> MountLooks{};  // 1..5

  std::array<TSe_FixedButton*, 14> TabButtons{};  // 1..13
  std::array<TSM_MallItemPanel*, kCards + 1> Cards{};
  std::array<TSM_MallItemImg*, kBoxIcons + 1> BoxIcons{};
  TSe_panel* LeftPanel = nullptr;
  TLH_RoleImage* ModelView = nullptr;
  TSe_FixedButton* BoxPageButtons[3] = {};
  TSe_FixedButton* TakeOutButton = nullptr;
  TSe_FixedButton* PrevButton = nullptr;
  TSe_FixedButton* NextButton = nullptr;
  TSe_FixedButton* FillButton = nullptr;
  TSe_FixedButton* SlotButton = nullptr;
  TSe_FixedButton* PokeButton = nullptr;
  TSe_FixedButton* LeaveButton = nullptr;
  TSe_FixedButton* RotateLeft = nullptr;
  TSe_FixedButton* RotateRight = nullptr;
  TSe_FixedButton* LookLeft = nullptr;
  TSe_FixedButton* LookRight = nullptr;
  TSe_FixedButton* UndoButton = nullptr;
  TSe_Editor* SilverBox = nullptr;
  TSe_Editor* FiveZhuBox = nullptr;

 private:
  void BuildLeftPanel();
  void BuildBottomRow();
  void CloseWindow(bool Notify);
  void ModelFromPlayer(TFittingModel& Out) const;
  void ShowMountArrows(bool On);
};

inline std::unique_ptr<TSM_MallForm> SM_MallForm;
