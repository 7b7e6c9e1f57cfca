// The buff window's pictures in menu\skins\default\: the nine animated icons ("buff1" .. "buff6",
// "Buff7" .. "Buff9" and the boost's second look "Buff5_1"), each a strip of 32 x 32 frames stacked
// downward on the green key, and the empty experience bar "IcoExpEmpty" of its detail box.
#include "SampleCanvas.h"
#include "SampleRegistry.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kInk = 0xFFF4D0;

struct Look {
  const char* Name;
  int Frames;
  uint32_t Body;
  char Mark;  // '!' warning, '+' bonus, '*' star, 'x' curse, 'z' tired
};

constexpr Look kLooks[] = {{"buff1", 6, 0xB04030, '!'}, {"buff2", 6, 0xB07030, '!'},
                           {"buff4", 6, 0xC8A030, '*'}, {"buff3", 14, 0x7050C0, '*'},
                           {"buff5", 4, 0x30A050, '+'}, {"Buff5_1", 4, 0x508070, '+'},
                           {"buff6", 4, 0x505060, 'x'}, {"Buff7", 6, 0x806040, 'z'},
                           {"Buff8", 6, 0x3070C0, '+'}, {"Buff9", 6, 0xD06090, '*'}};

void Mark(SampleCanvas& c, int top, char mark) {
  const int cx = 16, cy = top + 16;
  switch (mark) {
    case '!':
      c.Rect(cx - 1, cy - 8, cx + 2, cy + 3, kInk);
      c.Rect(cx - 1, cy + 5, cx + 2, cy + 8, kInk);
      break;
    case '+':
      c.Rect(cx - 7, cy - 1, cx + 8, cy + 2, kInk);
      c.Rect(cx - 1, cy - 7, cx + 2, cy + 8, kInk);
      break;
    case 'x':
      c.Line(cx - 6, cy - 6, cx + 6, cy + 6, 2, kInk);
      c.Line(cx - 6, cy + 6, cx + 6, cy - 6, 2, kInk);
      break;
    case 'z':
      c.Rect(cx - 6, cy - 6, cx + 7, cy - 4, kInk);
      c.Line(cx + 5, cy - 5, cx - 6, cy + 5, 2, kInk);
      c.Rect(cx - 6, cy + 5, cx + 7, cy + 7, kInk);
      break;
    default:
      c.Line(cx, cy - 8, cx, cy + 8, 2, kInk);
      c.Line(cx - 8, cy, cx + 8, cy, 2, kInk);
      c.Line(cx - 5, cy - 5, cx + 5, cy + 5, 2, kInk);
      c.Line(cx - 5, cy + 5, cx + 5, cy - 5, 2, kInk);
      break;
  }
}

// Each frame breathes: the disc's rim grows and shrinks by a pixel or two around the mark.
void Animation(const fs::path& path, const Look& look) {
  SampleCanvas c(32, 32 * look.Frames, kKey);
  for (int f = 0; f < look.Frames; ++f) {
    const int top = f * 32, swell = f % 3;
    c.Disc(16, top + 16, 12 + swell, 0x202020);
    c.Disc(16, top + 16, 11 + swell, look.Body);
    Mark(c, top, look.Mark);
  }
  c.Write(path);
}

}  // namespace

KV9_SAMPLE_WRITER(Buffs) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  for (const Look& look : kLooks) Animation(skin / (std::string(look.Name) + ".bmp"), look);
  SampleCanvas bar(100, 10, 0x1A2030);
  bar.Frame(0, 0, 100, 10, 0x8A7A58);
  bar.Write(skin / "IcoExpEmpty.bmp");
}
