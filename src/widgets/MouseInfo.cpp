/*
 * Stores cursor kinds for game and interface; the later call decides OverUI.
 */
#include "widgets/MouseInfo.h"

void TMouseInfo::SetGameCursor(int32_t Kind) {
  if (Kind != -1) GameCursor = Kind;
  OverUI = false;
}

void TMouseInfo::SetUICursor(int32_t Kind) {
  if (Kind != -1) UICursor = Kind;
  OverUI = true;
}
