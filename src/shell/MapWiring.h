#pragma once
#include "platform/Display.h"

// Wires the map's seams (message box, music, sound areas) to their owners; undone at shut-down.
void WireMapSeams(platform::Dialogs* dialogs);
void UnwireMapSeams();
