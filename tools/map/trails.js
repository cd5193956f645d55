// Orders polylines into as few pen strokes as possible: the edges of a block
// form a graph, and each stroke is a trail through it (one move, then a line
// to every further point). A connected part with k odd meeting points needs
// k / 2 strokes (one when k is 0).
'use strict';

const key = p => p[0] + ',' + p[1];

// A stroke may start only where a move can go: both coordinates positive.
const movable = p => p[0] > 0 && p[1] > 0;

function trails(polylines)
{
    const nodes = new Map();
    const edges = polylines.map((pts, i) => ({ pts, i, used: false }));
    const node = k => { if (!nodes.has(k)) nodes.set(k, []); return nodes.get(k); };
    for (const e of edges) {
        node(key(e.pts[0])).push(e);
        node(key(e.pts[e.pts.length - 1])).push(e);
    }
    const end_of = (e, from) => (key(e.pts[0]) === from ? key(e.pts[e.pts.length - 1]) : key(e.pts[0]));
    const oriented = (e, from) => (key(e.pts[0]) === from ? e.pts : e.pts.slice().reverse());

    // Hierholzer's walk over the edges of one connected part, starting at
    // `start`; returns the sequence of (edge, from) steps.
    const walk = start => {
        const stack = [{ at: start, step: null }];
        const circuit = [];
        const ptr = new Map();
        while (stack.length) {
            const top = stack[stack.length - 1];
            const list = nodes.get(top.at) || [];
            let p = ptr.get(top.at) || 0;
            while (p < list.length && list[p].used) p++;
            ptr.set(top.at, p);
            if (p < list.length) {
                const e = list[p];
                e.used = true;
                stack.push({ at: end_of(e, top.at), step: { e, from: top.at } });
            } else {
                stack.pop();
                if (top.step) circuit.push(top.step);
            }
        }
        return circuit.reverse();
    };

    // Join odd nodes in pairs by virtual edges so that every part has an
    // Euler circuit; cutting the circuit at the virtual edges gives trails.
    const degree = k => nodes.get(k).length;
    const out = [];
    const parts = [];
    const seen = new Set();
    for (const k of [...nodes.keys()].sort()) {
        if (seen.has(k)) continue;
        const comp = [];
        const queue = [k];
        seen.add(k);
        while (queue.length) {
            const a = queue.pop();
            comp.push(a);
            for (const e of nodes.get(a)) {
                const b = end_of(e, a);
                if (!seen.has(b)) { seen.add(b); queue.push(b); }
            }
        }
        parts.push(comp);
    }
    for (const comp of parts) {
        const odd = comp.filter(k => degree(k) % 2 === 1).sort();
        const virtual = [];
        for (let i = 0; i + 1 < odd.length; i += 2) {
            const [ax, ay] = odd[i].split(',').map(Number);
            const [bx, by] = odd[i + 1].split(',').map(Number);
            const v = { pts: [[ax, ay], [bx, by]], virtual: true, used: false };
            nodes.get(odd[i]).push(v);
            nodes.get(odd[i + 1]).push(v);
            virtual.push(v);
        }
        const start = odd.length ? odd[0] : comp.slice().sort()[0];
        const steps = walk(start);
        // Rotate a circuit with virtual edges so that it begins after one.
        let seq = steps;
        const vi = seq.findIndex(s => s.e.virtual);
        if (vi >= 0) seq = seq.slice(vi + 1).concat(seq.slice(0, vi + 1));
        let cur = null;
        for (const s of seq) {
            if (s.e.virtual) { if (cur) out.push(cur); cur = null; continue; }
            const pts = oriented(s.e, s.from);
            if (!cur) cur = pts.slice();
            else cur.push(...pts.slice(1));
        }
        if (cur) out.push(cur);
        for (const v of virtual) for (const k of [key(v.pts[0]), key(v.pts[1])]) {
            const l = nodes.get(k);
            l.splice(l.indexOf(v), 1);
        }
    }
    // Every stroke must begin at a point a move can reach.
    const fixed = [];
    for (let t of out) {
        if (!movable(t[0])) {
            const closed = key(t[0]) === key(t[t.length - 1]);
            if (movable(t[t.length - 1]) && !closed) t = t.slice().reverse();
            else if (closed) {
                const j = t.findIndex(movable);
                if (j < 0) throw new Error('stroke with no point a move can reach');
                t = t.slice(j, t.length - 1).concat(t.slice(0, j + 1));
            } else {
                const j = t.findIndex(movable);
                if (j < 0) throw new Error('stroke with no point a move can reach');
                fixed.push(t.slice(0, j + 1).reverse());
                t = t.slice(j);
            }
        }
        fixed.push(t);
    }
    for (const t of fixed)
        for (const p of t)
            if (p[0] < 0 && p[1] < 0) throw new Error('point with both coordinates negative');
    return fixed;
}

// Pairs a set of strokes costs.
const pairs_of = ts => ts.reduce((s, t) => s + t.length, 0);

// Strokes as outline values: a move (both negated), then lines.
function encode(ts)
{
    const out = [];
    for (const t of ts) {
        out.push(-t[0][0], -t[0][1]);
        for (let i = 1; i < t.length; i++) out.push(t[i][0], t[i][1]);
    }
    return out;
}

module.exports = { trails, pairs_of, encode, movable };
