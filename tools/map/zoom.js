// The zoomed blocks 7 to 11: each a small map of its own in a plain
// longitude/latitude grid, for the views of the small countries (Djibouti;
// Palestine and Jordan; Lebanon; Kuwait; Bahrain and Qatar). Their views fill
// every area after drawing the frame, so the frame closes what the block cuts.
'use strict';

const src = require('./source');
const proj = require('./projection');
const geo = require('./geometry');
const simplify = require('./simplify');
const { trails, pairs_of } = require('./trails');
const { views, block_pairs } = require('./views');
const { classifier, table_areas } = require('./classify');

// Degrees to outline units, chosen so that the country of the views fills
// most of its window and keeps its shape on the screen's tall pixels.
const zoomed = {
    7: { views: [8], ax: 32.7, ay: 31.6, fit: { 8: 'c8' } },
    8: { views: [11, 14], ax: 26, ay: 25, fit: { 11: 'c11', 14: 'c14' } },
    9: { views: [12], ax: 19.1, ay: 22.4, fit: { 12: 'c12' } },
    10: { views: [16], ax: 41.4, ay: 44, fit: { 16: 'c16' } },
    11: { views: [17, 18], ax: 62, ay: 62, fit: { 17: 'c17', 18: 'c18' } },
};

// Every country is an area of its own on the zoomed maps.
const area_of = name => src.arab_areas[name] || name;

// Outline box of a view's window (its visible part).
function window_box(v, grow)
{
    const g = grow || 0;
    return [(v.window[0] - v.ox) / v.sx - g, (v.window[1] - v.oy) / v.sy - g,
            (v.window[2] - v.ox) / v.sx + g, (v.window[3] - v.oy) / v.sy + g];
}

// Places the grid so that each view's country sits inside its window with
// the widest margin: lon0 and lat0 are the longitude and latitude of outline
// x 0 and y 0.
function fit_grid(z, edges)
{
    const axis = k => {
        const cons = [];
        for (const n of z.views) {
            const v = views[n];
            const pts = [];
            for (const e of edges) if (e.faces.includes(z.fit[n])) pts.push(...e.pts);
            const bb = geo.bbox_of(pts.map(p => [p[0], -p[1]]));
            const s = k ? v.sy : v.sx, o = k ? v.oy : v.ox;
            // Outline value = scale * (base value) + c, with the base value
            // lon for x and -lat for y.
            cons.push({ s, o, v: bb[k], lo: v.window[k] + 1 }, { s, o, v: bb[k + 2], hi: v.window[k + 2] - 1 });
        }
        const a = k ? z.ay : z.ax;
        return proj.fit_axis(cons, a, a, 1);
    };
    const fx = axis(0), fy = axis(1);
    // x = ax * lon + cx = ax * (lon - lon0); y = ay * (-lat) + cy = ay * (lat0 - lat).
    return { lon0: -fx.c / z.ax, lat0: fy.c / z.ay, margin: [fx.margin, fy.margin] };
}

function zoomed_block(block)
{
    const z = zoomed[block];
    const vs = z.views.map(n => views[n]);
    const biggest = Math.max(...vs.map(v => v.sx * v.sy));
    // Islands smaller than about 40 square pixels in the closest view go.
    const keep = (area, ring_area) => ring_area * z.ax * z.ay * biggest >= 40;
    let edges = src.region_edges(area_of, keep);
    const grid = fit_grid(z, edges);
    const project = proj.stretched(proj.plain(grid.lon0, grid.lat0), z.ax, 0, z.ay, 0);
    let box = null;
    for (const v of vs) {
        const b = window_box(v, 2);
        box = box ? [Math.min(box[0], b[0]), Math.min(box[1], b[1]), Math.max(box[2], b[2]), Math.max(box[3], b[3])] : b;
    }
    const wins = vs.map(v => ({ v, box: window_box(v, 1) }));
    const pieces = [];
    for (const e of edges) {
        const projected = e.pts.map(p => project(p[0], p[1]));
        for (const piece of geo.clip_polyline(projected, box)) {
            const arab = e.faces.some(f => f && (f[0] === 'c'));
            const own = e.faces.some(f => Object.values(z.fit).includes(f));
            const weight = piece.pts.map(p => {
                let w = 0.05;
                for (const { v, box: b } of wins)
                    if (p[0] >= b[0] && p[0] <= b[2] && p[1] >= b[1] && p[1] <= b[3])
                        w = Math.max(w, v.sx * v.sy * (own ? 1 : arab ? 0.4 : 0.25));
                return w;
            });
            const pts = [], w = [];
            piece.pts.forEach((q, i) => {
                const r = [Math.round(q[0]), Math.round(q[1])];
                if (pts.length && pts[pts.length - 1][0] === r[0] && pts[pts.length - 1][1] === r[1]) return;
                pts.push(r); w.push(weight[i]);
            });
            if (pts.length < 2) continue;
            const closed = pts[0][0] === pts[pts.length - 1][0] && pts[0][1] === pts[pts.length - 1][1];
            pieces.push({ pts, weight: w, faces: e.faces, pools: ['b'], min_inner: closed ? 3 : 0 });
        }
    }
    const budget = block_pairs[block - 1];
    const n = trails(pieces.map(p => p.pts)).length;
    // Too few points for the block: the longest lines get points halfway
    // along, which draws the same picture.
    let total = pieces.reduce((s, p) => s + p.pts.length - 1, 0);
    while (total + n < budget) {
        let best = null, bl = -1;
        for (const p of pieces)
            for (let i = 0; i + 1 < p.pts.length; i++) {
                const l = Math.hypot(p.pts[i + 1][0] - p.pts[i][0], p.pts[i + 1][1] - p.pts[i][1]);
                if (l > bl) { bl = l; best = [p, i]; }
            }
        const [p, i] = best;
        const a = p.pts[i], b = p.pts[i + 1];
        p.pts.splice(i + 1, 0, [Math.round((a[0] + b[0]) / 2), Math.round((a[1] + b[1]) / 2)]);
        p.weight.splice(i + 1, 0, p.weight[i]);
        total++;
    }
    const res = simplify.simplify(pieces, { b: budget - n });
    pieces.forEach((p, i) => { p.full = p.pts; p.pts = res.pts[i]; });
    const strokes = trails(pieces.map(p => p.pts));
    if (pairs_of(strokes) !== budget) throw new Error(`block ${block}: ${pairs_of(strokes)} pairs for ${budget}`);
    const classify = classifier(area_of, project, null, table_areas);
    return { strokes, pieces, grid, project, classify, box };
}

module.exports = { zoomed_block, zoomed, area_of };
