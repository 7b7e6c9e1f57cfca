#pragma once
#include <string>

class TFConnect;
class TForm1;
class TSe_Component;

// The award windows: the choose-items window (23/90, opened by a choice box's use), the login and
// redeem award window (family 63, the status panel's award button, the counter refresh of mode 8)
// and the online-time countdown (23/130, reset with the activity windows).
void WireAwards(TFConnect& Connect);
// The item swap tables, created and loaded with the game tables; the swap window opens on 23/136.
void CreateSwapTables(const std::string& ProgramFolder);
void FreeSwapTables();
TSe_Component* BuildSwapItemForm(TForm1& Form);
TSe_Component* BuildSelectItemForm(TForm1& Form);
TSe_Component* BuildAwardUI(TForm1& Form);
TSe_Component* BuildCountDownForm(TForm1& Form);
void FreeAwardForms();
