#pragma once

// Time: the frame clock of the running World, as the game reads it. Times are seconds.
//   deltaTime      scaled length of this frame (real time capped at 1/3 s, times timeScale);
//                  inside FixedUpdate it reads fixedDeltaTime
//   time           scaled game time at the start of this frame (fixedTime inside FixedUpdate)
//   unscaledTime   real time of this frame since the World started, not scaled, same cap
//   realtimeSinceStartup  real time now, read at the call (for measuring code)
//   timeScale      1 is normal speed, 0 stops game time (no fixed steps, Seconds waits stall)
//   frameCount     frames begun so far
namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeAsDouble();  // the same, without float rounding
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static unsigned long long frameCount();

    static constexpr double kMaxFrameSeconds = 1.0 / 3.0;  // longer frames are cut to this
};

}  // namespace engine
