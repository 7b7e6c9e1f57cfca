#pragma once
#include <functional>

// Connects the item widgets' hooks to the item table, the local player, the map, the clocks and
// the item manager's least form. PressIsDoubleClick reads the main form's double-click flag.
void WireItemHooks(std::function<bool()> PressIsDoubleClick);
void UnwireItemHooks();
