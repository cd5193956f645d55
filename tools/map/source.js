// Reads the Natural Earth country boundaries (world-atlas, 1:50m) and turns
// them into a set of border edges between the areas of our maps: each edge is
// a polyline in longitude/latitude with the two areas it separates (null for
// the sea). Borders that lie inside one area are dropped, so merged countries
// (Sudan with South Sudan, Somalia with Somaliland, Israel with the West Bank
// and Gaza as Palestine) and the neighbours we draw as one land mass lose
// their inner lines.
'use strict';

const topo = require('world-atlas/countries-50m.json');

// Areas of the country tables, by Natural Earth name.
const arab_areas = {
    'Mauritania': 'c1', 'Morocco': 'c2', 'Algeria': 'c3', 'Tunisia': 'c4', 'Libya': 'c5',
    'Egypt': 'c6', 'Sudan': 'c7', 'S. Sudan': 'c7', 'Djibouti': 'c8', 'Somalia': 'c9',
    'Somaliland': 'c9', 'Saudi Arabia': 'c10', 'Israel': 'c11', 'Palestine': 'c11',
    'Lebanon': 'c12', 'Syria': 'c13', 'Jordan': 'c14', 'Iraq': 'c15', 'Kuwait': 'c16',
    'Bahrain': 'c17', 'Qatar': 'c18', 'United Arab Emirates': 'c19', 'Oman': 'c20',
    'Yemen': 'c21', 'W. Sahara': 'ws',
};

const african_neighbours = new Set([
    'Zambia', 'Uganda', 'Togo', 'Tanzania', 'Sierra Leone', 'Senegal', 'Rwanda', 'Nigeria',
    'Niger', 'Mali', 'Malawi', 'Liberia', 'Kenya', 'Guinea-Bissau', 'Guinea', 'Ghana',
    'Gambia', 'Gabon', 'Ethiopia', 'Eritrea', 'Eq. Guinea', "Côte d'Ivoire",
    'Dem. Rep. Congo', 'Congo', 'Chad', 'Central African Rep.', 'Cameroon', 'Burundi',
    'Burkina Faso', 'Benin', 'Angola', 'Cabo Verde', 'São Tomé and Principe', 'Seychelles',
    'Saint Helena',
]);

// The area of a Natural Earth country on the region maps: an Arab country of
// the tables, Western Sahara, or one of the two neighbouring land masses.
function region_area(name)
{
    if (arab_areas[name]) return arab_areas[name];
    return african_neighbours.has(name) ? 'africa' : 'eurasia';
}

function decode_arcs()
{
    const [sx, sy] = topo.transform.scale;
    const [tx, ty] = topo.transform.translate;
    return topo.arcs.map(arc => {
        let x = 0, y = 0;
        return arc.map(([dx, dy]) => { x += dx; y += dy; return [x * sx + tx, y * sy + ty]; });
    });
}

function ring_area(points)
{
    let a = 0;
    for (let i = 0; i + 1 < points.length; i++)
        a += points[i][0] * points[i + 1][1] - points[i + 1][0] * points[i][1];
    return Math.abs(a / 2);
}

function ring_points(arcs, ring)
{
    const out = [];
    for (const i of ring) {
        const pts = i < 0 ? arcs[~i].slice().reverse() : arcs[i];
        for (let k = out.length ? 1 : 0; k < pts.length; k++) out.push(pts[k]);
    }
    return out;
}

