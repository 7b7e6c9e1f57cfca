#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The options window, its two display-mode choosers and the request settings: their rows of the
// window table, and the routes, send sources and hooks that tie them to the sound manager, the
// connection controller, the settings and the figures.
TSe_Component* BuildOptionForm(TForm1& Form);
TSe_Component* BuildFlagAForm(TForm1& Form);
TSe_Component* BuildFlagBForm(TForm1& Form);
TSe_Component* BuildConfirmForm(TForm1& Form);
void FreeOptionForms();

// Hands the settings file's values to the options window and the request settings (world entry).
void ApplyOptionSettings();

void WireOptions(TFConnect& Connect);
