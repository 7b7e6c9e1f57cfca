#pragma once

class TFuncsManage;
class TForm1;
class TSe_Component;

// The money hub and the amount dialog: their rows of the window table, the feature switches that
// show their buttons, and the states and windows they ask about.
TSe_Component* BuildMoneyMenu(TForm1& Form);
TSe_Component* BuildThrowMoneyMenu(TForm1& Form);
void FreeMoneyMenus();
// The hub buttons whose windows have no wiring file of their own: mall, equipment upgrade,
// wardrobe and gathering.
void WireMoneyMenuServices();
