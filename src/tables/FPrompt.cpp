/*
 * Hands the prompt table row to the base class.
 */
#include "tables/FPrompt.h"

#include "tables/TableRows2.h"

TFPrompt::TFPrompt() : TScrambledTable(table_rows::kPrompt) {}
