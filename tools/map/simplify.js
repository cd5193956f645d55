// Simplifies a planar set of border edges to fixed numbers of points while
// keeping its topology: edges keep their end points (where three or more
// areas meet), no two edges come to cross or touch, and no point of another
// edge moves to the other side of a simplified line. Every edge belongs to
// one or two pools (outline blocks) whose segment counts must come down to
// their budgets; the least important point (Visvalingam's effective area,
// weighted by how much the views that show it enlarge it) goes first.
'use strict';

const geo = require('./geometry');

// Spatial grid of the current segments and points.
class Grid {
    constructor(cell) { this.cell = cell; this.map = new Map(); }
    key(cx, cy) { return cx * 100003 + cy; }
    cells(a, b) {
        const c = this.cell;
        const x1 = Math.floor(Math.min(a[0], b[0]) / c), x2 = Math.floor(Math.max(a[0], b[0]) / c);
        const y1 = Math.floor(Math.min(a[1], b[1]) / c), y2 = Math.floor(Math.max(a[1], b[1]) / c);
        const out = [];
        for (let x = x1; x <= x2; x++) for (let y = y1; y <= y2; y++) out.push(this.key(x, y));
        return out;
    }
    add(item, a, b) { for (const k of this.cells(a, b)) { if (!this.map.has(k)) this.map.set(k, new Set()); this.map.get(k).add(item); } }
    remove(item, a, b) { for (const k of this.cells(a, b)) { const s = this.map.get(k); if (s) s.delete(item); } }
    query(a, b) {
        const out = new Set();
        for (const k of this.cells(a, b)) { const s = this.map.get(k); if (s) for (const it of s) out.add(it); }
        return out;
    }
}

const same = (p, q) => p[0] === q[0] && p[1] === q[1];

