// Plane geometry helpers for polylines in outline units.
'use strict';

function seg_intersect(a, b, c, d)
{
    // Proper or touching intersection of segments ab and cd (shared end
    // points excluded by the callers).
    const o = (p, q, r) => (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
    const d1 = o(c, d, a), d2 = o(c, d, b), d3 = o(a, b, c), d4 = o(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    const on = (p, q, r) => Math.min(p[0], q[0]) <= r[0] && r[0] <= Math.max(p[0], q[0]) &&
                            Math.min(p[1], q[1]) <= r[1] && r[1] <= Math.max(p[1], q[1]);
    if (d1 === 0 && on(c, d, a)) return true;
    if (d2 === 0 && on(c, d, b)) return true;
    if (d3 === 0 && on(a, b, c)) return true;
    if (d4 === 0 && on(a, b, d)) return true;
    return false;
}

// Distance from point p to segment ab.
function seg_distance(p, a, b)
{
    const dx = b[0] - a[0], dy = b[1] - a[1];
    const l = dx * dx + dy * dy;
    let t = l ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l : 0;
    t = Math.max(0, Math.min(1, t));
    return Math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

function point_in_ring(p, ring)
{
    let inside = false;
    for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
        const [xi, yi] = ring[i], [xj, yj] = ring[j];
        if ((yi > p[1]) !== (yj > p[1]) && p[0] < ((xj - xi) * (p[1] - yi)) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// Clips a polyline to the box [x1, y1, x2, y2]; returns the pieces inside.
function clip_polyline(pts, box)
{
    const [x1, y1, x2, y2] = box;
    const inside = p => p[0] >= x1 && p[0] <= x2 && p[1] >= y1 && p[1] <= y2;
    const pieces = [];
    let cur = null;
    for (let i = 0; i + 1 < pts.length; i++) {
        const a = pts[i], b = pts[i + 1];
        // Liang-Barsky.
        let t0 = 0, t1 = 1;
        const dx = b[0] - a[0], dy = b[1] - a[1];
        let ok = true;
        for (const [p, q] of [[-dx, a[0] - x1], [dx, x2 - a[0]], [-dy, a[1] - y1], [dy, y2 - a[1]]]) {
            if (p === 0) { if (q < 0) { ok = false; break; } continue; }
            const r = q / p;
            if (p < 0) { if (r > t1) { ok = false; break; } if (r > t0) t0 = r; }
            else { if (r < t0) { ok = false; break; } if (r < t1) t1 = r; }
        }
        if (!ok) { if (cur) { pieces.push(cur); cur = null; } continue; }
        const pa = t0 > 0 ? [a[0] + t0 * dx, a[1] + t0 * dy] : a;
        const pb = t1 < 1 ? [a[0] + t1 * dx, a[1] + t1 * dy] : b;
        if (!cur) cur = [pa];
        cur.push(pb);
        if (t1 < 1) { pieces.push(cur); cur = null; }
    }
    if (cur) pieces.push(cur);
    return pieces.filter(p => p.length >= 2 && (p.length > 2 || p[0][0] !== p[1][0] || p[0][1] !== p[1][1]))
                 .map(p => ({ pts: p, open_start: !inside(p[0]) || p[0] !== pts[0], open_end: p[p.length - 1] !== pts[pts.length - 1] }));
}

function bbox_of(pts)
{
    let x1 = Infinity, y1 = Infinity, x2 = -Infinity, y2 = -Infinity;
    for (const [x, y] of pts) { x1 = Math.min(x1, x); y1 = Math.min(y1, y); x2 = Math.max(x2, x); y2 = Math.max(y2, y); }
    return [x1, y1, x2, y2];
}

function boxes_meet(a, b) { return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3]; }

function polyline_meets_box(pts, box)
{
    if (!boxes_meet(bbox_of(pts), box)) return false;
    return clip_polyline(pts, box).length > 0;
}

// Clips edges ({ pts, faces }) to a box; returns the pieces inside and the
// points where they were cut by its sides.
function clip_edges(edges, box)
{
    const clipped = [];
    const cuts = [];
    for (const e of edges) {
        for (const piece of clip_polyline(e.pts, box)) {
            clipped.push({ pts: piece.pts, faces: e.faces.slice() });
            if (piece.open_start) cuts.push(piece.pts[0]);
            if (piece.open_end) cuts.push(piece.pts[piece.pts.length - 1]);
        }
    }
    return { clipped, cuts };
}

// The stretches of a box's sides between the cut points and the corners, in
// order round the box: [a, b] pairs.
function frame_stretches(cuts, box)
{
    const [x1, y1, x2, y2] = box;
    const perim = p => {
        if (Math.abs(p[1] - y1) < 1e-9) return p[0] - x1;
        if (Math.abs(p[0] - x2) < 1e-9) return (x2 - x1) + (p[1] - y1);
        if (Math.abs(p[1] - y2) < 1e-9) return (x2 - x1) + (y2 - y1) + (x2 - p[0]);
        return 2 * (x2 - x1) + (y2 - y1) + (y2 - p[1]);
    };
    const corners = [[x1, y1], [x2, y1], [x2, y2], [x1, y2]];
    const stops = cuts.concat(corners).map(p => ({ p, t: perim(p) })).sort((a, b) => a.t - b.t);
    const out = [];
    for (let i = 0; i < stops.length; i++) {
        const a = stops[i], b = stops[(i + 1) % stops.length];
        if (Math.abs(a.t - b.t) < 1e-9) continue;
        out.push([a.p, b.p]);
    }
    return out;
}

module.exports = { seg_intersect, seg_distance, point_in_ring, clip_polyline, bbox_of, boxes_meet, polyline_meets_box,
                   clip_edges, frame_stretches };
