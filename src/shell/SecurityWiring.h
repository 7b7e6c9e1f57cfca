#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The trade security code window, its code input dialog and the secondary code dialog: rows of the
// window table, and the routes and send sources that tie them to the connection.
TSe_Component* BuildTradeCodeForm(TForm1& Form);
TSe_Component* BuildTradeCodeInputForm(TForm1& Form);
TSe_Component* BuildDarkPassWordForm(TForm1& Form);
void FreeSecurityForms();

// Binds 10/1 to 10/4 to the windows, and the codes of 10/1 to 10/4 and 10/7 to what they prepared.
void WireSecurity(TFConnect& connect);
