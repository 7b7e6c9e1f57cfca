#pragma once

class TForm1;
class TFConnect;
class TSe_Component;

// Marriage: the couple panel and the wedding windows. Rows of the window table, the family-45
// messages they take, the hooks of the status window, the relationship window and the couple
// notices that reach them, their reset and their release at shut-down. The booking and gift
// windows are window kinds.
TSe_Component* BuildCoupleForm(TForm1& Form);
TSe_Component* BuildMarryOrder(TForm1& Form);
TSe_Component* BuildEnterWeddingForm(TForm1& Form);
TSe_Component* BuildWithdrawCashGift(TForm1& Form);
TSe_Component* BuildInvitationForm(TForm1& Form);
TSe_Component* BuildSendLoverForm(TForm1& Form);
void WireMarriage(TFConnect& Connect);
void FreeMarriageForms();
