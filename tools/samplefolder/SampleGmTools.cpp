// The game-master tools' memo frame "memo1" (50 x 50, a dark body in a thin light rim) in
// menu\skins\default\; the buttons "btn_module", the editors "editorBG" and the frame "form_module"
// come with the other windows' pictures.
#include <filesystem>

#include "SampleCanvas.h"
#include "SampleRegistry.h"

KV9_SAMPLE_WRITER(GmTools) {
  const std::filesystem::path skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleCanvas memo(50, 50, 0x101820);
  memo.Frame(0, 0, 50, 50, 0x8090A0);
  memo.Frame(1, 1, 49, 49, 0x405060);
  memo.Write(skin / "memo1.bmp");
}
