#!/usr/bin/env node
// Builds the region map of the history module's lessons screen from the
// Natural Earth boundaries: six outline lists of 104, 73, 28, 71, 122 and 50
// points and 31 fill seeds, written as the generated source
// pictures/region_map_data.cpp.
//
//   node history_map.js [--out DIR] [--places FILE.json]
//
// The map shows the lands of the early Islamic history, from al-Andalus to
// Transoxiana, grouped into the historical regions the lessons speak of. It
// is drawn with outline scale 1.8 x 1.1 and origin (79, 1) into the band x 3
// to 638, y 1 to 151. Its projection is an equidistant conic stretched onto
// the band and bent gently (a thin-plate spline) so that the lessons' marker
// points fall on the places they name; --places writes the projection's
// longitude and latitude of every marker point, for the test that checks
// them.
'use strict';

const fs = require('fs');
const path = require('path');

const src = require('./source');
const proj = require('./projection');
const geo = require('./geometry');
const simplify = require('./simplify');
const { trails, pairs_of, encode } = require('./trails');
const { classifier, unproject } = require('./classify');
const R = require('./raster');
const places = require('./history_places');

const list_points = [104, 73, 28, 71, 122, 50];
const seed_count = 31;
const scale_x = Math.fround(1.8), scale_y = Math.fround(1.1);
const origin_x = 79, origin_y = 1;
const frame = [3, 1, 638, 151];

// Historical regions by Natural Earth name; every other land is 'world'.
const region_of_country = {
    'Spain': 'andalus', 'Portugal': 'andalus', 'Gibraltar': 'andalus',
    'Morocco': 'maghreb', 'W. Sahara': 'maghreb', 'Algeria': 'maghreb', 'Tunisia': 'maghreb', 'Libya': 'maghreb',
    'Egypt': 'egypt',
    'Israel': 'sham', 'Palestine': 'sham', 'Lebanon': 'sham', 'Syria': 'sham', 'Jordan': 'sham',
    'Iraq': 'iraq', 'Kuwait': 'iraq',
    'Saudi Arabia': 'arabia', 'Yemen': 'arabia', 'Oman': 'arabia', 'United Arab Emirates': 'arabia',
    'Qatar': 'arabia', 'Bahrain': 'arabia',
    'Iran': 'persia',
    'Turkey': 'rum', 'Cyprus': 'rum', 'N. Cyprus': 'rum', 'Greece': 'rum',
    'Turkmenistan': 'khurasan', 'Uzbekistan': 'khurasan', 'Afghanistan': 'khurasan', 'Tajikistan': 'khurasan',
    'Kyrgyzstan': 'khurasan',
    'Sudan': 'africa', 'S. Sudan': 'africa', 'Eritrea': 'africa', 'Ethiopia': 'africa', 'Djibouti': 'africa',
    'Somalia': 'africa', 'Somaliland': 'africa', 'Mauritania': 'maghreb',
};
const region_area = name => region_of_country[name] || (src.region_area(name) === 'africa' ? 'africa' : 'world');

// Colours of the regions and the seas.
const colour_of = {
    sea: 9, arabia: 14, sham: 10, iraq: 2, egypt: 6, maghreb: 10, andalus: 2, rum: 7,
    persia: 3, khurasan: 11, africa: 7, world: 8,
};

function keep_ring(area, ring_area, bbox)
{
    if (bbox[2] < -20 || bbox[0] > 80 || bbox[3] < 5 || bbox[1] > 50) return false;
    return ring_area >= 0.4;
}

// Screen point of outline units, as draw_outline computes it.
const sx = x => origin_x + Math.floor(x * scale_x);
const sy = y => origin_y + Math.floor(y * scale_y);

