#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/Se_SelectText.h"
#include "widgets/Se_panel.h"

// The item list of a pop-up menu: a plain selectable list. A press on it keeps the menus open.
class TMR_SelectText : public TSe_SelectText {
 public:
  explicit TMR_SelectText(TSe_GrBasic* Parent = nullptr) : TSe_SelectText(Parent) { Name = "TMR_SelectText"; }
};

// The context menu: a nine-slice panel holding one item list and one handler per line. Choosing a
// line runs its handler and closes the menu; the menu also closes as soon as the mouse leaves it,
// and a press on any other element closes every open menu (the registry's CloseMenus).
class TSe_PopUpMenu : public TSe_panel {
 public:
  explicit TSe_PopUpMenu(TSe_GrBasic* Parent = nullptr);

  void SetListBounds(int32_t ListX, int32_t ListY, int32_t ListWidth, int32_t ListHeight);
  // An empty caption adds nothing and leaves the items and their handlers as they were.
  void AddItem(const std::string& Caption, TNotifyEvent OnSelect);
  void Clear();
  void Relayout();
  void ItemChosen(int32_t Index);

  void Render(TSe_HInputDevice& Input) override;

  std::vector<TNotifyEvent> Handlers;
  int32_t ChosenIndex = -1;
  bool CloseOnLeave = true;
  TMR_SelectText* ItemList = nullptr;
  int32_t ExtraHeight = 0;
};
