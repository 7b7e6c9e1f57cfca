#pragma once

class TDispatcher;

// Wires the map event engine: its figures and player, its flags in the family-20 replies, the
// scene change, the NPC messages of family 22, NPC and door clicks, the world entry and 5/4.
void WireEvents(TDispatcher& routes);

class TFuncsManage;
// The door lights and the minimap's place list follow the map switches; wired when the switches
// are built (loading thread).
void WireEventSwitches(TFuncsManage& Funcs);
