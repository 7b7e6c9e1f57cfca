#pragma once

class TForm1;
class TSe_Component;

// The quick-sale filter window: its flags in the player settings, the sell window that opens it and
// re-applies the filter.
TSe_Component* BuildSellQuicklyForm(TForm1& Form);
void FreeSellQuicklyForm();
