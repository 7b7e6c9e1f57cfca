#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The slot machine and its coin window: their rows of the window table, the slot hooks, the 84/x
// routes, the reset step and the neighbours' questions about the running game.
TSe_Component* BuildSlotForm(TForm1& Form);
TSe_Component* BuildSlotHelp(TForm1& Form);
TSe_Component* BuildBuyCoinForm(TForm1& Form);
void FreeSlotForms();
void WireSlot(TFConnect& Connect);
