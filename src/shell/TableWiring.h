#pragma once

class TDispatcher;

// Binds the table messages to their tables: the role-counter gain notice 8/12 and the lucky-bag
// pages 23/122, and gives the gain notice the local player's name.
void WireTables(TDispatcher& routes);
