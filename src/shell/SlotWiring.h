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

// The poke board and its three windows (PokeWiring.cpp), the experience slot and its help
// (ExpSlotWiring.cpp): their rows of the window table, routes and neighbours' questions. WireSlot
// wires them with the hooks the three games share.
TSe_Component* BuildPokeForm(TForm1& Form);
TSe_Component* BuildPokeHelp(TForm1& Form);
TSe_Component* BuildPokeAwardHelp(TForm1& Form);
TSe_Component* BuildBuyFingerForm(TForm1& Form);
TSe_Component* BuildExpSlotForm(TForm1& Form);
TSe_Component* BuildExpSlotHelp(TForm1& Form);
void FreePokeForms();
void FreeExpSlotForms();
void WirePoke(TFConnect& Connect);
void WireExpSlot(TFConnect& Connect);
