#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The windows that stand between the player and the game: the user agreement and the two
// picture-code challenges. The builders are rows of the window table; the seam that shows the
// agreement is set when its window is built.
TSe_Component* BuildAgreeForm(TForm1& Form);
TSe_Component* BuildAntiBotForm(TForm1& Form);
TSe_Component* BuildAntiBotExForm(TForm1& Form);
void FreeGateForms();

// Binds 77/1, 77/2, 87/1 and 87/2 to the challenge windows and their answers to the messages sent.
void WireChallenges(TFConnect& connect);
