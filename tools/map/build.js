#!/usr/bin/env node
// Builds the map outline file "mapdataa" (11 blocks of outline pairs) and the
// generated source geography/map_seeds.cpp (the seed table of fill_country
// and the fills of the 22 view recipes) from the Natural Earth boundaries.
//
//   node build.js [--out DIR] [--sheet FILE.json] [--banner FILE]
//
// DIR is the repository (the default): the files go to DIR/data/mapdataa and
// DIR/geography/map_seeds.cpp. --sheet writes what the tool found about each
// view (for review) as JSON. --banner writes the picture of the menu's banner
// (253 x 131 colour indices, row by row), which banner-tool turns into
// data/map.dat.
'use strict';

const fs = require('fs');
const path = require('path');

const region = require('./region');
const zoom = require('./zoom');
const { encode, pairs_of } = require('./trails');
const { views, overview, block_pairs } = require('./views');
const { make_recipes, run_recipe } = require('./recipes');
const { banner_pixels } = require('./banner');
const { unproject } = require('./classify');
const src = require('./source');
const geo = require('./geometry');

function args()
{
    const a = { out: path.resolve(__dirname, '..', '..'), sheet: null, banner: null };
    const v = process.argv.slice(2);
    for (let i = 0; i < v.length; i++) {
        if (v[i] === '--out') a.out = path.resolve(v[++i]);
        else if (v[i] === '--sheet') a.sheet = path.resolve(v[++i]);
        else if (v[i] === '--banner') a.banner = path.resolve(v[++i]);
        else throw new Error('usage: node build.js [--out DIR] [--sheet FILE.json] [--banner FILE]');
    }
    return a;
}

function collect(reg, zoomed)
{
    const blocks = {};
    const strokes = {};
    for (let b = 1; b <= 6; b++) strokes[b] = reg.blocks[b];
    if (!zoomed) {
        zoomed = {};
        for (let b = 7; b <= 11; b++) zoomed[b] = zoom.zoomed_block(b);
    }
    for (let b = 7; b <= 11; b++) strokes[b] = zoomed[b].strokes;
    for (let b = 1; b <= 11; b++) {
        if (pairs_of(strokes[b]) !== block_pairs[b - 1]) throw new Error(`block ${b} has ${pairs_of(strokes[b])} pairs`);
        blocks[b] = encode(strokes[b]);
        for (const v of blocks[b]) if (v < -32768 || v > 32767) throw new Error('value out of range');
    }
    return { blocks, zoomed };
}

function recipes_for(reg, blocks, zoomed)
{
    // Where Bahrain lies on the region map (its pixel on the overview).
    const e = src.region_edges(zoom.area_of, () => true).filter(x => x.faces.includes('c17'));
    const bb = geo.bbox_of(e.flatMap(x => x.pts));
    const bahrain = reg.project((bb[0] + bb[2]) / 2, (bb[1] + bb[3]) / 2);
    const region_classify = reg.classify;
    region_classify.locate = k => (k === 'c17' ? bahrain : null);
    const classify_for = n => {
        if (n === 22) return region_classify;
        const b = views[n].blocks[0][0];
        return b <= 6 ? region_classify : zoomed[b].classify;
    };
    return make_recipes(blocks, classify_for);
}

// Runs every recipe as the program will and insists that nothing inside a
// window (or, with the countries coloured, inside the overview's frame) is
// left black.
function check_views(blocks, seeds, recipes)
{
    const R = require('./raster');
    const black_in = (page, [x1, y1, x2, y2]) => {
        let n = 0;
        for (let y = y1; y <= y2; y++) for (let x = x1; x <= x2; x++) n += page[y * R.W + x] === 0;
        return n;
    };
    for (let n = 1; n <= 21; n++) {
        const v = views[n];
        const { page } = run_recipe(v, blocks, recipes[n], seeds);
        const [x1, y1, x2, y2] = v.window;
        const left = black_in(page, [x1 + 1, y1 + 1, x2 - 1, y2 - 1]);
        if (left) throw new Error(`view ${n}: ${left} pixels left unfilled`);
    }
    const { page, fill_country } = run_recipe(overview, blocks, recipes[22], seeds);
    for (let k = 1; k <= 21; k++) fill_country(k, 14);
    const left = black_in(page, overview.inside);
    if (left) throw new Error(`overview: ${left} pixels left unfilled`);
}

