#pragma once

class TFConnect;

// Wires the party questions, the mentor records, the players' titles, the escort consignments,
// the placed map figures and the map monster list.
void WireParty(TFConnect& connect);
