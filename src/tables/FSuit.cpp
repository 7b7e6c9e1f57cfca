/*
 * Binds the equipment set table to its row description for loading.
 */
#include "tables/FSuit.h"

#include "tables/TableRows2.h"

TFSuit::TFSuit() : TScrambledTable(table_rows::kSuit) {}
