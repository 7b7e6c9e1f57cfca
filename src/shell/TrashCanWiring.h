#pragma once

class TForm1;
class TFuncsManage;
class TSe_Component;

// The personal trash can: built hidden with the game windows and known to the window registry. The
// drops that throw into it are wired with the item managers (ItemManageWiring.cpp).
TSe_Component* BuildTrashCan(TForm1& Form);
void FreeTrashCan();
