#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The stage challenge: the stage tables, the party-room manager, its window and dialogs, their
// rows of the window table, family 98 and the hooks of their neighbours.
TSe_Component* BuildStageDataManager(TForm1& Form);
TSe_Component* BuildPartyRoomManager(TForm1& Form);
TSe_Component* BuildPartyRoomForm(TForm1& Form);
TSe_Component* BuildCreateRoomAskForm(TForm1& Form);
TSe_Component* BuildRoomAskForm(TForm1& Form);
TSe_Component* BuildEnterRoomAskForm(TForm1& Form);
// The stage's scripted talk bubble (92/30 through the local player's handler).
TSe_Component* BuildNBTalkMsgForm(TForm1& Form);
void WirePartyRooms(TFConnect& Connect);
void FreePartyRoomForms();
