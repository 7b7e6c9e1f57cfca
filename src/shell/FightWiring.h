#pragma once

class TFConnect;

// Binds the fight messages of families 11 and 22 to the fight controller, and wires what the fight
// asks of the shell (pause, transitions, music) and what the rest of the client asks of the fight.
void WireFight(TFConnect& Connect);
