#pragma once

class TFConnect;

// Connects the item and equipment managers: their family-23 routes, the action time bar's staged
// drop and dig, and the player values and windows their checks ask.
void WireItemManagers(TFConnect& Connect);
