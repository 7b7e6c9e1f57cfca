// The army emblems: the pixel codec and its drawing, the per-server cache file and the emblem
// messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ArmyFixture.h"
#include "army/Ensign.h"
#include "platform/FileRead.h"

using namespace army_test;

namespace {

// Two pixels share a byte, so pixel P lies in byte P / 2, the even one in the high nibble: 24 is
// the high half of byte 12, and 575, the last of 24 x 24, is the low half of byte 287. A block is
// thus 288 bytes.
TEST(EnsignCodec, PixelsLieColumnByColumnInNibbles) {
  const struct {
    int P;
    size_t Byte;
    bool High;
  } cases[] = {{0, 0, true}, {1, 0, false},  {2, 1, true},     {3, 1, false},
               {4, 2, true}, {24, 12, true}, {575, 287, false}};
  for (const auto& c : cases) {
    TEnsignPixels block{};
    SetEnsignPixel(block, c.P, 0x0A);
    EXPECT_EQ(block[c.Byte], c.High ? 0xA0 : 0x0A) << c.P;
    EXPECT_EQ(GetEnsignPixel(block, c.P), 0x0A) << c.P;
    // Flipping the lowest bit gives the pixel's partner in the same byte: 24 pairs with 25, 575
    // with 574.
    SetEnsignPixel(block, c.P ^ 1, 0x05);  // the other nibble of the byte stays
    EXPECT_EQ(GetEnsignPixel(block, c.P), 0x0A) << c.P;
  }
}

// The buffer starts out as 0x1234 throughout, so Drawn can count written pixels by their changed
// value. A test has to refill it before each further drawing.
class EnsignDrawing : public ::testing::Test {
 protected:
  static constexpr int kW = 40, kH = 30;
  void SetUp() override {
    BuildEnsignPalette();
    buffer.assign(size_t(kW) * kH, 0x1234);
  }
  int Drawn() const {
    int n = 0;
    for (uint16_t p : buffer) n += p != 0x1234;
    return n;
  }
  std::vector<uint16_t> buffer;
};

TEST_F(EnsignDrawing, ClipsPerPixelAndSkipsTheTransparentIndex) {
  TEnsignPixels block{};  // all index 0: $8000, drawn
  // Row 0, column -5: five of the 24 columns fall off the left edge and 19 remain, in columns 0 to
  // 18. The row pitch is in bytes, two per pixel.
  DrawEnsignToBuffer(kW, kH, block, 0, -5, kW * 2, buffer.data());
  EXPECT_EQ(Drawn(), 19 * 24);
  EXPECT_EQ(buffer[0], 0x8000);
  EXPECT_EQ(buffer[19], 0x1234);

  buffer.assign(buffer.size(), 0x1234);
  // Starting on the last row leaves one row of 24 pixels inside the buffer.
  DrawEnsignToBuffer(kW, kH, block, kH - 1, 0, kW * 2, buffer.data());
  EXPECT_EQ(Drawn(), 24);
  EXPECT_EQ(buffer[size_t((kH - 1) * kW)], 0x8000);

  buffer.assign(buffer.size(), 0x1234);
  // 255 puts index 15 in both nibbles, the one that is not drawn.
  block.fill(255);
  DrawEnsignToBuffer(kW, kH, block, 2, 2, kW * 2, buffer.data());
  EXPECT_EQ(Drawn(), 0);
}

class ArmyEnsigns : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    root = folder.root();
    army_seams::ShellHooks.ProgramFolder = [this] { return root; };
    army_seams::ShellHooks.ServerNumber = [] { return int32_t{1}; };
    std::filesystem::create_directories(root + "Public/Ensign/Server1");
  }
  std::string CacheFile() const { return root + "Public/Ensign/Server1/AllOrgEnsign.dat"; }
  // A cache record takes 296 bytes: id, 288 bytes of pixels, version, three zero bytes. The emblem
  // message orders them differently, with the version before the pixels and no padding.
  static std::string Record(int32_t id, uint8_t version, uint8_t fill) {
    return Le32(id) + std::string(288, char(fill)) + char(version) + std::string(3, '\0');
  }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the manager reads it.
  void WriteCache(const std::string& bytes) const { std::ofstream(CacheFile(), std::ios::binary) << bytes; }
  static std::string Announce(std::initializer_list<std::pair<int32_t, uint8_t>> armies) {
    std::string p = "\x1F";
    for (const auto& [id, version] : armies) p += Le32(id) + char(version);
    return p;
  }
  std::string root;
};

