#pragma once

class TForm1;
class TSe_Component;

// The chat log window: a row of the window table; the messages' and windows' chat lines
// (event_seams::Feedback.AddChatLine) go to it.
TSe_Component* BuildTalkMsgForm(TForm1& Form);
void FreeTalkMsgForm();
