#pragma once

class TForm1;
class TSe_Component;

// The standard dialog's windows: the system notice (shown by the server's "files outdated"
// message), the party question box and the rule window; help texts are read below the program
// folder.
TSe_Component* BuildSystemMsgFrom(TForm1& Form);
TSe_Component* BuildTeamAskBox(TForm1& Form);
TSe_Component* BuildDirectionForm(TForm1& Form);
void WireStandardDialogs();
// Frees the three windows, last made first.
void FreeStandardDialogs();
