/*
 * Binds the NPC talk table to its row description for loading.
 */
#include "tables/FTalk.h"

#include "tables/TableRows2.h"

TFTalk::TFTalk() : TScrambledTable(table_rows::kTalk) {}
