/*
 * Hands the NPC biography table row to the base class.
 */
#include "tables/FNpc_Memoir.h"

#include "tables/TableRows.h"

TFNpc_Memoir::TFNpc_Memoir() : TScrambledTable(table_rows::kNpcMemoir) {}
