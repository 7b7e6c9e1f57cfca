#pragma once

class TForm1;
class TSe_Component;

// Connects the buff window to the world's state, the server clock and the feature switches.
void WireBuffForm();

// The row of the window-building table for the buff window.
TSe_Component* BuildBuffForm(TForm1& Form);
void FreeBuffForms();
