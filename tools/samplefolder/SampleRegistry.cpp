/*
 * Builds the shared writer map on first call, so registration order across files doesn't matter.
 */
#include "SampleRegistry.h"

std::map<std::string, SampleWriter>& RegisteredSampleWriters() {
  static std::map<std::string, SampleWriter> writers;
  return writers;
}
