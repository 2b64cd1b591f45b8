// Builds WAV files byte by byte for the audio readers' tests.
//
//   std::string wav = wavtest::Wav({.bits = 16}, wavtest::Pcm16({0, 16384, -16384}));
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace wavtest {

// Appends the lowest `width` bytes of value, low byte first: 22050 (0x5622) at width 2 gives 22
// 56. Width must not exceed 4, as a 32-bit value cannot be shifted further.
inline void PutLe(std::string& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

struct Format {
  std::uint16_t tag = 1;  // 1 PCM, 3 float, 0xFFFE extensible (then `sub` is the real one)
  int channels = 1;
  std::uint32_t rate = 22050;
  int bits = 16;
  std::uint16_t sub = 1;
};

// The size field counts the body without the padding byte that keeps chunks at even offsets: "abc"
// is written with size 3 but takes 4 bytes.
inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  PutLe(out, static_cast<std::uint32_t>(body.size()), 4);
  out += body;
  if (body.size() % 2 != 0) out.push_back('\0');
  return out;
}

inline std::string FormatChunk(const Format& f) {
  std::string body;
  PutLe(body, f.tag, 2);
  PutLe(body, static_cast<std::uint32_t>(f.channels), 2);
  PutLe(body, f.rate, 4);
  // Bytes for one sample of every channel: 16-bit stereo gives 2 * 16 / 8 = 4.
  const int block = f.channels * f.bits / 8;
  PutLe(body, f.rate * static_cast<std::uint32_t>(block), 4);
  PutLe(body, static_cast<std::uint32_t>(block), 2);
  PutLe(body, static_cast<std::uint32_t>(f.bits), 2);
  if (f.tag == 0xFFFE) {
    // The extension is 22 bytes long: 2 + 4 + 2 below plus the 14 filler bytes.
    PutLe(body, 22, 2);
    PutLe(body, static_cast<std::uint32_t>(f.bits), 2);
    PutLe(body, 0, 4);
    PutLe(body, f.sub, 2);
    body += std::string(14, '\x01');
  }
  return Chunk("fmt ", body);
}

inline std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  // The RIFF size also covers the four letters "WAVE", hence the 4.
  PutLe(out, static_cast<std::uint32_t>(chunks.size() + 4), 4);
  return out + "WAVE" + chunks;
}

inline std::string Wav(const Format& f, const std::string& data) { return Riff(FormatChunk(f) + Chunk("data", data)); }

inline std::string Pcm16(std::initializer_list<int> samples) {
  std::string out;
  for (int s : samples) PutLe(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))), 2);
  return out;
}

}  // namespace wavtest
