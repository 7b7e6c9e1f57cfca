#pragma once

class TForm1;
class TFConnect;
class TFuncsManage;
class TSe_Component;

// The army manager and the army window: family 39's membership, office and economy messages, the
// figure click of army-invite mode, Ctrl+W, the army switch and the reset steps.
TSe_Component* BuildArmyForm(TForm1& Form);
// The army's policy window.
TSe_Component* BuildExponentForm(TForm1& Form);
void WireArmy(TFConnect& Connect);
void FreeArmyForm();
