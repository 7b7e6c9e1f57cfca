#pragma once
#include <string>

class TForm1;
class TSe_Component;

// The login windows' builders for the window table.
TSe_Component* BuildSelectServer(TForm1& Form);
TSe_Component* BuildIDPassored(TForm1& Form);
TSe_Component* BuildMinKeyboard(TForm1& Form);
TSe_Component* BuildLoginKeyboard(TForm1& Form);
void FreeLoginForms();

// The login window's account box: the account that 1/1 and 1/52 send and that 1/10 must name.
std::string LoginAccountText();

// Connects the server list, the login window and the keyboards with the connection controller,
// the game connection, the status feed, the settings and the HTTP pool; reads the server
// addresses from Setup.ini.
void WireLogin(TForm1& Form);
