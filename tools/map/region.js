// The region map of blocks 1 to 6: the Arab countries of Africa and Asia with
// their neighbours, in one projection, clipped to the frame of the overview.
'use strict';

const src = require('./source');
const proj = require('./projection');
const geo = require('./geometry');
const { views, overview } = require('./views');
const { classifier, table_areas } = require('./classify');

// Separate polygons kept on the region map, by area in square degrees: every
// country's mainland, and the large islands of the Mediterranean south of
// 41 N (Corsica, at the overview's top edge, costs more than it shows).
function keep_region_ring(area, ring_area, bbox)
{
    if (area === 'c17') return false;            // Bahrain: one pixel of its own
    if (area === 'africa' || area === 'eurasia') {
        if (bbox[2] < -30 || bbox[0] > 75 || bbox[3] < -15 || bbox[1] > 50) return false;
        if (ring_area < 5 && bbox[1] > 41) return false;
        return ring_area >= 0.5;
    }
    return ring_area >= 0.5;
}

// The views of the region blocks and the country each one shows.
const region_views = [1, 2, 3, 4, 5, 6, 7, 9, 10, 13, 15, 19, 20, 21];

function face_points(edges, face)
{
    const pts = [];
    for (const e of edges) if (e.faces[0] === face || e.faces[1] === face) pts.push(...e.pts);
    return pts;
}

function arab_faces()
{
    const out = [];
    for (let c = 1; c <= 21; c++) if (c !== 17) out.push('c' + c);
    out.push('ws');
    return out;
}

// Fits the stretch of the conic so that every view's country lies inside its
// frame and every Arab country inside the overview's map frame.
function fit_region_projection(edges)
{
    const base = proj.equidistant_conic(10, 35, 28);
    const range = {};
    for (const f of arab_faces()) {
        const p = face_points(edges, f).map(q => base(q[0], q[1]));
        range[f] = geo.bbox_of(p);
    }
    const axis = (k) => {
        const cons = [];
        for (const n of region_views) {
            const v = views[n];
            const r = range['c' + n];
            const s = k ? v.sy : v.sx, o = k ? v.oy : v.ox;
            const lo = v.window[k] + 1, hi = v.window[k + 2] - 1;
            cons.push({ s, o, v: r[k], lo }, { s, o, v: r[k + 2], hi });
        }
        for (const f of arab_faces()) {
            const r = range[f];
            const s = k ? overview.sy : overview.sx, o = k ? overview.oy : overview.ox;
            cons.push({ s, o, v: r[k], lo: overview.inside[k] }, { s, o, v: r[k + 2], hi: overview.inside[k + 2] });
        }
        return proj.fit_axis(cons, 3.0, 5.5, 0.005);
    };
    const fx = axis(0), fy = axis(1);
    return { project: proj.stretched(base, fx.a, fx.c, fy.a, fy.c), fit: { x: fx, y: fy } };
}

// The overview's map frame in outline units: its outer lines at screen x 104
// and 539 and y 1 and 139. The bottom line also falls on the frame of
// Somalia's view, so only the right side (which Oman's and the Emirates'
// views show) needs to be drawn with the blocks.
function overview_box()
{
    const v = overview;
    return [(104 - v.ox) / v.sx + 0.01, 0, (539 - v.ox) / v.sx, 185];
}

// Outline rectangle that a view's window covers.
function window_box(v, grow)
{
    const g = grow || 0;
    return [(v.window[0] - v.ox) / v.sx - g, (v.window[1] - v.oy) / v.sy - g,
            (v.window[2] - v.ox) / v.sx + g, (v.window[3] - v.oy) / v.sy + g];
}

