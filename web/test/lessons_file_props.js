#!/usr/bin/env node
// Properties of the lessons file's reader and writer (web/js/lessons_file.js)
// over random inputs, seeded so that a failure can be replayed:
//
//   node lessons_file_props.js [COUNT] [SEED]
//
// - whatever lessons are written, they are read back the same;
// - a file made of any entries (names of every kind, sizes about the
//   limit, names twice), in either version of the format, is taken exactly
//   when every name is one the programs open, each once and none larger
//   than 64 KiB, and its count and check are right (the SHA-256 made here
//   by Node's own crypto, the page's by the browser's);
// - any bytes at all (random, or a written file cut, grown or altered) are
//   either refused with a plain Error or read as files that write back to
//   a file of the same length that reads the same.
'use strict';
const assert = require('assert');
const { createHash } = require('crypto');
const path = require('path');
const { pathToFileURL } = require('url');

// --no-webcrypto: as a page without crypto.subtle (plain http from another
// machine) or Node before 19, where the file's check is our own SHA-256.
if (process.argv.includes('--no-webcrypto')) {
  delete globalThis.crypto;
  process.argv = process.argv.filter((a) => a !== '--no-webcrypto');
}
const count = Number(process.argv[2] || 20000);
const seed = Number(process.argv[3] || Date.now() % 2147483647) >>> 0 || 1;

// xorshift32
let state = seed;
const next = () => {
  state ^= state << 13;
  state >>>= 0;
  state ^= state >>> 17;
  state ^= state << 5;
  state >>>= 0;
  return state;
};
const below = (n) => next() % n;
const pick = (xs) => xs[below(xs.length)];
const bytesOf = (n) => {
  const b = new Uint8Array(n);
  for (let i = 0; i < n; i++) b[i] = below(4) === 0 ? pick([10, 32, 48, 70, 69]) : below(256);
  return b;
};
const ascii = (s) => new Uint8Array([...s].map((c) => c.charCodeAt(0)));
const concat = (parts) => {
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
};

const NAME_CHARS = 'abcXYZ019_-';
const goodBase = () => {
  let s = '';
  for (let i = 0, n = 1 + below(8); i < n; i++) s += pick(NAME_CHARS);
  return s;
};
const goodName = () => (below(6) === 0 ? 'lesson.sav' : goodBase() + pick(['.hdr', '.bdy']));
// Names the programs do not open: other cases, other extensions, too long,
// characters outside the rule, paths.
const badName = () => pick([
  () => 'LESSON.SAV', () => 'Lesson.sav', () => goodBase() + '.HDR', () => goodBase() + '.Bdy',
  () => 'abcdefghi.hdr', () => '.hdr', () => goodBase() + '.txt', () => '../' + goodBase() + '.bdy',
  () => goodBase() + '.hdr.bdy', () => 'a\u00e9.hdr', () => goodBase(), () => 'lesson.sav.tmp',
])();
const VALID = /^([A-Za-z0-9_-]{1,8}\.(hdr|bdy)|lesson\.sav)$/;
const size = () => pick([0, 1, 2, below(64), below(2000), 65535, 65536, 65537, 65536 + below(10)]);

// The file of `entries` in `version` 1 or 2 with their count and check
// (the count of distinct names when `distinct`: what a reader that keeps
// one file per name would count; a count or a check off by a shift).
function fileOf(entries, { version = 2, distinct = false, countShift = 0, checkShift = 0 } = {}) {
  let sum = 0;
  const parts = [ascii(`TELLORA-LESSONS ${version}\n`)];
  for (const [name, data] of entries) {
    parts.push(ascii(`FILE ${name} ${data.length}\n`), data, ascii('\n'));
    for (const b of data) sum = (sum + b) >>> 0;
  }
  const n = distinct ? new Set(entries.map(([name]) => name)).size : entries.length;
  const body = concat(parts);
  let check;
  if (version === 1) check = String((sum + checkShift) >>> 0);
  else {
    const d = createHash('sha256').update(body).digest();
    d[31] = (d[31] + checkShift) & 255;
    check = d.toString('hex');
  }
  return concat([body, ascii(`END ${n + countShift} ${check}\n`)]);
}

const sameFiles = (a, b) => {
  assert.deepStrictEqual([...a.keys()].sort(), [...b.keys()].sort());
  for (const [n, d] of a) assert.ok(Buffer.from(d).equals(Buffer.from(b.get(n))), `${n} differs`);
};

