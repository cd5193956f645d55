// Four narrators, one for each page in turn: a scholar in a turban (left),
// a girl in a head scarf (right), a boy in a keffiyeh (left) and a horseman
// in a helmet and turban (right). Each stands beside the text box with head
// and shoulders; the face is yellow, so that the eye and mouth pieces, drawn
// on the hidden page's yellow background, fit it when they are copied.
//
// Every shape is given in screen coordinates and turned into outline values
// of the figure's view (its origin and scale); the pieces are drawn in the
// rectangles of the hidden page from which the animation copies them.
#include "tools/history_art/figures.h"

#include <cstdio>
#include <sstream>

#include "tools/history_art/figure_kit.h"

namespace art {

namespace {

// Colours of the screen.
enum {
    black = 0,
    blue = 1,
    green = 2,
    cyan = 3,
    red = 4,
    magenta = 5,
    brown = 6,
    light_grey = 7,
    dark_grey = 8,
    light_blue = 9,
    light_green = 10,
    light_cyan = 11,
    light_red = 12,
    yellow = 14,
    white = 15
};
enum { solid = 1, ltslash = 3, slash = 4, bkslash = 5, ltbkslash = 6, hatch = 7, interleave = 9, close_dot = 11 };

struct rect {
    int x, y, w, h; // corner and size as the animation copies it: (x, y)-(x + w, y + h)
};

// The animation's rectangles (history/figures.h holds the same table).
struct piece_rects {
    rect eye_to, eye_a, eye_b, mouth_to, mouth_1, mouth_2, mouth_3;
};
constexpr piece_rects rects[4] = {
    {{92, 247, 65, 7},
     {95, 268, 65, 7},
     {95, 258, 65, 7},
     {101, 285, 49, 9},
     {101, 295, 49, 9},
     {101, 315, 49, 9},
     {101, 335, 49, 9}},
    {{482, 254, 70, 10},
     {52, 260, 70, 10},
     {52, 270, 70, 10},
     {496, 289, 44, 9},
     {104, 295, 44, 9},
     {104, 315, 44, 9},
     {104, 335, 44, 9}},
    {{76, 230, 82, 10},
     {76, 260, 82, 10},
     {76, 274, 82, 10},
     {102, 263, 40, 15},
     {102, 292, 40, 15},
     {102, 312, 40, 15},
     {102, 332, 40, 15}},
    {{490, 253, 70, 10},
     {52, 260, 70, 10},
     {52, 270, 70, 10},
     {502, 285, 44, 9},
     {104, 295, 44, 9},
     {104, 315, 44, 9},
     {104, 335, 44, 9}},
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

void pieces(recipe_builder& b, int n, const face_style& s, const piece_views& v, rect background)
{
    const piece_rects& r = rects[n];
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

// The face's still lines: brows and nose in `ink`, the cheeks light red.
void features(recipe_builder& b, int ink, std::initializer_list<path> brows_and_nose, point cheek_left,
              point cheek_right, double cheek_rx)
{
    b.colour(ink);
    b.outline(brows_and_nose);
    b.colour(light_red);
    b.outline({arc(cheek_left, cheek_rx, 3, 0, 360, 10), arc(cheek_right, cheek_rx, 3, 0, 360, 10)});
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

// Figure 0: an old scholar with a white beard, a turban of grey and white
// bands and a blue cloak over a white robe. Face centre (125, 262).
void scholar(recipe_builder& b)
{
    b.begin_figure(0);
    b.view(29, 170, 1.95f, 1.3f);
    b.colour(white);
    const path turban = join({
        curve({84, 240}, {96, 233}, {154, 233}, {166, 240}, 10),   // its edge across the forehead
        curve({166, 240}, {182, 228}, {180, 196}, {150, 186}, 10), // the right side
        curve({150, 186}, {136, 180}, {112, 180}, {98, 186}, 8),   // the crown
        curve({98, 186}, {70, 196}, {68, 228}, {84, 240}, 10),     // the left side
    });
    const path wraps[2] = {
        curve({76, 222}, {100, 208}, {150, 204}, {176, 216}, 12),
        curve({82, 200}, {104, 186}, {146, 188}, {168, 198}, 12),
    };
    const path face_left = curve({84, 240}, {78, 258}, {80, 272}, {90, 282}, 8);
    const path face_right = curve({166, 240}, {172, 258}, {170, 272}, {160, 282}, 8);
    const path ear_left = curve({82, 252}, {72, 250}, {72, 268}, {83, 270}, 6);
    const path ear_right = curve({168, 252}, {178, 250}, {178, 268}, {167, 270}, 6);
    // The beard follows the jaw and leaves the lips free.
    const path beard = beard_round_mouth({90, 282}, {160, 282}, 96, 155, 302, {125, 321});
    const path shoulders_left = curve({100, 306}, {70, 300}, {44, 304}, {34, 324}, 8);
    const path shoulders_right = curve({150, 306}, {180, 300}, {206, 304}, {216, 324}, 8);
    const path robe = {{108, 314}, {125, 324}, {142, 314}};
    b.outline({turban, wraps[0], wraps[1], face_left, face_right, ear_left, ear_right, beard, shoulders_left,
               shoulders_right, robe});
    b.fill({125, 260}, yellow); // face
    b.fill({79, 260}, yellow);  // ears
    b.fill({171, 260}, yellow);
    b.fill({125, 228}, light_grey); // turban bands
    b.fill({125, 198}, white);
    b.fill({125, 184}, light_grey);
    b.fill({125, 310}, white); // beard
    b.fill({60, 316}, blue);   // cloak
    b.fill({190, 316}, blue);
    b.fill({125, 322}, white); // the robe under the beard
    // Brows and nose in brown.
    features(b, brown,
             {curve({98, 245}, {104, 241}, {114, 241}, {119, 244}, 5),
              curve({131, 244}, {136, 241}, {146, 241}, {152, 245}, 5),
              curve({124, 256}, {122, 266}, {119, 272}, {123, 276}, 5),
              {{123, 276}, {130, 275}}},
             {100, 270}, {150, 270}, 5);
    pieces(b, 0, {15, 49, 3.5, 8, 2.6, brown, brown, 24.5, 5, 11, red, black},
           {{29, 190, 1.95f, 1.3f},
            {29, 180, 1.95f, 1.3f},
            {29, 180, 1.95f, 1.3f},
            {29, 200, 1.95f, 1.3f},
            {29, 220, 1.95f, 1.3f}},
           {40, 0, 120, 350});
}

// Figure 1: a girl in a green head scarf with a light green edge round her
// face, over a light red dress. Face centre (517, 268).
void girl(recipe_builder& b)
{
    b.begin_figure(1);
    b.view(450, 175, 1.3f, 0.9f);
    b.colour(white);
    const path scarf = join({
        curve({606, 324}, {590, 300}, {584, 280}, {578, 250}, 8),
        curve({578, 250}, {572, 206}, {548, 188}, {517, 188}, 10),
        curve({517, 188}, {486, 188}, {462, 206}, {456, 250}, 10),
        curve({456, 250}, {450, 280}, {444, 300}, {428, 324}, 8),
    });
    const path edge = closed(arc({517, 266}, 50, 50, 0, 360, 36));
    const path face = closed(arc({517, 268}, 41, 44, 0, 360, 36));
    // The scarf falls over the shoulders; the dress shows below the chin.
    const path hem = curve({478, 324}, {490, 314}, {544, 314}, {556, 324}, 10);
    b.outline({scarf, edge, face, hem});
    b.fill({517, 268}, yellow);
    b.fill({517, 220}, light_green); // the scarf's edge
    b.fill({517, 198}, green);       // the scarf
    b.fill({450, 300}, green);
    b.fill({590, 305}, green);
    b.fill({517, 322}, light_red); // the dress
    features(b, dark_grey,
             {curve({486, 250}, {492, 246}, {504, 246}, {510, 249}, 5),
              curve({524, 249}, {530, 246}, {542, 246}, {548, 250}, 5),
              curve({517, 266}, {515, 274}, {513, 280}, {518, 282}, 4)},
             {490, 280}, {544, 280}, 6);
    pieces(b, 1, {19, 51, 5, 8, 3.2, brown, dark_grey, 22, 4, 10, red, red},
           {{20, 180, 1.3f, 0.9f},
            {20, 190, 1.3f, 0.9f},
            {29, 180, 1.95f, 1.3f},
            {29, 200, 1.95f, 1.3f},
            {29, 220, 1.95f, 1.3f}},
           {40, 0, 120, 350});
}

// Figure 2: a boy in a light green keffiyeh held by a green double cord,
// over a light grey robe. Face centre (117, 252).
void boy(recipe_builder& b)
{
    b.begin_figure(2);
    b.view(3, 164, 2.2f, 1.6f);
    b.colour(white);
    const path cloth = join({
        curve({24, 324}, {40, 300}, {54, 272}, {58, 240}, 8),
        curve({58, 240}, {58, 200}, {84, 182}, {117, 182}, 10),
        curve({117, 182}, {150, 182}, {176, 200}, {176, 240}, 10),
        curve({176, 240}, {180, 272}, {194, 300}, {210, 324}, 8),
    });
    const path cord = join({curve({60, 214}, {84, 194}, {150, 194}, {174, 214}, 12),
                            curve({174, 214}, {174, 220}, {174, 222}, {175, 224}, 2),
                            curve({175, 224}, {150, 204}, {84, 204}, {59, 224}, 12),
                            curve({59, 224}, {59, 220}, {60, 216}, {60, 214}, 2)});
    const path face = join({
        curve({68, 226}, {84, 220}, {150, 220}, {166, 226}, 10),
        curve({166, 226}, {172, 262}, {152, 296}, {117, 298}, 10),
        curve({117, 298}, {82, 296}, {62, 262}, {68, 226}, 10),
    });
    const path robe = curve({84, 324}, {96, 306}, {138, 306}, {150, 324}, 10);
    b.outline({cloth, cord, face, robe});
    b.fill({117, 256}, yellow);
    b.fill({117, 188}, light_green);
    b.fill({117, 214}, light_green);
    b.fill({64, 270}, light_green);
    b.fill({170, 270}, light_green);
    b.fill({117, 204}, dark_grey); // the cord
    b.fill({117, 320}, light_grey);
    features(b, brown,
             {curve({82, 228}, {88, 224}, {104, 224}, {110, 227}, 5),
              curve({124, 227}, {130, 224}, {146, 224}, {152, 228}, 5),
              curve({118, 242}, {116, 252}, {113, 258}, {119, 260}, 5)},
             {90, 258}, {144, 258}, 6);
    pieces(
        b, 2, {20, 62, 5, 10, 3.4, brown, brown, 20, 7, 12, red, red},
        {{3, 194, 2.2f, 1.6f}, {3, 204, 2.2f, 1.6f}, {3, 194, 2.2f, 1.6f}, {3, 214, 2.2f, 1.6f}, {3, 234, 2.2f, 1.6f}},
        {20, 100, 180, 250});
}

// Figure 3: a horseman in a steel helmet wound with a red turban, a black
// beard, a mail hood and a red cloak held by a yellow brooch. Face centre
// (525, 266).
void horseman(recipe_builder& b)
{
    b.begin_figure(3);
    b.view(415, 161, 2.45f, 1.65f);
    b.colour(white);
    const path helmet = join({
        curve({486, 226}, {484, 200}, {504, 186}, {525, 176}, 8),
        curve({525, 176}, {546, 186}, {566, 200}, {564, 226}, 8),
    });
    // The turban: a band round the helmet's rim, in two folds.
    const path turban = join({
        {{484, 226}, {478, 240}},
        curve({478, 240}, {506, 232}, {544, 232}, {572, 240}, 10),
        {{572, 240}, {566, 226}},
        curve({566, 226}, {540, 218}, {510, 218}, {484, 226}, 10),
    });
    const path wrap = curve({481, 233}, {508, 225}, {542, 225}, {569, 233}, 10);
    const path face_left = curve({480, 240}, {478, 262}, {480, 276}, {490, 284}, 8);
    const path face_right = curve({570, 240}, {572, 262}, {570, 276}, {560, 284}, 8);
    const path beard = beard_round_mouth({490, 284}, {560, 284}, 497, 553, 302, {525, 316});
    const path mail = join({curve({480, 262}, {462, 276}, {462, 300}, {470, 312}, 8),
                            {{470, 312}, {580, 312}},
                            curve({580, 312}, {588, 300}, {588, 276}, {570, 262}, 8)});
    const path cloak = join({curve({432, 324}, {440, 312}, {456, 310}, {470, 312}, 6),
                             {{580, 312}},
                             curve({580, 312}, {594, 310}, {610, 312}, {618, 324}, 6)});
    const path brooch = closed(arc({525, 318}, 6, 4, 0, 360, 12));
    b.outline({helmet, turban, wrap, face_left, face_right, beard, mail, cloak, brooch});
    b.fill({525, 262}, yellow);
    b.fill({525, 200}, light_grey); // the helmet
    b.fill({525, 224}, red);        // the turban
    b.fill({525, 231}, light_red);
    b.fill({525, 308}, dark_grey);             // the beard
    b.fill({472, 290}, light_grey, ltbkslash); // the mail hood, hatched
    b.fill({578, 290}, light_grey, ltbkslash);
    b.fill({450, 320}, red); // the cloak
    b.fill({600, 320}, red);
    b.fill({500, 320}, red);
    b.fill({525, 318}, yellow); // the brooch
    // The helmet's ridge and the brows.
    b.colour(dark_grey);
    b.outline({{{525, 180}, {525, 216}}});
    b.colour(brown);
    b.outline({curve({494, 248}, {500, 244}, {512, 244}, {518, 247}, 5),
               curve({532, 247}, {538, 244}, {550, 244}, {556, 250}, 5),
               curve({525, 265}, {524, 270}, {520, 274}, {526, 277}, 5)});
    pieces(b, 3, {19, 51, 5, 8, 3.2, brown, black, 22, 4, 10, red, black},
           {{20, 180, 1.3f, 0.9f},
            {20, 190, 1.3f, 0.9f},
            {29, 180, 1.95f, 1.3f},
            {29, 200, 1.95f, 1.3f},
            {29, 220, 1.95f, 1.3f}},
           {40, 0, 120, 350});
}

} // namespace

figure_recipes build_figures()
{
    figure_recipes r;
    recipe_builder b(r);
    scholar(b);
    girl(b);
    boy(b);
    horseman(b);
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
