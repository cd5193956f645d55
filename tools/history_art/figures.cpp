// Four narrators, one for each page in turn: a scholar in a turban (left),
// a girl in a head scarf (right), a boy in a keffiyeh (left) and a horseman
// in a helmet and turban (right). Each stands beside the text box with head
// and shoulders; the face is yellow, so that the eye and mouth pieces, drawn
// on the hidden page's yellow background, fit it when they are copied.
//
// Every shape is given in screen coordinates in figures.txt and turned into
// outline values of the figure's view (its origin and scale); the pieces are
// drawn in the rectangles of the hidden page from which the animation copies
// them.
#include "tools/history_art/figures.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "tools/common/text_rows.h"
#include "tools/history_art/figure_kit.h"

namespace art {

namespace {

// Colours and fill patterns by their names in the figure file.
struct named {
    const char* name;
    int value;
};
constexpr named colours[] = {{"black", 0},      {"blue", 1},       {"green", 2},        {"cyan", 3},
                             {"red", 4},        {"magenta", 5},    {"brown", 6},        {"light_grey", 7},
                             {"dark_grey", 8},  {"light_blue", 9}, {"light_green", 10}, {"light_cyan", 11},
                             {"light_red", 12}, {"yellow", 14},    {"white", 15}};
constexpr named patterns[] = {{"solid", 1},     {"ltslash", 3}, {"slash", 4},      {"bkslash", 5},
                              {"ltbkslash", 6}, {"hatch", 7},   {"interleave", 9}, {"close_dot", 11}};
enum { black = 0, red = 4, light_red = 12, white = 15 };
enum { solid = 1 };

struct rect {
    int x, y, w, h; // corner and size as the animation copies it: (x, y)-(x + w, y + h)
};

// The animation's rectangles of one figure.
struct piece_rects {
    rect eye_to, eye_a, eye_b, mouth_to, mouth_1, mouth_2, mouth_3;
};

// How a face's eyes and mouth look, relative to the corner of their
// rectangles: eye centres, half sizes, and the lid, iris and lip colours.
struct face_style {
    double eye_dx1, eye_dx2, eye_dy, eye_rx, eye_ry;
    int lid, iris;
    double mouth_dx, mouth_dy, mouth_rx;
    int lips, inside;
};

point at(rect r, double dx, double dy) { return {r.x + dx, r.y + dy}; }

void open_eye(recipe_builder& b, const face_style& s, point c)
{
    b.colour(s.lid);
    b.outline({closed(join({arc(c, s.eye_rx, s.eye_ry, 180, 360, 8), arc(c, s.eye_rx, s.eye_ry * 0.8, 0, 180, 8)}))});
    b.fill({c.x - s.eye_rx * 0.6, c.y}, white, solid, s.lid);
    b.fill({c.x + s.eye_rx * 0.6, c.y}, white, solid, s.lid);
    // The iris, looking a little toward the page.
    b.colour(s.iris);
    double r = s.eye_ry * 0.75;
    b.outline({closed(arc({c.x, c.y}, r * 1.1, r, 0, 360, 8))});
    b.fill({c.x, c.y}, s.iris, solid, s.iris);
    b.colour(black);
    b.outline({{{c.x, c.y - 0.5}, {c.x + 1, c.y - 0.5}}});
}

void closed_eye(recipe_builder& b, const face_style& s, point c)
{
    b.colour(s.lid);
    b.outline({arc({c.x, c.y - s.eye_ry * 0.3}, s.eye_rx, s.eye_ry * 0.7, 10, 170, 8)});
    b.outline({{{c.x - s.eye_rx * 0.5, c.y + s.eye_ry * 0.3}, {c.x - s.eye_rx * 0.6, c.y + s.eye_ry * 0.9}},
               {{c.x + s.eye_rx * 0.5, c.y + s.eye_ry * 0.3}, {c.x + s.eye_rx * 0.6, c.y + s.eye_ry * 0.9}}});
}

// State 1: lips closed in a smile; 2: a little open; 3: open wide.
void mouth(recipe_builder& b, const face_style& s, point c, int state)
{
    double rx = s.mouth_rx;
    b.colour(s.lips);
    if (state == 1) {
        b.outline({arc({c.x, c.y - 3}, rx, 4, 25, 155, 10)});
        b.outline({{{c.x - rx * 0.95, c.y - 2}, {c.x - rx * 1.05, c.y - 3}},
                   {{c.x + rx * 0.95, c.y - 2}, {c.x + rx * 1.05, c.y - 3}}});
        return;
    }
    double up = state == 2 ? 2.0 : 3.0, down = state == 2 ? 2.5 : 4.5, w = state == 2 ? rx * 0.75 : rx * 0.65;
    b.outline({closed(join({arc(c, w, up, 180, 360, 10), arc(c, w, down, 0, 180, 10)}))});
    b.fill({c.x, c.y + 0.5}, s.inside, solid, s.lips);
    if (state == 3) {
        b.colour(white);
        b.outline({{{c.x - w * 0.5, c.y - up + 1.5}, {c.x + w * 0.5, c.y - up + 1.5}}});
    }
}

// The five pieces of a figure on the hidden page, each in its rectangle.
struct piece_views {
    recipe_view eye_a, eye_b, mouth_1, mouth_2, mouth_3;
};

void pieces(recipe_builder& b, const piece_rects& r, const face_style& s, const piece_views& v, rect background)
{
    b.hidden(background.x, background.y, background.x + background.w, background.y + background.h);
    auto use = [&](const recipe_view& w) { b.view(w.origin_x, w.origin_y, w.scale_x, w.scale_y); };
    use(v.eye_a);
    open_eye(b, s, at(r.eye_a, s.eye_dx1, s.eye_dy));
    open_eye(b, s, at(r.eye_a, s.eye_dx2, s.eye_dy));
    use(v.eye_b);
    closed_eye(b, s, at(r.eye_b, s.eye_dx1, s.eye_dy));
    closed_eye(b, s, at(r.eye_b, s.eye_dx2, s.eye_dy));
    use(v.mouth_1);
    mouth(b, s, at(r.mouth_1, s.mouth_dx, s.mouth_dy), 1);
    use(v.mouth_2);
    mouth(b, s, at(r.mouth_2, s.mouth_dx, s.mouth_dy), 2);
    use(v.mouth_3);
    mouth(b, s, at(r.mouth_3, s.mouth_dx, s.mouth_dy), 3);
    b.visible();
}

// A beard from jaw to jaw round the chin, leaving the lips free between x
// lip_left and lip_right down to y lip_bottom.
path beard_round_mouth(point jaw_left, point jaw_right, double lip_left, double lip_right, double lip_bottom,
                       point chin)
{
    double cx = (lip_left + lip_right) / 2, top = jaw_left.y + 4;
    return join({
        curve(jaw_left, {lip_left - 3, jaw_left.y}, {lip_left, jaw_left.y + 1}, {lip_left, top}, 3),
        curve({lip_left, top}, {lip_left, lip_bottom}, {cx - 15, lip_bottom}, {cx, lip_bottom}, 6),
        curve({cx, lip_bottom}, {cx + 15, lip_bottom}, {lip_right, lip_bottom}, {lip_right, top}, 6),
        curve({lip_right, top}, {lip_right, jaw_right.y + 1}, {lip_right + 2, jaw_right.y}, jaw_right, 3),
        curve(jaw_right, {jaw_right.x + 6, chin.y - 19}, {chin.x + 21, chin.y - 3}, chin, 8),
        curve(chin, {chin.x - 21, chin.y - 3}, {jaw_left.x - 6, chin.y - 19}, jaw_left, 8),
    });
}

// The reader of the figure file (figures.txt describes its commands).
class figure_reader {
public:
    figure_reader(const std::string& text, const std::string& name, figure_recipes& r) : rows_(text, name), b_(r) {}

