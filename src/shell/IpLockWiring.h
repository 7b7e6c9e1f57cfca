#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The IP lock window and the line switch window: their rows of the window table, and the routes,
// send sources and hooks that tie them to the connection and the shell.
TSe_Component* BuildIPBurglarLock(TForm1& Form);
TSe_Component* BuildChangeBranchForm(TForm1& Form);
void FreeIpLockForms();

// Binds family 78 to the IP lock window, 78/2 and 1/50 to what the windows prepared, and the
// line switch's hooks to the shell.
void WireIpLock(TFConnect& connect);