(async () => {
  const { exportBytes, parseExport } = await import(pathToFileURL(path.join(__dirname, '..', 'js', 'lessons_file.js')).href);

  // Read, or refused with a plain Error (a TypeError or a RangeError would
  // be a fault of the reader, not a verdict on the file).
  const read = async (bytes) => {
    try {
      return await parseExport(bytes);
    } catch (e) {
      if (e.constructor !== Error) throw new Error(`the reader failed: ${e.stack}`);
      return null;
    }
  };
  const written = [];
  let taken = 0;
  const counts = { roundTrip: 0, model: 0, bytes: 0 };

  for (let i = 0; i < count; i++) {
    const kind = i % 3;
    if (kind === 0) {
      // Lessons written are read back the same.
      const files = new Map();
      for (let k = 0, n = below(6); k < n; k++) files.set(goodName(), bytesOf(Math.min(size(), 65536)));
      const bytes = await exportBytes(files);
      const back = await read(bytes);
      assert.ok(back, `seed ${seed} input ${i}: a written file was refused`);
      sameFiles(back, files);
      if (written.length < 64) written.push(bytes);
      else written[below(64)] = bytes;
      counts.roundTrip++;
    } else if (kind === 1) {
      // Entries of every kind: taken exactly when the programs could open
      // them all.
      const entries = [];
      for (let k = 0, n = below(5); k < n; k++) {
        const name = below(4) === 0 ? badName() : below(6) === 0 && entries.length ? pick(entries)[0] : goodName();
        entries.push([name, bytesOf(below(3) === 0 ? size() : below(40))]);
      }
      const names = entries.map(([n]) => n);
      const expected = names.every((n) => VALID.test(n)) && new Set(names).size === names.length &&
        entries.every(([, d]) => d.length <= 65536);
      const file = fileOf(entries, { version: 1 + below(2), distinct: below(2) === 0 });
      const got = await read(file);
      assert.strictEqual(!!got, expected, `seed ${seed} input ${i}: ${JSON.stringify(entries.map(([n, d]) => [n, d.length]))}`);
      if (got) {
        taken++;
        written[below(written.length + 1) % 64] = file;
      }
      counts.model++;
    } else {
      // Any bytes: refused, or read as files that write back alike.
      let bytes;
      const how = below(6);
      if (how === 0 || written.length === 0) bytes = bytesOf(below(200));
      else {
        bytes = pick(written).slice();
        if (how === 1) bytes = bytes.slice(0, below(bytes.length + 1));
        else if (how === 2) bytes = concat([bytes, bytesOf(1 + below(20))]);
        else if (how === 3) for (let k = 0, n = 1 + below(3); k < n; k++) bytes[below(bytes.length)] = below(256);
        else if (how === 4) {
          const at = below(bytes.length + 1);
          bytes = concat([bytes.slice(0, at), bytesOf(below(8)), bytes.slice(at + below(8))]);
        } else {
          const other = pick(written);
          bytes = concat([bytes.slice(0, below(bytes.length + 1)), other.slice(below(other.length + 1))]);
        }
      }
      const got = await read(bytes);
      if (got) {
        // (a version 1 file writes back as version 2: a longer check)
        const again = await exportBytes(got);
        const v1 = bytes[16] === 49;
        if (!v1) assert.strictEqual(again.length, bytes.length, `seed ${seed} input ${i}: a file read in part`);
        sameFiles(await read(again), got);
        for (const [n, d] of got) assert.ok(VALID.test(n) && d.length <= 65536, `seed ${seed} input ${i}: took ${n}`);
      }
      counts.bytes++;
    }
  }
  // Our own SHA-256 (for pages without the browser's) against Node's, at
  // every length about the block edges and at random lengths.
  const { sha256 } = await import(pathToFileURL(path.join(__dirname, '..', 'js', 'sha256.js')).href);
  const lengths = [...Array(200).keys(), 447, 448, 511, 512, 513, 65536];
  for (let k = 0; k < 200; k++) lengths.push(below(70000));
  for (const n of lengths) {
    const b = bytesOf(n);
    assert.strictEqual(Buffer.from(sha256(b)).toString('hex'), createHash('sha256').update(b).digest('hex'),
      `seed ${seed}: our SHA-256 of ${n} bytes`);
  }
  // Wrong counts and sums are refused whatever the entries.
  for (const version of [1, 2])
    for (const [c, s] of [[1, 0], [-1, 0], [0, 1], [0, -1]])
      assert.strictEqual(await read(fileOf([['a.hdr', ascii('x')]], { version, countShift: c, checkShift: s })), null,
        `version ${version}: a count ${c} or check ${s} off was taken`);
  // Version 2's check covers the names and sizes too: a lesson renamed in
  // the file is refused (version 1's byte sum cannot see it).
  const renamed = (await exportBytes(new Map([['a.hdr', ascii('x')]]))).slice();
  renamed[renamed.indexOf(97, 18)] = 98;
  assert.strictEqual(await read(renamed), null, 'a renamed lesson was taken');
  assert.ok(taken > 0, 'no random file of good entries was taken');
  console.log(`lessons file: ${count} inputs (seed ${seed}): ${counts.roundTrip} round trips, ${counts.model} ` +
    `files of random entries (${taken} taken), ${counts.bytes} random or altered files; no fault`);
})().catch((e) => {
  console.error(`lessons file (seed ${seed}): ${e && e.stack ? e.stack : e}`);
  process.exit(1);
});