    void read()
    {
        while (rows_.next()) command();
        if (in_outline_) rows_.fail_at(outline_line_, "an outline without its end");
    }

private:
    [[noreturn]] void fail(const std::string& what) const { rows_.fail(what); }
    bool more() const { return rows_.more(); }
    const std::string& word() { return rows_.word(); }
    double number() { return rows_.number(); }
    float single() { return rows_.single(); }
    int whole() { return rows_.whole(); }
    point at() { return {number(), number()}; }
    template <std::size_t N> int name_of(const named (&table)[N], const char* kind)
    {
        const std::string& w = word();
        for (const named& n : table)
            if (w == n.name) return n.value;
        fail("no " + std::string(kind) + " \"" + w + "\"");
    }
    rect* rect_named(piece_rects& r, const std::string& w)
    {
        if (w == "eye_to") return &r.eye_to;
        if (w == "eye_a") return &r.eye_a;
        if (w == "eye_b") return &r.eye_b;
        if (w == "mouth_to") return &r.mouth_to;
        if (w == "mouth_1") return &r.mouth_1;
        if (w == "mouth_2") return &r.mouth_2;
        if (w == "mouth_3") return &r.mouth_3;
        fail("no rectangle \"" + w + "\"");
    }
    recipe_view* view_named(const std::string& w)
    {
        if (w == "eye_a") return &views_.eye_a;
        if (w == "eye_b") return &views_.eye_b;
        if (w == "mouth_1") return &views_.mouth_1;
        if (w == "mouth_2") return &views_.mouth_2;
        if (w == "mouth_3") return &views_.mouth_3;
        fail("no piece \"" + w + "\"");
    }
    int figure_number()
    {
        int n = whole();
        if (n < 0 || n > 3) fail("figures are numbered 0 to 3");
        return n;
    }

