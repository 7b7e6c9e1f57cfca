#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The wardrobe: built hidden with the game windows, toggled and fed its drops by the equipment
// window, filled by family 83; item use reads its open cabinet and stable slots.
TSe_Component* BuildFittingRoom(TForm1& Form);
void FreeFittingRoom();
void WireWardrobe(TFConnect& Connect);
