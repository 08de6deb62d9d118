#include "play/PaddleBot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace play {
namespace {

constexpr double FIELD_W = 768, BALL_R = 7, BLOCK_W = 72, BLOCK_H = 24;
constexpr int SOLID = 100, ICE = 5;
constexpr double HIT_SIDE = 12;  // the projectiles' reach beside the paddle

double num(const eng::Value& v, const char* key) { return v.contains(key) ? v[key].get<double>() : 0.0; }

struct Landing {
    double x, distance;
};

// Where a falling ball crosses the paddle's line, its bounces off the side
// walls folded in; nothing for a rising ball.
std::optional<Landing> landing(const eng::Value& ball, const eng::Value& cfg) {
    const double vy = num(ball, "vy");
    if (vy <= 0 || ball["padLocked"].get<bool>()) return std::nullopt;
    const double left = num(cfg, "padLeft") + BALL_R, width = FIELD_W - 2 * BALL_R;
    const double dy = num(cfg, "padY") - num(ball, "y");
    double u = std::fmod(num(ball, "x") + num(ball, "vx") * dy / vy - left, 2 * width);
    if (u < 0) u += 2 * width;
    if (u > width) u = 2 * width - u;
    return Landing{left + u, dy};
}

// The blocks as the ball's centre meets them: each grown by the ball's radius.
// Ice stops all but a fireball.
struct Box {
    double x0, y0, x1, y1;
    bool solid;
};

std::vector<Box> boxes(const eng::Value& state) {
    bool fire = false;
    for (const auto& b : state["balls"]) fire = fire || b.value("isFireball", false);
    std::vector<Box> out;
    for (const auto& b : state["blocks"]) {
        const double x = num(b, "x"), y = num(b, "y");
        const int kind = b["kind"].get<int>();
        out.push_back({x - BALL_R, y - BALL_R, x + BLOCK_W + BALL_R, y + BLOCK_H + BALL_R,
                       kind == SOLID || (kind == ICE && !fire)});
    }
    return out;
}

// Where along the ray (x, y) + t (dx, dy) it enters the box, and whether
// through a side (the ball then turns back in x); nothing if it misses.
std::optional<std::pair<double, bool>> entry(const Box& b, double x, double y, double dx, double dy) {
    auto slab = [](double p, double d, double lo, double hi, double& in, double& out) {
        if (d == 0) return lo < p && p < hi;
        in = std::min((lo - p) / d, (hi - p) / d), out = std::max((lo - p) / d, (hi - p) / d);
        return true;
    };
    double inX = -1e18, outX = 1e18, inY = -1e18, outY = 1e18;
    if (!slab(x, dx, b.x0, b.x1, inX, outX) || !slab(y, dy, b.y0, b.y1, inY, outY)) return std::nullopt;
    const double in = std::max(inX, inY);
    if (in <= 1e-6 || in >= std::min(outX, outY)) return std::nullopt;
    return std::pair{in, inX > inY};
}

// Whether a ball sent off the paddle at `angle` first meets a block that
// breaks, bouncing off the walls and the solid blocks on its way.
bool reachesBreakable(double x, double angle, const std::vector<Box>& blocks, const eng::Value& cfg) {
    const double left = num(cfg, "padLeft") + BALL_R, right = num(cfg, "padLeft") + FIELD_W - BALL_R;
    const double top = num(cfg, "topBorder") + BALL_R, padY = num(cfg, "padY");
    double y = padY - BALL_R, dx = std::cos(angle), dy = std::sin(angle);
    for (int leg = 0; leg < 12; ++leg) {
        // The walls first; a block met sooner takes over.
        double t = dx < 0 ? (left - x) / dx : dx > 0 ? (right - x) / dx : 1e18;
        bool side = true;
        const double tY = dy < 0 ? (top - y) / dy : (padY - y) / std::max(dy, 1e-9);
        if (tY < t) t = tY, side = false;
        const Box* met = nullptr;
        for (const Box& b : blocks)
            if (auto e = entry(b, x, y, dx, dy); e && e->first < t) t = e->first, side = e->second, met = &b;
        if (met && !met->solid) return true;
        if (!met && !side && dy > 0) return false;  // back at the paddle
        x += t * dx, y += t * dy;
        (side ? dx : dy) *= -1;
    }
    return false;
}

}  // namespace

