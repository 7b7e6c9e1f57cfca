#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The general skill-book, skill-upgrade, breakthrough, rebirth, transformation and element-change
// windows: their routes and the hooks of the item use, the equipment window, the status window
// and the general roster that open or refresh them.
void WireGrowthWindows(TFConnect& Connect);

TSe_Component* BuildNpcLearnSklForm(TForm1& Form);
TSe_Component* BuildNpcUpgradeSklForm(TForm1& Form);
TSe_Component* BuildNpcStrengthenForm(TForm1& Form);
TSe_Component* BuildNPCUpgradeForm(TForm1& Form);
TSe_Component* BuildChgBodyForm(TForm1& Form);
TSe_Component* BuildTransformElementForm(TForm1& Form);
void FreeGrowthWindows();
