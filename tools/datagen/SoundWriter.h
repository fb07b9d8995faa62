#pragma once
// Tiny, valid, silent sound files, so that a check for missing data files
// covers the sounds too (the audio service itself only records names).
//
// ".wav" gets a RIFF/PCM file of 50 ms of silence (16-bit mono, 22050 Hz);
// anything else (".mp3") gets one silent MPEG-1 Layer III frame (128 kbit/s,
// 44.1 kHz, mono; 417 bytes, about 26 ms).
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

class SoundWriter {
public:
    static std::vector<uint8_t> placeholderFor(const std::string& name);
};

} // namespace datagen
