// The lessons a teacher added, as one file from one browser to another: a
// header line, then for each file a line "FILE name size", its bytes and a
// newline, then a line "END count check". In version 2 (header
// "TELLORA-LESSONS 2", the one written) the check is the SHA-256 of every
// byte before the END line, in 64 lower-case hex digits; in version 1
// (header "TELLORA-LESSONS 1", still read) it is the sum of every file's
// bytes modulo 2^32, in decimal. Numbers have no leading zeros. Anything
// else is refused whole.
//
// The names and sizes are exactly those the programs open: the catalogue
// lesson.sav and each lesson's NAME.hdr and NAME.bdy (NAME 1 to 8 of A-Z,
// a-z, 0-9, '_' and '-'; the names are case-sensitive, as the programs
// spell them), each at most the 64 KiB the lesson editor reads, each name
// once.

import { sha256 } from './sha256.js';

export const EXPORT_MAGIC = 'TELLORA-LESSONS 2\n';
export const EXPORT_MAGIC_V1 = 'TELLORA-LESSONS 1\n';
export const LESSON_FILE = /^([A-Za-z0-9_-]{1,8}\.(hdr|bdy)|lesson\.sav)$/;
export const LONGEST_FILE = 65536;

// The lesson files among `files` (a Map of name to bytes, null for a
// shipped file the user removed), in the order of their names.
export function lessonFileNames(files) {
  return [...files.keys()].filter((n) => files.get(n) !== null && LESSON_FILE.test(n)).sort();
}

function byteSum(data, sum) {
  for (let i = 0; i < data.length; i++) sum = (sum + data[i]) >>> 0;
  return sum;
}

// The byte arrays one after the other, in one array.
export function concat(parts) {
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

// The browser's own digest where the page has it, ours where it has not.
async function sha256Hex(bytes) {
  const subtle = globalThis.crypto && globalThis.crypto.subtle;
  const d = subtle ? new Uint8Array(await subtle.digest('SHA-256', bytes)) : sha256(bytes);
  return [...d].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// The export file's bytes (version 2) for the lesson files among `files`.
export async function exportBytes(files) {
  const enc = new TextEncoder();
  const parts = [enc.encode(EXPORT_MAGIC)];
  const names = lessonFileNames(files);
  for (const name of names) {
    const data = files.get(name);
    parts.push(enc.encode(`FILE ${name} ${data.length}\n`), data, enc.encode('\n'));
  }
  const body = concat(parts);
  return concat([body, enc.encode(`END ${names.length} ${await sha256Hex(body)}\n`)]);
}

export async function exportLessons(files) {
  return new Blob([await exportBytes(files)], { type: 'application/octet-stream' });
}

// The files of an export (a Map of name to bytes); rejects with an Error
// whose message says why the file is refused.
export async function parseExport(bytes) {
  let at = 0;
  // A line of the file's text: ASCII only, and never longer than a FILE or
  // an END line can be (so that a long run of bytes with no newline is
  // refused without being decoded).
  const line = () => {
    const nl = bytes.indexOf(10, at);
    if (nl < 0) throw new Error('the file ends early');
    if (nl - at > 80) throw new Error('the file is damaged (a line too long)');
    let s = '';
    for (let i = at; i < nl; i++) s += String.fromCharCode(bytes[i]);
    at = nl + 1;
    return s;
  };
  const header = line() + '\n';
  const version = header === EXPORT_MAGIC ? 2 : header === EXPORT_MAGIC_V1 ? 1 : 0;
  if (!version) throw new Error('this is not a lesson export of Tellora');
  const files = new Map();
  let sum = 0;
  for (;;) {
    const start = at;
    const l = line();
    const end = version === 2 ? /^END (0|[1-9]\d{0,9}) ([0-9a-f]{64})$/.exec(l) : /^END (0|[1-9]\d{0,9}) (0|[1-9]\d{0,9})$/.exec(l);
    if (end) {
      const check = version === 2 ? await sha256Hex(bytes.subarray(0, start)) : String(sum);
      if (Number(end[1]) !== files.size || end[2] !== check || at !== bytes.length)
        throw new Error('the file is damaged (its count or checksum does not match)');
      return files;
    }
    const m = /^FILE (\S+) (0|[1-9]\d{0,9})$/.exec(l);
    if (!m || !LESSON_FILE.test(m[1])) throw new Error('the file is damaged (a bad file entry)');
    if (files.has(m[1])) throw new Error(`the file is damaged (${m[1]} is in it twice)`);
    const size = Number(m[2]);
    if (size > LONGEST_FILE) throw new Error(`${m[1]} is larger than a lesson file can be (64 KiB)`);
    if (at + size + 1 > bytes.length || bytes[at + size] !== 10) throw new Error('the file is cut short');
    const data = bytes.slice(at, at + size);
    sum = byteSum(data, sum);
    files.set(m[1], data);
    at += size + 1;
  }
}
