/*
 * Puts a fixed Big5 notice straight after the path given.
 */
#include "runtime/DamagedFile.h"

#include "runtime/Big5Text.h"

std::string DamagedFileText(const std::string& windowsPath) {
  return windowsPath + B5("檔案損毀，請重新安裝遊戲");
}
