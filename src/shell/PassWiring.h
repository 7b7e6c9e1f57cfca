#pragma once
#include <string>

class TFConnect;
class TForm1;
class TFuncsManage;
class TSe_Component;

// The season pass: the redeem and pass tables created at start-up before the achievement tables,
// family 95 (RevRedeem), the status panel's pass button, the role-counter refresh and the pass and
// purchase switches (bytes 50 and 49).
void CreatePassTables(const std::string& ProgramFolder);
void FreePassTables();
void WirePass(TFConnect& Connect);
TSe_Component* BuildPassDocUI(TForm1& Form);
TSe_Component* BuildPassBuyUI(TForm1& Form);
void FreePassForms();
