#pragma once
// The server's own record of the logged-in player (message 3, without its family byte).
#include <cstdint>
#include <string>

#include "support/Bytes.h"

namespace testsupport {

// The player Id named "Hero" on map MapNo of scene set Scene at (X, Y), nothing worn.
inline std::string OwnRecord(int32_t id, uint16_t mapNo = 1002, uint16_t scene = 1002, uint16_t x = 300,
                             uint16_t y = 200) {
  Bytes r;
  r.U32(uint32_t(id)).U8(1).U8(0).U8(0).U16(mapNo).U16(scene).U16(x).U16(y).U16(0);
  r.U8(1).U8(1).U8(0).U32(0).U32(0).U8(0);
  r.U16(0).U8(0).U8(0).U8(0).U8(0).F64(0).U8(0).U8(0).U8(0).U8(0).U16(0).Text("Hero");
  return r.b;
}

}  // namespace testsupport
