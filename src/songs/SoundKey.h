#pragma once
// The interface sounds, requested by key through SoundManager. The numbers are fixed.

enum class SoundKey {
    LOADING = 0,
    WIN = 1,
    BUY = 2,
    CLICK = 3,
    DIE = 4,
    MISTERY_OPEN = 5,
    POPUP_OPEN = 6,
    STAR_COLLECT = 7,
    CHALLENGE_COMPLETE = 8,
};
