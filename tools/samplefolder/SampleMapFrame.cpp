// The map window's pictures in menu\skins\default\: the frames "form_GPS" and "form_GPSFight"
// (746 x 379, the view at (20, 33) and the place list at the right), "Icon_GPS", the markers
// "GPS_BlueRole", "GPS_RedRole", "GPS_GreenRole", "GPS_YellowRole", "GPS_WeaponRole",
// "GPS_EquipRole", "GPS_ItemRole", "GPS_MissionRole" (pins of 12 x 16) and "GPS_DoorPoint", the eight
// arrows "Btn_Arrow_nW" .. "Btn_Arrow_sE" (16 x 16, three state rows) and the buttons "btn_GpsMin",
// "btn_GpsMax" and "btn_GPSCity" (24 x 20, three state rows).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SampleCanvas.h"
#include "SampleRegistry.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kKey = 0x00FF00;  // pure green: transparent

void WriteForm(const fs::path& path, uint32_t edge, uint32_t body) {
  SampleCanvas c(746, 379, body);
  c.Frame(0, 0, 746, 379, edge);
  c.Frame(2, 2, 744, 377, edge);
  c.Rect(3, 3, 743, 28, 0x2A3550);
  // The view's sunken border and the place list's panel.
  c.Frame(18, 31, 566, 363, 0x101018);
  c.Rect(576, 60, 740, 364, 0x1A2030);
  c.Frame(576, 60, 740, 364, edge);
  c.Write(path);
}

// A pin: a disc over a short point.
void WritePin(const fs::path& path, uint32_t colour) {
  SampleCanvas c(12, 16, kKey);
  for (int y = 9; y < 16; ++y)
    for (int x = 0; x < 12; ++x)
      if (std::abs(2 * x - 11) <= 2 * (15 - y)) c.Set(x, y, 0x202020);
  c.Disc(6, 6, 5, 0x202020);
  c.Disc(6, 6, 4, colour);
  c.Set(5, 4, 0xFFFFFF);
  c.Write(path);
}

// Three state rows of a square button with an arrow pointing (dx, dy).
void WriteArrow(const fs::path& path, int dx, int dy) {
  SampleCanvas c(16, 48, kKey);
  for (int row = 0; row < 3; ++row) {
    const int top = row * 16;
    const uint32_t face = row == 0 ? 0x4A5A78 : row == 1 ? 0x6A7EA8 : 0x303C52;
    c.Rect(0, top, 16, top + 16, face);
    c.Frame(0, top, 16, top + 16, 0xC8B070);
    // The arrow: a line from the centre toward the edge and a head.
    for (int i = -5; i <= 5; ++i)
      c.Rect(7 + dx * i / 2, top + 7 + dy * i / 2, 9 + dx * i / 2, top + 9 + dy * i / 2, 0xFFF0C0);
    c.Disc(8 + dx * 4, top + 8 + dy * 4, 2, 0xFFF0C0);
  }
  c.Write(path);
}

// Three state rows of a small button; Mark draws its sign.
template <typename MarkFn>
void WriteButton(const fs::path& path, MarkFn Mark) {
  SampleCanvas c(24, 60, kKey);
  for (int row = 0; row < 3; ++row) {
    const int top = row * 20;
    c.Rect(0, top, 24, top + 20, row == 0 ? 0x4A5A78 : row == 1 ? 0x6A7EA8 : 0x303C52);
    c.Frame(0, top, 24, top + 20, 0xC8B070);
    Mark(c, top);
  }
  c.Write(path);
}

}  // namespace

KV9_SAMPLE_WRITER(MapFrame) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  WriteForm(skin / "form_GPS.bmp", 0xC8B070, 0x262C3C);
  WriteForm(skin / "form_GPSFight.bmp", 0xD06050, 0x3A2226);
  SampleCanvas icon(24, 24, kKey);
  icon.Disc(12, 12, 10, 0x203858);
  icon.Disc(12, 12, 8, 0x58A0E0);
  icon.Line(12, 4, 12, 19, 2, 0xFFFFFF);
  icon.Line(4, 12, 19, 12, 2, 0xFFFFFF);
  icon.Write(skin / "Icon_GPS.bmp");
  const struct {
    const char* name;
    uint32_t colour;
  } pins[] = {{"GPS_BlueRole", 0x3070FF},   {"GPS_RedRole", 0xF03030},    {"GPS_GreenRole", 0x30D050},
              {"GPS_YellowRole", 0xF0E030}, {"GPS_WeaponRole", 0xE08030}, {"GPS_EquipRole", 0xB060F0},
              {"GPS_ItemRole", 0x30E0E0},   {"GPS_MissionRole", 0xFFFFFF}};
  for (const auto& p : pins) WritePin(skin / (std::string(p.name) + ".bmp"), p.colour);
  SampleCanvas door(12, 12, kKey);
  door.Rect(1, 0, 11, 12, 0x402010);
  door.Rect(3, 2, 9, 12, 0xF0A030);
  door.Write(skin / "GPS_DoorPoint.bmp");
  const struct {
    const char* name;
    int dx, dy;
  } arrows[] = {{"Btn_Arrow_nW", -1, -1}, {"Btn_Arrow_n", 0, -1}, {"Btn_Arrow_nE", 1, -1},
                {"Btn_Arrow_w", -1, 0},   {"Btn_Arrow_e", 1, 0},  {"Btn_Arrow_SW", -1, 1},
                {"Btn_Arrow_s", 0, 1},    {"Btn_Arrow_sE", 1, 1}};
  for (const auto& a : arrows) WriteArrow(skin / (std::string(a.name) + ".bmp"), a.dx, a.dy);
  WriteButton(skin / "btn_GpsMin.bmp",
              [](SampleCanvas& c, int top) { c.Rect(6, top + 9, 18, top + 11, 0xFFFFFF); });
  WriteButton(skin / "btn_GpsMax.bmp", [](SampleCanvas& c, int top) {
    c.Rect(6, top + 9, 18, top + 11, 0xFFFFFF);
    c.Rect(11, top + 4, 13, top + 16, 0xFFFFFF);
  });
  WriteButton(skin / "btn_GPSCity.bmp", [](SampleCanvas& c, int top) {
    c.Rect(5, top + 8, 19, top + 16, 0xE0C080);
    c.Rect(7, top + 4, 10, top + 8, 0xE0C080);
    c.Rect(14, top + 4, 17, top + 8, 0xE0C080);
  });
}
