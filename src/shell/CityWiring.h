#pragma once

class TFConnect;

// The city table and the city-war manager: family 41's city messages, and the city and war-side
// look-ups of the fight, the figures, the items, the scene change and the army.
void WireCities(TFConnect& Connect);
