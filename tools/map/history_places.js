// The places that the markers of the history lessons name, and the
// projection of the region map that puts each marker on its place.
//
// A marker is a screen point of the lessons screen (the map band x 3 to 638,
// y 1 to 151). The map's projection is an equidistant conic (standard
// parallels 20 N and 40 N, central meridian 30 E), stretched onto the band by
// the affine fit that places the anchors best, then bent by a thin-plate
// spline through the anchors so that each anchor lands on its own marker
// point. The other places are checked only: each must lie within 1 degree of
// its marker under the projection.
'use strict';

const topo = require('world-atlas/countries-50m.json');
const tc = require('topojson-client');
const proj = require('./projection');
const geo = require('./geometry');
const { unproject } = require('./classify');

// [x, y, place, longitude, latitude, how]: how is 'anchor' (the map is bent
// to put the place on the point), 'near' (the place lies within 1 degree of
// the point), 'sea' (the point lies at sea within 2 degrees of the given
// point) or a list of Natural Earth countries (the point lies in that land,
// or within 1 degree of it; the longitude and latitude then name a point of
// that land for reference).
const markers = [
    [490, 102, 'Mecca', 39.826, 21.423, 'anchor'],
    [489, 87, 'Medina', 39.611, 24.468, 'near'],
    [489, 93, 'Badr', 38.790, 23.733, 'near'],
    [481, 82, 'Mount Uhud, north of Medina', 39.612, 24.505, 'near'],
    [460, 44, 'Damascus', 36.292, 33.513, 'anchor'],
    [626, 8, 'Bukhara, in Transoxiana', 64.421, 39.775, 'anchor'],
    [514, 8, 'Theodosiopolis (Erzurum), in eastern Asia Minor', 41.270, 39.905, 'anchor'],
    [374, 20, 'Constantinople', 28.976, 41.008, 'anchor'],
    [300, 26, 'Kairouan, in Ifriqiya', 10.096, 35.678, 'anchor'],
    [156, 42, 'North Africa (the far Maghreb)', -7.0, 30.0, ['Morocco', 'W. Sahara', 'Mauritania', 'Algeria']],
    [222, 8, 'Cordoba, in al-Andalus', -4.779, 37.888, 'anchor'],
    [516, 52, 'Baghdad', 44.366, 33.315, 'anchor'],
    [500, 81, 'Najd, the heart of Arabia', 42.0, 26.0, ['Saudi Arabia']],
    [501, 47, 'al-Anbar, on the Euphrates', 43.600, 33.370, 'anchor'],
    [451, 57, 'Jerusalem', 35.235, 31.778, 'anchor'],
    [419, 69, 'Fustat (Cairo), in Egypt', 31.233, 30.006, 'anchor'],
    [419, 49, 'the eastern Mediterranean, between Egypt and Cyprus', 32.0, 34.0, 'sea'],
    [441, 43, 'Cyprus', 33.40, 35.10, 'anchor'],
    [492, 104, 'Mecca', 39.826, 21.423, 'near'],
    [534, 64, 'Basra', 47.810, 30.510, 'anchor'],
    [492, 52, 'Ayn al-Tamr, on the road from Kufa to Siffin', 43.490, 32.570, 'anchor'],
    [518, 52, 'al-Nahrawan, east of Baghdad', 44.600, 33.300, 'near'],
    [516, 56, 'Kufa', 44.400, 32.030, 'near'],
    [480, 27, 'Siffin (Abu Hureyra), on the Euphrates west of al-Raqqa', 38.400, 35.867, 'near'],
];

function solve(M, b)
{
    const n = b.length;
    const A = M.map((row, i) => row.concat([b[i]]));
    for (let c = 0; c < n; c++) {
        let p = c;
        for (let r = c + 1; r < n; r++) if (Math.abs(A[r][c]) > Math.abs(A[p][c])) p = r;
        [A[c], A[p]] = [A[p], A[c]];
        for (let r = 0; r < n; r++) {
            if (r === c) continue;
            const f = A[r][c] / A[c][c];
            for (let k = c; k <= n; k++) A[r][k] -= f * A[c][k];
        }
    }
    return A.map((row, i) => row[n] / row[i]);
}

// Least-squares affine map from base coordinates to the screen.
function affine_fit(base, anchors)
{
    const rows = anchors.map(m => { const [x, y] = base(m[3], m[4]); return [x, y, 1]; });
    const normal = (t) => {
        const N = [[0, 0, 0], [0, 0, 0], [0, 0, 0]], r = [0, 0, 0];
        rows.forEach((a, i) => { for (let j = 0; j < 3; j++) { r[j] += a[j] * t[i]; for (let k = 0; k < 3; k++) N[j][k] += a[j] * a[k]; } });
        return solve(N, r);
    };
    const cx = normal(anchors.map(m => m[0])), cy = normal(anchors.map(m => m[1]));
    return (lon, lat) => {
        const [x, y] = base(lon, lat);
        return [cx[0] * x + cx[1] * y + cx[2], cy[0] * x + cy[1] * y + cy[2]];
    };
}

