#include "net/FConnect.h"

#include <cstring>

#include "shell/ConstIniMge.h"
#include "shell/FCtrl.h"
#include "shell/GameLink.h"
#include "shell/TimeManage.h"

std::unique_ptr<TFConnect> FConnect;

void TFConnect::SedMsg(uint8_t family, uint8_t subCode) {
  std::string payload;
  if (family == 0 && subCode == 0) {
    payload.assign(1, '\0');  // the logout acknowledgement is the single byte 00
  } else if (family == 37 && subCode == 1) {
    payload = std::string{static_cast<char>(family), static_cast<char>(subCode)};
    if (FCtrl) payload += FCtrl->ServerAddress;
  } else if ((family == 93 && subCode == 1) || (family == 17 && subCode == 0)) {
    payload = std::string{static_cast<char>(family), static_cast<char>(subCode)};
  } else {
    return;
  }
  if (MainGameLink) MainGameLink->CY_AddSedQueue(payload);
}

void TFConnect::RevMsg(uint8_t family, const std::string& payload) {
  // The clock answer carries its data at once, without a sub-code.
  if (family == 17) {
    if (TimeManage) TimeManage->SetServerTime(payload);
    return;
  }
  if (family == 23 && !payload.empty() && static_cast<uint8_t>(payload[0]) == 147) {
    if (ConstIniMge) ConstIniMge->ApplyConstants(payload);
    return;
  }
  if (family != 1 || payload.empty()) return;
  switch (static_cast<uint8_t>(payload[0])) {
    case 9:
      ApplyServerChosen(payload);
      break;
    case 32:
      SendLogoutAck();
      break;
    default:
      break;
  }
}

std::string TFConnect::WriteU16(uint16_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

uint16_t TFConnect::ReadU16(const std::string& bytes) {
  if (bytes.size() < 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8);
}

int32_t TFConnect::ReadI32(const std::string& bytes) {
  if (bytes.size() < 4) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[i]);
  return static_cast<int32_t>(v);
}

double TFConnect::ReadDouble(const std::string& bytes) {
  if (bytes.size() < 8) return 0;
  double v;
  std::memcpy(&v, bytes.data(), 8);
  return v;
}
