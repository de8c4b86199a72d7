#pragma once

#include <cstdint>
#include <vector>

namespace velmoran::audio::fixtures {

// A mono WAVE image at 11025 Hz of `frames` frames of `bits` bits. The
// samples count up from 0, so a sound can be told from another of its length.
inline std::vector<std::uint8_t> waveImage(std::uint32_t frames, std::uint16_t bits = 8) {
    const std::uint32_t block = bits / 8u;
    const std::uint32_t data = frames * block;
    std::vector<std::uint8_t> b;
    auto tag = [&b](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&b](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    tag("RIFF");
    u32(4 + 8 + 16 + 8 + data + data % 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(11025);
    u32(11025 * block);
    u16(block);
    u16(bits);
    tag("data");
    u32(data);
    for (std::uint32_t i = 0; i < data; ++i) b.push_back(static_cast<std::uint8_t>(i));
    if (data % 2) b.push_back(0);
    return b;
}

}  // namespace velmoran::audio::fixtures
