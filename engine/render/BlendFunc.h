#pragma once

namespace engine {

// GL blend factors (the values are the GL enumerants, so callers need no GL header).
namespace blend {
constexpr unsigned ZERO = 0;
constexpr unsigned ONE = 1;
constexpr unsigned SRC_COLOR = 0x0300;
constexpr unsigned ONE_MINUS_SRC_COLOR = 0x0301;
constexpr unsigned SRC_ALPHA = 0x0302;
constexpr unsigned ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr unsigned DST_ALPHA = 0x0304;
constexpr unsigned ONE_MINUS_DST_ALPHA = 0x0305;
constexpr unsigned DST_COLOR = 0x0306;
constexpr unsigned ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace blend

struct BlendFunc {
    unsigned src = blend::ONE;
    unsigned dst = blend::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Textures hold premultiplied alpha, so this is the normal "over" blend.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{blend::SRC_ALPHA, blend::ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{blend::ONE, blend::ZERO};

}  // namespace engine