    // One stroke: its parts joined, "closed" at the end.
    path stroke()
    {
        path out;
        while (more()) {
            const std::string kind = word();
            path part;
            if (kind == "curve") {
                point p0 = at(), p1 = at(), p2 = at(), p3 = at();
                part = curve(p0, p1, p2, p3, whole());
            } else if (kind == "arc") {
                point c = at();
                double rx = number(), ry = number(), a0 = number(), a1 = number();
                part = arc(c, rx, ry, a0, a1, whole());
            } else if (kind == "points") {
                do part.push_back(at());
                while (more() && (std::isdigit(static_cast<unsigned char>(rows_.peek()[0])) || rows_.peek()[0] == '-'));
            } else if (kind == "beard") {
                point jaw_left = at(), jaw_right = at();
                double lip_left = number(), lip_right = number(), lip_bottom = number();
                part = beard_round_mouth(jaw_left, jaw_right, lip_left, lip_right, lip_bottom, at());
            } else if (kind == "closed") {
                if (more() || out.empty()) fail("\"closed\" ends a stroke");
                return closed(out);
            } else {
                fail("no part \"" + kind + "\"");
            }
            out = join({out, part});
        }
        if (out.empty()) fail("an empty stroke");
        return out;
    }

    void command()
    {
        const std::string c = word();
        if (in_outline_) {
            if (c == "stroke") {
                strokes_.push_back(stroke());
            } else if (c == "end") {
                b_.outline(strokes_);
                in_outline_ = false;
            } else {
                fail("\"" + c + "\" inside an outline");
            }
            return;
        }
        if (c == "figure") {
            figure_ = figure_number();
            b_.begin_figure(figure_);
        } else if (c == "view") {
            int x = whole(), y = whole();
            float sx = single(), sy = single();
            b_.view(x, y, sx, sy);
        } else if (c == "colour") {
            b_.colour(name_of(colours, "colour"));
        } else if (c == "outline") {
            in_outline_ = true;
            outline_line_ = rows_.line();
            strokes_.clear();
        } else if (c == "fill") {
            point seed = at();
            int colour = name_of(colours, "colour");
            int pattern = more() ? name_of(patterns, "pattern") : solid;
            int border = more() ? name_of(colours, "colour") : white;
            b_.fill(seed, colour, pattern, border);
        } else if (c == "rect") {
            int n = figure_number();
            rect* r = rect_named(rects_[n], word());
            r->x = whole(), r->y = whole(), r->w = whole(), r->h = whole();
        } else if (c == "face") {
            face_.eye_dx1 = number(), face_.eye_dx2 = number(), face_.eye_dy = number();
            face_.eye_rx = number(), face_.eye_ry = number();
            face_.lid = name_of(colours, "colour"), face_.iris = name_of(colours, "colour");
            face_.mouth_dx = number(), face_.mouth_dy = number(), face_.mouth_rx = number();
            face_.lips = name_of(colours, "colour"), face_.inside = name_of(colours, "colour");
        } else if (c == "piece_view") {
            recipe_view* v = view_named(word());
            v->origin_x = whole(), v->origin_y = whole(), v->scale_x = single(), v->scale_y = single();
        } else if (c == "pieces") {
            if (figure_ < 0) fail("pieces before a figure");
            rect background;
            background.x = whole(), background.y = whole(), background.w = whole(), background.h = whole();
            pieces(b_, rects_[figure_], face_, views_, background);
        } else {
            fail("no command \"" + c + "\"");
        }
    }

