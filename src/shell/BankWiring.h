#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The bank windows: built hidden with the game windows, shown by the server's family-30 messages
// (and 23/138 for the city treasury), known to the window registry.
TSe_Component* BuildBankForm(TForm1& Form);
TSe_Component* BuildBankMoneyForm(TForm1& Form);
TSe_Component* BuildCityMoneyForm(TForm1& Form);
TSe_Component* BuildCarryOnBankMenu(TForm1& Form);
TSe_Component* BuildHireBankForm(TForm1& Form);
void FreeBankWindows();
// The rental answer's route, the city treasury's show message and the carry-on bank's expiry.
void WireBank(TFConnect& Connect);