TEST_F(ArmyEnsigns, TheCacheSparesTheRequestForArmiesAtTheirVersion) {
  WriteCache(Record(5, 1, 0x11) + Record(6, 2, 0x22));
  Army().ReceiveEnsignIndex(Announce({{5, 1}, {6, 2}}));
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(Army().Ensigns.size(), 2u);
  EXPECT_EQ(Army().EnsignIndexOf(6), 1);

  // The cache holds version 2 of army 6, so announcing 3 keeps its emblem out of the list and
  // sends its id in the request.
  Army().ReceiveEnsignIndex(Announce({{5, 1}, {6, 3}}));  // 6 has a newer emblem
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "\x27\x13" + Le32(6));
  EXPECT_EQ(Army().Ensigns.size(), 1u);
  EXPECT_TRUE(Army().MissingEnsigns.empty());

  std::filesystem::remove(CacheFile());
  sent.clear();
  Army().ReceiveEnsignIndex(Announce({{5, 1}}));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x27\x13", 2));  // no file: the request goes out empty
}

TEST_F(ArmyEnsigns, SavingWritesTheListWholeAndNothingWithoutEmblems) {
  WriteCache("old");
  Army().SaveEnsignFile();
  EXPECT_EQ(platform::ReadWholeFile(CacheFile()).Text(), "old");
  // No explicit save stands between this call and the read below: receiving emblems writes the
  // file by itself.
  Army().ReceiveEnsigns("\x20" + Le32(7) + char(4) + std::string(288, char(0x33)) + Le32(8) + char(1) +
                        std::string(100, '\0'));  // the second entry is cut: ignored
  ASSERT_EQ(Army().Ensigns.size(), 1u);
  const std::string first(platform::ReadWholeFile(CacheFile()).Text());
  EXPECT_EQ(first, Record(7, 4, 0x33));
  // Saving again must leave the same 296 bytes; appending would double them.
  Army().SaveEnsignFile();
  EXPECT_EQ(platform::ReadWholeFile(CacheFile()).Text(), first);
}

TEST_F(ArmyEnsigns, OwnAndForcedEmblems) {
  Player->ArmyId = 7;
  Army().ReceiveOwnEnsign("\x1E\x02" + std::string(288, char(0x44)));
  EXPECT_EQ(Player->TitleIcon, 0);
  EXPECT_EQ(boxes.back(), B5("本團團徽更新") + ",3000");
  EXPECT_FALSE(std::filesystem::exists(CacheFile()));

  EXPECT_EQ(TCY_OrganManage::SampleEnsignPath(12), "user\\sample12.ens");
  EXPECT_EQ(TCY_OrganManage::SampleEnsignPath(3), "user\\sample03.ens");
  std::filesystem::create_directories(root + "user");
  std::ofstream(root + "user/sample03.ens", std::ios::binary) << std::string(288, char(0x55));
  // The message carries a sample number instead of pixels: 3 leads to sample03.ens, whose 0x55
  // bytes end up in the emblem.
  Army().ReceiveForcedEnsign("\x22" + Le32(7) + "\x03");
  EXPECT_EQ(Army().Ensigns[0].Pixels[0], 0x55);
  EXPECT_EQ(boxes.back(), B5("團徽已強制更改") + ",3000");
}

}  // namespace
