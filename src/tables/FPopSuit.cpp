/*
 * Hands the outfit table row to the base class.
 */
#include "tables/FPopSuit.h"

#include "tables/TableRows2.h"

TFPopSuit::TFPopSuit() : TScrambledTable(table_rows::kPopSuit) {}
