#pragma once

class TForm1;
class TFuncsManage;
class TSe_Component;

// The equipment window: built hidden with the game windows, known to the window registry, opened
// by the system bar; the hooks of other owners it answers.
TSe_Component* BuildEquipForm(TForm1& Form);
void FreeEquipForm();