function build()
{
    // Borders between the regions and the coasts, in longitude/latitude.
    // The border tool knows Morocco, Western Sahara and Algeria by the
    // country tables' names (c2, ws, c3): they join the Maghreb afterwards.
    let edges = src.region_edges(name => (name === 'Algeria' ? 'c3' : region_area(name)), keep_ring);
    for (const e of edges) e.faces = e.faces.map(f => (f === 'c2' || f === 'ws' || f === 'c3' ? 'maghreb' : f));
    edges = edges.filter(e => e.faces[0] !== e.faces[1]);
    const screen = places.screen_projection();
    const to_outline = (lon, lat) => {
        const [X, Y] = screen(lon, lat);
        return [(X - origin_x) / scale_x, (Y - origin_y) / scale_y];
    };
    // Clip to the band: the box's sides fall on the frame's lines.
    const box = [-42, 1, 310, 137];
    const classify = classifier(region_area, to_outline, box);
    const projected = edges.map(e => ({ pts: e.pts.map(p => to_outline(p[0], p[1])), faces: e.faces }));
    const { clipped: pieces, cuts } = geo.clip_edges(projected, box);
    // Where land is cut by the frame, the frame closes it: those stretches
    // of the frame are drawn with the outlines too (on the frame's own
    // lines), so that every line of the map can be reached by a move.
    const [x1, y1, x2, y2] = box;
    for (const [a, b] of geo.frame_stretches(cuts, box)) {
        const mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2;
        const inward = [mx + (mx <= x1 + 1e-9 ? 0.5 : mx >= x2 - 1e-9 ? -0.5 : 0),
                        my + (my <= y1 + 1e-9 ? 0.5 : my >= y2 - 1e-9 ? -0.5 : 0)];
        const area = classify(...inward);
        if (area === 'sea') continue;
        pieces.push({ pts: [a, b], faces: [area, null] });
    }
    // Whole outline units; repeated points go; tiny rings go.
    let live = [];
    for (const p of pieces) {
        const pts = [];
        for (const q of p.pts) {
            const r = [Math.round(q[0]), Math.round(q[1])];
            if (pts.length && pts[pts.length - 1][0] === r[0] && pts[pts.length - 1][1] === r[1]) continue;
            pts.push(r);
        }
        if (pts.length < 2) continue;
        const closed = pts.length > 2 && pts[0][0] === pts[pts.length - 1][0] && pts[0][1] === pts[pts.length - 1][1];
        if (closed && ring_area(pts) < 12) continue;
        // A move needs both values positive: left of the origin only lines
        // reach, so a piece with no point a move can reach goes (the Canary
        // Islands at the band's left end).
        if (closed && !pts.some(q => q[0] > 0 && q[1] > 0)) continue;
        live.push({ pts, faces: p.faces, weight: pts.map(() => 1), min_inner: closed ? 3 : 0, pools: ['map'] });
    }
    const total = list_points.reduce((s, n) => s + n, 0);
    const strokes_of = () => trails(live.map(p => p.pts));
    const full = live.map(p => p.pts);
    // The budget of segments is tightened until the strokes, cut into the
    // six lists, fill them exactly.
    let budget = total - strokes_of().length - list_points.length;
    let lists = null;
    for (let round = 0; round < 40; round++) {
        live.forEach((p, i) => { p.pts = full[i]; });
        const res = simplify.simplify(live, { map: budget });
        live.forEach((p, i) => { p.pts = res.pts[i]; });
        const cut = cut_lists(strokes_of());
        if (cut.left === 0 && cut.padding === 0) { lists = cut.lists; break; }
        budget += cut.padding - cut.left;
    }
    if (!lists) throw new Error('the outline lists do not settle to their sizes');
    return { lists, screen, to_outline, box, classify };
}

function ring_area(pts)
{
    let a = 0;
    for (let i = 0; i + 1 < pts.length; i++) a += pts[i][0] * pts[i + 1][1] - pts[i + 1][0] * pts[i][1];
    return Math.abs(a / 2);
}

// Cuts the strokes into the six lists; a stroke cut at a list's end goes on
// with a move to the cut point, and the last list is filled up with moves to
// where the pen stands.
function cut_lists(strokes)
{
    const lists = [];
    let at = 0, padding = 0;
    strokes = strokes.map(s => s.slice());
    for (const size of list_points) {
        const out = [];
        let used = 0;
        while (used < size) {
            const s = strokes[at];
            if (!s) {
                const last = out.length ? out[out.length - 1] : lists[lists.length - 1].slice(-1)[0];
                out.push([last[last.length - 1]]);
                used++;
                padding++;
                continue;
            }
            if (used + s.length <= size) { out.push(s); used += s.length; at++; continue; }
            const k = size - used;
            if (k === 1) { out.push([s[0]]); used++; continue; }
            out.push(s.slice(0, k));
            strokes[at] = s.slice(k - 1);
            used = size;
        }
        lists.push(out);
    }
    const left = strokes.slice(at).reduce((n, s) => n + s.length, 0);
    return { lists, padding, left };
}

// Draws the map as draw_region_map does, without the fills.
function draw(lists)
{
    const p = R.page();
    for (const l of lists) {
        const v = encode(l);
        R.draw_outline(p, v, v.length, sx, sy, 15);
    }
    for (let y = 151; y <= 210; y++) for (let x = 2; x <= 638; x++) p[y * R.W + x] = 0;
    R.rectangle(p, 3, 1, 638, 151, 15);
    R.rectangle(p, 4, 2, 637, 152, 15);
    return p;
}

