// Works out the fills of each view: draws the view's blocks and frame the way
// the program does, finds the areas they close, tells from the real map which
// area each one is, and picks for each a seed point deep inside it.
'use strict';

const R = require('./raster');
const { encode } = require('./trails');
const { screen_x, screen_y, f32 } = require('./views');

const WHITE = 15, RED = 4, YELLOW = 14, BLUE = 9, BROWN = 6;

// Draws a view's blocks (and its frame, or the overview's map frame).
function draw_view(v, blocks)
{
    const p = R.page();
    const frame = () => { if (v.frame) R.rectangle(p, ...v.frame, WHITE); };
    if (v.frame_first) frame();
    for (const [b, limit] of v.blocks) {
        const values = blocks[b];
        const count = limit ? Math.min(values.length, limit * 2) : values.length;
        R.draw_outline(p, values, count, x => screen_x(v, x), y => screen_y(v, y), WHITE);
    }
    if (!v.frame_first) frame();
    if (v.rectangles) for (const r of v.rectangles) R.rectangle(p, ...r, WHITE);
    return p;
}

// The pixels inside the frame that fills may reach.
function interior(v)
{
    if (v.inside) return v.inside;
    return [v.frame[0] + 1, v.frame[1] + 1, v.frame[2] - 1, v.frame[3] - 1];
}

// Outline point at the centre of a screen pixel.
function outline_at(v, px, py)
{
    return [(px - v.ox + 0.5) / f32(v.sx), (py - v.oy + 0.5) / f32(v.sy)];
}

// The 4-connected areas of non-white pixels inside the frame.
function components(p, box)
{
    const [x1, y1, x2, y2] = box;
    const label = new Int32Array(R.W * R.H).fill(-1);
    const out = [];
    for (let y = y1; y <= y2; y++)
        for (let x = x1; x <= x2; x++) {
            const i = y * R.W + x;
            if (p[i] === WHITE || label[i] >= 0) continue;
            const id = out.length;
            const pixels = [];
            const stack = [i];
            label[i] = id;
            while (stack.length) {
                const j = stack.pop();
                pixels.push(j);
                const jx = j % R.W, jy = (j - jx) / R.W;
                for (const [nx, ny] of [[jx - 1, jy], [jx + 1, jy], [jx, jy - 1], [jx, jy + 1]]) {
                    if (nx < x1 || nx > x2 || ny < y1 || ny > y2) continue;
                    const k = ny * R.W + nx;
                    if (p[k] === WHITE || label[k] >= 0) continue;
                    label[k] = id;
                    stack.push(k);
                }
            }
            out.push({ id, pixels });
        }
    return { list: out, label };
}

// Distance (in 4-steps) of each pixel of a component to its edge; returns
// the deepest pixel (the first in reading order among equals) and a map.
function deepest(comp, label, only)
{
    const dist = new Map();
    let frontier = [];
    const inside = j => label[j] === comp.id;
    for (const j of comp.pixels) {
        const x = j % R.W;
        const edge = !inside(j - 1) || !inside(j + 1) || !inside(j - R.W) || !inside(j + R.W) || x === 0 || x === R.W - 1;
        if (edge) { dist.set(j, 0); frontier.push(j); }
    }
    let d = 0;
    while (frontier.length) {
        const next = [];
        d++;
        for (const j of frontier)
            for (const k of [j - 1, j + 1, j - R.W, j + R.W])
                if (inside(k) && !dist.has(k)) { dist.set(k, d); next.push(k); }
        frontier = next;
    }
    let best = -1, bd = -1;
    for (const j of comp.pixels.slice().sort((a, b) => a - b)) {
        if (only && !only(j)) continue;
        if (dist.get(j) > bd) { bd = dist.get(j); best = j; }
    }
    return { pixel: best, depth: bd, dist };
}

// Draws the view and describes every area inside its frame: its pixels, the
// area of the real map most of them belong to, and how pure it is.
function analyse(v, blocks, classify)
{
    const p = draw_view(v, blocks);
    const { list, label } = components(p, interior(v));
    for (const c of list) {
        // A vote of at most about 400 pixels spread over the area.
        const votes = new Map();
        const step = Math.max(1, Math.floor(c.pixels.length / 400));
        const sample = c.pixels.slice().sort((a, b) => a - b).filter((_, i) => i % step === 0);
        for (const j of sample) {
            const x = j % R.W, y = (j - x) / R.W;
            const [ox, oy] = outline_at(v, x, y);
            const a = classify(ox, oy);
            votes.set(a, (votes.get(a) || 0) + 1);
        }
        const ranked = [...votes.entries()].sort((a, b) => b[1] - a[1] || (a[0] < b[0] ? -1 : 1));
        c.area = ranked[0][0];
        c.purity = ranked[0][1] / sample.length;
        c.votes = ranked;
    }
    return { page: p, comps: list, label };
}

module.exports = { draw_view, analyse, deepest, interior, outline_at, WHITE, RED, YELLOW, BLUE, BROWN };
