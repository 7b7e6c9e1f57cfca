// Random payloads through the test server's request reader: it never reads past a payload, and a
// byte it marks secret never shows in the hex.
// ctest runs: 3000
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/RequestDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string payload(reinterpret_cast<const char*>(data), size);
  const TDecodedRequest request = TRequestDecoder::Decode(payload);
  if (request.SecretBytes.size() != payload.size()) std::abort();
  const std::string hex = TRequestDecoder::MaskedHex(payload, request.SecretBytes);
  for (size_t i = 0; i < payload.size(); ++i) {
    if (request.SecretBytes[i] && hex.compare(i * 3, 2, "**") != 0) std::abort();
  }
  TRequestDecoder::Describe(payload);
  return 0;
}
