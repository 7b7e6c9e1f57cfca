/*
 * Holds the program version as four bytes and reads it back as one number or as dotted text.
 * ReadClientVersion passes the build macros to StoreClientVersion, which narrows them; both
 * getters then work from the stored bytes.
 */
#include "shell/ProgramVersion.h"

#include "BuildVersion.h"
#include "runtime/RunTime.h"

uint8_t ClientVersionMajor = 1;
uint8_t ClientVersionMinor = 0;
uint8_t ClientVersionRelease = 0;
uint8_t ClientVersionBuild = 0;

namespace {
// The comma expression runs the read while this file's statics are initialised.
const bool kVersionRead = (ReadClientVersion(), true);
}  // namespace

void StoreClientVersion(uint32_t major, uint32_t minor, uint32_t release, uint32_t build) {
  ClientVersionMajor = static_cast<uint8_t>(major);
  ClientVersionMinor = static_cast<uint8_t>(minor);
  ClientVersionRelease = static_cast<uint8_t>(release);
  ClientVersionBuild = static_cast<uint8_t>(build);
}

// A version without a fourth part leaves the macro empty; "+ 0" makes that 0.
void ReadClientVersion() {
  StoreClientVersion(KV9_VERSION_MAJOR + 0, KV9_VERSION_MINOR + 0, KV9_VERSION_RELEASE + 0,
                     KV9_VERSION_BUILD + 0);
}

int GetClientVersionNumber() {
  return ClientVersionMajor * 10000 + ClientVersionMinor * 1000 + ClientVersionRelease * 100 +
         ClientVersionBuild;
}

std::string GetClientVersionText() {
  return rtl::Format("%d.%d.%d.%d", ClientVersionMajor, ClientVersionMinor, ClientVersionRelease,
                     ClientVersionBuild);
}
