#include "tools/runner/Monkey.h"

#include "tools/runner/Session.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace runner {

namespace {

eng::Vec2 lerp(eng::Vec2 a, eng::Vec2 b, double f) {
    return {static_cast<float>(a.x + (b.x - a.x) * f), static_cast<float>(a.y + (b.y - a.y) * f)};
}

// At least one frame, so callers can divide by the count; at 1/60 s per frame, 0.5 s gives 30.
long framesFor(const Session& s, double seconds) {
    return std::max(1L, std::lround(seconds / s.frameSeconds()));
}

bool isFree(eng::Vec2 p, const std::vector<eng::Rect>& avoid) {
    return std::none_of(avoid.begin(), avoid.end(), [p](const eng::Rect& r) { return r.containsPoint(p); });
}

} // namespace

uint64_t Monkey::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly; the largest result is 1 - 2^-53, so 1
// is not reached.
double Monkey::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double Monkey::between(double lo, double hi) { return lo + (hi - lo) * unit(); }

// n must be positive, since it is the divisor.
int Monkey::below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

std::optional<eng::Vec2> Monkey::freePoint(eng::Size size, const std::vector<eng::Rect>& avoid) {
    constexpr int kDraws = 64;
    for (int i = 0; i < kDraws; ++i) {
        // x first, then y: as two arguments of one call their order would be the compiler's choice.
        const double x = between(0, size.width);
        const double y = between(0, size.height);
        const eng::Vec2 p(static_cast<float>(x), static_cast<float>(y));
        if (isFree(p, avoid)) return p;
    }
    return std::nullopt;
}

int Monkey::run(Session& s, std::optional<double> capSeconds) {
    const eng::Size size = s.designSize();
    const int avoiding = avoidingEvents();
    std::vector<eng::Rect> avoid;
    bool noFreePoint = false;
    auto point = [&] {
        const std::optional<eng::Vec2> p = freePoint(size, avoid);
        if (!p) noFreePoint = true;
        return p.value_or(eng::Vec2());
    };
    int played = 0;
    for (; played < events_; ++played) {
        if (capSeconds && s.elapsedSeconds() >= *capSeconds) break;
        if (stay_ && played == avoiding)
            s.note("monkey: exits may be touched from event " + std::to_string(played + 1));
        avoid = played < avoiding ? s.exitAreas() : std::vector<eng::Rect>();
        int roll = below(100);
        // The stay mode's back-key rolls are taps.
        if (stay_ && roll >= 68 && roll < 76) roll = 0;
        // Every point a touch event needs, drawn before it starts (in the
        // order the plain monkey always drew them); a point the exits leave
        // no room for turns the event into a wait.
        const int pointsNeeded = roll < 38 ? 1 : roll < 58 ? 2 : roll < 68 ? 4 : 0;
        eng::Vec2 pts[4];
        noFreePoint = false;
        for (int i = 0; i < pointsNeeded; ++i) pts[i] = point();
        if (noFreePoint) roll = 80;
        if (roll < 38) { // tap
            const eng::Vec2 p = pts[0];
            s.touchDown(0, p);
            s.stepFrames(1);
            s.touchUp(0, p);
        } else if (roll < 58) { // drag
            const eng::Vec2 from = pts[0], to = pts[1];
            const long n = framesFor(s, between(0.1, 1.0));
            s.touchDown(0, from);
            for (long i = 1; i <= n; ++i) {
                s.stepFrames(1);
                s.touchMove({{0, lerp(from, to, double(i) / double(n))}});
            }
            s.touchUp(0, to);
        } else if (roll < 68) { // two fingers, together or a frame apart
            const eng::Vec2 a0 = pts[0], a1 = pts[1], b1 = pts[3];
            eng::Vec2 b0 = pts[2];
            const long n = framesFor(s, between(0.1, 0.8));
            s.touchDown(0, a0);
            bool second = true;
            if (below(2)) {
                s.stepFrames(1);
                // The exits may have moved in that frame (the level map's
                // cards slide while the strip pages): the second finger goes
                // down clear of them as they are now, or not at all.
                if (played < avoiding) {
                    const std::vector<eng::Rect> now = s.exitAreas();
                    if (!isFree(b0, now)) {
                        const std::optional<eng::Vec2> p = freePoint(size, now);
                        second = p.has_value();
                        b0 = p.value_or(b0);
                    }
                }
            }
            if (second) s.touchDown(1, b0);
            for (long i = 1; i <= n; ++i) {
                s.stepFrames(1);
                const double f = double(i) / double(n);
                if (second) s.touchMove({{0, lerp(a0, a1, f)}, {1, lerp(b0, b1, f)}});
                else s.touchMove({{0, lerp(a0, a1, f)}});
            }
            if (second) s.touchUp(1, b1);
            if (below(2)) s.stepFrames(1);
            s.touchUp(0, a1);
        } else if (roll < 76) {
            s.back();
        } else if (roll < 80) { // a trip to the background
            s.background();
            s.stepFrames(framesFor(s, between(0.1, 2.0)));
            s.foreground();
        } else {
            s.stepFrames(framesFor(s, between(0.05, 1.5)));
        }
        s.stepFrames(1 + below(5));
    }
    return played;
}

} // namespace runner
