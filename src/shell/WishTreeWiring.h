#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The wish tree: its window, its row of the window table, family 85 and its reset step.
TSe_Component* BuildWishTreeForm(TForm1& Form);
void WireWishTree(TFConnect& Connect);
void FreeWishTreeForm();
