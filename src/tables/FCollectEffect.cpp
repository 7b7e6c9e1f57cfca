/*
 * Binds the shared scrambled-table code to the kCollectEffect row.
 */
#include "tables/FCollectEffect.h"

#include "tables/TableRows2.h"

TFCollectEffect::TFCollectEffect() : TScrambledTable(table_rows::kCollectEffect) {}
