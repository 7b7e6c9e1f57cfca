#pragma once

class TForm1;
class TFConnect;
class TSe_Component;

// The repeated bliss-bag opener: the item-use result (23/15) that drives it, the bag window's right
// button, the item manager's use and stop calls, and the item tooltip's openable test.
void WireBlissBagContinue(TFConnect& Connect);
TSe_Component* BuildBlissBagContinue(TForm1& Form);
void FreeBlissBagContinue();
