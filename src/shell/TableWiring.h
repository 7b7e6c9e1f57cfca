#pragma once

class TDispatcher;

// Binds the table messages to their tables: the role-counter gain notice 8/12 and the lucky-bag
// pages 23/122, and gives the gain notice the local player's name.
void WireTables(TDispatcher& routes);

struct TSendSources;
// What the outgoing messages read of the tables: the item table's check value for 1/1.
void WireTableSources(TSendSources& Sources);
