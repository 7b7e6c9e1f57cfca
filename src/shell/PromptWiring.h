#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The party prompts and the general join popup: the routes of 13/1 and 13/9, the party room's
// invitation and the main form's click test.
TSe_Component* BuildFNpcTeamMenu(TForm1& Form);
void FreePromptForms();
void WirePrompts(TFConnect& Connect);
