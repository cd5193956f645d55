// The fills of every view and the seed table of fill_country, worked out on
// the outlines the tool made: each area a view's outlines close gets its
// colour from the real map (the view's country red, other land yellow, the
// sea light blue; on the overview the rest of Africa brown, Europe and Asia
// white, Western Sahara yellow, the Arab countries left to fill_country).
'use strict';

const R = require('./raster');
const F = require('./fills');
const { views, overview, screen_x, screen_y } = require('./views');

const { RED, YELLOW, BLUE, BROWN, WHITE } = F;

function overview_colour(area)
{
    if (area === 'sea') return BLUE;
    if (area === 'out') return null;
    if (area === 'ws') return YELLOW;
    if (area === 'africa') return BROWN;
    if (area === 'eurasia') return WHITE;
    return undefined;                     // an Arab country: fill_country
}

function view_colour(n, area)
{
    if (area === 'out') return null;
    if (area === 'sea') return BLUE;
    return area === 'c' + n ? RED : YELLOW;
}

const px_of = j => [j % R.W, Math.floor(j / R.W)];

// Candidate outline points whose pixel on view v lies in component c, deepest
// first.
function seed_candidates(v, comp, dist)
{
    const out = [];
    const seen = new Set();
    for (const j of comp.pixels) {
        const [x, y] = px_of(j);
        // Integer outline points that land on this pixel.
        const x0 = Math.ceil((x - v.ox) / v.sx - 1), x1 = Math.floor((x + 1 - v.ox) / v.sx + 1);
        const y0 = Math.ceil((y - v.oy) / v.sy - 1), y1 = Math.floor((y + 1 - v.oy) / v.sy + 1);
        for (let ox = x0; ox <= x1; ox++)
            for (let oy = y0; oy <= y1; oy++) {
                if (screen_x(v, ox) !== x || screen_y(v, oy) !== y) continue;
                const k = ox + ',' + oy;
                if (seen.has(k)) continue;
                seen.add(k);
                out.push({ x: ox, y: oy, depth: dist.get(j) });
            }
    }
    return out;
}

// Where a seed of country k lands on view v: the component it lands in, or
// null on a white pixel or outside the frame.
function landing(v, an, seed)
{
    const x = seed.kind === 'outline' ? screen_x(v, seed.x) : seed.x;
    const y = seed.kind === 'outline' ? screen_y(v, seed.y) : seed.y;
    if (x < 0 || x >= R.W || y < 0 || y >= R.H) return { comp: null, x, y };
    const id = an.label[y * R.W + x];
    return { comp: id >= 0 ? an.comps[id] : null, x, y, depth: id >= 0 ? an.depth(an.comps[id]).dist.get(y * R.W + x) : -1 };
}

function with_depth(an)
{
    const cache = new Map();
    an.depth = c => { if (!cache.has(c.id)) cache.set(c.id, F.deepest(c, an.label)); return cache.get(c.id); };
    return an;
}

