/*
 * Feeds WAV files built in memory to ReadWav and to the clip library. Good files must come back as
 * mono floats at the file's own rate; bad ones must come back empty, with the reason in the string
 * passed along. Tables of cases cover the sample formats and the kinds of damage, and a sweep over
 * every shorter prefix covers truncation at each byte. The library test builds on the same reader
 * and checks what a clip gets from its samples and how errors name the file.
 */
#include "engine/present/WavReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/present/AudioClipLibrary.h"
#include "engine/present/WavBytes.h"

namespace engine {
namespace {

using wavtest::Format;

// Copies the bit pattern of each float into an integer, so that PutLe can write it low byte first
// whatever the byte order of the host.
std::string WavFloat32(std::initializer_list<float> samples) {
  std::string out;
  for (float f : samples) {
    std::uint32_t raw = 0;
    std::memcpy(&raw, &f, sizeof raw);
    wavtest::PutLe(out, raw, 4);
  }
  return out;
}

struct WavGoodCase {
  const char* what;
  std::string wav;
  int rate;
  std::vector<float> frames;
};

TEST(WavReader, reads_every_supported_sample_format_as_mono_at_its_rate) {
  // Full scale maps to 1: 16384 / 32768 = 0.5 for 16 bits, (0xC0 - 128) / 128 = 0.5 for unsigned 8
  // bits. Stereo is averaged, so 0.5 and 0 give 0.25. Raw byte strings carry an explicit length
  // because a zero byte would otherwise end them. In the last case the 3-byte data chunk yields
  // one sample and the odd byte is ignored.
  const WavGoodCase cases[] = {
      {"16-bit mono", wavtest::Wav({}, wavtest::Pcm16({0, 16384, -16384, -32768})), 22050, {0.0f, 0.5f, -0.5f, -1.0f}},
      {"16-bit stereo mixed down", wavtest::Wav({.channels = 2, .rate = 44100}, wavtest::Pcm16({16384, 0, -16384, -16384})),
       44100, {0.25f, -0.5f}},
      {"8-bit unsigned", wavtest::Wav({.bits = 8}, std::string("\x80\xC0\x40", 3)), 22050, {0.0f, 0.5f, -0.5f}},
      {"24-bit", wavtest::Wav({.bits = 24}, std::string("\x00\x00\x40\x00\x00\xC0", 6)), 22050, {0.5f, -0.5f}},
      {"32-bit float, clamped", wavtest::Wav({.tag = 3, .bits = 32}, WavFloat32({0.25f, 2.0f})), 22050, {0.25f, 1.0f}},
      {"extensible PCM", wavtest::Wav({.tag = 0xFFFE, .rate = 8000}, wavtest::Pcm16({16384})), 8000, {0.5f}},
      {"odd trailing byte and an unknown chunk",
       wavtest::Riff(wavtest::Chunk("LIST", "abc") + wavtest::FormatChunk({}) + wavtest::Chunk("data", wavtest::Pcm16({16384}) + "x")),
       22050, {0.5f}},
  };
  for (const WavGoodCase& c : cases) {
    std::string why;
    const auto samples = ReadWav(c.wav, why);
    ASSERT_TRUE(samples) << c.what << ": " << why;
    EXPECT_EQ(samples->rate, c.rate) << c.what;
    ASSERT_EQ(samples->frames.size(), c.frames.size()) << c.what;
    for (std::size_t i = 0; i < c.frames.size(); ++i) EXPECT_NEAR(samples->frames[i], c.frames[i], 1e-4f) << c.what << " " << i;
  }
}

struct WavBadCase {
  const char* what;
  std::string wav;
  const char* says;
};

TEST(WavReader, refuses_a_damaged_or_unsupported_file_saying_what_is_wrong) {
  // Four samples take 8 bytes, so cutting 3 off the end leaves 5 where the chunk header still
  // promises 8.
  const std::string good = wavtest::Wav({}, wavtest::Pcm16({1, 2, 3, 4}));
  const WavBadCase cases[] = {
      {"empty", "", "not a WAV file"},
      {"a PNG", std::string("\x89PNG\r\n\x1a\n....", 12), "not a WAV file"},
      {"cut short inside the samples", good.substr(0, good.size() - 3), "\"data\" chunk runs past the end of the file"},
      {"no format chunk", wavtest::Riff(wavtest::Chunk("data", wavtest::Pcm16({1}))), "no format (\"fmt \") chunk"},
      {"no data chunk", wavtest::Riff(wavtest::FormatChunk({})), "no \"data\" chunk"},
      {"no samples", wavtest::Wav({}, ""), "no samples"},
      {"compressed", wavtest::Wav({.tag = 2, .bits = 4}, "ab"), "format 2 is not PCM or float"},
      {"12-bit", wavtest::Wav({.bits = 12}, "abc"), "12-bit PCM samples are not supported"},
      {"no channels", wavtest::Wav({.channels = 0}, "ab"), "0 channels"},
      {"rate 0", wavtest::Wav({.rate = 0}, "ab"), "a rate of 0"},
      {"a short format chunk", wavtest::Riff(wavtest::Chunk("fmt ", "abcd") + wavtest::Chunk("data", "ab")), "too short"},
  };
  for (const WavBadCase& c : cases) {
    std::string why;
    EXPECT_FALSE(ReadWav(c.wav, why)) << c.what;
    // Looks for the phrase anywhere in the reason, which leaves the wording around it free.
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
  }
}

TEST(WavReader, every_prefix_of_a_good_file_is_read_or_refused_without_reading_past_it) {
  // The extensible layout has the longest format chunk, so cuts fall inside the extra fields too.
  // The file is 80 bytes long: 12 of header, 48 of format chunk and 20 of data chunk.
  const std::string good = wavtest::Wav({.tag = 0xFFFE, .channels = 2}, wavtest::Pcm16({1, 2, 3, 4, 5, 6}));
  for (std::size_t n = 0; n < good.size(); ++n) {
    const std::string cut = good.substr(0, n);  // its own buffer, so a sanitizer sees an overrun
    std::string why;
    // Either outcome is accepted for a prefix, but a refusal must give a reason.
    if (!ReadWav(cut, why)) {
      EXPECT_FALSE(why.empty()) << n;
    }
  }
}

TEST(AudioClipLibrary, a_wav_clip_takes_its_length_from_its_samples_and_a_bad_one_names_its_file) {
  AudioClipLibrary clips;
  // AddFromWav returns an error message, so an empty result means success. Six frames at 4 per
  // second give the length of 1.5 s checked below.
  EXPECT_FALSE(clips.AddFromWav("cash", wavtest::Wav({.rate = 4}, wavtest::Pcm16({1, 2, 3, 4, 5, 6})), "sounds/cash.wav"));
  const AudioClip* cash = clips.Find("cash");
  ASSERT_NE(cash, nullptr);
  EXPECT_FLOAT_EQ(cash->length, 1.5f);
  ASSERT_NE(cash->samples, nullptr);
  EXPECT_EQ(cash->samples->frames.size(), 6u);

  const auto damaged = clips.AddFromWav("drop", "RIFF....WAVEjunk", "sounds/drop.wav");
  ASSERT_TRUE(damaged);
  EXPECT_EQ(damaged->rfind("sounds/drop.wav: ", 0), 0u) << *damaged;
  EXPECT_EQ(clips.Find("drop"), nullptr);
  // The file itself is good this time; it is refused because the name is taken.
  const auto twice = clips.AddFromWav("cash", wavtest::Wav({}, wavtest::Pcm16({1})), "sounds/cash.wav");
  ASSERT_TRUE(twice);
  EXPECT_NE(twice->find("a second clip named \"cash\""), std::string::npos) << *twice;
}

}  // namespace
}  // namespace engine
