#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The NPC service windows: the two shops (filled and shown by the event engine's option menus),
// the grocer's sell window (27/3) with the quick-sale choices, the inn's question and answer with
// the rest scene (family 31's inline replies), the life-skill teacher, workbench and recipe windows
// (48/5, 48/11, 48/12), their window-registry kinds, and the army's refresh of the army shop.
TSe_Component* BuildNpcSaleForm(TForm1& Form);
TSe_Component* BuildArmySaleForm(TForm1& Form);
TSe_Component* BuildThingSaleForm(TForm1& Form);
TSe_Component* BuildInnAskForm(TForm1& Form);
TSe_Component* BuildInnAnsForm(TForm1& Form);
TSe_Component* BuildLifeSkillStudyForm(TForm1& Form);
TSe_Component* BuildLifeSkillMakeForm(TForm1& Form);
TSe_Component* BuildLifeSkillForm(TForm1& Form);
void WireNpcServices(TFConnect& Connect);
void FreeNpcServiceForms();
