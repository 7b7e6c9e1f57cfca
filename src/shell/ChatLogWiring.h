#pragma once

class TForm1;
class TFConnect;
class TForm5;
class TSe_Component;

// The chat and system logs, the chat permission flags and the relationship model: rows of the
// window table; the messages' and windows' chat lines (event_seams::Feedback.AddChatLine) go to
// the chat log.
TSe_Component* BuildTalkMsgForm(TForm1& Form);
TSe_Component* BuildSysMsgForm(TForm1& Form);
TSe_Component* BuildSendMailForm(TForm1& Form);
TSe_Component* BuildFriendForm(TForm1& Form);
TSe_Component* BuildReadMail(TForm1& Form);
TSe_Component* BuildReadSendMail(TForm1& Form);
TSe_Component* BuildWriteMail(TForm1& Form);
TSe_Component* BuildAddFriendlyForm(TForm1& Form);
TSe_Component* BuildPlayersEqForm(TForm1& Form);
// After the player's settings are read in the world: the logs' geometry, then the blacklist.
void ApplyChatLogSettings();
// Families 2, 14 and the chat notices of 16.
void WireChatLog(TFConnect& connect);
// The side window's view of the system log and its close box, once the side window exists.
void WireChatSideWindow(TForm5& Side);
void FreeTalkMsgForm();