// Builds the edges for an assignment of countries to areas. `area_of` maps a
// Natural Earth name to an area id; `keep_ring` (area, ring area in square
// degrees, bounding box) decides whether a separate polygon (an island or an
// exclave) is drawn at all.
function build_edges(area_of, keep_ring)
{
    const arcs = decode_arcs();
    const users = arcs.map(() => []);
    for (const g of topo.objects.countries.geometries) {
        const area = area_of(g.properties.name);
        const polygons = g.type === 'Polygon' ? [g.arcs] : g.type === 'MultiPolygon' ? g.arcs : [];
        for (const polygon of polygons) {
            const outer = ring_points(arcs, polygon[0]);
            const xs = outer.map(p => p[0]), ys = outer.map(p => p[1]);
            const bbox = [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
            if (!keep_ring(area, ring_area(outer), bbox, g.properties.name)) continue;
            for (const ring of polygon)
                for (const i of ring) users[i < 0 ? ~i : i].push(area);
        }
    }
    const edges = [];
    arcs.forEach((pts, i) => {
        const u = users[i];
        if (u.length === 0) return;
        const a = u[0], b = u.length > 1 ? u[1] : null;
        if (a === b) return;
        edges.push({ pts: pts.map(p => p.slice()), faces: [a, b] });
    });
    return edges;
}

const key_of = p => p[0].toFixed(7) + ',' + p[1].toFixed(7);

function has_face(e, f) { return e.faces[0] === f || e.faces[1] === f; }
function other_face(e, f) { return e.faces[0] === f ? e.faces[1] : e.faces[0]; }
function replace_face(e, from, to) { e.faces = e.faces.map(f => (f === from ? to : f)); }

// Splits edge `e` at its vertex nearest to `p`; returns the two halves.
function split_at(edges, e, p)
{
    let best = 1, dist = Infinity;
    for (let k = 1; k + 1 < e.pts.length; k++) {
        const d = Math.hypot(e.pts[k][0] - p[0], e.pts[k][1] - p[1]);
        if (d < dist) { dist = d; best = k; }
    }
    const a = { pts: e.pts.slice(0, best + 1), faces: e.faces.slice() };
    const b = { pts: e.pts.slice(best), faces: e.faces.slice() };
    edges.splice(edges.indexOf(e), 1, a, b);
    return [a, b];
}

// Splits `e` where it crosses the parallel `lat`, inserting the crossing point.
function split_at_parallel(edges, e, lat)
{
    for (let k = 0; k + 1 < e.pts.length; k++) {
        const [x1, y1] = e.pts[k], [x2, y2] = e.pts[k + 1];
        if ((y1 - lat) * (y2 - lat) < 0) {
            const t = (lat - y1) / (y2 - y1);
            const p = [x1 + t * (x2 - x1), lat];
            const a = { pts: e.pts.slice(0, k + 1).concat([p]), faces: e.faces.slice() };
            const b = { pts: [p].concat(e.pts.slice(k + 1)), faces: e.faces.slice() };
            edges.splice(edges.indexOf(e), 1, a, b);
            return p;
        }
    }
    return null;
}

const drop_inner = edges => edges.filter(e => e.faces[0] !== e.faces[1]);

// Western Sahara as an area of its own: Natural Earth gives the part west of
// the sand wall to Morocco. The border of 1958 runs along 27 deg 40' N from the
// coast to the meeting point with Algeria.
const sahara_border_lat = 27 + 40 / 60;

function separate_western_sahara(edges, morocco)
{
    let coast_point = null;
    for (const e of edges.slice())
        if (has_face(e, morocco) && other_face(e, morocco) === null) {
            const p = split_at_parallel(edges, e, sahara_border_lat);
            if (p) coast_point = p;
        }
    for (const e of edges)
        if (has_face(e, morocco)) {
            const mean = e.pts.reduce((s, p) => s + p[1], 0) / e.pts.length;
            if (mean < sahara_border_lat - 1e-6) replace_face(e, morocco, 'ws');
        }
    // The meeting point of Morocco, Algeria and Western Sahara.
    let east = null;
    for (const e of edges)
        if (has_face(e, morocco) && has_face(e, 'c3'))
            for (const p of [e.pts[0], e.pts[e.pts.length - 1]])
                if (!east || p[1] < east[1]) east = p;
    const line = [];
    const steps = 8;
    for (let i = 0; i <= steps; i++) {
        const t = i / steps;
        line.push(i === 0 ? coast_point.slice() : i === steps ? east.slice()
                  : [coast_point[0] + t * (east[0] - coast_point[0]), sahara_border_lat]);
    }
    edges.push({ pts: line, faces: [morocco, 'ws'] });
    return drop_inner(edges);
}

// Palestine as the country of the tables is the mandate territory; the Golan
// belongs to Syria. Natural Earth draws the Golan with Israel, so the line of
// 1923 (up the Jordan and along the eastern shore of Lake Tiberias) is put in
// its place.
const golan_line = [
    [35.628, 33.275], [35.640, 33.200], [35.622, 33.100], [35.630, 33.000],
    [35.632, 32.900], [35.642, 32.850], [35.650, 32.780], [35.640, 32.700], [35.610, 32.683],
];

function return_golan(edges, palestine, syria, lebanon, jordan)
{
    const north = edges.find(e => has_face(e, palestine) && has_face(e, lebanon));
    const south = edges.find(e => has_face(e, palestine) && has_face(e, jordan) &&
                              e.pts.some(p => Math.abs(p[1] - 32.683) < 0.01));
    const [n1, n2] = split_at(edges, north, golan_line[0]);
    const [s1, s2] = split_at(edges, south, golan_line[golan_line.length - 1]);
    const near_golan = e => e.pts.some(p => p[0] > 35.7 && p[1] > 32.7 && p[1] < 33.45);
    for (const e of [n1, n2, s1, s2])
        if (near_golan(e)) replace_face(e, palestine, syria);
    for (const e of edges)
        if (has_face(e, palestine) && has_face(e, syria)) e.faces = [syria, syria];
    const line = golan_line.map(p => p.slice());
    line[0] = n1.pts[n1.pts.length - 1].slice();
    line[line.length - 1] = s1.pts[s1.pts.length - 1].slice();
    edges.push({ pts: line, faces: [palestine, syria] });
    return drop_inner(edges);
}

// Joins edges that meet end to end at a point no third edge touches and that
// separate the same two areas, so that only real meeting points stay fixed.
function join_chains(edges)
{
    let changed = true;
    while (changed) {
        changed = false;
        const ends = new Map();
        edges.forEach((e, i) => {
            for (const p of [e.pts[0], e.pts[e.pts.length - 1]]) {
                const k = key_of(p);
                if (!ends.has(k)) ends.set(k, []);
                ends.get(k).push(i);
            }
        });
        for (const [, list] of ends) {
            if (list.length !== 2 || list[0] === list[1]) continue;
            const a = edges[list[0]], b = edges[list[1]];
            const same = (a.faces[0] === b.faces[0] && a.faces[1] === b.faces[1]) ||
                         (a.faces[0] === b.faces[1] && a.faces[1] === b.faces[0]);
            if (!same) continue;
            const ka = key_of(a.pts[a.pts.length - 1]) === key_of(b.pts[0]) ? 'ab'
                : key_of(a.pts[a.pts.length - 1]) === key_of(b.pts[b.pts.length - 1]) ? 'abr'
                : key_of(a.pts[0]) === key_of(b.pts[b.pts.length - 1]) ? 'ba' : 'arb';
            let pts;
            if (ka === 'ab') pts = a.pts.concat(b.pts.slice(1));
            else if (ka === 'abr') pts = a.pts.concat(b.pts.slice().reverse().slice(1));
            else if (ka === 'ba') pts = b.pts.concat(a.pts.slice(1));
            else pts = a.pts.slice().reverse().concat(b.pts.slice(1));
            const merged = { pts, faces: a.faces.slice() };
            edges = edges.filter(e => e !== a && e !== b);
            edges.push(merged);
            changed = true;
            break;
        }
    }
    return edges;
}

// All edges of the region maps, with the corrections that make the areas
// those of the country tables.
function region_edges(area_of, keep_ring)
{
    const stage = name => (name === 'Morocco' ? 'ma' : area_of(name));
    let edges = build_edges(stage, (area, a, bbox, name) => keep_ring(area === 'ma' ? 'c2' : area, a, bbox, name));
    edges = separate_western_sahara(edges, 'ma');
    edges.forEach(e => replace_face(e, 'ma', 'c2'));
    if (edges.some(e => has_face(e, 'c11') && has_face(e, 'c12')))
        edges = return_golan(edges, 'c11', 'c13', 'c12', 'c14');
    return join_chains(drop_inner(edges));
}

module.exports = { region_edges, region_area, arab_areas, ring_area, key_of };
