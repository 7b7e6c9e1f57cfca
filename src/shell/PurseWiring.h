#pragma once

class TFConnect;

// Connects the local player's purse, bags, boxes, counters, achievements and flags to the route
// table, the money replies, the message box, the clock, the feature switches and the title table.
void WirePurse(TFConnect& connect);
