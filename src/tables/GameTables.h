#pragma once
#include <string>

namespace platform {
class Dialogs;
}

// Creates and loads the game tables in their start-up order, from the program folder. Tables that
// exist already are kept (a repeated start-up creates only what is missing). Loading messages go to
// messageBox (may be null) and to the developer memo. Never throws for a bad table.
void CreateGameTables(const std::string& programFolder, platform::Dialogs* messageBox);
// Frees them in reverse order.
void FreeGameTables();
