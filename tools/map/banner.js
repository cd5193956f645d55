// The banner of the geography module's menu: a panorama of the Arab
// countries drawn from the region blocks of "mapdataa", each country in one
// of the suite's colours with white borders, on the light blue of the sea.
// The menu rotates the band x 200 to 452 (253 columns) 5 pixels per step, so
// the picture must wrap without a seam: it keeps sea alone in the columns
// at both ends, and leaves the neighbouring countries out (they would reach
// the ends).
'use strict';

const R = require('./raster');
const F = require('./fills');

const WIDTH = 253, HEIGHT = 131;
const BAND_X = 200, BAND_Y = 14;

// Drawn like a view: region blocks at this scale and origin, with a frame
// just outside the band that keeps the fills inside it.
const banner_view = {
    number: 'banner', sx: 0.76, sy: 0.61, ox: 203, oy: 17,
    blocks: [1, 2, 3, 4, 5, 6].map(b => [b, null]),
    window: [BAND_X, BAND_Y, BAND_X + WIDTH - 1, BAND_Y + HEIGHT - 1],
    frame: [BAND_X - 1, BAND_Y - 1, BAND_X + WIDTH, BAND_Y + HEIGHT],
    frame_first: false,
};

// A colour per country such that neighbours differ: yellow, light red and
// light green as in a school atlas, Western Sahara in grey.
const country_colour = {
    c1: 10, c2: 12, c3: 14, c4: 12, c5: 10, c6: 14, c7: 12, c8: 14, c9: 12, c10: 14,
    c11: 12, c12: 10, c13: 14, c14: 10, c15: 12, c16: 10, c17: 12, c18: 12, c19: 10,
    c20: 12, c21: 10, ws: 7,
};
const SEA = 9, WHITE = 15;

// Returns the 253 x 131 colour indices of the band, row by row.
function banner_pixels(blocks, classify)
{
    const an = F.analyse(banner_view, blocks, classify);
    const p = an.page;
    for (const c of an.comps) {
        const colour = country_colour[c.area] || SEA;
        for (const j of c.pixels) p[j] = colour;
    }
    // Lines that bound no Arab country (coasts and borders of the
    // neighbours, the region map's own edge) go back to sea.
    const arab = new Set(Object.values(country_colour));
    const [x1, y1, x2, y2] = banner_view.window;
    const keep = [];
    for (let y = y1; y <= y2; y++)
        for (let x = x1; x <= x2; x++) {
            const i = y * R.W + x;
            if (p[i] !== WHITE) continue;
            const touches = [i - 1, i + 1, i - R.W, i + R.W].some(k => arab.has(p[k]) && p[k] !== SEA);
            if (!touches) keep.push(i);
        }
    for (const i of keep) p[i] = SEA;
    const out = new Uint8Array(WIDTH * HEIGHT);
    for (let y = 0; y < HEIGHT; y++)
        for (let x = 0; x < WIDTH; x++) out[y * WIDTH + x] = p[(y1 + y) * R.W + x1 + x];
    // The ends of the band meet when it wraps: nothing but sea there.
    for (let y = 0; y < HEIGHT; y++)
        for (const x of [0, 1, 2, WIDTH - 3, WIDTH - 2, WIDTH - 1])
            if (out[y * WIDTH + x] !== SEA) throw new Error(`banner: land at the end of the band (${x}, ${y})`);
    return out;
}

module.exports = { banner_pixels, banner_view, WIDTH, HEIGHT };
