#pragma once

class TForm1;
class TFConnect;
class TSe_Component;

// The army's companion windows: results and news of the army window, the founding and response
// windows, the charter editor, the self-recommendation and the salary exchange.
TSe_Component* BuildRespondForm(TForm1& Form);
TSe_Component* BuildArmyCreateForm(TForm1& Form);
TSe_Component* BuildChangeDeclareForm(TForm1& Form);
TSe_Component* BuildRecommendForm(TForm1& Form);
TSe_Component* BuildGetSalaryForm(TForm1& Form);
void WireArmyCompanions(TFConnect& Connect);
void FreeArmyCompanions();
