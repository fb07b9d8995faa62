#pragma once
// Blend factors as the GL enums they stand for, so nodes can name them without GL headers.
#include <cstdint>

namespace eng {

namespace blend {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
} // namespace blend

struct BlendFunc {
    uint32_t src = blend::SRC_ALPHA;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
};

// Textures hold straight (non-premultiplied) alpha, so this is every node's default.
constexpr BlendFunc kDefaultBlend{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
constexpr BlendFunc kAdditiveBlend{blend::SRC_ALPHA, blend::ONE};

} // namespace eng
