#pragma once

class TFConnect;

// Connects the ground-item manager: its family-23 routes, the end of a falling-item effect and
// the message box's question whether an element is a ground item.
void WireGround(TFConnect& Connect);
