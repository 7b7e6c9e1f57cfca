#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_Editor;
class TSe_SelectText;

// The mark tool: adds (24/1) or deletes (24/2) a mark value.
class TMissionForm : public TSe_Form {
 public:
  TMissionForm();
  void AddClick() { Send(1); }
  void DeleteClick() { Send(2); }

  TSe_Editor* MarkEdit = nullptr;
  TSe_Editor* ValueEdit = nullptr;

 private:
  void Send(uint8_t SubCode);
};

// The money tool: adds (26/1) or takes (26/2) an amount of 1 to 9,999,999.
class TGoldForm : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 200, kHeight = 134;
  TGoldForm();
  void Show() override;
  void AddClick() { Send(1); }
  void TakeClick() { Send(2); }

  TSe_Editor* AmountEdit = nullptr;
  std::array<TSe_Button*, 2> Buttons{};  // add, take
  int32_t Amount = 0;

 private:
  void Send(uint8_t SubCode);
};

// The item request: asks the server for an item (23/4).
class TCY_DebugGetItem : public TSe_Form {
 public:
  TCY_DebugGetItem();
  void ConfirmClick();

  TSe_Editor* ItemEdit = nullptr;
  TSe_Editor* CountEdit = nullptr;
};

// The item menu: drops one of a listed item from the bag. Nothing fills its list.
class TCY_ThingMenu : public TSe_Form {
 public:
  TCY_ThingMenu();
  void ItemChosen(int32_t Index);

  TSe_SelectText* List = nullptr;
  std::vector<uint16_t> ItemIds;
};

// Every tool acts only for an account allowed its feature, when it is used.
bool GmToolAllowed(uint8_t Feature);

inline std::unique_ptr<TMissionForm> MissionForm;
inline std::unique_ptr<TGoldForm> GoldForm;
inline std::unique_ptr<TCY_DebugGetItem> CY_DebugGetItem;
inline std::unique_ptr<TCY_ThingMenu> CY_ThingMenu;
