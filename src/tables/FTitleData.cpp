/*
 * Binds the title table to its row description for loading.
 */
#include "tables/FTitleData.h"

#include "tables/TableRows2.h"

TFTitleData::TFTitleData() : TScrambledTable(table_rows::kTitle) {}
