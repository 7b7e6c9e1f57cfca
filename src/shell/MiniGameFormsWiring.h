#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The skill book's F1..F8 pop-up: its row of the window table and the skill book's hook.
TSe_Component* BuildPopHotSkillMenu(TForm1& Form);
void FreeMiniGameForms();
void WireMiniGameForms(TFConnect& Connect);
