#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The four-number lottery: its 61/11..61/13 routes, its row in the window table, the money menu's
// lottery button and its step of the reset to the login state.
TSe_Component* BuildLottoFour(TForm1& Form);
void FreeLottoFour();
void WireLottoFour(TFConnect& Connect);
