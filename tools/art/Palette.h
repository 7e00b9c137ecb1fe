#pragma once
// The game's colours: the four ball colours and the few tones built around them.

#include "Raster.h"

namespace art::palette {

inline const Rgba kPurple = Hex(0x8D13FA);
inline const Rgba kYellow = Hex(0xF5DF0F);
inline const Rgba kCyan = Hex(0x39DBF2);
inline const Rgba kPink = Hex(0xF6327F);
// The second pair some skins use in place of cyan and pink.
inline const Rgba kBlue = Hex(0x0097F4);
inline const Rgba kMagenta = Hex(0xFC279C);

inline const Rgba kOrange = Hex(0xFF9A1F);
inline const Rgba kGreen = Hex(0x35D97E);
inline const Rgba kGold = Hex(0xFFC72E);
inline const Rgba kNavy = Hex(0x2B2260);
inline const Rgba kInk = Hex(0x171235);
inline const Rgba kLavender = Hex(0xB7B1DC);
inline const Rgba kGrey = Hex(0x8E8AA8);
inline const Rgba kWhite = Hex(0xFFFFFF);

// The palette colour k of a skin (k = 0..3); skins 5, 6 and 7 take the second pair.
inline Rgba BallColour(int skin, int k) {
    bool second = skin >= 5 && skin <= 7;
    switch (k) {
        case 0:
            return kPurple;
        case 1:
            return kYellow;
        case 2:
            return second ? kBlue : kCyan;
        default:
            return second ? kMagenta : kPink;
    }
}

}  // namespace art::palette
