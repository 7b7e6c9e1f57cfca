#pragma once

class TDispatcher;
class TFConnect;
class TForm1;
class TFuncsManage;
class TSe_Component;

// The item mall, its purchase dialog, the quick buy, the store-value windows, the item-code window
// and the card flip: their routes (family 66, 35/6, 35/10), the catalogue and discount tables, and
// the hooks of the purse, the system bar, the equipment window and the tooltip that wait for them.
void WireMall(TFConnect& Connect);
// The routes alone (tests drive the windows through them).
void WireMallRoutes(TDispatcher& Routes);
// The feature switches lay out the mall's tabs and hide the quick buy (byte 17).
void WireMallSwitches(TFuncsManage& Funcs);
TSe_Component* BuildMallForm(TForm1& Form);
TSe_Component* BuildMallPopForm(TForm1& Form);
TSe_Component* BuildQuickBuyForm(TForm1& Form);
TSe_Component* BuildQuickBuyPopForm(TForm1& Form);
TSe_Component* BuildGSFillForm(TForm1& Form);
TSe_Component* BuildStoreValueUI(TForm1& Form);
TSe_Component* BuildFicItemCodeUI(TForm1& Form);
TSe_Component* BuildOpportunityAndFateForm(TForm1& Form);
void FreeMallForms();