// Thin-plate spline through the anchors: the screen displacement that takes
// each anchor from its fitted point to its marker.
function spline(points, targets)
{
    const n = points.length;
    const U = r2 => (r2 > 0 ? r2 * Math.log(r2) / 2 : 0);
    const K = [];
    for (let i = 0; i < n + 3; i++) K.push(new Array(n + 3).fill(0));
    for (let i = 0; i < n; i++) {
        for (let j = 0; j < n; j++) {
            const dx = points[i][0] - points[j][0], dy = points[i][1] - points[j][1];
            K[i][j] = U(dx * dx + dy * dy);
        }
        K[i][n] = K[n][i] = 1;
        K[i][n + 1] = K[n + 1][i] = points[i][0];
        K[i][n + 2] = K[n + 2][i] = points[i][1];
    }
    const wx = solve(K, targets.map(t => t[0]).concat([0, 0, 0]));
    const wy = solve(K, targets.map(t => t[1]).concat([0, 0, 0]));
    return (x, y) => {
        let dx = wx[n] + wx[n + 1] * x + wx[n + 2] * y, dy = wy[n] + wy[n + 1] * x + wy[n + 2] * y;
        for (let i = 0; i < n; i++) {
            const ex = x - points[i][0], ey = y - points[i][1];
            const u = U(ex * ex + ey * ey);
            dx += wx[i] * u;
            dy += wy[i] * u;
        }
        return [dx, dy];
    };
}

// lon/lat -> screen pixels of the lessons screen.
function screen_projection()
{
    const base = proj.equidistant_conic(20, 40, 30);
    const anchors = markers.filter(m => m[5] === 'anchor');
    const fit = affine_fit(base, anchors.filter(m => m[2] !== 'Constantinople'));
    // Medina, Mount Uhud and Badr stand 6 to 9 pixels apart on the screen,
    // in an order their places do not keep: the spline passes through their
    // middle, and each lies within a degree of its own place.
    const near = markers.filter(m => ['Medina', 'Badr', 'Mount Uhud, north of Medina'].includes(m[2]));
    const mean = k => near.reduce((s, m) => s + m[k], 0) / near.length;
    const bends = anchors.concat([[mean(0), mean(1), 'Medina, Uhud and Badr', mean(3), mean(4)]]);
    // Pins far from every anchor keep the rest of the map where the fit put it.
    for (let lon = -25; lon <= 75; lon += 12.5)
        for (let lat = 0; lat <= 50; lat += 10) {
            if (bends.some(m => Math.hypot(m[3] - lon, m[4] - lat) < 9)) continue;
            const [x, y] = fit(lon, lat);
            bends.push([x, y, 'pin', lon, lat]);
        }
    const fitted = bends.map(m => fit(m[3], m[4]));
    const bend = spline(fitted, bends.map((m, i) => [m[0] - fitted[i][0], m[1] - fitted[i][1]]));
    return (lon, lat) => {
        const [x, y] = fit(lon, lat);
        const [dx, dy] = bend(x, y);
        return [x + dx, y + dy];
    };
}

// Natural Earth's land, in longitude and latitude: [name, rings].
function countries()
{
    const out = [];
    for (const g of topo.objects.countries.geometries) {
        const f = tc.feature(topo, g);
        const polys = f.geometry.type === 'Polygon' ? [f.geometry.coordinates]
            : f.geometry.type === 'MultiPolygon' ? f.geometry.coordinates : [];
        for (const poly of polys) out.push([g.properties.name, poly]);
    }
    return out;
}

function in_polygon(p, rings)
{
    let inside = false;
    for (const r of rings) if (geo.point_in_ring(p, r)) inside = !inside;
    return inside;
}

// Degrees (of longitude and latitude, as plane coordinates) from p to the
// nearest coast or border of the polygon; 0 inside.
function polygon_distance(p, rings)
{
    if (in_polygon(p, rings)) return 0;
    let best = Infinity;
    for (const r of rings)
        for (let i = 0; i + 1 < r.length; i++) best = Math.min(best, geo.seg_distance(p, r[i], r[i + 1]));
    return best;
}

// Where every marker point lies under the projection, and whether that is
// on its place.
function marker_report(screen)
{
    const land = countries();
    return markers.map(m => {
        const [lon, lat] = unproject(screen, m[0], m[1]);
        const p = [lon, lat];
        let ok;
        if (Array.isArray(m[5])) {
            const d = Math.min(...land.filter(c => m[5].includes(c[0])).map(c => polygon_distance(p, c[1])));
            ok = d <= 1;
        } else if (m[5] === 'sea') {
            ok = !land.some(c => in_polygon(p, c[1])) && Math.abs(lon - m[3]) <= 2 && Math.abs(lat - m[4]) <= 2;
        } else {
            ok = Math.abs(lon - m[3]) <= 1 && Math.abs(lat - m[4]) <= 1;
        }
        return { x: m[0], y: m[1], place: m[2], how: m[5], place_lon: m[3], place_lat: m[4],
                 lon: +lon.toFixed(3), lat: +lat.toFixed(3), ok };
    });
}

module.exports = { markers, screen_projection, marker_report };