function main()
{
    const a = args();
    // Small countries that the overview's scale would close up get their
    // points weighted up until each has an inside there.
    const boost = {};
    let reg, blocks, zoomed, made;
    for (let round = 0; ; round++) {
        reg = region.region_outline(boost);
        ({ blocks, zoomed } = collect(reg, zoomed));
        made = recipes_for(reg, blocks, zoomed);
        const missing = [];
        for (let k = 1; k <= 21; k++) if (!made.seeds[k].length) missing.push('c' + k);
        if (!missing.length) break;
        if (round >= 6) throw new Error('no inside on the overview for ' + missing.join(', '));
        for (const f of missing) boost[f] = (boost[f] || 1) * 4;
    }
    const { seeds, recipes, problems } = made;
    for (const p of problems) process.stderr.write('note: ' + p + '\n');
    check_views(blocks, seeds, recipes);

    // The outline file: the blocks back to back, 16-bit little-endian.
    const words = [];
    for (let b = 1; b <= 11; b++) words.push(...blocks[b]);
    if (words.length !== 1540) throw new Error('outline file of ' + words.length + ' words');
    const buf = Buffer.alloc(words.length * 2);
    words.forEach((w, i) => buf.writeInt16LE(w, i * 2));
    fs.mkdirSync(path.join(a.out, 'data'), { recursive: true });
    fs.writeFileSync(path.join(a.out, 'data', 'mapdataa'), buf);

    fs.mkdirSync(path.join(a.out, 'geography'), { recursive: true });
    fs.writeFileSync(path.join(a.out, 'geography', 'map_seeds.cpp'), seeds_source(seeds, recipes));

    if (a.banner) fs.writeFileSync(a.banner, banner_pixels(blocks, reg.classify));

    if (a.sheet) {
        const report = {
            region_fit: reg.fit,
            zoomed: Object.fromEntries(Object.entries(zoomed).map(([b, z]) => [b, z.grid])),
            seeds, recipes, problems,
        };
        fs.writeFileSync(a.sheet, JSON.stringify(report, null, 1));
    }
}

// ---------------------------------------------------------------------------
// The generated source.

function seeds_source(seeds, recipes)
{
    const L = [];
    L.push('// Generated by tools/map/build.js from the Natural Earth boundaries; do not edit.');
    L.push('// The seed table of fill_country and the fills of the map views, placed on');
    L.push('// the outlines of "mapdataa" that the same run of the tool wrote.');
    L.push('#include "geography/map_seeds.h"');
    L.push('#include "geography/view_recipes.h"');
    L.push('');
    L.push('namespace geography {');
    L.push('');
    const kind = { outline: 'seed_outline', screen_fill: 'seed_screen_fill', screen_pixel: 'seed_screen_pixel' };
    L.push('// Seeds of each country: on the overview, a point inside it in outline units,');
    L.push('// a screen point to flood from, or the one pixel of a country too small to');
    L.push('// have an inside.');
    L.push('const country_seed country_seeds[] = {');
    const first = [0, 0];
    let count = 0;
    for (let k = 1; k <= 21; k++) {
        for (const s of seeds[k]) {
            L.push(`    {${kind[s.kind]}, ${s.x}, ${s.y}}, // ${k}`);
            count++;
        }
        first.push(count);
    }
    L.push('};');
    L.push('');
    L.push('const int country_seed_first[23] = {' + first.join(', ') + '};');
    L.push('');
    const colour_name = { 4: 'red', 6: 'brown', 9: 'light_blue', 14: 'yellow', 15: 'white' };
    for (let n = 1; n <= 22; n++) {
        L.push(`// View ${n}: ${n === 22 ? 'the overview' : 'country ' + n}.`);
        L.push(`const view_step view_${n}_fills[] = {`);
        for (const s of recipes[n]) {
            if (s.kind === 'country') L.push(`    {step_country, ${s.country}, 0, ${s.colour}}, // ${colour_name[s.colour]}`);
            else if (s.kind === 'outline') L.push(`    {step_outline, ${s.x}, ${s.y}, ${s.colour}}, // ${colour_name[s.colour]}`);
            else L.push(`    {step_fill, ${s.x}, ${s.y}, ${s.colour}}, // ${colour_name[s.colour]}`);
        }
        L.push('};');
    }
    L.push('');
    L.push('// Scale, origin, blocks, window and frame of each view.');
    L.push('const view_recipe view_recipes[23] = {');
    L.push('    {},');
    const fl = x => (Number.isInteger(x) ? x.toFixed(1) : String(x)) + 'f';
    for (let n = 1; n <= 22; n++) {
        const v = n === 22 ? overview : views[n];
        const bl = v.blocks.map(([b, p]) => `{${b}, ${p || 0}}`).join(', ');
        const w = n === 22 ? [0, 0] : v.window;
        const fr = n === 22 ? 0 : v.frame[2];
        L.push(`    {${fl(v.sx)}, ${fl(v.sy)}, ${v.ox}, ${v.oy}, {${bl}}, ${v.blocks.length}, ${w[0]}, ${w[1]}, ${fr}, ${v.frame_first ? 'true' : 'false'}},`);
    }
    L.push('};');
    L.push('');
    L.push('const view_fills view_fill_table[23] = {');
    L.push('    {nullptr, 0},');
    for (let n = 1; n <= 22; n++) L.push(`    {view_${n}_fills, ${recipes[n].length}},`);
    L.push('};');
    L.push('');
    L.push('} // namespace geography');
    return L.join('\n') + '\n';
}

main();
