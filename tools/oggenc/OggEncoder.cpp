/*
 * Encodes float samples to an Ogg Vorbis stream held in memory. Three header packets go out first,
 * then samples are fed in steps, and a shared drain step moves finished blocks through the encoder
 * into Ogg pages. AppendPage gathers those pages in the returned string. Library state is set up
 * in dependency order and cleared in reverse.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace oggenc {

namespace {

void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), page.header_len);
  out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

std::string EncodeVorbis(int channels, long rate, const std::vector<float>& interleaved) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("vorbisenc set-up");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The serial number only has to differ between logical streams in one file, and there is just
  // one here.
  ogg_stream_init(&stream, 1);

  std::string out;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing forces the headers out now, so that audio begins on a fresh page as Vorbis requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is passed because the bitrate manager hands packets out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
      }
    }
  };
  constexpr int kStep = 1024;
  // Counts whole frames: 2049 stereo floats give 1024.
  const int frames = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
  for (int start = 0; start < frames; start += kStep) {
    const int count = std::min(kStep, frames - start);
    float** buffers = vorbis_analysis_buffer(&dsp, count);
    for (int c = 0; c < channels; ++c) {
      for (int i = 0; i < count; ++i)
        buffers[c][i] = interleaved[static_cast<size_t>(start + i) * static_cast<size_t>(channels) + c];
    }
    vorbis_analysis_wrote(&dsp, count);
    drain();
  }
  // A count of zero marks the end of input, which releases the last blocks for the final drain.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace oggenc
