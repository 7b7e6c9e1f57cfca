#pragma once

class TFConnect;

// Wires what figures wear: the worn-list, dye, equipment-set and costume messages, the dye digits
// that other subsystems ask for, and the costume-mode request.
void WireLooks(TFConnect& connect);
