// Map projections of the outline blocks.
//
// The region blocks (1 to 6) share one equidistant conic projection with
// standard parallels 10 N and 35 N and central meridian 28 E: a plain
// longitude/latitude grid cannot put every country inside the window of its
// view at the scales the views use (Saudi Arabia's view wants its west coast
// right of x 210 while Syria's wants 42 E left of x 236 and Oman's wants 52 E
// right of x 275), while the conic's converging meridians can. The conic is
// then stretched and shifted to outline units by a fit that keeps every
// country inside its view's window with the widest margin.
//
// The zoomed blocks (7 to 11) use a plain longitude/latitude grid each, sized
// so that the small country of their views fills its window.
'use strict';

const D = Math.PI / 180;

function equidistant_conic(lat1, lat2, lon0)
{
    const f1 = lat1 * D, f2 = lat2 * D;
    const n = (Math.cos(f1) - Math.cos(f2)) / (f2 - f1);
    const g = Math.cos(f1) / n + f1;
    // x grows east, y grows south, both in degrees of arc at the pole distance.
    return (lon, lat) => {
        const r = g - lat * D;
        const t = n * (lon - lon0) * D;
        return [r * Math.sin(t) / D, -(g - r * Math.cos(t)) / D];
    };
}

function plain(lon0, lat0)
{
    return (lon, lat) => [lon - lon0, lat0 - lat];
}

// An affine stretch of a base projection: outline = scale * base + offset.
function stretched(base, ax, cx, ay, cy)
{
    return (lon, lat) => {
        const [x, y] = base(lon, lat);
        return [ax * x + cx, ay * y + cy];
    };
}

// Finds the stretch (a, c) of one axis that keeps every constraint's value
// inside its screen interval with the widest margin. A constraint is
// { s, o, v, lo, hi }: the screen coordinate o + s * (a * v + c) must lie in
// [lo, hi] (either bound may be absent). Returns { a, c, margin }.
function fit_axis(constraints, a_min, a_max, a_step)
{
    let best = null;
    const interval = (a, m) => {
        let cl = -Infinity, cu = Infinity;
        for (const k of constraints) {
            if (k.lo !== undefined) cl = Math.max(cl, (k.lo + m - k.o - k.s * a * k.v) / k.s);
            if (k.hi !== undefined) cu = Math.min(cu, (k.hi - m - k.o - k.s * a * k.v) / k.s);
        }
        return cl <= cu ? [cl, cu] : null;
    };
    for (let i = 0; a_min + i * a_step <= a_max; i++) {
        const a = a_min + i * a_step;
        let lo = -60, hi = 60;
        if (!interval(a, lo)) continue;
        for (let k = 0; k < 50; k++) {
            const mid = (lo + hi) / 2;
            if (interval(a, mid)) lo = mid; else hi = mid;
        }
        if (!best || lo > best.margin + 1e-9) {
            const [cl, cu] = interval(a, lo);
            best = { a, c: (cl + cu) / 2, margin: lo };
        }
    }
    return best;
}

module.exports = { equidistant_conic, plain, stretched, fit_axis };
