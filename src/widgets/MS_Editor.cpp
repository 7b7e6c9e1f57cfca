/*
 * Lets the base editor handle the key, then fires OnBackspace unless read-only.
 */
#include "widgets/MS_Editor.h"

#include "platform/Keys.h"

void TMS_Editor::KeyDown(uint16_t& Key, uint32_t Shift) {
  TSe_Editor::KeyDown(Key, Shift);
  if (!ReadOnly && Key == platform::VK_BACK) Fire(OnBackspace);
}
