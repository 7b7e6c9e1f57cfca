#pragma once

class TForm1;
class TSe_Component;

// The closing notice and the IP notice: their rows of the window table and the hooks of the game
// connection, the disconnect reasons and the login replies that fill and show them.
TSe_Component* BuildWillCloseForm(TForm1& Form);
TSe_Component* BuildIPHint(TForm1& Form);
void FreeCloseNotices();
