#pragma once
#include <string>

namespace platform {
class Dialogs;
}

// Loading messages of the tables (Big5): always a line in the developer memo, and the platform's
// message box too once start-up has given one (none in tools, fuzzers and benchmarks).
void ShowTableMessage(const std::string& big5Text);
void SetTableMessageBox(platform::Dialogs* dialogs);
