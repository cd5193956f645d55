// The narrator figures beside the lesson pages: four figures, each with two
// eye pieces and three mouth pieces drawn on the hidden page and copied to
// the face at random while the page waits.
#pragma once

namespace history {

constexpr int figure_count = 4;

// A corner point and the size of a piece, as the animation copies it.
struct piece_point {
    int x, y;
};
struct figure_animation {
    piece_point eye_to, eye_a, eye_b;
    int eye_w, eye_h;
    piece_point mouth_to, mouth_1, mouth_2, mouth_3;
    int mouth_w, mouth_h;
};

// The rectangles of each figure's pieces on the hidden page and the points
// on the face they are copied to.
inline constexpr figure_animation figure_animations[figure_count] = {
    {{92, 247}, {95, 268}, {95, 258}, 65, 7, {101, 285}, {101, 295}, {101, 315}, {101, 335}, 49, 9},
    {{482, 254}, {52, 260}, {52, 270}, 70, 10, {496, 289}, {104, 295}, {104, 315}, {104, 335}, 44, 9},
    {{76, 230}, {76, 260}, {76, 274}, 82, 10, {102, 263}, {102, 292}, {102, 312}, {102, 332}, 40, 15},
    {{490, 253}, {52, 260}, {52, 270}, 70, 10, {502, 285}, {104, 295}, {104, 315}, {104, 335}, 44, 9},
};

// Draws figure n: its body on the visible page and its pieces on the hidden
// page; sets the outline origin and scale itself and leaves the visible page
// active.
void draw_figure(int n);
// One animation step of figure n (the one drawn last): an eye step, then a
// mouth step.
void animate_figure(int n);

// The random copies: the eye shows state B about one step in seven (random
// value above 28000); the mouth state 1 above 20000, state 2 above 10000,
// else state 3.
void eye_step(piece_point to, piece_point a, piece_point b, int w, int h);
void mouth_step(piece_point to, piece_point s1, piece_point s2, piece_point s3, int w, int h);

// Which piece a random value 0 to 32767 picks.
constexpr int eye_state(int r) { return r <= 28000 ? 0 : 1; }
constexpr int mouth_state(int r) { return r > 20000 ? 0 : r > 10000 ? 1 : 2; }

} // namespace history
