#pragma once
#include "widgets/Se_Component.h"
#include "widgets/Se_SelectText.h"

// Least form of the pop-up menu: the registry closes open menus. Its item list is the selectable
// list under another name; a press on it keeps the menus open.
class TSe_PopUpMenu : public TSe_Component {
 public:
  explicit TSe_PopUpMenu(TSe_GrBasic* Parent = nullptr) : TSe_Component(Parent) { Name = "TSe_PopUpMenu"; }
};

class TMR_SelectText : public TSe_SelectText {
 public:
  explicit TMR_SelectText(TSe_GrBasic* Parent = nullptr) : TSe_SelectText(Parent) { Name = "TMR_SelectText"; }
};