// edges: [{ pts (integer points), pools: [pool ids], weight: [per point] ,
//           min_inner (points an edge keeps at least inside) }]
// budgets: { pool: segments allowed }
function simplify(edges, budgets, options)
{
    const opts = Object.assign({ cell: 8 }, options || {});
    const grid = new Grid(opts.cell);
    // Node state per edge: alive flags, prev/next.
    const E = edges.map((e, ei) => {
        const n = e.pts.length;
        return {
            e, ei, n,
            alive: new Array(n).fill(true),
            prev: Array.from({ length: n }, (_, i) => i - 1),
            next: Array.from({ length: n }, (_, i) => (i + 1 < n ? i + 1 : -1)),
            inner: n - 2,
        };
    });
    const seg_item = (S, i) => ({ S, i });
    // Segment items are keyed by (edge, start index); keep a map to reuse.
    const seg_items = E.map(() => new Map());
    const add_seg = (S, i) => {
        const it = seg_item(S, i);
        seg_items[S.ei].set(i, it);
        grid.add(it, S.e.pts[i], S.e.pts[S.next[i]]);
    };
    const remove_seg = (S, i) => {
        const it = seg_items[S.ei].get(i);
        grid.remove(it, S.e.pts[i], S.e.pts[S.next[i]]);
        seg_items[S.ei].delete(i);
    };
    for (const S of E) for (let i = 0; i + 1 < S.n; i++) add_seg(S, i);

    const count = {};
    for (const p in budgets) count[p] = 0;
    for (const S of E) for (const p of S.e.pools) count[p] += S.n - 1;

    // Whether removing point i of S keeps the map valid.
    const removable = (S, i) => {
        if (i === 0 || i === S.n - 1 || !S.alive[i]) return false;
        if (S.inner <= (S.e.min_inner || 0)) return false;
        const a = S.e.pts[S.prev[i]], v = S.e.pts[i], b = S.e.pts[S.next[i]];
        if (same(a, b)) return false;
        // The new segment a-b against every other segment nearby.
        for (const it of grid.query(a, b)) {
            if (it.S === S && (it.i === S.prev[i] || it.i === i)) continue;
            const c = it.S.e.pts[it.i], d = it.S.e.pts[it.S.next[it.i]];
            const shared = (same(a, c) || same(a, d) || same(b, c) || same(b, d));
            if (shared) {
                if ((same(a, c) && same(b, d)) || (same(a, d) && same(b, c))) return false;
                // Sharing one end: only a collinear overlap is a conflict.
                const o = (p, q, r) => (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
                const s = same(a, c) || same(a, d) ? a : b;
                const t = same(s, a) ? b : a;
                const u = same(s, c) ? d : c;
                if (o(s, t, u) === 0 && ((t[0] - s[0]) * (u[0] - s[0]) + (t[1] - s[1]) * (u[1] - s[1])) > 0) return false;
                continue;
            }
            if (geo.seg_intersect(a, b, c, d)) return false;
        }
        // No other point may lie inside or on the triangle a-v-b.
        const lo = [Math.min(a[0], v[0], b[0]), Math.min(a[1], v[1], b[1])];
        const hi = [Math.max(a[0], v[0], b[0]), Math.max(a[1], v[1], b[1])];
        const o = (p, q, r) => (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
        const sign = Math.sign(o(a, v, b));
        for (const it of grid.query(lo, hi)) {
            for (const k of [it.i, it.S.next[it.i]]) {
                if (it.S === S && (k === S.prev[i] || k === i || k === S.next[i])) continue;
                const p = it.S.e.pts[k];
                if (same(p, a) || same(p, b) || same(p, v)) continue;
                if (p[0] < lo[0] || p[0] > hi[0] || p[1] < lo[1] || p[1] > hi[1]) continue;
                const s1 = o(a, v, p), s2 = o(v, b, p), s3 = o(b, a, p);
                if (sign === 0) {
                    if (s1 === 0 && geo.seg_distance(p, a, b) === 0) return false;
                    continue;
                }
                if (s1 * sign >= 0 && s2 * sign >= 0 && s3 * sign >= 0) return false;
            }
        }
        return true;
    };

    const importance = (S, i) => {
        const a = S.e.pts[S.prev[i]], v = S.e.pts[i], b = S.e.pts[S.next[i]];
        const area = Math.abs((v[0] - a[0]) * (b[1] - a[1]) - (v[1] - a[1]) * (b[0] - a[0])) / 2;
        return area * S.e.weight[i];
    };

    // Heaps by pool signature.
    const heaps = new Map();
    const sig_of = S => S.e.pools.slice().sort().join('+');
    const version = E.map(S => new Array(S.n).fill(0));
    const push = (S, i) => {
        const sig = sig_of(S);
        if (!heaps.has(sig)) heaps.set(sig, { pools: S.e.pools.slice(), items: [] });
        heap_push(heaps.get(sig).items, { w: importance(S, i), S, i, ver: version[S.ei][i] });
    };
    for (const S of E) for (let i = 1; i + 1 < S.n; i++) push(S, i);

    const removed_log = [];
    const remove_point = (S, i) => {
        const p = S.prev[i], q = S.next[i];
        remove_seg(S, p);
        remove_seg(S, i);
        S.alive[i] = false;
        S.next[p] = q;
        S.prev[q] = p;
        S.inner--;
        add_seg(S, p);
        for (const pool of S.e.pools) count[pool]--;
        removed_log.push({ S, i });
        for (const k of [p, q]) if (k !== 0 && k !== S.n - 1) { version[S.ei][k]++; push(S, k); }
    };

    const over = pool => count[pool] > budgets[pool];
    const blocked = [];
    for (;;) {
        let best = null, best_sig = null;
        for (const [sig, h] of heaps) {
            if (!h.pools.every(over)) continue;
            while (h.items.length) {
                const top = h.items[0];
                if (!top.S.alive[top.i] || top.ver !== version[top.S.ei][top.i]) { heap_pop(h.items); continue; }
                break;
            }
            if (h.items.length && (!best || h.items[0].w < best.w)) { best = h.items[0]; best_sig = sig; }
        }
        if (!best) break;
        heap_pop(heaps.get(best_sig).items);
        if (removable(best.S, best.i)) remove_point(best.S, best.i);
        else blocked.push(best);
    }
    const result = E.map(S => S.e.pts.filter((_, i) => S.alive[i]));
    return { pts: result, count, blocked: blocked.length };
}

function heap_push(h, x)
{
    h.push(x);
    let i = h.length - 1;
    while (i > 0) {
        const p = (i - 1) >> 1;
        if (h[p].w <= h[i].w) break;
        [h[p], h[i]] = [h[i], h[p]];
        i = p;
    }
}

function heap_pop(h)
{
    const top = h[0];
    const last = h.pop();
    if (h.length) {
        h[0] = last;
        let i = 0;
        for (;;) {
            const l = 2 * i + 1, r = l + 1;
            let m = i;
            if (l < h.length && h[l].w < h[m].w) m = l;
            if (r < h.length && h[r].w < h[m].w) m = r;
            if (m === i) break;
            [h[m], h[i]] = [h[i], h[m]];
            i = m;
        }
    }
    return top;
}

module.exports = { simplify };
