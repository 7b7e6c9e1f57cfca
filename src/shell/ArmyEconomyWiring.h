#pragma once

class TForm1;
class TFConnect;
class TSe_Component;

// The army workshop (research, conscription and the two take-outs), the resource purchase and the
// donation window.
TSe_Component* BuildOrgMakeWeapon(TForm1& Form);
TSe_Component* BuildOrgMakeArmy(TForm1& Form);
TSe_Component* BuildOrgWeaponTakeOut(TForm1& Form);
TSe_Component* BuildOrgArmyTakeOut(TForm1& Form);
TSe_Component* BuildBuyOrgReSrcForm(TForm1& Form);
TSe_Component* BuildDonateForm(TForm1& Form);
void WireArmyEconomy(TFConnect& Connect);
void FreeArmyEconomy();
