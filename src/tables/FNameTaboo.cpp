/*
 * Hands the name-taboo table row to the base class.
 */
#include "tables/FNameTaboo.h"

#include "tables/TableRows2.h"

TFNameTaboo::TFNameTaboo() : TTabooTable(table_rows::kNameTaboo) {}
