#pragma once
#include <string>

class TFConnect;

// The holiday, experience-bonus, event-buff and transformation tables: created and loaded after
// the game tables, freed before them.
void CreateGrowthTables(const std::string& ProgramFolder);
void FreeGrowthTables();

// Connects the prompts, the buff window and the character messages to those tables.
void WireGrowthTables();
