#pragma once
#include <string>

class TFConnect;
class TForm1;
class TSe_Component;

// Achievements and titles: the achievement manager and the achievement value table created at
// start-up after the other game tables (the redeem and pass tables will come before them), the
// player's counter, flag, level and money changes judging the achievements and filling the value
// block, and the 89/255 answer.
void CreateAchievementTables(const std::string& ProgramFolder);
void FreeAchievementTables();
void WireAchievements(TFConnect& Connect);
// The achievement book, built hidden with the game windows; the mission log's book button opens it.
TSe_Component* BuildReelForm(TForm1& Form);
// The titles window (the status panel's title button) and the congratulation for a gained title.
TSe_Component* BuildTitleInfoForm(TForm1& Form);
TSe_Component* BuildGetTitleForm(TForm1& Form);
// The achievement window (the titles window's and the status window's achievement buttons).
TSe_Component* BuildEffortInfoForm(TForm1& Form);
// Another player's achievements (89/13; the character menu's query sets the player).
TSe_Component* BuildQueryEffortForm(TForm1& Form);
void FreeAchievementForms();
