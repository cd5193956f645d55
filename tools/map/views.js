// The 22 map views: outline scale and origin, the blocks each one draws, the
// window of page 1 that becomes the picture and the frame that bounds its
// fills. View 22 is the overview, drawn straight onto the screen.
'use strict';

// Pairs of each outline block of "mapdataa".
const block_pairs = [104, 73, 28, 71, 122, 61, 55, 71, 35, 54, 96];

// blocks: [block, pairs drawn] (pairs drawn null = all of it).
// frame_first: the frame is drawn before the blocks.
const views = [];
function view(number, sx, sy, ox, oy, blocks, wx, wy, frame_right, extra)
{
    views[number] = Object.assign({
        number, sx, sy, ox, oy,
        blocks: blocks.map(b => (Array.isArray(b) ? b : [b, null])),
        window: [wx, wy, wx + 174, wy + 142],
        frame: [wx, wy, frame_right === undefined ? wx + 174 : frame_right, wy + 142],
        frame_first: false,
    }, extra || {});
}

view(1, 2.5, 2.0, 0, 0, [1, 5], 0, 74);
view(2, 2.5, 2.0, 0, 0, [1, 5], 40, 6);
view(3, 2.0, 1.6, 0, 0, [1, 5], 90, 12);
view(4, 4.0, 3.0, 0, 0, [1, 5], 426, 32);
view(5, 2.5, 2.0, 0, 0, [1, 5], 276, 66);
view(6, 2.7, 2.0, 0, 0, [3, 1, 4, 6, 5], 429, 59);
view(7, 2.0, 1.6, 0, 0, [3, 1, 5], 294, 134);
view(8, 2.2, 1.7, 0, 0, [7], 20, 6);
view(9, 2.5, 2.0, -100, -50, [3, 1, 5], 460, 178);
view(10, 2.0, 1.6, -200, 0, [3, 1, 4, 6, 5], 220, 52);
view(11, 1.3, 1.3, 100, 0, [8], 65, 24);
view(12, 4.0, 3.0, 100, 100, [9], 100, 140, undefined, { frame_first: true });
view(13, 5.0, 5.0, -620, 0, [1, 2, 3, 4, 5, 6], 385, 116);
view(14, 1.4, 1.2, 0, 100, [8], 14, 119, 218);
view(15, 4.0, 4.0, -420, 0, [4, [6, 57]], 456, 98);
view(16, 1.4, 1.1, 100, 100, [10], 113, 110);
view(17, 2.7, 2.25, 100, 100, [11], 103, 95);
view(18, 1.4, 1.1, 100, 100, [11], 113, 90);
view(19, 3.4, 3.1, -500, -100, [4, 6], 404, 78);
view(20, 3.4, 3.1, -500, -100, [4, 6], 434, 112);
view(21, 3.2, 3.0, -500, -100, [4, 6], 245, 182);

// The overview: the map frame (two rectangles) bounds its fills.
const overview = {
    number: 22, sx: 1.3, sy: 0.75, ox: 135, oy: 1,
    blocks: [1, 2, 3, 4, 5, 6].map(b => [b, null]),
    rectangles: [[104, 1, 539, 139], [105, 2, 539, 138]],
    inside: [106, 3, 538, 137],
};

// Screen position of an outline point: origin + floor(value x scale), with
// the scale a 32-bit float and the product taken in double precision.
const f32 = Math.fround;
function screen_x(v, x) { return v.ox + Math.floor(x * f32(v.sx)); }
function screen_y(v, y) { return v.oy + Math.floor(y * f32(v.sy)); }

module.exports = { views, overview, block_pairs, screen_x, screen_y, f32 };
