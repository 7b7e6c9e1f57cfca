/*
 * Tests Ogg decoding on two levels: TOggFileStream, which gives a file's sound as 16-bit PCM with
 * sizes, positions and seeks in decoded bytes, and TAudioOggFileStream, which plays such a stream
 * on a device. Files are encoded afresh in a TempFolder, and damaged ones are made by cutting or
 * changing those bytes. Failures come as exceptions, whose texts are compared letter for letter
 * through ErrorOf.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "OggFixtures.h"
#include "platform/NullAudioDevice.h"
#include "shell/AudioOggFileStream.h"
#include "shell/OggFileStream.h"

namespace {

using sound_fixtures::EncodeSineOgg;
using sound_fixtures::TempFolder;

std::vector<char> ReadAll(TOggStream& stream) {
  // The extra 4096 bytes give a stream that returns more than GetSize room to show it; a buffer of
  // the exact size would hide the surplus.
  std::vector<char> pcm(static_cast<size_t>(stream.GetSize()) + 4096);
  pcm.resize(static_cast<size_t>(stream.Read(pcm.data(), static_cast<int64_t>(pcm.size()))));
  return pcm;
}

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  // An action that throws nothing gives an empty text, which fails the comparison with an expected
  // message.
  return "";
}

TEST(OggStream, SizeFormatAndOneSecondBufferFollowTheFile) {
  struct Case {
    int channels;
    long rate;
    int frames;
    uint32_t bufferBytes;
  };
  // The player's buffer holds one second whatever the length of the file: 44100 * 4 = 176400,
  // 22050 * 2 = 44100 and 11025 * 4 = 44100 bytes, the last for a file of only 777 frames.
  const Case cases[] = {{2, 44100, 30000, 176400}, {1, 22050, 12345, 44100}, {2, 11025, 777, 44100}};
  TempFolder folder;
  platform::NullAudioDevice device;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate);
    const std::string file = folder.Write("tone.ogg", EncodeSineOgg(c.channels, c.rate, c.frames));
    TOggFileStream stream(file);
    EXPECT_EQ(stream.GetSize(), int64_t{2} * c.channels * c.frames);
    EXPECT_EQ(stream.Format().samplesPerSec, static_cast<uint32_t>(c.rate));
    EXPECT_EQ(stream.Format().channels, c.channels);
    EXPECT_EQ(stream.Format().bitsPerSample, 16);
    EXPECT_EQ(stream.Format().BlockAlign(), 2 * c.channels);
    EXPECT_EQ(ReadAll(stream).size(), static_cast<size_t>(stream.GetSize()));
    EXPECT_EQ(stream.Position(), stream.GetSize());

    TAudioOggFileStream player(device);
    player.SetFileName(file);
    EXPECT_EQ(player.BufferSize(), c.bufferBytes);
  }
}

TEST(OggStream, SeeksClampToTheDataAndDecodeFromThere) {
  TempFolder folder;
  const int frames = 20000;
  const std::string file = folder.Write("tone.ogg", EncodeSineOgg(2, 44100, frames));
  // One decode straight through from the start is the measure for what each seek must deliver.
  TOggFileStream reference(file);
  const std::vector<char> whole = ReadAll(reference);
  const int64_t size = 4 * frames;

  TOggFileStream stream(file);
  struct Case {
    int64_t offset;
    TSeekOrigin origin;
    int64_t expected;
  };
  // The order of the rows matters, as the soCurrent ones count from the row before. With a size of
  // 80000, INT64_MIN starts from the end and clamps to 0, INT64_MAX starts from 0 and clamps to
  // 80000, and the last row steps back from 40000 to 39996.
  const Case cases[] = {
      {4000, TSeekOrigin::soBeginning, 4000},
      {-8, TSeekOrigin::soBeginning, 0},
      {size + 400, TSeekOrigin::soBeginning, size},
      {-400, TSeekOrigin::soEnd, size - 400},
      {40, TSeekOrigin::soEnd, size},
      {INT64_MIN, TSeekOrigin::soCurrent, 0},
      {INT64_MAX, TSeekOrigin::soCurrent, size},
      {size / 2, TSeekOrigin::soBeginning, size / 2},
      {-4, TSeekOrigin::soCurrent, size / 2 - 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset);
    EXPECT_EQ(stream.Seek(c.offset, c.origin), c.expected);
    EXPECT_EQ(stream.Position(), c.expected);
    std::vector<char> part(256);
    const int64_t got = stream.Read(part.data(), 256);
    // At the very end nothing is left, and the read gives 0 bytes instead of an error.
    const int64_t expectedBytes = std::min<int64_t>(256, size - c.expected);
    ASSERT_EQ(got, expectedBytes);
    EXPECT_EQ(0, std::memcmp(part.data(), whole.data() + c.expected, static_cast<size_t>(got)));
    // The read has moved the position, so it is put back for a following soCurrent row to start
    // from the expected place.
    stream.Seek(c.expected, TSeekOrigin::soBeginning);
  }
  stream.Rewind();
  EXPECT_EQ(stream.Position(), 0);
  std::vector<char> start(64);
  stream.Read(start.data(), 64);
  EXPECT_EQ(0, std::memcmp(start.data(), whole.data(), 64));
}

TEST(OggStream, ErrorTexts) {
  TempFolder folder;
  const std::string ogg = EncodeSineOgg(1, 8000, 4000);
  const std::string good = folder.Write("good.ogg", ogg);
  // Sixty bytes end before the Vorbis headers are complete, so the stream cannot be opened at all,
  // unlike one cut in its body.
  const std::string cutInHeaders = folder.Write("cut.ogg", ogg.substr(0, 60));
  const std::string notOgg = folder.Write("text.ogg", "just some text, not a sound");

  EXPECT_EQ(ErrorOf([&] { TOggFileStream stream(cutInHeaders); }), "Open ogg file failed !");
  EXPECT_EQ(ErrorOf([&] { TOggFileStream stream(notOgg); }), "Open ogg file failed !");
  EXPECT_EQ(ErrorOf([&] { TOggFileStream stream(folder.Path()); }), "Open ogg file failed !");
  // A missing file gets another text than a damaged one, and it has to name the file.
  EXPECT_NE(ErrorOf([&] { TOggFileStream stream(folder.Path() + "missing.ogg"); }).find("missing.ogg"),
            std::string::npos);

  TOggFileStream stream(good);
  // The stream is already open from its constructor, and that is reported whatever the arguments
  // are.
  EXPECT_EQ(ErrorOf([&] { stream.Open(nullptr, {}); }), "Stream has already been opened");
  stream.Close();
  EXPECT_EQ(stream.GetSize(), 0);
  char byte;
  EXPECT_EQ(ErrorOf([&] { stream.Read(&byte, 1); }), "Stream not opend");
}

TEST(OggStream, ATruncatedBodyDecodesWhatIsThere) {
  TempFolder folder;
  const std::string ogg = EncodeSineOgg(2, 44100, 4 * 44100);
  const std::string file = folder.Write("short.ogg", ogg.substr(0, ogg.size() * 6 / 10));
  TOggFileStream stream(file);
  EXPECT_GT(stream.GetSize(), 0);
  // Four whole seconds would be 705600 bytes. The size must be that of the part still there, so
  // that a reader who trusts GetSize gets exactly that many bytes.
  EXPECT_LT(stream.GetSize(), 4 * 4 * 44100);
  EXPECT_EQ(ReadAll(stream).size(), static_cast<size_t>(stream.GetSize()));
}

TEST(AudioOggFileStream, SameNameKeepsTheDecoderNewNameReplacesIt) {
  TempFolder folder;
  const std::string first = folder.Write("a.ogg", EncodeSineOgg(2, 44100, 50000));
  const std::string second = folder.Write("b.ogg", EncodeSineOgg(1, 22050, 10000));
  platform::NullAudioDevice device;
  TAudioOggFileStream player(device);
  player.Looped = true;
  player.SetFileName(first);
  TCustomWaveStream2* decoder = player.WaveStream();
  player.Play();
  device.Render(4410);
  // The position counts what was heard, not what was decoded ahead: 4410 frames of 4 bytes, while
  // the buffer holds up to a second.
  const int64_t heard = player.Position();
  EXPECT_EQ(heard, 4410 * 4);

  // The same name again: no reopen (even with the file gone), no rewind.
  std::filesystem::remove(first);
  player.SetFileName(first);
  EXPECT_EQ(player.WaveStream(), decoder);
  EXPECT_EQ(player.Position(), heard);
  EXPECT_TRUE(player.Playing());

  player.SetFileName(second);
  // A new name stops the player and goes back to position 0; it takes another Play to hear the new
  // file. The buffer is made anew for the new format, 22050 * 2 bytes.
  EXPECT_FALSE(player.Playing());
  ASSERT_NE(player.WaveStream(), nullptr);
  EXPECT_EQ(player.WaveStream()->Format().channels, 1);
  EXPECT_EQ(player.BufferSize(), 44100u);
  EXPECT_EQ(player.Position(), 0);

  player.SetFileName("");
  EXPECT_EQ(player.WaveStream(), nullptr);
  EXPECT_EQ(player.FileName(), "");
}

TEST(AudioOggFileStream, ADamagedFileClearsTheNameSoTheSameNameIsTriedAgain) {
  TempFolder folder;
  const std::string good = folder.Write("good.ogg", EncodeSineOgg(2, 44100, 5000));
  const std::string name = folder.Write("bad.ogg", "OggS but not really");
  platform::NullAudioDevice device;
  TAudioOggFileStream player(device);
  // A good file goes in first, so the failure below must also drop a decoder and a buffer that
  // were in use.
  player.SetFileName(good);
  EXPECT_EQ(ErrorOf([&] { player.SetFileName(name); }), "Open ogg file failed !");
  EXPECT_EQ(player.WaveStream(), nullptr);
  EXPECT_EQ(player.FileName(), "");
  EXPECT_EQ(player.BufferSize(), 0u);

  // The same name now holds a good file. Had the failed name been kept, SetFileName would take it
  // for loaded and not open it.
  folder.Write("bad.ogg", EncodeSineOgg(2, 44100, 5000));
  player.SetFileName(name);
  EXPECT_NE(player.WaveStream(), nullptr);
  EXPECT_EQ(player.FileName(), name);

  // A good Ogg file the device cannot play (three channels) fails the same way.
  const std::string surround = folder.Write("three.ogg", EncodeSineOgg(3, 44100, 5000));
  // The decoder accepts three channels, so this error has its own text, but it must leave the
  // player just as empty.
  EXPECT_EQ(ErrorOf([&] { player.SetFileName(surround); }), "Unsupported wave format");
  EXPECT_EQ(player.WaveStream(), nullptr);
  EXPECT_EQ(player.FileName(), "");
}

// Sound files are outside input: damaged bytes anywhere must end in an error or in short data,
// never in reads past the decoded PCM.
TEST(OggStream, DamagedBytesNeverDecodeMoreThanTheSize) {
  TempFolder folder;
  const std::string good = EncodeSineOgg(2, 22050, 30000);
  // A fixed seed gives the same damage in each run, so a failing round can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed] {
    // Unsigned overflow wraps by definition, which the generator relies on. The shift drops the
    // lowest bits, which repeat after short periods.
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  std::vector<char> pcm(4 * 30000 + 8192);
  int opened = 0;
  for (int round = 0; round < 150; ++round) {
    std::string bytes = good;
    const int changes = 1 + static_cast<int>(next() % 8);
    for (int i = 0; i < changes; ++i) bytes[next() % bytes.size()] = static_cast<char>(next());
    // Every fifth round also cuts the file at a random length, which may be 0.
    if (round % 5 == 0) bytes.resize(next() % bytes.size());
    const std::string file = folder.Write("fuzz.ogg", bytes);
    try {
      TOggFileStream stream(file);
      ++opened;
      const int64_t size = stream.GetSize();
      EXPECT_LE(stream.Read(pcm.data(), static_cast<int64_t>(pcm.size())), size);
      // One more than the size makes the end itself a possible target and keeps the divisor above
      // 0 when nothing decodes.
      stream.Seek(static_cast<int64_t>(next() % (size + 1)), TSeekOrigin::soBeginning);
      // C++ leaves open whether Position is taken before or after the read; the added 4096 keeps
      // the bound true in both orders.
      EXPECT_LE(stream.Read(pcm.data(), 4096), size - stream.Position() + 4096);
      EXPECT_LE(stream.Position(), size);
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Open ogg file failed !");
    }
  }
  // If no damaged file opened, the checks on reading and seeking would never have run.
  EXPECT_GT(opened, 0);
}

TEST(AudioOggFileStream, RewindGoesBackToTheFirstSample) {
  TempFolder folder;
  const std::string file = folder.Write("a.ogg", EncodeSineOgg(2, 44100, 30000));
  platform::NullAudioDevice device;
  TAudioOggFileStream player(device);
  player.SetFileName(file);
  player.Play();
  const std::vector<int16_t> start = device.Render(100);
  // Moves well past the start, so the comparison below fails if Rewind leaves later samples queued
  // in the buffer.
  device.Render(5000);
  player.Rewind();
  EXPECT_EQ(player.Position(), 0);
  EXPECT_TRUE(player.Playing());
  EXPECT_EQ(device.Render(100), start);
}

}  // namespace
