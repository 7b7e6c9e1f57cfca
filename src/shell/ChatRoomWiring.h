#pragma once

class TForm1;
class TFConnect;
class TSe_Component;

// The chat rooms: the room window, the room list and its create and password dialogs (rows of the
// window table), family 82, the input bar's chat-room button, the emote window's room target, the
// return of the main interface and the reset to the login state.
TSe_Component* BuildChatRoomForm(TForm1& Form);
TSe_Component* BuildChatRoomList(TForm1& Form);
TSe_Component* BuildChatRoomCreate(TForm1& Form);
TSe_Component* BuildChatRoomPass(TForm1& Form);
void WireChatRooms(TFConnect& connect);
void FreeChatRoomForms();
