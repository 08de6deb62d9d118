#pragma once
// Ogg Vorbis encoding of float PCM into memory.
#include <string>
#include <vector>

namespace snd {

struct Stereo;
using Mono = std::vector<float>;

// A fixed stream serial keeps the files byte-identical from run to run.
constexpr int kOggSerial = 0x4E4D5852;

std::vector<unsigned char> encodeOgg(const Mono& mono, int rate, float quality);
std::vector<unsigned char> encodeOgg(const Stereo& stereo, int rate, float quality);

// Writes bytes to path (creating parent folders); false with a message on stderr on failure.
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace snd
