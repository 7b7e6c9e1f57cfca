#pragma once

class TFConnect;
class TFuncsManage;
class TForm1;
class TSe_Component;

// The service page, the mini-game list, the security menu, the account dialogs, the resolution
// dialog and the activity notice: their rows of the window table, routes, send sources and hooks.
TSe_Component* BuildForumForm(TForm1& Form);
TSe_Component* BuildGameListForm(TForm1& Form);
TSe_Component* BuildSafeSetForm(TForm1& Form);
TSe_Component* BuildDeleteRoleForm(TForm1& Form);
TSe_Component* BuildChangePassWordForm(TForm1& Form);
TSe_Component* BuildSetDpiForm(TForm1& Form);
TSe_Component* BuildActWarning(TForm1& Form);
void FreeServiceForms();
void WireServiceForms(TFConnect& Connect);
