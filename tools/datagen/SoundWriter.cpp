#include "tools/datagen/SoundWriter.h"

#include <algorithm>
#include <cctype>

namespace datagen {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), s.end() - long(suffix.size()),
                      [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

} // namespace

std::vector<uint8_t> SoundWriter::placeholderFor(const std::string& name) {
    std::vector<uint8_t> out;
    if (endsWithNoCase(name, ".wav")) {
        const uint32_t rate = 22050, samples = rate / 20, dataBytes = samples * 2;
        putTag(out, "RIFF");
        put32(out, 36 + dataBytes);
        putTag(out, "WAVE");
        putTag(out, "fmt ");
        put32(out, 16);
        put16(out, 1); // PCM
        put16(out, 1); // mono
        put32(out, rate);
        put32(out, rate * 2); // bytes per second
        put16(out, 2);        // block align
        put16(out, 16);       // bits per sample
        putTag(out, "data");
        put32(out, dataBytes);
        out.resize(out.size() + dataBytes, 0);
        return out;
    }
    // Frame header: sync, MPEG-1, Layer III, no CRC; 128 kbit/s, 44.1 kHz, no
    // padding; mono. 144 * 128000 / 44100 = 417 bytes. The all-zero side
    // information and main data decode as silence.
    out = {0xFF, 0xFB, 0x90, 0xC0};
    out.resize(417, 0);
    return out;
}

} // namespace datagen
