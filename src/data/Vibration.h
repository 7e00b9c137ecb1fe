#pragma once
// The device vibrator, as the ball uses it on contact and on death.

class Vibration {
public:
    static void Vibrate(long milliseconds);
};
