#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The quiz event: its window, top ten and rules (their rows of the window table), the routes of
// family 75.
TSe_Component* BuildQuizWindow(TForm1& Form);
TSe_Component* BuildQuizTopTen(TForm1& Form);
TSe_Component* BuildQuizRules(TForm1& Form);
void FreeQuizForms();
void WireQuiz(TFConnect& Connect);