std::optional<double> PaddleBot::aimedShare(const eng::Value& state, double landingX, double tryOff) {
    const std::vector<Box> blocks = boxes(state);
    // Hit turns 0.01 apart, short of the paddle's ends (0.4).
    constexpr int STEPS = 35;
    constexpr int MISS_STEPS = 12;  // how far off a human-like hit tends to go
    std::vector<bool> good(2 * STEPS + 1);
    for (int i = -STEPS; i <= STEPS; ++i) {
        const double f = i / 100.0;
        // Never straight up: off a block that takes several hits it can loop.
        good[std::size_t(i + STEPS)] =
            std::abs(i) >= 3 && reachesBreakable(landingX, -std::numbers::pi * (0.5 + f), blocks, state["config"]);
    }
    // The middle of the widest run of good turns, so a misjudged landing
    // still sends the ball there; among equally safe ones the most central.
    int best = 0, bestMargin = 0;
    for (int i = -STEPS; i <= STEPS; ++i) {
        int margin = 0;
        while (margin < MISS_STEPS && i - margin - 1 >= -STEPS && i + margin + 1 <= STEPS &&
               good[std::size_t(i - margin - 1 + STEPS)] && good[std::size_t(i + margin + 1 + STEPS)])
            ++margin;
        if (!good[std::size_t(i + STEPS)]) continue;
        if (margin + 1 > bestMargin || (margin + 1 == bestMargin && std::abs(i) < std::abs(best)))
            best = i, bestMargin = margin + 1;
    }
    if (bestMargin == 0) return std::nullopt;
    // A slot narrower than a miss is hit only by trying spots beside it.
    const double off = tryOff * std::max(0, MISS_STEPS - bestMargin) / 100.0;
    return std::clamp(best / 100.0 + off, -STEPS / 100.0, STEPS / 100.0);
}

double PaddleBot::aimFor(const eng::Value& state, int pick, double misjudge, bool cautious, bool stuck, Aimed aimed) {
    const eng::Value& cfg = state["config"];
    std::optional<Landing> next;
    for (const auto& b : state["balls"]) {
        auto l = landing(b, cfg);
        if (!l || (next && l->distance >= next->distance)) continue;
        // The misjudgement grows with the way the ball still has to go.
        const double vx = num(b, "vx"), vy = num(b, "vy");
        l->x += misjudge * l->distance * std::hypot(vx, vy) / vy;
        next = l;
    }
    // A falling item about to pass the paddle, while no ball is close: the
    // paddle follows a drag at once, so it can fetch the item and come back.
    const double padY = num(cfg, "padY");
    // A slow finger fetches an item only while the ball is far away.
    if (!next || next->distance > (cautious ? 360 : 120))
        if (state.contains("items"))
            for (const auto& it : state["items"])
                if (num(it, "y") > padY - 70 && num(it, "y") < padY + 5) return num(it, "x");
    if (!next) return num(state["balls"][0], "x");

    std::vector<const eng::Value*> targets;
    for (const auto& b : state["blocks"])
        if (b["kind"].get<int>() != SOLID) targets.push_back(&b);
    if (targets.empty()) return next->x;
    // A shot traced off the paddle (walls and solid blocks folded in) at what is left.
    if (aimed.on)
        if (auto f = aimedShare(state, next->x, aimed.tryOff))
            return next->x + *f * (num(cfg, "paddleWidth") / 2) / 0.4;
    // The lowest blocks are the ones a ball can reach.
    std::sort(targets.begin(), targets.end(),
              [](const eng::Value* a, const eng::Value* b) { return num(*a, "y") > num(*b, "y"); });
    // Stuck (nothing broke for a while): try every block in turn, not only the lowest.
    const std::size_t among = stuck ? targets.size() : std::min<std::size_t>(targets.size(), 6);
    const eng::Value& aim = *targets[std::size_t(pick) % among];

    // The paddle's hit rule: angle = -pi (0.5 + 0.4 offset / half width),
    // offset = paddle x - ball x. Never straight up: that can loop forever.
    const double angle = std::atan2(num(aim, "y") + BLOCK_H / 2 - padY, num(aim, "x") + BLOCK_W / 2 - next->x);
    // The cautious player keeps the ball nearer the paddle's middle.
    const double most = cautious && !stuck ? 0.18 : 0.3;
    double f = std::clamp(-angle / std::numbers::pi - 0.5, -most, most);
    if (std::abs(f) < 0.06) f = f < 0 ? -0.06 : 0.06;
    return next->x + f * (num(cfg, "paddleWidth") / 2) / 0.4;
}

