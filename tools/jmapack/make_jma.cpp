// make_jma: writes a figure sprite archive pair from 8-bit palettised BMP pictures.
//
//   make_jma <program folder> <archive name> <figure> [<figure> ...]
//   <figure> = <id>=<frames of action 0>[:<frames of action 1>...], frames = a.bmp[,b.bmp...]
//
// Writes "jma/<archive name>.jma" and ".jxa" under the program folder. Each frame stands on its
// anchor: the canvas is the picture's width and its height plus 32 (the baseline), the anchor at the
// canvas's bottom centre. The figure's palette is that of its first picture; index 0 is
// transparent, as are pure green and pure blue.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Bmp8.h"
#include "support/FigureArchiveWriter.h"

namespace fa = figure_archive;

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

std::string ReadFigure(const std::string& spec, fa::Figure& figure) {
  const size_t eq = spec.find('=');
  if (eq == std::string::npos || eq == 0) return "figure without <id>=: " + spec;
  try {
    figure.Id = std::stoi(spec.substr(0, eq));
  } catch (const std::exception&) {
    return "bad figure id: " + spec;
  }
  if (figure.Id < 1000) return "figure ids start at 1000: " + spec;
  bool first = true;
  for (const std::string& action : Split(spec.substr(eq + 1), ':')) {
    std::vector<fa::Frame> frames;
    for (const std::string& file : Split(action, ',')) {
      jmapack::Picture8 picture;
      if (std::string error = jmapack::ReadPicture8(file, picture); !error.empty()) return error;
      if (first) figure.Colours = picture.Palette;
      first = false;
      if (picture.Height + 32 > 0xFFFF) return file + ": too high";
      fa::Frame frame = fa::SolidFrame(picture.Width, picture.Height, 0);
      frame.Indices = picture.Indices;
      frames.push_back(std::move(frame));
    }
    if (frames.size() > 255) return "more than 255 frames in one action: " + spec;
    figure.Actions.push_back(std::move(frames));
  }
  if (figure.Actions.empty() || figure.Actions.size() > 79) return "1 to 79 actions per figure: " + spec;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr
        << "usage: make_jma <program folder> <archive name> <id>=<a.bmp>[,<b.bmp>...][:<action 1>...] ...\n";
    return 2;
  }
  std::vector<fa::Figure> figures;
  for (int i = 3; i < argc; ++i) {
    fa::Figure figure;
    if (std::string error = ReadFigure(argv[i], figure); !error.empty()) {
      std::cerr << "make_jma: " << error << "\n";
      return 1;
    }
    figures.push_back(std::move(figure));
  }
  fa::WriteArchive(argv[1], argv[2], figures);
  std::cout << "jma/" << argv[2] << ".jma: " << figures.size() << " figures\n";
  return 0;
}
