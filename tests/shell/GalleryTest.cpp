// docs/screens/ is a small gallery, not an archive: every picture there is described in
// docs/screens.md, every picture the page names is there, and the gallery keeps to about thirty
// pictures of a bounded size. Screenshot runs write into the build folder instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr size_t kMostPictures = 32;
constexpr uintmax_t kMostBytes = 16u << 20;

const fs::path kDocs = fs::path(KV9_SOURCE_DIR) / "docs";

std::set<std::string> PicturesOnDisk() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(kDocs / "screens")) names.insert(entry.path().filename().string());
  return names;
}

std::set<std::string> PicturesDescribed() {
  std::ifstream in(kDocs / "screens.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string page = text.str();
  std::set<std::string> names;
  const std::regex link(R"(\]\(screens/([A-Za-z0-9._-]+\.png)\))");
  for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it) names.insert((*it)[1]);
  return names;
}

TEST(Gallery, EveryPictureIsDescribedAndEveryDescribedOneIsThere) {
  const std::set<std::string> onDisk = PicturesOnDisk();
  const std::set<std::string> described = PicturesDescribed();
  ASSERT_FALSE(described.empty()) << "docs/screens.md links no picture";
  for (const std::string& name : onDisk) EXPECT_TRUE(described.count(name)) << name << " is not described in docs/screens.md";
  for (const std::string& name : described) EXPECT_TRUE(onDisk.count(name)) << "docs/screens.md names a missing " << name;
}

TEST(Gallery, StaysSmall) {
  const std::set<std::string> onDisk = PicturesOnDisk();
  EXPECT_LE(onDisk.size(), kMostPictures);
  uintmax_t bytes = 0;
  for (const std::string& name : onDisk) bytes += fs::file_size(kDocs / "screens" / name);
  EXPECT_LE(bytes, kMostBytes);
}

}  // namespace