double PaddleBot::dodge(const eng::Value& state, double target, double from) {
    const eng::Value& cfg = state["config"];
    const double w = num(cfg, "paddleWidth"), padY = num(cfg, "padY");
    const double lo = num(cfg, "padLeft") + w / 2, hi = num(cfg, "padLeft") + FIELD_W - w / 2;
    const double reach = w / 2 + HIT_SIDE + 14;
    struct Danger {
        double from, to, x;
        bool near;  // arrives before the paddle could pass under it
    };
    std::vector<Danger> danger;
    if (state.contains("projectiles"))
        for (const auto& p : state["projectiles"]) {
            if (!p["type"].is_string()) continue;  // the player's own shots are numbered
            const std::string type = p["type"].get<std::string>();
            const double x = num(p, "x"), y = num(p, "y");
            const bool falling = type == "bomb" || type == "fire" || type == "guided";
            if (type == "big" || (falling && y > padY - 320 && y < padY + 30))
                danger.push_back({x - reach, x + reach, x, type == "big" || y > padY - NEAR_ABOVE});
        }
    auto safe = [&danger](double x) {
        return std::none_of(danger.begin(), danger.end(), [x](auto& d) { return d.from < x && x < d.to; });
    };
    // Getting there would run the paddle through a shot about to land.
    auto through = [&danger, from](double x) {
        return from >= 0 && std::any_of(danger.begin(), danger.end(), [&](auto& d) {
                   return d.near && std::min(from, x) < d.x && d.x < std::max(from, x);
               });
    };
    target = std::clamp(target, lo, hi);
    if (safe(target) && !through(target)) return target;
    std::vector<double> spots{lo, hi};
    for (const auto& d : danger) {
        spots.push_back(std::clamp(d.from, lo, hi));
        spots.push_back(std::clamp(d.to, lo, hi));
    }
    double best = target, bestCost = 1e18;
    for (double s : spots) {
        const double cost = std::abs(s - target) + (safe(s) ? 0 : 1e6) + (through(s) ? 1e5 : 0);
        if (cost < bestCost) best = s, bestCost = cost;
    }
    return best;
}

void PaddleBot::touch(const char* phase, double x, const eng::Value& state) {
    const double y = state["stage"][1].get<double>() - 10;  // inside the drag zone
    run_(std::string("touch ") + phase + " " + std::to_string(x) + " " + std::to_string(y));
}

const eng::Value& PaddleBot::perceived(const eng::Value& now) {
    seen_.push_back(now);
    const std::size_t keep = std::size_t(skill_.reactMaxMs / FRAME_MS) + 2 + LOOK_BACK;
    while (seen_.size() > keep) seen_.pop_front();
    const std::size_t back = std::min(delay_, seen_.size() - 1);
    return seen_[seen_.size() - 1 - back];
}

