#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The timed puzzle events: the rules window, the sliding, rotating and cube-face puzzles, the
// irrigation and connect-the-paths games and the food-matching game (their rows of the window table), their routes of families 72, 74 and 76, the
// activity list's calls into them and the game manager's reset on entering the world.
TSe_Component* BuildPuzzleRule(TForm1& Form);
TSe_Component* BuildSlidingPuzzle(TForm1& Form);
TSe_Component* BuildRotatePuzzle(TForm1& Form);
TSe_Component* BuildMagicTrain(TForm1& Form);
TSe_Component* BuildBadoMash(TForm1& Form);
TSe_Component* BuildBadoMashRule(TForm1& Form);
TSe_Component* BuildFarmer(TForm1& Form);
TSe_Component* BuildCircuit(TForm1& Form);
void FreePuzzleForms();
void WirePuzzles(TFConnect& Connect);
