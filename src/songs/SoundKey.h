#pragma once
// The sounds requested by key through SoundManager: the interface's (0-8) and the run's own
// (9-11). The numbers are fixed.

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
    COLLECT = 9,    // a ball of the player's colour taken
    HOP = 10,       // the ball leaves the road for a hop
    BALL_DIE = 11,  // the ball breaks, under the explosion of DIE
};

constexpr SoundKey kLastSoundKey = SoundKey::BALL_DIE;
