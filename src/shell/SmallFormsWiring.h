#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The PK board, the attribute reset and the teleport scroll: their rows of the window table, their
// routes and the reset's step.
TSe_Component* BuildPKBoardForm(TForm1& Form);
TSe_Component* BuildAttrRegressForm(TForm1& Form);
TSe_Component* BuildFlyScrollForm(TForm1& Form);
void FreeSmallForms();
void WireSmallForms(TFConnect& Connect);
