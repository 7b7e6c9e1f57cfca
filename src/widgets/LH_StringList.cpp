/*
 * Pushes, erases and clears texts and colours together, so an index means the same line in both
 * vectors.
 */
#include "widgets/LH_StringList.h"

int TLH_StringList::AddColored(const std::string& Text, uint32_t Color) {
  Lines.push_back(Text);
  Colors.push_back(Color);
  return Count() - 1;
}

void TLH_StringList::Clear() {
  Lines.clear();
  Colors.clear();
}

bool TLH_StringList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return false;
  Lines.erase(Lines.begin() + Index);
  Colors.erase(Colors.begin() + Index);
  return true;
}
