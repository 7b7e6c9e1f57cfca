#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCY_WmgData;

// One actor of a step: whether the step moves it, its record and its talk.
struct rMovieActor {
  uint8_t Applies = 0;
  std::array<uint8_t, 43> Record{};
  std::array<uint8_t, 4> Talk{};
};

// One step of a cut-scene: when it starts, what its actors, camera, sound and screen do.
struct rMovieStep {
  std::array<uint8_t, 6> Head{};
  std::array<rMovieActor, 6> Party{};     // 1..5
  std::array<rMovieActor, 101> Actors{};  // 1..100
  std::array<uint8_t, 12> Camera{};
  std::array<uint8_t, 11> Sound{};
  std::array<uint8_t, 2> Shake{};
  std::array<uint8_t, 5> Fade{};
  std::array<uint8_t, 5> Reserved{};
  std::array<uint8_t, 2> Weather{};
  std::array<uint8_t, 21> Background{};
  std::array<uint8_t, 84> Captions{};
  std::array<uint8_t, 11> Music{};
  uint8_t Click = 0;
};

struct rMovieLight {
  uint8_t StartStep = 0;
  std::array<uint8_t, 54> Record{};
  std::array<uint8_t, 5> Repeat{};
};

struct rMovieBmpLight {
  uint8_t StartStep = 0;
  std::array<uint8_t, 63> Record{};
};

// A whole cut-scene script. Index 0 of the actor and light arrays is not used.
struct rMovieScript {
  static constexpr int kMaxSteps = 100;
  static constexpr int kMaxActors = 100;
  static constexpr int kMaxParty = 5;
  static constexpr int kMaxLights = 150;

  std::array<uint8_t, 20> Head{};
  std::array<uint16_t, 101> NpcIds{};
  std::array<rMovieStep, kMaxSteps + 1> Steps{};
  std::array<rMovieLight, kMaxLights + 1> Lights{};
  uint8_t Letterbox = 0;
  uint8_t FreeCamera = 0;
  std::array<rMovieBmpLight, kMaxLights + 1> BmpLights{};

  uint8_t StepCount() const { return Head[0]; }
  uint8_t ActorCount() const { return Head[16]; }
  uint8_t LightCount() const { return Head[17]; }
  uint8_t BmpLightCount() const { return Head[18]; }
  bool EndsWithTransition() const { return Head[19] != 0; }
};

// Little-endian fields of the script's byte records.
namespace movie_fields {
uint16_t U16(const uint8_t* Bytes, size_t At);
int32_t I32(const uint8_t* Bytes, size_t At);
// A short string: a length byte (cut to the room) and the text.
std::string ShortString(const uint8_t* Bytes, size_t Room);
}  // namespace movie_fields

// Loads cut-scene scripts (".ctn" entries of Data\Movie.MMG). The header gives the stored size of
// every record kind; each record is read into a slot of fixed size whose tail keeps its default.
class TFMovieData {
 public:
  static constexpr uint16_t kMaxHeader = 56;

  // Root: the program folder; the pack is read into memory when it exists.
  explicit TFMovieData(const std::string& Root);
  ~TFMovieData();

  void Reset();
  // False (the script all zero) for a missing pack or entry, a damaged or refused script.
  bool LoadMovie(std::string_view Name);
  // Parses a script's bytes; false, the script all zero, on any fault.
  bool Parse(const std::vector<uint8_t>& Bytes);

  std::unique_ptr<rMovieScript> Script;

 private:
  std::unique_ptr<TCY_WmgData> pack_;
};