function build_region()
{
    let edges = src.region_edges(src.region_area, keep_region_ring);
    const { project, fit } = fit_region_projection(edges);
    edges.forEach(e => { e.pts = e.pts.map(p => project(p[0], p[1])); });
    // Clip to the overview's frame; the land cut by it is closed along it.
    const box = overview_box();
    const { clipped, cuts } = geo.clip_edges(edges, box);
    // The frame itself, split where borders and coasts reach it.
    const [x1, y1, x2, y2] = box;
    // Only where land reaches it: the sea runs on past the frame in the views
    // that look beyond it (Oman's and the Emirates').
    const classify = classifier(src.region_area, project, box, table_areas);
    for (const [a, b] of geo.frame_stretches(cuts, box)) {
        const mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2;
        const cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
        const inward = [mx + Math.sign(cx - mx) * (Math.abs(mx - cx) > 1 ? 0.5 : 0), my + Math.sign(cy - my) * (Math.abs(my - cy) > 1 ? 0.5 : 0)];
        const area = classify(...inward);
        if (area === 'sea' || area === 'out') continue;
        clipped.push({ pts: [a, b], faces: [area, null], frame: true });
    }
    return { edges: clipped, fit, project, box, classify };
}

module.exports = { build_region, region_views, window_box, overview_box, arab_faces };

// ---------------------------------------------------------------------------
// Blocks 1 to 6.

const simplify = require('./simplify');
const { trails, pairs_of, encode } = require('./trails');

// Which groups of views see a point: the Maghreb views (1 to 5) draw blocks
// 1 and 5; Sudan's and Somalia's (7, 9) also block 3; Iraq's (15) block 4
// and the first 57 pairs of block 6; the Gulf views (19 to 21) blocks 4 and
// 6; Egypt's and Saudi Arabia's (6, 10) all but block 2; Syria's (13) and
// the overview all six.
const NEED = { west: 1, east: 2, iraq: 4, gulf: 8, middle: 16 };
function need_of_view(n)
{
    if (n <= 5) return NEED.west;
    if (n === 7 || n === 9) return NEED.east;
    if (n === 15) return NEED.iraq;
    if (n >= 19) return NEED.gulf;
    if (n === 6 || n === 10) return NEED.middle;
    return 0;
}

// Pools of blocks with the same views: blocks 1 and 5; block 3; block 4 with
// the first 57 pairs of block 6; the last 4 pairs of block 6; block 2.
const POOLS = {
    west: { blocks: [[1, 104], [5, 122]] },
    east: { blocks: [[3, 28]] },
    gulf: { blocks: [[4, 71], [6, 57]] },
    tail: { blocks: [[6, 4]] },
    north: { blocks: [[2, 73]] },
};
const pool_pairs = p => POOLS[p].blocks.reduce((s, b) => s + b[1], 0);

// The pools that together reach every group of views in `need`.
function pool_options(need)
{
    const opts = [];
    const first = need & NEED.west ? ['west'] : need & NEED.east ? ['west', 'east'] : null;
    const second = need & NEED.iraq ? ['gulf'] : need & NEED.gulf ? ['gulf', 'tail'] : null;
    if (first && second) { for (const a of first) for (const b of second) opts.push([a, b]); return opts; }
    if (first) return first.map(a => [a]);
    if (second) return second.map(b => [b]);
    if (need & NEED.middle) return [['east'], ['west'], ['gulf'], ['tail']];
    return [['north']];
}

const is_arab = f => f !== null && (f[0] === 'c' || f === 'ws');

// Rounding to whole units folds some runs of points back on themselves;
// such spikes (a point whose neighbours lie on one line on the same side of
// it, or coincide) carry no shape and would block the simplification.
function clean_polyline(p)
{
    let changed = true;
    while (changed) {
        changed = false;
        for (let i = 1; i + 1 < p.pts.length; i++) {
            const a = p.pts[i - 1], b = p.pts[i], c = p.pts[i + 1];
            const cross = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
            const dot = (a[0] - b[0]) * (c[0] - b[0]) + (a[1] - b[1]) * (c[1] - b[1]);
            if (cross === 0 && dot >= 0) {
                p.pts.splice(i, 1);
                p.weight.splice(i, 1);
                if (i + 1 < p.pts.length && p.pts[i - 1][0] === p.pts[i][0] && p.pts[i - 1][1] === p.pts[i][1]) {
                    p.pts.splice(i, 1);
                    p.weight.splice(i, 1);
                }
                changed = true;
                break;
            }
        }
    }
}

