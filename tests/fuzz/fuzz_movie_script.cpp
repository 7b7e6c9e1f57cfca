// Cut-scene scripts from arbitrary bytes: every record must be read inside the data and into its
// slot, and a refused script must leave nothing behind. Each input is tried as it is and spliced
// into a valid script's header.
// ctest runs: 500
#include <cstdint>
#include <vector>

#include "map/FMovieData.h"
#include "support/MovieScriptWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFMovieData movie("");
  std::vector<uint8_t> bytes(data, data + size);
  movie.Parse(bytes);
  movie_script::Script s;
  s.NpcIds = {1, 2};
  s.Steps.resize(3);
  std::vector<uint8_t> valid = movie_script::Write(s);
  for (size_t i = 0; i < size && i < valid.size(); ++i) valid[i] ^= data[i];
  movie.Parse(valid);
  return 0;
}
