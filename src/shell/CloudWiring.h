#pragma once

// Wires the drifting clouds: laid out when the local player arrives on an outdoor map.
void WireClouds();