// blocks: { block: outline values }; classify(view) -> (x, y) -> area.
function make_recipes(blocks, classify_for)
{
    const problems = [];
    const ov = with_depth(F.analyse(overview, blocks, classify_for(22)));
    // Views 1 to 21 analysed up front: a seed should work on as many of them
    // as it can.
    const an = [];
    for (let n = 1; n <= 21; n++) an[n] = with_depth(F.analyse(views[n], blocks, classify_for(n)));
    const region_views = n => views[n].blocks.every(([b]) => b <= 6);

    // The seed table.
    const seeds = [];
    for (let k = 1; k <= 21; k++) seeds[k] = [];
    for (const c of ov.comps) {
        if (overview_colour(c.area) !== undefined) continue;
        const k = Number(c.area.slice(1));
        const { dist } = ov.depth(c);
        if (k === 17) continue;
        if (k === 12) {
            const d = ov.depth(c);
            const [x, y] = px_of(d.pixel);
            seeds[k].push({ kind: 'screen_fill', x, y });
            continue;
        }
        let best = null, best_score = -Infinity;
        for (const cand of seed_candidates(overview, c, dist)) {
            let score = Math.min(cand.depth, 3) * 100;
            const seed = { kind: 'outline', x: cand.x, y: cand.y };
            for (let n = 1; n <= 21; n++) {
                if (!region_views(n)) continue;
                const l = landing(views[n], an[n], seed);
                if (!l.comp) continue;
                const [wx1, wy1, wx2, wy2] = views[n].window;
                const inwin = l.x > wx1 && l.x < wx2 && l.y > wy1 && l.y < wy2;
                if (l.comp.area === c.area && inwin) score += 10 + Math.min(l.depth, 5);
                else if (l.comp.area !== c.area) score -= 1;
            }
            score -= 1e-4 * (cand.x + cand.y / 1000);
            if (score > best_score) { best_score = score; best = seed; }
        }
        if (c.pixels.length >= 1 && best) seeds[k].push(best);
    }
    // Bahrain: one pixel of the sea, where the island lies.
    {
        const target = classify_for(22).locate('c17');
        let best = null, bd = Infinity;
        for (const c of ov.comps) {
            if (c.area !== 'sea') continue;
            for (const j of c.pixels) {
                const [x, y] = px_of(j);
                const d = Math.hypot(x - screen_x(overview, target[0]), y - screen_y(overview, target[1]));
                if (d < bd) { bd = d; best = [x, y]; }
            }
        }
        seeds[17].push({ kind: 'screen_pixel', x: best[0], y: best[1] });
    }
    for (let k = 1; k <= 21; k++) if (!seeds[k].length) problems.push(`country ${k} has no seed`);

    // Recipes.
    const recipes = [];
    const steps_for = (n, v, a) => {
        const colour = c => (n === 22 ? overview_colour(c.area) : view_colour(n, c.area));
        const steps = [];
        const [wx1, wy1, wx2, wy2] = v.window || v.inside;
        const visible = j => { const [x, y] = px_of(j); return x >= wx1 && x <= wx2 && y >= wy1 && y <= wy2; };
        const done = new Set();
        // Country fills first, where every seed of the country lands in an
        // area of that country or on nothing.
        if (n !== 22) {
            for (let k = 1; k <= 21; k++) {
                const area = 'c' + k;
                const hits = seeds[k].map(s => landing(v, a, s));
                if (seeds[k].some(s => s.kind !== 'outline')) continue;
                const ok = hits.every(h => !h.comp || (h.comp.area === area && h.depth >= 1));
                const useful = hits.filter(h => h.comp && !done.has(h.comp.id) && h.comp.pixels.some(visible));
                if (!ok || !useful.length) continue;
                const c = colour(useful[0].comp);
                steps.push({ kind: 'country', country: k, colour: c });
                for (const h of hits) if (h.comp) done.add(h.comp.id);
            }
        }
        for (const c of a.comps) {
            if (done.has(c.id)) continue;
            const col = colour(c);
            if (col === null || col === undefined) continue;
            if (!c.pixels.some(visible)) continue;
            const d = F.deepest(c, a.label, visible);
            if (n === 22) {
                // The overview fills at outline points, like fill_country.
                const cands = seed_candidates(v, c, d.dist).sort((p, q) => q.depth - p.depth || p.x - q.x || p.y - q.y);
                // An area too small for any outline point to land in it is
                // filled from its pixel.
                if (cands.length) steps.push({ kind: 'outline', x: cands[0].x, y: cands[0].y, colour: col });
                else steps.push({ kind: 'fill', x: px_of(d.pixel)[0], y: px_of(d.pixel)[1], colour: col });
            } else {
                const [x, y] = px_of(d.pixel);
                steps.push({ kind: 'fill', x, y, colour: col });
            }
            done.add(c.id);
        }
        for (const c of a.comps) {
            if (c.purity < 0.6 && c.pixels.length > 12)
                problems.push(`view ${n}: area of ${c.pixels.length} pixels is ${JSON.stringify(c.votes.slice(0, 3))}`);
        }
        return steps;
    };
    for (let n = 1; n <= 21; n++) recipes[n] = steps_for(n, views[n], an[n]);
    recipes[22] = steps_for(22, overview, ov);
    return { seeds, recipes, problems, analyses: { ov, an } };
}

// Runs a recipe on the tool's own page, with fill_country as the program
// runs it, to give the picture each view ends up with.
function run_recipe(v, blocks, steps, seeds)
{
    const p = F.draw_view(v, blocks);
    const fill_country = (k, colour) => {
        for (const s of seeds[k]) {
            if (s.kind === 'outline') R.flood(p, screen_x(v, s.x), screen_y(v, s.y), colour, WHITE);
            else if (s.kind === 'screen_fill') R.flood(p, s.x, s.y, colour, WHITE);
            else R.plot(p, s.x, s.y, colour);
        }
    };
    for (const s of steps) {
        if (s.kind === 'country') fill_country(s.country, s.colour);
        else if (s.kind === 'fill') R.flood(p, s.x, s.y, s.colour, WHITE);
        else if (s.kind === 'outline') R.flood(p, screen_x(v, s.x), screen_y(v, s.y), s.colour, WHITE);
    }
    return { page: p, fill_country };
}

module.exports = { make_recipes, run_recipe };
