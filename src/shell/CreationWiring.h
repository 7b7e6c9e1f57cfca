#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// Character creation, its password form and the legal-name form: rows of the window table, and
// the routes and send sources that tie them to the connection.
TSe_Component* BuildNewRoleForm(TForm1& Form);
TSe_Component* BuildPassWordForm(TForm1& Form);
TSe_Component* BuildUndeviatingForm(TForm1& Form);
// The online help window, which the legal-name form opens beside itself.
TSe_Component* BuildOnLineTip(TForm1& Form);
void FreeCreationForms();
// Ties the windows that exist to each other and to the way back to the server list.
void ConnectCreationWindows();

// Binds 1/3, 1/4 and 71/4 to the windows, and 1/2, 1/3 and 71/1 to what they prepared.
void WireCreation(TFConnect& connect);
