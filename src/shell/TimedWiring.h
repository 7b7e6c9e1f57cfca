#pragma once
#include <cstdint>

class TFConnect;
class TForm1;
class TSe_Component;

// Connects the map-event messages, the short replies, the number quiz, the action time bar and the
// timed question boxes to the windows and managers the shell holds.
void WireTimedReplies(TFConnect& connect);

// The rows of the window-building table for these windows (registered by the table).
TSe_Component* BuildActionTimeBar(TForm1& Form);
TSe_Component* BuildAskTeamMenu(TForm1& Form);
TSe_Component* BuildInviteTeamMenu(TForm1& Form);
TSe_Component* BuildStripFont(TForm1& Form);
TSe_Component* BuildWainQA(TForm1& Form);
TSe_Component* BuildTeamQuestionBox(TForm1& Form);
void FreeTimedForms();

// Whether the number quiz holds the world: walking and map events are refused while it shows.
bool QuizHoldsWorld();
