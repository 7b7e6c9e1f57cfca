#pragma once

class TForm1;
class TFConnect;
class TSe_Component;

// The windows the server opens after an NPC talk: the assist and sworn-title windows (68/1, 68/3)
// and the notice and leave-word boards (36/1, 36/3). Rows of the window table, their messages, and
// their release at shut-down. The boards are window kinds: NPC clicks wait while one is shown.
TSe_Component* BuildAssistForm(TForm1& Form);
TSe_Component* BuildSwornForm(TForm1& Form);
TSe_Component* BuildAnnounceForm(TForm1& Form);
TSe_Component* BuildLeaveWordForm(TForm1& Form);
void WireNpcTalkWindows(TFConnect& connect);
void FreeNpcTalkForms();
