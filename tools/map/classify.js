// Tells which area of the real map an outline point lies in, from the full
// Natural Earth polygons projected like the blocks: used to colour the areas
// the simplified outlines close.
'use strict';

const topo = require('world-atlas/countries-50m.json');
const tc = require('topojson-client');
const geo = require('./geometry');

// `area_of` maps a Natural Earth name to an area; `project` maps lon/lat to
// outline units. Returns a function (x, y) -> area, 'sea' or 'out'.
function classifier(area_of, project, box, fix)
{
    const shapes = [];
    for (const g of topo.objects.countries.geometries) {
        const f = tc.feature(topo, g);
        const polys = f.geometry.type === 'Polygon' ? [f.geometry.coordinates]
            : f.geometry.type === 'MultiPolygon' ? f.geometry.coordinates : [];
        for (const poly of polys) {
            const rings = poly.map(r => r.map(p => project(p[0], p[1])));
            const bb = geo.bbox_of(rings[0]);
            if (box && !geo.boxes_meet(bb, [box[0] - 50, box[1] - 50, box[2] + 50, box[3] + 50])) continue;
            shapes.push({ name: g.properties.name, rings, bb, lonlat: poly });
        }
    }
    return (x, y) => {
        for (const s of shapes) {
            if (x < s.bb[0] || x > s.bb[2] || y < s.bb[1] || y > s.bb[3]) continue;
            let inside = false;
            for (const r of s.rings) if (geo.point_in_ring([x, y], r)) inside = !inside;
            if (inside) return fix ? fix(s.name, area_of(s.name), unproject(project, x, y)) : area_of(s.name);
        }
        return 'sea';
    };
}

// Longitude and latitude of an outline point, by Newton's method.
function unproject(project, x, y)
{
    let lon = 30, lat = 25;
    for (let i = 0; i < 30; i++) {
        const [px, py] = project(lon, lat);
        const ex = px - x, ey = py - y;
        if (Math.abs(ex) + Math.abs(ey) < 1e-9) break;
        const h = 1e-4;
        const [ax, ay] = project(lon + h, lat), [bx, by] = project(lon, lat + h);
        const j11 = (ax - px) / h, j21 = (ay - py) / h, j12 = (bx - px) / h, j22 = (by - py) / h;
        const det = j11 * j22 - j12 * j21;
        lon -= (j22 * ex - j12 * ey) / det;
        lat -= (-j21 * ex + j11 * ey) / det;
    }
    return [lon, lat];
}

// The corrections of the country tables: Western Sahara south of 27 40' N,
// the Golan with Syria.
function table_areas(name, area, [lon, lat])
{
    if (name === 'Morocco' && lat < 27 + 40 / 60) return 'ws';
    if (name === 'Israel' && lon > 35.64 && lat > 32.68 && lat < 33.3) return 'c13';
    return area;
}

module.exports = { classifier, unproject, table_areas };
