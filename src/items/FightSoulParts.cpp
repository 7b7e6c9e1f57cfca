/*
 * Small helpers that create a button, draw a picture by name and send a request.
 */
#include "items/FightSoulParts.h"

#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "widgets/Se_FixedButton.h"

namespace fight_soul {

TSe_FixedButton* Button(TSe_GrBasic& Parent, const char* Picture, int32_t X, int32_t Y, int32_t Width,
                        int32_t Height) {
  auto* b = new TSe_FixedButton(&Parent);
  b->SetupPicture(Picture, X, Y, Width, Height, false);
  return b;
}

void DrawPicture(const char* Name, int32_t X, int32_t Y) {
  if (!Se_CachePicDB) return;
  const int index = Se_CachePicDB->FindPicture(Name);
  if (index >= 0) Se_CachePicDB->Draw(index, X, Y);
}

// SedMsg takes only the two numbers, so the fields must be in FightSoulArgs before the call.
// Without a connection the request is dropped, not queued.
void Send(uint8_t Family, uint8_t Sub, const std::string& Fields) {
  if (!FConnect) return;
  FightSoulArgs = Fields;
  FConnect->SedMsg(Family, Sub);
  FightSoulArgs.clear();
}

}  // namespace fight_soul
