#include "NoticeSteps.h"

#include "net/PayloadCodec.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Head(uint8_t Family, uint8_t Sub) {
  return std::string{char(Family), char(Sub)};
}

}  // namespace

std::string TransformLook(int32_t Id, uint16_t Npc) {
  return Head(5, 20) + C::WriteI32(Id) + C::WriteU16(Npc);
}

std::string PlayerRenamed(int32_t Id, const std::string& Name) {
  return Head(1, 35) + C::WriteI32(Id) + Name;
}

std::string StallLicence(double Until, uint8_t Places) {
  return Head(23, 79) + C::WriteDouble(Until) + std::string(1, char(Places));
}

}  // namespace testserver