    tool::text_rows rows_;
    recipe_builder b_;
    bool in_outline_ = false;
    int outline_line_ = 0;
    std::vector<path> strokes_;
    int figure_ = -1;
    piece_rects rects_[4] = {};
    face_style face_ = {};
    piece_views views_ = {};
};

} // namespace

figure_recipes build_figures(const std::string& text, const std::string& name)
{
    figure_recipes r;
    figure_reader(text, name, r).read();
    r.begin[4] = static_cast<int>(r.steps.size());
    return r;
}

std::string figure_source(const figure_recipes& r)
{
    static const char* ops[] = {"fig_view", "fig_colour", "fig_outline", "fig_fill", "fig_hidden", "fig_visible"};
    std::ostringstream o;
    o << "// Generated by figure-tool (tools/history_art); do not edit. The drawing\n"
         "// recipes of the four narrator figures.\n"
         "#include \"history/figure_data.h\"\n\nnamespace history {\n\n";
    o << "const figure_view figure_views[" << r.views.size() << "] = {\n";
    for (const recipe_view& v : r.views) {
        char sx[32], sy[32];
        std::snprintf(sx, sizeof sx, "%.2ff", v.scale_x);
        std::snprintf(sy, sizeof sy, "%.2ff", v.scale_y);
        o << "    {" << v.origin_x << ", " << v.origin_y << ", " << sx << ", " << sy << "},\n";
    }
    o << "};\n\nconst std::int16_t figure_points[" << r.points.size() << "] = {\n";
    for (std::size_t i = 0; i < r.points.size(); i += 16) {
        o << "   ";
        for (std::size_t j = i; j < r.points.size() && j < i + 16; ++j) o << " " << r.points[j] << ",";
        o << "\n";
    }
    o << "};\n\nconst figure_step figure_steps[" << r.steps.size() << "] = {\n";
    for (const recipe_step& s : r.steps)
        o << "    {" << ops[s.op] << ", " << s.a << ", " << s.b << ", " << s.c << ", " << s.d << "},\n";
    o << "};\n\nconst int figure_begin[5] = {" << r.begin[0] << ", " << r.begin[1] << ", " << r.begin[2] << ", "
      << r.begin[3] << ", " << r.begin[4] << "};\n\n} // namespace history\n";
    return o.str();
}

} // namespace art
