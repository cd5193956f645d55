// A page of 640 x 350 colour indices drawn the way the graphics library draws
// them (one-pixel lines stepped by the error term from end to end, rectangles
// as four lines, flood fill of the 4-connected area up to a border colour),
// so that the tool can see which areas its outlines close and where a seed
// point lands.
'use strict';

const W = 640, H = 350;

function page() { return new Uint8Array(W * H); }

function plot(p, x, y, c) { if (x >= 0 && x < W && y >= 0 && y < H) p[y * W + x] = c; }

function line(p, x1, y1, x2, y2, c)
{
    const dx = Math.abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const dy = -Math.abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    let err = dx + dy;
    for (;;) {
        plot(p, x1, y1, c);
        if (x1 === x2 && y1 === y2) break;
        const e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

function rectangle(p, l, t, r, b, c)
{
    line(p, l, t, r, t, c);
    line(p, r, t, r, b, c);
    line(p, r, b, l, b, c);
    line(p, l, b, l, t, c);
}

// Fills the 4-connected area of (x, y) up to `border`; returns its pixels.
function flood(p, x, y, colour, border)
{
    const filled = [];
    if (x < 0 || x >= W || y < 0 || y >= H) return filled;
    if (p[y * W + x] === border) return filled;
    const seen = new Uint8Array(W * H);
    const stack = [y * W + x];
    while (stack.length) {
        const i = stack.pop();
        if (seen[i] || p[i] === border) continue;
        seen[i] = 1;
        filled.push(i);
        const px = i % W, py = (i - px) / W;
        if (px > 0) stack.push(i - 1);
        if (px < W - 1) stack.push(i + 1);
        if (py > 0) stack.push(i - W);
        if (py < H - 1) stack.push(i + W);
    }
    for (const i of filled) p[i] = colour;
    return filled;
}

// The 4-connected area of (x, y) that is not `border`, without changing it.
function area_of(p, x, y, border)
{
    const q = p.slice();
    return flood(q, x, y, 255, border);
}

// Draws outline values (move = both negative) with the view's scale and
// origin; `to_x`, `to_y` give the screen position of an outline value.
function draw_outline(p, values, count, to_x, to_y, c)
{
    let cx = 0, cy = 0;
    for (let i = 0; i + 1 < count; i += 2) {
        const x = values[i], y = values[i + 1];
        if (x < 0 && y < 0) { cx = to_x(-x); cy = to_y(-y); }
        else { const nx = to_x(x), ny = to_y(y); line(p, cx, cy, nx, ny, c); cx = nx; cy = ny; }
    }
}

module.exports = { W, H, page, plot, line, rectangle, flood, area_of, draw_outline };
