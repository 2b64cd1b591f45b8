/*
 * Decodes a WAV held in memory into mono float samples. ReadWav walks the RIFF chunks, passes the
 * format chunk to ReadWavFormat and keeps a view of the data chunk, then averages the channels of
 * each frame through WavSample. ReadWavFormat has to accept the format first, because WavSample
 * and the frame arithmetic do no checks of their own. Every refusal leaves its message in `why`.
 */
#include "engine/present/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr int kWavMaxChannels = 8;
constexpr std::uint32_t kWavMaxRate = 384000;
constexpr std::uint64_t kWavMaxSeconds = 600;
constexpr std::uint16_t kWavPcm = 1;
constexpr std::uint16_t kWavFloat = 3;
constexpr std::uint16_t kWavExtensible = 0xFFFE;

// Builds a little-endian number from its last byte down, so the bytes 34 12 give 0x1234. It does
// no bounds check: the caller must ensure that `at + width` stays within `bytes`, and `width` is
// at most 4.
std::uint32_t WavLe(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

struct WavFormat {
  std::uint16_t tag = 0;
  int channels = 0;
  std::uint32_t rate = 0;
  int bits = 0;
  int blockAlign = 0;
};

// Returns false with `why` set at the first rule broken. `format` may be partly filled by then, so
// the caller reads into a local and keeps it only on success.
bool ReadWavFormat(std::string_view chunk, WavFormat& format, std::string& why) {
  if (chunk.size() < 16) {
    why = "the format chunk is " + std::to_string(chunk.size()) + " bytes, too short";
    return false;
  }
  format.tag = static_cast<std::uint16_t>(WavLe(chunk, 0, 2));
  format.channels = static_cast<int>(WavLe(chunk, 2, 2));
  format.rate = WavLe(chunk, 4, 4);
  format.blockAlign = static_cast<int>(WavLe(chunk, 12, 2));
  format.bits = static_cast<int>(WavLe(chunk, 14, 2));
  if (format.tag == kWavExtensible) {
    // The real format is the first two bytes of the sub-format GUID.
    if (chunk.size() < 26) {
      why = "the extensible format chunk is cut short";
      return false;
    }
    // Replaces the wrapper tag, so the checks below and WavSample only ever deal with PCM or
    // float.
    format.tag = static_cast<std::uint16_t>(WavLe(chunk, 24, 2));
  }
  if (format.tag != kWavPcm && format.tag != kWavFloat) {
    why = "format " + std::to_string(format.tag) + " is not PCM or float";
    return false;
  }
  const bool bitsOk = format.tag == kWavFloat ? format.bits == 32
                                           : (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
  if (!bitsOk) {
    why = std::to_string(format.bits) + "-bit " + (format.tag == kWavFloat ? "float" : "PCM") + " samples are not supported";
    return false;
  }
  if (format.channels < 1 || format.channels > kWavMaxChannels) {
    why = std::to_string(format.channels) + " channels (expected 1 to " + std::to_string(kWavMaxChannels) + ")";
    return false;
  }
  if (format.rate < 1 || format.rate > kWavMaxRate) {
    why = "a rate of " + std::to_string(format.rate) + " frames a second (expected 1 to " + std::to_string(kWavMaxRate) + ")";
    return false;
  }
  // Sample offsets are computed from the channel count and bit depth, so the declared frame size
  // must agree: 2 channels of 16 bits need 4 bytes. With the earlier checks this also keeps
  // blockAlign above zero, and ReadWav divides by it.
  if (format.blockAlign != format.channels * format.bits / 8) {
    why = "a frame of " + std::to_string(format.blockAlign) + " bytes does not fit " + std::to_string(format.channels) +
          " channels of " + std::to_string(format.bits) + " bits";
    return false;
  }
  return true;
}

float WavSample(std::string_view data, std::size_t at, const WavFormat& format) {
  switch (format.bits) {
    // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes about 0.992.
    case 8: return (static_cast<float>(static_cast<unsigned char>(data[at])) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(WavLe(data, at, 2))) / 32768.0f;
    case 24: {
      // Moving the 24 bits to the top and shifting back copies the sign bit down: 0xFFFFFF becomes
      // -1, not 16777215.
      const std::int32_t v = static_cast<std::int32_t>(WavLe(data, at, 3) << 8) >> 8;
      return static_cast<float>(v) / 8388608.0f;
    }
    // Only 32-bit samples get here, since ReadWavFormat admits no other depth.
    default: {
      const std::uint32_t raw = WavLe(data, at, 4);
      if (format.tag == kWavPcm) return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
      float f = 0.0f;
      std::memcpy(&f, &raw, sizeof f);
      // A NaN or infinity becomes silence; otherwise it would spoil the whole mixed frame.
      return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
  }
}

}  // namespace

std::optional<AudioSamples> ReadWav(std::string_view bytes, std::string& why) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    why = "not a WAV file (no RIFF/WAVE header)";
    return std::nullopt;
  }
  std::optional<WavFormat> format;
  std::optional<std::string_view> data;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint64_t size = WavLe(bytes, at + 4, 4);
    at += 8;
    // Compares with the bytes left instead of adding to `at`; the loop condition keeps that
    // subtraction from going below zero.
    if (size > bytes.size() - at) {
      why = "the \"" + std::string(id) + "\" chunk runs past the end of the file (" + std::to_string(size) + " bytes, " +
            std::to_string(bytes.size() - at) + " left)";
      return std::nullopt;
    }
    const std::string_view chunk = bytes.substr(at, static_cast<std::size_t>(size));
    // The first chunk of each kind wins and later ones are skipped. Decoding waits until the loop
    // ends, so the two may come in either order.
    if (id == "fmt " && !format) {
      WavFormat read;
      if (!ReadWavFormat(chunk, read, why)) return std::nullopt;
      format = read;
    } else if (id == "data" && !data) {
      data = chunk;
    }
    at += static_cast<std::size_t>(size) + (size & 1u);  // chunks are padded to an even size
  }
  if (!format) {
    why = "no format (\"fmt \") chunk";
    return std::nullopt;
  }
  if (!data) {
    why = "no \"data\" chunk";
    return std::nullopt;
  }
  const std::size_t frameBytes = static_cast<std::size_t>(format->blockAlign);
  // Whole frames only: 10 bytes at 4 bytes a frame give 2 frames, and the last 2 bytes are
  // dropped.
  const std::size_t frames = data->size() / frameBytes;
  if (frames == 0) {
    why = "no samples";
    return std::nullopt;
  }
  if (frames > kWavMaxSeconds * format->rate) {
    why = "longer than " + std::to_string(kWavMaxSeconds / 60) + " minutes";
    return std::nullopt;
  }
  AudioSamples samples;
  samples.rate = static_cast<int>(format->rate);
  samples.frames.resize(frames);
  const std::size_t sampleBytes = static_cast<std::size_t>(format->bits / 8);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0.0f;
    for (int c = 0; c < format->channels; ++c) sum += WavSample(*data, f * frameBytes + static_cast<std::size_t>(c) * sampleBytes, *format);
    // Dividing by the channel count keeps the mix within -1 to 1: 1.0 and 0.5 give 0.75.
    samples.frames[f] = sum / static_cast<float>(format->channels);
  }
  return samples;
}

}  // namespace engine