function region_blocks(boost)
{
    const { edges, fit, box, project, classify } = build_region();
    const vs = region_views.map(n => ({ n, v: views[n], box: window_box(views[n], 2), need: need_of_view(n) }));
    const zoom = v => v.sx * v.sy;
    // Needs and weights per point.
    const pieces = [];
    for (const e of edges) {
        if (e.frame) {
            let need = 0, seen = false;
            for (const w of vs) if (geo.polyline_meets_box(e.pts, window_box(w.v, -0.5))) { need |= w.need; seen = true; }
            if (!seen) continue;        // lies on the overview's own frame
            pieces.push({ pts: e.pts, faces: e.faces, need, weight: [1, 1], frame: true });
            continue;
        }
        // A point counts most in the view of a country it bounds, less in the
        // views that show it at their edge, least on a neighbour's coast.
        const arab = is_arab(e.faces[0]) || is_arab(e.faces[1]);
        const need = [], weight = [];
        for (const p of e.pts) {
            let n = 0, z = zoom(overview) * (arab ? 1 : 0.15);
            for (const w of vs)
                if (p[0] >= w.box[0] && p[0] <= w.box[2] && p[1] >= w.box[1] && p[1] <= w.box[3]) {
                    n |= w.need;
                    const own = e.faces.includes('c' + w.n);
                    z = Math.max(z, zoom(w.v) * (own ? 1 : arab ? 0.4 : 0.08));
                }
            need.push(n);
            weight.push(z * ((boost && (boost[e.faces[0]] || boost[e.faces[1]])) || 1));
        }
        // Widen each need over a few neighbouring points, then cut the edge
        // where the need changes (runs shorter than 8 points join a neighbour).
        const k = 3;
        const wide = need.map((_, i) => {
            let m = 0;
            for (let j = Math.max(0, i - k); j <= Math.min(need.length - 1, i + k); j++) m |= need[j];
            return m;
        });
        const runs = [];
        for (let i = 0; i < wide.length; i++) {
            if (runs.length && runs[runs.length - 1].need === wide[i]) runs[runs.length - 1].end = i;
            else runs.push({ start: i, end: i, need: wide[i] });
        }
        for (let changed = true; changed && runs.length > 1;) {
            changed = false;
            for (let r = 0; r < runs.length; r++) {
                if (runs[r].end - runs[r].start >= 8) continue;
                const nb = r > 0 ? r - 1 : r + 1;
                const a = Math.min(r, nb), b = Math.max(r, nb);
                runs.splice(a, 2, { start: runs[a].start, end: runs[b].end, need: runs[a].need | runs[b].need });
                changed = true;
                break;
            }
        }
        for (const r of runs) {
            const s = r.start === 0 ? 0 : r.start - 1;
            pieces.push({ pts: e.pts.slice(s, r.end + 1), faces: e.faces, need: r.need,
                          weight: weight.slice(s, r.end + 1) });
        }
    }
    // Integer points; repeated points go.
    for (const p of pieces) {
        p.full_pts = p.pts;
        const pts = [], w = [];
        p.pts.forEach((q, i) => {
            const r = [Math.round(q[0]), Math.round(q[1])];
            if (pts.length && pts[pts.length - 1][0] === r[0] && pts[pts.length - 1][1] === r[1]) {
                w[w.length - 1] = Math.max(w[w.length - 1], p.weight[i]);
                return;
            }
            pts.push(r); w.push(p.weight[i]);
        });
        p.pts = pts; p.weight = w;
    }
    for (const p of pieces) clean_polyline(p);
    let live = pieces.filter(p => p.pts.length >= 2);
    // A closed piece (an island) keeps a quadrilateral at least.
    for (const p of live) {
        const closed = p.pts[0][0] === p.pts[p.pts.length - 1][0] && p.pts[0][1] === p.pts[p.pts.length - 1][1];
        p.min_inner = closed ? 3 : 0;
    }
    // A coast of a neighbour with land on both sides is a seam where Natural
    // Earth's borders do not quite meet (between neighbours drawn as one
    // land mass): it goes.
    live = live.filter(p => {
        if (p.frame || p.faces[1] !== null || is_arab(p.faces[0]) || p.pts.length < 2) return true;
        let land = 0, n = 0;
        for (let i = 0; i + 1 < p.full_pts.length; i += Math.max(1, Math.floor(p.full_pts.length / 12))) {
            const a = p.full_pts[i], b = p.full_pts[i + 1];
            const dx = b[0] - a[0], dy = b[1] - a[1], l = Math.hypot(dx, dy) || 1;
            const mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2;
            const left = classify(mx - dy / l * 0.8, my + dx / l * 0.8), right = classify(mx + dy / l * 0.8, my - dx / l * 0.8);
            n++;
            if (left !== 'sea' && right !== 'sea') land++;
        }
        return !(n && land / n > 0.7);
    });
    // Rings that rounding made tiny, and holes in the land (gaps where
    // Natural Earth's borders do not quite meet), go.
    const ring_area = pts => { let a = 0; for (let i = 0; i + 1 < pts.length; i++) a += pts[i][0] * pts[i + 1][1] - pts[i + 1][0] * pts[i][1]; return Math.abs(a / 2); };
    live = live.filter(p => {
        if (!p.min_inner) return true;
        if (p.pts.length < 5 || ring_area(p.pts) < 3) return false;
        if (p.faces[1] !== null || is_arab(p.faces[0])) return true;
        // An island has sea around it: look just outside its box.
        const [bx1, by1, bx2, by2] = geo.bbox_of(p.pts);
        const mx = (bx1 + bx2) / 2, my = (by1 + by2) / 2;
        const around = [[bx1 - 1.5, my], [bx2 + 1.5, my], [mx, by1 - 1.5], [mx, by2 + 1.5]];
        return around.filter(q => classify(q[0], q[1]) === 'sea').length >= 2;
    });
    return { pieces: live, fit, box, project, classify };
}

