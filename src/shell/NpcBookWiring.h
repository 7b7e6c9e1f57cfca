#pragma once

class TForm1;
class TFConnect;
class TSe_Component;

// The memoir book: its messages (5/6, 5/7), the team window's memoir button and the reset step.
void WireNpcBook(TFConnect& Connect);
TSe_Component* BuildNpcBookForm(TForm1& Form);
void FreeNpcBookForm();
