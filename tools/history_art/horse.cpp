// The horse is built anew for each phase of the stride: a body that rises and
// falls, a head that nods, and four legs whose hooves follow a stance and
// swing path; the knees and hocks come from a two-segment reach of the hoof.
//
// Footfalls of the transverse gallop (right lead), as fractions of one
// stride, after Muybridge's photographs of a galloping horse (1878): left
// hind 0.00, right hind 0.11, left fore 0.33, right fore 0.44; each hoof
// stays on the ground for 0.30 of the stride; after the leading fore leaves
// the ground all four legs are gathered under the body in the air.
#include "tools/history_art/horse.h"

#include <algorithm>
#include <cmath>

#include "platform/image.h"
#include "tools/history_art/raster.h"

namespace art {

namespace {

constexpr double pi = 3.14159265358979323846;

// Colours of the menu's picture.
constexpr std::uint8_t ground = 14, coat = 6, dark = 0, hoof = 8, blanket = 4, trim = 15, blaze = 15;

constexpr double ground_y = 57.6;
constexpr double stance = 0.30;
constexpr double grow = 0.75; // outline width

struct leg_model {
    double footfall; // touchdown, fraction of the stride
    bool fore;       // fore leg (knee bends forward) or hind (hock bends back)
    bool near;       // on the viewer's side
    double joint_dx; // joint (elbow or stifle) from the body's centre
    double joint_dy;
    double upper, lower; // segment lengths
    double reach_front;  // hoof ahead of the joint at touchdown
    double reach_back;   // hoof behind the joint at lift-off
    double lift;         // highest lift of the hoof in the swing
    double r_top, r_knee, r_fetlock;
};

// Near side is the horse's right (it runs to the right).
constexpr leg_model legs[4] = {
    {0.00, false, false, -17, 5, 13.5, 13.0, 11, -9, 10, 4.2, 2.0, 1.6}, // left hind
    {0.11, false, true, -19, 5, 13.5, 13.0, 11, -9, 10, 4.6, 2.1, 1.7},  // right hind
    {0.33, true, false, 15, 6, 13.0, 12.5, 11, -10, 13, 3.2, 1.9, 1.5},  // left fore
    {0.44, true, true, 13, 6, 13.0, 12.5, 11, -10, 13, 3.5, 2.0, 1.6},   // right fore
};

double frac(double v) { return v - std::floor(v); }

point add(point a, double dx, double dy) { return {a.x + dx, a.y + dy}; }

struct leg_pose {
    point joint, knee, fetlock, toe;
};

// Where the leg stands at phase p of the stride.
leg_pose pose_leg(const leg_model& m, point body, double p)
{
    leg_pose q;
    q.joint = add(body, m.joint_dx, m.joint_dy);
    double u = frac(p - m.footfall);
    double hx, hy, fold;
    if (u < stance) {
        double t = u / stance;
        hx = q.joint.x + m.reach_front + (m.reach_back - m.reach_front) * t;
        hy = ground_y;
        fold = 0;
    } else {
        double v = (u - stance) / (1 - stance);
        double ease = (1 - std::cos(pi * v)) / 2;
        hx = q.joint.x + m.reach_back + (m.reach_front - m.reach_back) * ease;
        // The hoof leaves the ground quickly and comes down late, reaching.
        fold = std::pow(std::sin(pi * std::pow(v, 0.8)), 1.3);
        hy = ground_y - m.lift * fold;
        if (m.fore) hx -= 4 * fold; // the fore hoof tucks back under the forearm
    }
    q.toe = {hx, hy};
    // The pastern slopes forward down to the hoof on the ground and swings
    // back as the leg folds.
    double px = -2.2 * (1 - fold) + (m.fore ? 2.8 : 1.8) * fold;
    double py = -3.6 + 0.6 * fold;
    q.fetlock = add(q.toe, px, py);
    double dx = q.fetlock.x - q.joint.x, dy = q.fetlock.y - q.joint.y;
    double d = std::hypot(dx, dy);
    double a = m.upper, b = m.lower;
    double dc = std::clamp(d, std::fabs(a - b) + 0.5, a + b - 0.01);
    double ang = std::atan2(dy, dx);
    double alpha = std::acos(std::clamp((a * a + dc * dc - b * b) / (2 * a * dc), -1.0, 1.0));
    // Fore knees point forward (+x), hocks backward: pick the side.
    double s = m.fore ? -1 : 1;
    double ka = ang + s * alpha;
    q.knee = {q.joint.x + a * std::cos(ka), q.joint.y + a * std::sin(ka)};
    if (d > a + b - 0.01) { // out of reach: the hoof hangs at the end of the straight leg
        double f = (a + b - 0.01) / d;
        q.fetlock = {q.joint.x + dx * f, q.joint.y + dy * f};
        q.toe = add(q.fetlock, -px, -py);
    }
    return q;
}

void draw_leg(canvas& c, const leg_model& m, const leg_pose& q, double g, bool fill)
{
    std::uint8_t col = fill ? coat : dark;
    double top = m.r_top + (m.fore ? 0 : 1.0);
    c.capsule(q.joint, q.knee, top, m.r_knee, col, g);
    c.capsule(q.knee, q.fetlock, m.r_knee * 0.85, m.r_fetlock, col, g);
    c.capsule(q.fetlock, q.toe, m.r_fetlock, 1.3, col, g);
    // The hoof: a small dark wedge at the end of the pastern.
    double hx = q.toe.x - q.fetlock.x, hy = q.toe.y - q.fetlock.y;
    double hl = std::hypot(hx, hy);
    hx /= hl, hy /= hl;
    point tip = add(q.toe, hx * 1.4, hy * 1.4);
    c.capsule(q.toe, tip, 1.6, 1.8, fill ? hoof : dark, g);
}

struct body_pose {
    point centre;
    double nod; // head and neck turn, radians, positive down
};

body_pose pose_body(double p)
{
    // Lowest while the leading fore carries the horse, highest in the air.
    double bob = 1.4 * std::cos(2 * pi * (p - 0.45));
    double nod = 0.10 * std::cos(2 * pi * (p - 0.40));
    return {{47, 28.6 + bob}, nod};
}

point turn(point base, point p, double a)
{
    double ca = std::cos(a), sa = std::sin(a);
    double dx = p.x - base.x, dy = p.y - base.y;
    return {base.x + dx * ca - dy * sa, base.y + dx * sa + dy * ca};
}

// Neck and head as seen at the body pose: a polygon for the neck, a tapered
// capsule for the head, and the ear.
void draw_torso(canvas& c, const body_pose& b, double g, bool fill, double p)
{
    std::uint8_t col = fill ? coat : dark;
    point o = b.centre;
    point withers = add(o, 10, -8);
    auto n = [&](double dx, double dy) { return turn(withers, add(o, dx, dy), b.nod); };
    c.ellipse(o, 20.5, 9.5, -0.03, col, g);             // barrel
    c.ellipse(add(o, -17, -1.5), 10.5, 9.5, 0, col, g); // quarters
    c.ellipse(add(o, 15, 1), 9.5, 9.0, 0, col, g);      // chest
    std::vector<point> neck = {add(o, 7, -8.5), n(25, -21), n(31, -19), n(30, -12), add(o, 23, 3), add(o, 14, 4)};
    c.polygon(neck, col, g);
    point poll = n(28, -20), muzzle = n(40, -9);
    c.capsule(poll, muzzle, 4.6, 2.9, col, g);
    c.ellipse(n(29.5, -16.5), 4.5, 4.0, 0, col, g); // jowl
    std::vector<point> ear = {n(25.5, -20.5), n(27.5, -27), n(29.5, -20)};
    c.polygon(ear, col, g);
    // The tail streams back and swings with the stride.
    double w = std::sin(2 * pi * (p - 0.2));
    point t0 = add(o, -26, -7), t1 = add(o, -33, -5 + w), t2 = add(o, -40, -1 + 2 * w), t3 = add(o, -45, 4 + 3 * w);
    std::uint8_t tail = dark;
    c.capsule(t0, t1, 2.3, 2.6, tail, g);
    c.capsule(t1, t2, 2.6, 2.2, tail, g);
    c.capsule(t2, t3, 2.2, 0.8, tail, g);
}

void draw_details(canvas& c, const body_pose& b, double p)
{
    point o = b.centre;
    point withers = add(o, 10, -8);
    auto n = [&](double dx, double dy) { return turn(withers, add(o, dx, dy), b.nod); };
    // Mane along the crest of the neck, flying back with the stride.
    double w = std::sin(2 * pi * (p - 0.1));
    std::vector<point> mane;
    for (int i = 0; i <= 6; ++i) {
        double f = i / 6.0;
        mane.push_back(n(8 + 18 * f, -9.5 - 11.5 * f));
    }
    for (int i = 6; i >= 0; --i) {
        double f = i / 6.0;
        double flap = (i % 2 ? 1.8 : 0.6) + 0.6 * w;
        mane.push_back(n(8 + 18 * f - 3.5 - flap, -9.5 - 11.5 * f - 1.2 - flap * 0.5));
    }
    c.polygon(mane, dark);
    c.capsule(n(27, -21), n(32, -22), 1.4, 0.6, dark); // forelock
    // Saddle cloth, red with a white edge.
    std::vector<point> cloth = {add(o, -7, -9.8), add(o, 8, -9.6), add(o, 9, 3), add(o, -8, 3.5)};
    c.polygon(cloth, trim);
    std::vector<point> inner = {add(o, -6, -8.8), add(o, 7, -8.6), add(o, 8, 2), add(o, -7, 2.5)};
    c.polygon(inner, blanket);
    c.capsule(add(o, -2, -10), add(o, 3, -10.2), 1.6, 1.6, dark); // saddle
    c.capsule(add(o, 1, -8), add(o, 1.5, 6), 0.6, 0.6, dark);     // girth
    // Face: eye, nostril, a white blaze and the rein.
    c.ellipse(n(31.5, -18), 1.1, 1.0, 0, dark);
    c.capsule(n(34, -16), n(39, -10.5), 0.9, 0.7, blaze);
    c.ellipse(n(39.5, -8.8), 0.8, 0.7, 0, dark);
    c.capsule(n(37.5, -9), add(o, 6, -10), 0.45, 0.45, dark);
}

} // namespace

std::vector<std::uint8_t> horse_frame(int k)
{
    double p = static_cast<double>(k) / horse_frames;
    canvas c(horse_width, horse_height, 4, ground);
    body_pose b = pose_body(p);
    // A soft shadow under the body.
    c.recolour_ellipse({47, 60.0}, 24, 1.6, ground, coat);
    leg_pose q[4];
    for (int i = 0; i < 4; ++i) q[i] = pose_leg(legs[i], b.centre, p);
    for (int i = 0; i < 4; ++i)
        if (!legs[i].near) {
            draw_leg(c, legs[i], q[i], grow, false);
            draw_leg(c, legs[i], q[i], 0, true);
        }
    draw_torso(c, b, grow, false, p);
    draw_torso(c, b, 0, true, p);
    for (int i = 0; i < 4; ++i)
        if (legs[i].near) draw_leg(c, legs[i], q[i], grow, false);
    for (int i = 0; i < 4; ++i)
        if (legs[i].near) draw_leg(c, legs[i], q[i], 0, true);
    // The body again over the tops of the near legs, so that they join it
    // without a seam.
    point o = b.centre;
    c.ellipse(o, 20.5, 9.5, -0.03, coat);
    c.ellipse(add(o, -17, -1.5), 10.5, 9.5, 0, coat);
    c.ellipse(add(o, 15, 1), 9.5, 9.0, 0, coat);
    draw_details(c, b, p);
    return c.pixels();
}

std::vector<std::uint8_t> horse_file()
{
    std::vector<std::uint8_t> out;
    for (int k = 0; k < horse_frames; ++k) {
        std::vector<std::uint8_t> img = pc::encode_image(horse_frame(k).data(), horse_width, horse_height);
        img.resize(horse_slot_bytes, 0);
        out.insert(out.end(), img.begin(), img.end());
    }
    return out;
}

} // namespace art