module.exports.region_blocks = region_blocks;
module.exports.pool_options = pool_options;
module.exports.POOLS = POOLS;
module.exports.pool_pairs = pool_pairs;

const plen = p => { let s = 0; for (let i = 1; i < p.length; i++) s += Math.hypot(p[i][0] - p[i - 1][0], p[i][1] - p[i - 1][1]); return s; };

// Puts every piece into its pools, simplifies them to the pools' sizes and
// cuts the strokes of each pool into its blocks. Returns the 6 blocks as
// outline values and the simplified pieces.
function region_outline(boost)
{
    const { pieces, fit, box, project, classify } = region_blocks(boost);
    const load = {};
    for (const p in POOLS) load[p] = 0;
    const fixed = pieces.filter(p => pool_options(p.need).length === 1);
    const free = pieces.filter(p => pool_options(p.need).length > 1).sort((a, b) => plen(b.pts) - plen(a.pts));
    // Each pool's load: length of line, the least pairs it can come down to,
    // and the end points of its pieces (a piece that continues another one
    // costs no new stroke).
    const min_pairs = {}, ends = {};
    for (const p in POOLS) { min_pairs[p] = 0; ends[p] = new Map(); }
    const ekey = q => q[0] + ',' + q[1];
    const joins = (pool, p) => [p.pts[0], p.pts[p.pts.length - 1]].filter(q => ends[pool].has(ekey(q))).length;
    const put = (p, pools) => {
        p.pools = pools;
        for (const q of pools) {
            load[q] += plen(p.pts);
            min_pairs[q] += (p.min_inner ? 4 : 1) + (joins(q, p) === 2 ? -0.5 : joins(q, p) === 1 ? 0 : 0.5);
            for (const e of [p.pts[0], p.pts[p.pts.length - 1]]) ends[q].set(ekey(e), true);
        }
    };
    for (const p of fixed) put(p, pool_options(p.need)[0]);
    // The last 4 pairs of block 6 hold one stroke of three lines: the longest
    // piece that may go there.
    const tail = free.filter(p => pool_options(p.need).some(o => o.length === 1 && o[0] === 'tail') &&
                                  !p.min_inner && p.pts.length >= 4)[0];
    put(tail, ['tail']);
    for (const p of free) {
        if (p === tail) continue;
        let best = null, best_cost = Infinity;
        for (const opt of pool_options(p.need)) {
            if (opt.includes('tail')) continue;
            const room = opt.every(q => min_pairs[q] + (p.min_inner ? 4 : 1.5) <= 0.7 * pool_pairs(q));
            const cost = Math.max(...opt.map(q => (load[q] + plen(p.pts)) / pool_pairs(q)))
                       - 0.4 * Math.min(...opt.map(q => joins(q, p))) + (room ? 0 : 100);
            if (cost < best_cost - 1e-9) { best_cost = cost; best = opt; }
        }
        put(p, best);
    }
    const strokes_of = pool => trails(pieces.filter(p => p.pools.includes(pool)).map(p => p.pts));
    const budgets = {};
    for (const pool in POOLS) {
        const n = strokes_of(pool).length;
        budgets[pool] = pool_pairs(pool) - n - (POOLS[pool].blocks.length - 1);
    }
    // Stroke counts can change a little with the points (a stroke that must
    // begin elsewhere); budgets are tightened until every pool fits.
    let res;
    const full = pieces.map(p => p.pts);
    for (let round = 0; ; round++) {
        pieces.forEach((p, i) => { p.pts = full[i]; });
        res = simplify.simplify(pieces, budgets);
        pieces.forEach((p, i) => { p.full = full[i]; p.pts = res.pts[i]; });
        let ok = true;
        for (const pool in POOLS) {
            const extra = pairs_of(strokes_of(pool)) + POOLS[pool].blocks.length - 1 - pool_pairs(pool);
            if (extra !== 0) { budgets[pool] -= extra; ok = false; }
        }
        if (ok) break;
        if (round > 5) throw new Error('the blocks do not settle to their sizes');
    }
    const blocks = {};
    for (const pool in POOLS) {
        let strokes = strokes_of(pool);
        const want = POOLS[pool].blocks;
        const total = want.reduce((s, b) => s + b[1], 0);
        if (pairs_of(strokes) + want.length - 1 !== total)
            throw new Error(`pool ${pool}: ${pairs_of(strokes)} pairs for ${total}`);
        let at = 0;
        for (let b = 0; b < want.length; b++) {
            const [block, size] = want[b];
            const out = [];
            let used = 0;
            while (used < size) {
                const s = strokes[at];
                if (!s) {
                    // The strokes filled the blocks before with no cut, which
                    // leaves the pair of the cut over: a move to where the pen is.
                    const last = out.length ? out[out.length - 1] : blocks[want[b - 1][0]].slice(-1)[0];
                    out.push([last[last.length - 1]]);
                    used++;
                    continue;
                }
                if (used + s.length <= size) {
                    out.push(s); used += s.length; at++;
                    continue;
                }
                // Cut the stroke: the rest starts with a move to the cut point.
                const k = size - used;
                out.push(s.slice(0, k));
                strokes[at] = s.slice(k - 1);
                used = size;
            }
            blocks[block] = (blocks[block] || []).concat(out);
        }
    }
    return { blocks, pieces, fit, box, project, budgets, res, classify };
}

module.exports.region_outline = region_outline;
