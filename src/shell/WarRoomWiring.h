#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The war fields: the room list, the war-field room and the war's countdown, their rows of the
// window table, family 92's rows of theirs and the reset steps.
TSe_Component* BuildWarRoomListForm(TForm1& Form);
TSe_Component* BuildWarFieldForm(TForm1& Form);
TSe_Component* BuildTimeCountDownForm(TForm1& Form);
void WireWarRoom(TFConnect& Connect);
void FreeWarRoomForms();
