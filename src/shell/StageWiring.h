#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The relay-station window: its row of the window table, its two messages and the station names
// the quest notices read.
TSe_Component* BuildStageForm(TForm1& Form);
void FreeStageForm();
void WireStages(TFConnect& connect);