eng::Value PaddleBot::anticipated(const eng::Value& s) const {
    const std::size_t back = std::min(delay_, seen_.size() - 1);
    if (back == 0 || seen_.size() < back + 1 + LOOK_BACK || !s.contains("projectiles")) return s;
    const eng::Value& before = seen_[seen_.size() - 1 - back - LOOK_BACK];
    if (!before.contains("projectiles")) return s;
    eng::Value out = s;
    for (auto& p : out["projectiles"]) {
        if (!p["type"].is_string()) continue;
        const eng::Value* was = nullptr;
        double nearest = 40;  // farther than any shot moves in LOOK_BACK frames
        for (const auto& q : before["projectiles"]) {
            const double d = std::hypot(num(p, "x") - num(q, "x"), num(p, "y") - num(q, "y"));
            if (q["type"] == p["type"] && d < nearest) nearest = d, was = &q;
        }
        if (!was) continue;
        const double ahead = double(back) / LOOK_BACK;
        p["x"] = num(p, "x") + (num(p, "x") - num(*was, "x")) * ahead;
        p["y"] = num(p, "y") + (num(p, "y") - num(*was, "y")) * ahead;
    }
    return out;
}

void PaddleBot::newFlight() {
    if (skill_.expert()) return;  // the expert draws nothing
    const double ms = skill_.reactMinMs + rng_.next() * (skill_.reactMaxMs - skill_.reactMinMs);
    delay_ = std::size_t(std::lround(ms / FRAME_MS));
    const double share = skill_.errMin + rng_.next() * (skill_.errMax - skill_.errMin);
    misjudge_ = rng_.next() < 0.5 ? -share : share;
    tryOff_ = 2 * rng_.next() - 1;
}

double PaddleBot::limitSpeed(double from, double to) const {
    if (skill_.speedCap <= 0 || from < 0) return to;
    const double most = skill_.speedCap * FRAME_MS;
    return std::clamp(to, from - most, from + most);
}

bool PaddleBot::playing(const eng::Value& s) {
    return s["menu"].get<int>() == 0 && s.contains("config") && s["config"]["gRun"].get<bool>() &&
        s.contains("balls") && !s["balls"].empty();
}

eng::Value PaddleBot::step() {
    eng::Value now = run_("state");
    if (!playing(now)) {
        if (held_) touch("ended", num(now.value("paddle", eng::Value::object()), "x"), now);
        held_ = false;
        seen_.clear();  // what was seen before a lost ball or a menu is no use after it
        run_("frames 1");
        return now;
    }
    const double padX = num(now["paddle"], "x");
    bool locked = true;
    for (const auto& b : now["balls"]) locked = locked && b["padLocked"].get<bool>();
    const double destroyed = num(now["config"], "blocksDestroyed");
    sinceBreakMs_ = destroyed != lastDestroyed_ ? 0 : sinceBreakMs_ + FRAME_MS;
    lastDestroyed_ = destroyed;
    const eng::Value& s = perceived(now);
    bool falling = false;
    for (const auto& b : s["balls"]) falling = falling || num(b, "vy") > 0;
    if (falling_ && !falling) ++picks_;  // a bounce: aim at another block next time
    if (falling && !falling_) newFlight();
    falling_ = falling;

    if (!held_) {
        touch("began", padX, now);
        fingerX_ = padX;
        held_ = true;
    } else if (locked) {
        touch("ended", padX, now);  // lets the held ball go
        run_("frames 1");
        touch("began", padX, now);
        fingerX_ = padX;
    } else {
        const bool human = !skill_.expert();
        std::size_t left = 0;
        for (const auto& b : s["blocks"]) left += b["kind"] != SOLID;
        // The expert draws nothing: it walks its tries over the slot bounce by bounce.
        const double tryOff = human ? tryOff_ : 2 * std::fmod(picks_ * 0.618034, 1.0) - 1;
        const Aimed aimed{left <= FEW_LEFT || sinceBreakMs_ > AIM_MS, tryOff};
        const double aim = aimFor(s, picks_, misjudge_, human, human && sinceBreakMs_ > STUCK_MS, aimed);
        // The expert's paddle jumps, so only the human-like one can run under a shot.
        const double to = human ? dodge(anticipated(s), aim, fingerX_) : dodge(s, aim);
        fingerX_ = limitSpeed(fingerX_, to);
        touch("moved", fingerX_, now);
    }
    run_("frames 1");
    return now;
}

}  // namespace play