// One seed per closed area of the band: the outline point deepest inside
// it, coloured by the region that most of its pixels belong to.
function seeds_for(lists, classify)
{
    const p = draw(lists);
    const seen = new Uint8Array(R.W * R.H);
    const areas = [];
    for (let y = 3; y <= 150; y++)
        for (let x = 5; x <= 636; x++) {
            const i = y * R.W + x;
            if (seen[i] || p[i] === 15) continue;
            const px = R.area_of(p, x, y, 15);
            for (const j of px) seen[j] = 1;
            areas.push(px);
        }
    const out = [];
    for (const px of areas) {
        // Vote of the area's pixels (a sample of them).
        const votes = {};
        const step = Math.max(1, Math.floor(px.length / 300));
        for (let k = 0; k < px.length; k += step) {
            const x = px[k] % R.W, y = (px[k] - x) / R.W;
            const a = classify((x + 0.5 - origin_x) / scale_x, (y + 0.5 - origin_y) / scale_y);
            votes[a] = (votes[a] || 0) + 1;
        }
        const area = Object.keys(votes).sort((a, b) => votes[b] - votes[a] || (a < b ? -1 : 1))[0];
        // A seed must be an outline point whose screen point lies in the area.
        const inside = new Set(px);
        let best = null;
        for (const i of px) {
            const x = i % R.W, y = (i - x) / R.W;
            const ox = Math.ceil((x - origin_x) / scale_x), oy = Math.ceil((y - origin_y) / scale_y);
            if (sx(ox) !== x || sy(oy) !== y) continue;
            let d = 0;
            while (d < 40 && inside.has(i - d - 1) && inside.has(i + d + 1) && inside.has(i - (d + 1) * R.W) &&
                   inside.has(i + (d + 1) * R.W)) d++;
            if (!best || d > best.d) best = { x: ox, y: oy, d };
        }
        if (best) out.push({ x: best.x, y: best.y, colour: colour_of[area === 'sea' ? 'sea' : area], size: px.length, area });
    }
    return out;
}

function cpp(lists, seeds)
{
    const lines = [];
    lines.push('// Generated by tools/map/history_map.js from the Natural Earth boundaries;');
    lines.push('// do not edit. The region map of the lessons screen: six outline lists and');
    lines.push('// the fill seeds of its areas.');
    lines.push('#include "pictures/region_map_data.h"');
    lines.push('');
    lines.push('namespace pictures {');
    lines.push('');
    lists.forEach((l, n) => {
        const v = encode(l);
        lines.push(`const std::int16_t region_outline_${n + 1}[${v.length}] = {`);
        for (let i = 0; i < v.length; i += 16) lines.push('    ' + v.slice(i, i + 16).join(', ') + ',');
        lines.push('};');
        lines.push('');
    });
    lines.push(`const region_seed region_seeds[${seeds.length}] = {`);
    for (const s of seeds) lines.push(`    {${s.x}, ${s.y}, ${s.colour}}, // ${s.area}`);
    lines.push('};');
    lines.push('');
    lines.push('} // namespace pictures');
    return lines.join('\n') + '\n';
}

// The map as drawn and filled, as a PPM picture (for review).
function review_ppm(lists, seeds)
{
    const p = draw(lists);
    for (const s of seeds) R.flood(p, sx(s.x), sy(s.y), s.colour, 15);
    const pal = [[0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
                 [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
                 [255, 85, 255], [255, 255, 85], [255, 255, 255]];
    const head = Buffer.from(`P6 ${R.W} 160 255\n`);
    const body = Buffer.alloc(R.W * 160 * 3);
    for (let i = 0; i < R.W * 160; i++) for (let k = 0; k < 3; k++) body[i * 3 + k] = pal[p[i] & 15][k];
    return Buffer.concat([head, body]);
}

function main()
{
    const a = { out: path.resolve(__dirname, '..', '..'), places: null, review: null };
    const v = process.argv.slice(2);
    for (let i = 0; i < v.length; i++) {
        if (v[i] === '--out') a.out = path.resolve(v[++i]);
        else if (v[i] === '--places') a.places = path.resolve(v[++i]);
        else if (v[i] === '--review') a.review = path.resolve(v[++i]);
        else if (v[i] === '--check') a.check = true;
        else throw new Error('usage: node history_map.js [--out DIR] [--places FILE.json] [--review FILE.ppm] [--check]');
    }
    if (a.check) {
        // Only the markers: each must lie on its place.
        let bad = 0;
        for (const r of places.marker_report(places.screen_projection())) {
            process.stdout.write(`${r.ok ? 'ok  ' : 'FAIL'} (${r.x}, ${r.y}) ${r.place}: ${r.lon} E ${r.lat} N\n`);
            if (!r.ok) bad++;
        }
        process.exit(bad ? 1 : 0);
    }
    const { lists, screen, classify } = build();
    let seeds = seeds_for(lists, classify);
    seeds.sort((s, t) => t.size - s.size);
    process.stderr.write(`${seeds.length} areas: ${seeds.map(s => s.area + ':' + s.size).join(' ')}\n`);
    if (a.review) fs.writeFileSync(a.review, review_ppm(lists, seeds));
    if (seeds.length > seed_count) seeds = seeds.slice(0, seed_count);
    if (seeds.length < seed_count) throw new Error(`only ${seeds.length} areas`);
    fs.mkdirSync(path.join(a.out, 'pictures'), { recursive: true });
    fs.writeFileSync(path.join(a.out, 'pictures', 'region_map_data.cpp'), cpp(lists, seeds));
    if (a.places) fs.writeFileSync(a.places, JSON.stringify(places.marker_report(screen), null, 1) + '\n');
}

main();
