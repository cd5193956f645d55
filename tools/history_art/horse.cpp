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
#include <stdexcept>

#include "platform/image.h"
#include "tools/common/text_rows.h"
#include "tools/history_art/raster.h"

namespace art {

namespace {

constexpr double pi = 3.14159265358979323846;

// Colours of the menu's picture.
constexpr std::uint8_t ground = 14, coat = 6, dark = 0, hoof = 8, blanket = 4, trim = 15, blaze = 15;

// The rows of the model file and how many numbers each holds.
struct row_shape {
    const char* name;
    std::size_t count;
};
constexpr row_shape model_rows[] = {
    {"ground_y", 1}, {"stance", 1}, {"outline", 1},     {"body", 2},  {"bob", 2},      {"nod", 2},   {"withers", 2},
    {"shadow", 4},   {"barrel", 5}, {"quarters", 5},    {"chest", 5}, {"neck", 18},    {"head", 8},  {"jowl", 5},
    {"ear", 9},      {"tail", 12},  {"tail_widths", 6}, {"mane", 10}, {"forelock", 8}, {"cloth", 8}, {"cloth_inner", 8},
    {"saddle", 6},   {"girth", 6},  {"eye", 5},         {"blaze", 8}, {"nostril", 5},  {"rein", 8},
};
constexpr std::size_t leg_numbers = 13;

double frac(double v) { return v - std::floor(v); }

point add(point a, double dx, double dy) { return {a.x + dx, a.y + dy}; }

struct leg_pose {
    point joint, knee, fetlock, toe;
};

// Where the leg stands at phase p of the stride.
leg_pose pose_leg(const horse_model& h, const leg_model& m, point body, double p)
{
    const double ground_y = h.row("ground_y")[0], stance = h.row("stance")[0];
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

body_pose pose_body(const horse_model& h, double p)
{
    // Lowest while the leading fore carries the horse, highest in the air.
    const std::vector<double>&centre = h.row("body"), &bob_row = h.row("bob"), &nod_row = h.row("nod");
    double bob = bob_row[0] * std::cos(2 * pi * (p - bob_row[1]));
    double nod = nod_row[0] * std::cos(2 * pi * (p - nod_row[1]));
    return {{centre[0], centre[1] + bob}, nod};
}

point turn(point base, point p, double a)
{
    double ca = std::cos(a), sa = std::sin(a);
    double dx = p.x - base.x, dy = p.y - base.y;
    return {base.x + dx * ca - dy * sa, base.y + dx * sa + dy * ca};
}

// The points of the body at a pose: offsets from its centre, and offsets
// turned with the head about the withers.
class posed {
public:
    posed(const horse_model& h, const body_pose& b) : o_(b.centre), nod_(b.nod)
    {
        const std::vector<double>& w = h.row("withers");
        withers_ = add(o_, w[0], w[1]);
    }

    point body(double dx, double dy) const { return add(o_, dx, dy); }
    point head(double dx, double dy) const { return turn(withers_, add(o_, dx, dy), nod_); }
    // A point triple: turned with the head when its flag is 1.
    point at(const double* t) const { return t[0] != 0 ? head(t[1], t[2]) : body(t[1], t[2]); }
    std::vector<point> triples(const std::vector<double>& v, std::size_t n) const
    {
        std::vector<point> pts;
        for (std::size_t i = 0; i < n; ++i) pts.push_back(at(&v[3 * i]));
        return pts;
    }
    std::vector<point> offsets(const std::vector<double>& v) const
    {
        std::vector<point> pts;
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) pts.push_back(body(v[i], v[i + 1]));
        return pts;
    }
    point centre() const { return o_; }

private:
    point o_, withers_;
    double nod_;
};

// An ellipse row of the body: offset, half sizes and turn.
void body_ellipse(canvas& c, const posed& at, const std::vector<double>& e, std::uint8_t col, double g)
{
    c.ellipse(at.body(e[0], e[1]), e[2], e[3], e[4], col, g);
}

// Neck and head as seen at the body pose: a polygon for the neck, a tapered
// capsule for the head, and the ear.
void draw_torso(canvas& c, const horse_model& h, const body_pose& b, double g, bool fill, double p)
{
    std::uint8_t col = fill ? coat : dark;
    posed at(h, b);
    body_ellipse(c, at, h.row("barrel"), col, g);
    body_ellipse(c, at, h.row("quarters"), col, g);
    body_ellipse(c, at, h.row("chest"), col, g);
    c.polygon(at.triples(h.row("neck"), 6), col, g);
    const std::vector<double>& head = h.row("head");
    c.capsule(at.at(&head[0]), at.at(&head[3]), head[6], head[7], col, g);
    const std::vector<double>& jowl = h.row("jowl");
    c.ellipse(at.at(&jowl[0]), jowl[3], jowl[4], 0, col, g);
    c.polygon(at.triples(h.row("ear"), 3), col, g);
    // The tail streams back and swings with the stride.
    double w = std::sin(2 * pi * (p - 0.2));
    const std::vector<double>&t = h.row("tail"), &r = h.row("tail_widths");
    point tp[4];
    for (int i = 0; i < 4; ++i) tp[i] = at.body(t[3 * i], t[3 * i + 1] + t[3 * i + 2] * w);
    std::uint8_t tail = dark;
    for (int i = 0; i < 3; ++i) c.capsule(tp[i], tp[i + 1], r[2 * i], r[2 * i + 1], tail, g);
}

void draw_details(canvas& c, const horse_model& h, const body_pose& b, double p)
{
    posed at(h, b);
    // Mane along the crest of the neck, flying back with the stride.
    double w = std::sin(2 * pi * (p - 0.1));
    const std::vector<double>& m = h.row("mane");
    std::vector<point> mane;
    for (int i = 0; i <= 6; ++i) {
        double f = i / 6.0;
        mane.push_back(at.head(m[0] + m[2] * f, m[1] + m[3] * f));
    }
    for (int i = 6; i >= 0; --i) {
        double f = i / 6.0;
        double flap = (i % 2 ? m[6] : m[7]) + m[8] * w;
        mane.push_back(at.head(m[0] + m[2] * f - m[4] - flap, m[1] + m[3] * f - m[5] - flap * m[9]));
    }
    c.polygon(mane, dark);
    const std::vector<double>& forelock = h.row("forelock");
    c.capsule(at.at(&forelock[0]), at.at(&forelock[3]), forelock[6], forelock[7], dark);
    // Saddle cloth, red with a white edge.
    c.polygon(at.offsets(h.row("cloth")), trim);
    c.polygon(at.offsets(h.row("cloth_inner")), blanket);
    for (const char* strap : {"saddle", "girth"}) {
        const std::vector<double>& s = h.row(strap);
        c.capsule(at.body(s[0], s[1]), at.body(s[2], s[3]), s[4], s[5], dark);
    }
    // Face: eye, nostril, a white blaze and the rein.
    const std::vector<double>&eye = h.row("eye"), &bl = h.row("blaze"), &nostril = h.row("nostril"),
          &rein = h.row("rein");
    c.ellipse(at.at(&eye[0]), eye[3], eye[4], 0, dark);
    c.capsule(at.at(&bl[0]), at.at(&bl[3]), bl[6], bl[7], blaze);
    c.ellipse(at.at(&nostril[0]), nostril[3], nostril[4], 0, dark);
    c.capsule(at.at(&rein[0]), at.at(&rein[3]), rein[6], rein[7], dark);
}

} // namespace

const std::vector<double>& horse_model::row(const std::string& name) const
{
    auto it = rows.find(name);
    if (it == rows.end()) throw std::logic_error("horse model without " + name);
    return it->second;
}

horse_model read_horse_model(const std::string& text, const std::string& name)
{
    horse_model h;
    tool::text_rows rows(text, name);
    int legs = 0;
    while (rows.next()) {
        std::string key = rows.word();
        const bool leg = key == "leg";
        if (leg) key = rows.word();
        std::vector<double> values;
        while (rows.more()) values.push_back(rows.number());
        if (leg) {
            if (legs == 4) rows.fail("more than four legs");
            if (values.size() != leg_numbers)
                rows.fail("a leg has " + std::to_string(leg_numbers) + " numbers, not " +
                          std::to_string(values.size()));
            const double* v = values.data();
            h.legs[legs++] = {v[0], v[1] != 0, v[2] != 0, v[3],  v[4],  v[5], v[6],
                              v[7], v[8],      v[9],      v[10], v[11], v[12]};
            continue;
        }
        const row_shape* shape = nullptr;
        for (const row_shape& r : model_rows)
            if (key == r.name) shape = &r;
        if (!shape) rows.fail("no row \"" + key + "\"");
        if (values.size() != shape->count)
            rows.fail(key + " has " + std::to_string(shape->count) + " numbers, not " + std::to_string(values.size()));
        if (!h.rows.emplace(key, values).second) rows.fail(key + " a second time");
    }
    if (legs != 4) throw std::runtime_error(name + ": four legs are needed, not " + std::to_string(legs));
    for (const row_shape& r : model_rows)
        if (!h.rows.count(r.name)) throw std::runtime_error(name + ": no row " + r.name);
    return h;
}

std::vector<std::uint8_t> horse_frame(const horse_model& h, int k)
{
    double p = static_cast<double>(k) / horse_frames;
    const double grow = h.row("outline")[0];
    canvas c(horse_width, horse_height, 4, ground);
    body_pose b = pose_body(h, p);
    // A soft shadow under the body.
    const std::vector<double>& shadow = h.row("shadow");
    c.recolour_ellipse({shadow[0], shadow[1]}, shadow[2], shadow[3], ground, coat);
    const leg_model* legs = h.legs;
    leg_pose q[4];
    for (int i = 0; i < 4; ++i) q[i] = pose_leg(h, legs[i], b.centre, p);
    for (int i = 0; i < 4; ++i)
        if (!legs[i].near) {
            draw_leg(c, legs[i], q[i], grow, false);
            draw_leg(c, legs[i], q[i], 0, true);
        }
    draw_torso(c, h, b, grow, false, p);
    draw_torso(c, h, b, 0, true, p);
    for (int i = 0; i < 4; ++i)
        if (legs[i].near) draw_leg(c, legs[i], q[i], grow, false);
    for (int i = 0; i < 4; ++i)
        if (legs[i].near) draw_leg(c, legs[i], q[i], 0, true);
    // The body again over the tops of the near legs, so that they join it
    // without a seam.
    posed at(h, b);
    body_ellipse(c, at, h.row("barrel"), coat, 0);
    body_ellipse(c, at, h.row("quarters"), coat, 0);
    body_ellipse(c, at, h.row("chest"), coat, 0);
    draw_details(c, h, b, p);
    return c.pixels();
}

std::vector<std::uint8_t> horse_file(const horse_model& h)
{
    std::vector<std::uint8_t> out;
    for (int k = 0; k < horse_frames; ++k) {
        std::vector<std::uint8_t> img = pc::encode_image(horse_frame(h, k).data(), horse_width, horse_height);
        img.resize(horse_slot_bytes, 0);
        out.insert(out.end(), img.begin(), img.end());
    }
    return out;
}

} // namespace art
