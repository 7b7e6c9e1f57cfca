#pragma once
#include "widgets/Se_Component.h"

// Least forms of the pop-up menu and its item list: the registry closes open menus and a press
// on the item list keeps them open.
class TSe_PopUpMenu : public TSe_Component {
 public:
  explicit TSe_PopUpMenu(TSe_GrBasic* Parent = nullptr) : TSe_Component(Parent) { Name = "TSe_PopUpMenu"; }
};

class TMR_SelectText : public TSe_Component {
 public:
  explicit TMR_SelectText(TSe_GrBasic* Parent = nullptr) : TSe_Component(Parent) { Name = "TMR_SelectText"; }
};
