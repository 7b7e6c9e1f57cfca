#pragma once
#include <cstdint>
#include <vector>

// One 64 x 64 tile of a JPEG picture: pixels only while decoded.
struct TSe_JpgTile {
  std::vector<uint16_t> Pixels;  // 64 x 64 5-6-5 pixels plus 8 spare, empty while not decoded
  uint8_t Decoded = 0;
  int32_t UseCounter = 0;  // frames on screen minus frames off screen, at most 100000
};

// The tiles of one JPEG picture; only whole tiles are kept, the right and bottom remainders are
// never shown.
struct TSe_JpgGrids {
  static constexpr int32_t kTileSize = 64;

  std::vector<std::vector<TSe_JpgTile>> Tiles;  // [column][row]
  int32_t TileWidth = kTileSize;
  int32_t TileHeight = kTileSize;
  uint16_t Columns = 0;
  uint16_t Rows = 0;
  uint16_t DecodedTiles = 0;

  void Resize(int32_t pictureWidth, int32_t pictureHeight) {
    Columns = static_cast<uint16_t>(pictureWidth > 0 ? pictureWidth / kTileSize : 0);
    Rows = static_cast<uint16_t>(pictureHeight > 0 ? pictureHeight / kTileSize : 0);
    Tiles.assign(Columns, std::vector<TSe_JpgTile>(Rows));
    DecodedTiles = 0;
  }
};
