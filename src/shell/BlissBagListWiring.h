#pragma once

class TForm1;
class TSe_Component;

// The lucky-bag list: built hidden with the game windows, opened by a right click on a lucky bag in
// any item icon, hidden when the server replaces the lucky-bag table.
TSe_Component* BuildBlissBagList(TForm1& Form);
void FreeBlissBagList();
