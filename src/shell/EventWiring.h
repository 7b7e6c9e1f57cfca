#pragma once

// Wires the map event engine: its figures and player, its flags in the family-20 replies, the
// scene change, the NPC messages of family 22, NPC and door clicks and the world entry.
void WireEvents();

class TFuncsManage;
// The door lights follow the map switches; wired when the switches are built (loading thread).
void WireEventSwitches(TFuncsManage& Funcs);
