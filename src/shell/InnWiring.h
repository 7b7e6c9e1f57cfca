#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The inn's storage of generals: the inn manager's family-31 routes (31/3..31/6, 31/11, 31/14..16,
// 31/19), the inn window (31/7) and its hand-over to the general status window (31/12), the inn
// facts the quest prompts, item use and the player's destruction ask of it.
TSe_Component* BuildInnFNpcForm(TForm1& Form);
void WireInnStorage(TFConnect& Connect);
void FreeInnStorage();
