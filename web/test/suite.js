#!/usr/bin/env node
// The web edition's tests in a real browser (headless Chromium), each one a
// case of ctest:
//
//   node suite.js CASE SITE NATIVE_BIN FIXTURES DATA
//
// SITE the built web edition, NATIVE_BIN the desktop's programs (the same
// scripts run there headless give the reference shots), FIXTURES the input
// scripts (tests/web), DATA the shipped data.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
// Without puppeteer-core (its npm fetch failed) the browser tests cannot run:
// they say so and are counted as skipped.
try {
  require.resolve('puppeteer-core');
} catch (e) {
  console.log('skipped: puppeteer-core is not installed (npm ci in web/test failed or was not run)');
  process.exit(77);
}
const { pathToFileURL } = require('url');
const { launch, openPage, runScript } = require('./browser');
const { readIndexedPng, shotDifference } = require('./png');

const [caseName, site, nativeBin, fixtures, shippedData] = process.argv.slice(2);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tellora-web-test-'));

// A fresh copy of the shipped data, as the data directory of native runs.
function nativeDataDir(name) {
  const dir = path.join(scratch, name);
  fs.mkdirSync(dir, { recursive: true });
  for (const f of fs.readdirSync(shippedData)) {
    const p = path.join(shippedData, f);
    if (fs.statSync(p).isFile() && f !== 'README.md' && !f.startsWith('.')) fs.copyFileSync(p, path.join(dir, f));
  }
  return dir;
}

// Runs a script natively headless in virtual time in `data`; the shots and
// the journal land in a folder of their own, returned.
function runNative(program, scriptText, data, args = [], status = 0) {
  const out = fs.mkdtempSync(path.join(scratch, 'native-'));
  const script = scriptText.split('\n').map((l) => {
    const m = /^(\s*)(shot|page1|text-screen)\s+(.*\S)\s*$/.exec(l);
    return m ? `${m[1]}${m[2]} ${path.join(out, path.basename(m[3]))}` : l;
  }).join('\n');
  fs.writeFileSync(path.join(out, 'script.keys'), script);
  try {
    execFileSync(path.join(nativeBin, program), args, {
      env: Object.assign({}, process.env, {
        TELLORA_DISPLAY: 'headless', TELLORA_CLOCK: 'virtual', TELLORA_DATA: data,
        TELLORA_KEYS: path.join(out, 'script.keys'), TELLORA_JOURNAL: path.join(out, 'journal.txt'),
      }),
      stdio: ['ignore', 'ignore', 'pipe'],
    });
  } catch (e) {
    if (e.status !== status) throw new Error(`the native ${program} failed: ${e.message}`);
  }
  const files = {};
  for (const f of fs.readdirSync(out)) if (f !== 'script.keys') files[f] = fs.readFileSync(path.join(out, f));
  return files;
}

const fixture = (name) => fs.readFileSync(path.join(fixtures, name), 'utf8');

// The journal's events without the clock's readings.
const events = (journal) => journal.toString().split('\n').filter(Boolean).map((l) => l.replace(/^\d+ /, ''));

function sameShots(web, native, what) {
  const shots = Object.keys(native).filter((f) => f.endsWith('.png')).sort();
  assert.ok(shots.length > 0, `${what}: the native run wrote no shots`);
  for (const f of shots) {
    assert.ok(web[f], `${what}: the browser wrote no ${f}`);
    const d = shotDifference(web[f], native[f]);
    assert.strictEqual(d, null, `${what}: ${f} differs from the desktop's at ${d}`);
  }
}

function sameJournal(web, native, what) {
  assert.deepStrictEqual(events(web['journal.txt']), events(native['journal.txt']), `${what}: the journals differ`);
}

async function reloadPage(page) {
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1');
}

// The lessons file's format, as the page has it.
const lessonsFile = () => import(pathToFileURL(path.join(__dirname, '..', 'js', 'lessons_file.js')).href);

// The stored catalogue's lesson names (lesson.sav: the count, then per
// lesson 20 title bytes and 13 name bytes).
function catalogueNames(bytes) {
  const text = Buffer.from(bytes);
  const m = /^\s*(\d+)/.exec(text.toString('latin1'));
  assert.ok(m, 'lesson.sav has no count');
  const names = [];
  for (let i = 0, at = m[0].length; i < Number(m[1]); i++, at += 33) {
    const field = text.subarray(at + 20, at + 33);
    names.push(field.subarray(0, field.indexOf(0)).toString('latin1'));
  }
  return names;
}

// The site's stored files, read from IndexedDB itself: name to bytes.
const storedFiles = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const req = indexedDB.open('tellora');
  req.onerror = () => reject(req.error);
  req.onsuccess = () => {
    const files = {};
    const tx = req.result.transaction('files', 'readonly');
    const cursor = tx.objectStore('files').openCursor();
    cursor.onsuccess = () => {
      const c = cursor.result;
      if (!c) return;
      if (c.value !== null) files[c.key] = [...new Uint8Array(c.value)];
      c.continue();
    };
    tx.oncomplete = () => {
      req.result.close();
      resolve(files);
    };
  };
}));

// The page's message line.
const pageMessage = (page) => page.evaluate(() => {
  const el = document.getElementById('message');
  return el.hidden ? '' : el.textContent;
});

async function withBrowser(f) {
  const profile = fs.mkdtempSync(path.join(scratch, 'profile-'));
  const b = await launch(site, profile);
  try {
    return await f(b);
  } finally {
    await b.close();
  }
}

const cases = {
  // The pupil's typical road, shot for shot the desktop's.
  async road() {
    const script = fixture('road.keys');
    const native = runNative('tellora', script, nativeDataDir('road'));
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      const web = await runScript(page, { script });
      assert.strictEqual(web.code, 0);
      sameShots(web.files, native, 'road');
      sameJournal(web.files, native, 'road');
      assert.ok(events(web.files['journal.txt']).includes('exec examrun.ovl f landex.qes landex.ovl'));
    });
  },

  // A lesson written with lessonedit is shown by history after a reload of
  // the page; Latin and Arabic layouts of the keyboard type the same.
  async lesson() {
    const write = fixture('lesson-write.keys');
    const read = fixture('lesson-read.keys');
    const data = nativeDataDir('lesson');
    const nativeWrite = runNative('lessonedit', write, data);
    const nativeRead = runNative('history', read, data);
    for (const layout of ['latin', 'arabic']) {
      await withBrowser(async (b) => {
        const page = await openPage(b, { test: true });
        const w = await runScript(page, { script: write, program: 'lessonedit', layout });
        assert.strictEqual(w.code, 0);
        sameShots(w.files, nativeWrite, `writing the lesson (${layout} layout)`);
        await page.reload({ waitUntil: 'load' });
        await page.waitForFunction(() => document.body.dataset.ready === '1');
        const r = await runScript(page, { script: read, program: 'history' });
        assert.strictEqual(r.code, 0);
        sameShots(r.files, nativeRead, `the lesson after a reload (${layout} layout)`);
      });
    }
  },

  // A tap chooses a row of the main menu: the geography module starts.
  async tap() {
    const script = fixture('tap.keys');
    const native = runNative('tellora', script, nativeDataDir('tap'));
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true, touch: true });
      const web = await runScript(page, { script, touch: true });
      sameShots(web.files, native, 'tap');
      assert.ok(events(web.files['journal.txt']).includes('exec landex.ovl'), 'the tap started no module');
      assert.ok(await page.evaluate(() => document.body.classList.contains('touch')), 'no touch row after a tap');
    });
  },

  // The font exchange survives a reload; the DOS shell entry shows its
  // message and returns to the main menu.
  async fonts_and_shell() {
    const exchange = fixture('font-exchange.keys');
    const after = fixture('after-exchange.keys');
    const data = nativeDataDir('fonts');
    const nativeExchange = runNative('tellora', exchange, data);
    const nativeAfter = runNative('tellora', after, data);
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      const e = await runScript(page, { script: exchange });
      sameShots(e.files, nativeExchange, 'the font exchange');
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.body.dataset.ready === '1');
      const a = await runScript(page, { script: after });
      sameShots(a.files, nativeAfter, 'the fonts after a reload');
      const shell = await runScript(page, { script: fixture('shell.keys') });
      const box = readIndexedPng(shell.files['01-no-shell.png']);
      assert.strictEqual(box.pixels[140 * 640 + 110], 1, 'the shell entry shows no message box');
      const inBox = box.pixels.subarray(130 * 640, 225 * 640).filter((v) => v === 14).length;
      assert.ok(inBox > 1000, 'the message box holds no text');
      const ev = events(shell.files['journal.txt']);
      assert.ok(ev.indexOf('exec tellora.exe f nointro') > ev.indexOf('system command.com'), 'the shell entry did not return to the menu');
      const menu = readIndexedPng(shell.files['02-menu-again.png']).pixels;
      assert.ok(menu[87 * 640 + 172] === 15 && menu[213 * 640 + 468] === 7 && menu[85 * 640 + 170] === 6, 'the main menu is not shown again');
    });
  },

  // The lessons' export file: read back whole; one that is not ours, cut
  // short or altered is refused and changes nothing.
  async lessons_file() {
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      const r = await page.evaluate(async () => {
        const { exportLessons } = window.telloraInternals;
        const t = window.tellora;
        const enc = new TextEncoder();
        const files = new Map([['lesson.sav', enc.encode('1\nhgtjp\nislam\n')], ['islam.hdr', new Uint8Array([1, 2, 10, 3])],
          ['islam.bdy', enc.encode('FILE x 1\nEND 0 0\n')], ['usedfont.dat', new Uint8Array([9])]]);
        const bytes = new Uint8Array(await (await exportLessons(files)).arrayBuffer());
        const userBefore = [...t.user.keys()].sort().join(',');
        const refused = [];
        const entry = (name, data) => [...enc.encode(`FILE ${name} ${data.length}\n`), ...data, 10];
        const made = (entries, count, sum) => new Uint8Array([...enc.encode('TELLORA-LESSONS 1\n'), ...entries.flat(),
          ...enc.encode(`END ${count} ${sum}\n`)]);
        const damaged = [
          new TextEncoder().encode('PK\u0003\u0004 not ours'),
          // names no program opens, or opens once
          made([entry('LESSON.SAV', [49])], 1, 49),
          made([entry('Les.Bdy', [49])], 1, 49),
          made([entry('a.hdr', [1]), entry('a.hdr', [2])], 2, 3),
          // larger than the lesson editor reads
          made([entry('big.bdy', new Uint8Array(65537))], 1, 0),
          bytes.slice(0, bytes.length - 5),
          (() => { const c = bytes.slice(); c[40] ^= 1; return c; })(),
          new Uint8Array([...bytes, 10]),
        ];
        for (const d of damaged) refused.push(await t.importLessons(d));
        const untouched = [...t.user.keys()].sort().join(',') === userBefore;
        const ok = await t.importLessons(bytes);
        const names = [...t.user.keys()].sort();
        const same = ['islam.bdy', 'islam.hdr', 'lesson.sav'].every((n) => {
          const a = t.user.get(n), c = files.get(n);
          return a.length === c.length && a.every((v, i) => v === c[i]);
        });
        return { refused, untouched, ok, names, same };
      });
      for (const m of r.refused) assert.match(m, /refused/, `a damaged export was taken: ${m}`);
      assert.ok(r.untouched, 'a refused import changed the files');
      assert.match(r.ok, /imported \(3 files\)/);
      assert.deepStrictEqual(r.names, ['islam.bdy', 'islam.hdr', 'lesson.sav']);
      assert.ok(r.same, 'the imported lessons differ from the exported ones');
      // Kept in IndexedDB: the next page has them.
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.body.dataset.ready === '1');
      assert.deepStrictEqual(await page.evaluate(() => [...window.tellora.user.keys()].sort()), r.names);
    });
  },

  // A lesson imported while a program runs is given to that program, kept
  // across the hand-over to the next one and across a reload, and shown by
  // history as the desktop shows it.
  async import_while_running() {
    const data = nativeDataDir('import');
    runNative('lessonedit', fixture('lesson-write.keys'), data);
    const nativeRead = runNative('history', fixture('lesson-read.keys'), data);
    const { exportBytes } = await lessonsFile();
    const lessons = new Map(['lesson.sav', 'islam.hdr', 'islam.bdy'].map((n) => [n, fs.readFileSync(path.join(data, n))]));
    const exported = [...(await exportBytes(lessons))];
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      let said = null;
      // tellora's DOS shell entry hands over to a new tellora.
      const run = await runScript(page, {
        script: fixture('shell.keys'),
        beforeInput: async (req, n) => {
          if (n !== 0) return;
          said = await page.evaluate(async (bytes) => {
            const t = window.tellora;
            const message = await t.importLessons(new Uint8Array(bytes));
            const given = t.instance.FS.readFile('/data/islam.bdy').length;
            return { message, given };
          }, exported);
        },
      });
      assert.strictEqual(run.code, 0);
      assert.match(said.message, /Lessons imported \(3 files\)/);
      assert.strictEqual(said.given, lessons.get('islam.bdy').length, 'the running program was not given the import');
      assert.ok(events(run.files['journal.txt']).includes('exec tellora.exe f nointro'), 'no hand-over in the run');
      const files = await storedFiles(page);
      const kept = ['lesson.sav', 'islam.hdr', 'islam.bdy'].filter((n) => files[n]);
      assert.deepStrictEqual(kept, ['lesson.sav', 'islam.hdr', 'islam.bdy'], 'the hand-over lost the import');
      await reloadPage(page);
      const r = await runScript(page, { script: fixture('lesson-read.keys'), program: 'history' });
      assert.strictEqual(r.code, 0);
      sameShots(r.files, nativeRead, 'the imported lesson after a hand-over and a reload');
    });
  },

  // Two tabs of the site, each loaded before either saves: one writes the
  // lesson "islam", then the other "nile"; the catalogue keeps both, in
  // each tab and after a reload.
  async two_tabs() {
    const write = fixture('lesson-write.keys');
    const nile = write.replace(/islam/g, 'nile');
    await withBrowser(async (b) => {
      const first = await openPage(b, { test: true });
      const second = await openPage(b, { test: true });
      await first.bringToFront();
      assert.strictEqual((await runScript(first, { script: write, program: 'lessonedit' })).code, 0);
      await second.bringToFront();
      assert.strictEqual((await runScript(second, { script: nile, program: 'lessonedit' })).code, 0);
      const stored = async (page) => {
        const files = await storedFiles(page);
        return { names: catalogueNames(files['lesson.sav']).sort(), has: ['islam.hdr', 'islam.bdy', 'nile.hdr', 'nile.bdy'].filter((n) => files[n]) };
      };
      for (const page of [first, second]) {
        const s = await stored(page);
        assert.deepStrictEqual(s.names, ['islam', 'nile'], 'a tab lost the other\'s lesson from the catalogue');
        assert.strictEqual(s.has.length, 4, `lesson files missing: ${s.has}`);
      }
      await first.bringToFront();
      await reloadPage(first);
      assert.deepStrictEqual((await stored(first)).names, ['islam', 'nile']);
    });
    // A program running in one tab is given what the other tab saves
    // meanwhile: history, started before the lesson was written, shows it
    // as the desktop does.
    const data = nativeDataDir('tabs');
    runNative('lessonedit', write, data);
    const nativeRead = runNative('history', fixture('lesson-read.keys'), data);
    await withBrowser(async (b) => {
      const reader = await openPage(b, { test: true });
      const writer = await openPage(b, { test: true });
      await reader.bringToFront();
      const r = await runScript(reader, {
        script: fixture('lesson-read.keys'),
        program: 'history',
        beforeInput: async (req, n) => {
          if (n !== 0) return;
          await writer.bringToFront();
          assert.strictEqual((await runScript(writer, { script: write, program: 'lessonedit' })).code, 0);
          await reader.bringToFront();
          // the other tab's message has reached this one
          await reader.waitForFunction(() => window.tellora.user.has('islam.bdy'));
        },
      });
      assert.strictEqual(r.code, 0);
      sameShots(r.files, nativeRead, 'the lesson another tab wrote while history ran');
    });
  },

  // Failures the page names under the screen in Arabic and English: the
  // shipped data that does not load, and a module that throws.
  // A run's settings are checked as on the desktop: one that cannot be
  // used ends the run before the program starts, and says which.
  async run_settings() {
    const rows = [
      [{ TELLORA_CLOCK: 'sometimes' }, /TELLORA_CLOCK/],
      [{ TELLORA_FAULT_AT: 'soon' }, /TELLORA_FAULT_AT/],
      [{ TELLORA_TIME: '1970-01-01T00:00:00' }, /TELLORA_TIME must be a date and time from 1980/],
    ];
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      for (const [env, says] of rows) {
        const r = await runScript(page, { script: 'key Esc\n', env });
        const err = r.stderr.join('');
        assert.strictEqual(r.code, 2, `${JSON.stringify(env)}: ${err}`);
        assert.match(err, says);
        assert.ok(!('journal.txt' in r.files), `${JSON.stringify(env)}: the program started`);
      }
    });
  },

  async failures_shown() {
    await withBrowser(async (b) => {
      const page = await b.browser.newPage();
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().endsWith('/data.bin') ? r.respond({ status: 404, body: 'not found' }) : r.continue()));
      await page.goto(b.url + '?test=1', { waitUntil: 'load' });
      await page.waitForFunction(() => document.body.dataset.ready === 'failed', { timeout: 30000 });
      const m = await pageMessage(page);
      assert.match(m, /تعذّر تحميل تلورا/);
      assert.match(m, /Tellora could not be loaded: data\.bin could not be loaded \(404\)/);
      await page.close();
    });
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      const ended = await page.evaluate(() => new Promise((resolve) => {
        const made = window.createTellora;
        window.createTellora = (M) => {
          M.preRun.push(() => {
            throw new Error('a broken module');
          });
          return made(M);
        };
        window.tellora.on('ended', resolve);
        window.tellora.start('tellora', ['tellora'], { TELLORA_CLOCK: 'virtual', TELLORA_DISPLAY: 'headless' });
      }));
      assert.strictEqual(ended.code, -1);
      const m = await pageMessage(page);
      assert.match(m, /توقف البرنامج بخطأ/);
      assert.match(m, /The program stopped with an error: a broken module/);
    });
  },

  // The loudspeaker plays through an AudioWorklet: while a program runs,
  // the module's samples reach it.
  async sound() {
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      await page.evaluate(() => {
        tellora.options.script = 'wait 100\nkey x\n';
        tellora.realInput = true;
        tellora.start('tellora', ['tellora'], { TELLORA_CLOCK: 'virtual', TELLORA_DISPLAY: 'headless' });
      });
      await page.waitForFunction(() => window.tellora.pendingInput !== null, { polling: 'raf' });
      const played = await page.evaluate(async () => {
        const s = window.tellora.speaker;
        s.start();
        await s.ready;
        await new Promise((resolve) => {
          const check = () => (s.produced >= 8192 ? resolve() : setTimeout(check, 20));
          check();
        });
        return { kind: s.kind, produced: s.produced, state: s.ctx.state };
      });
      assert.strictEqual(played.kind, 'worklet');
      assert.ok(played.produced >= 8192, `only ${played.produced} samples`);
    });
  },

  // A missing data file ends the program through its error message with
  // the file's name, on the text screen, as on the desktop.
  async missing_file() {
    const script = 'wait 3000\n';
    const data = nativeDataDir('missing');
    fs.rmSync(path.join(data, 'map.dat'));
    const native = runNative('landex', script, data, [], 2);
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      await page.evaluate(() => window.tellora.shipped.delete('map.dat'));
      const web = await runScript(page, { script, program: 'landex' });
      assert.strictEqual(web.code, 2);
      const ev = events(web.files['journal.txt']);
      assert.ok(ev.includes('text An error occurred while opening "map.dat" .'), 'no message names the file');
      sameJournal(web.files, native, 'a missing file');
    });
  },

  // Storage the browser refuses: the editor says so on screen as it does for
  // a full disk, and what was saved before stays as it was.
  async storage_refused() {
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      const before = await page.evaluate(() => {
        window.tellora.db = null; // as in a private window that gives no storage
        return [...window.tellora.dataFiles().keys()].sort();
      });
      const w = await runScript(page, { script: fixture('lesson-write.keys'), program: 'lessonedit' });
      assert.strictEqual(w.code, 1);
      const ev = events(w.files['journal.txt']);
      assert.ok(ev.some((e) => /^text lessonedit: the browser's storage refused the file/.test(e)), 'no message on screen');
      const after = await page.evaluate(() => [...window.tellora.dataFiles().keys()].sort());
      assert.deepStrictEqual(after, before, 'a refused save changed the files');
      // The hand-over after the program's end could not store its files
      // either: the page says so, as the program no longer can.
      const m = await pageMessage(page);
      assert.match(m, /لم يحفظ المتصفح ملفاتك/);
      assert.match(m, /The browser did not store your files: this browser gives the page no storage/);
    });
  },

  // The lesson editor from the page: its address opens it, Esc there leads
  // to the suite's start, the button beside Export and Import opens it
  // again, and the installed app's shortcut names the same address.
  async lesson_editor() {
    await withBrowser(async (b) => {
      const page = await b.browser.newPage();
      await page.setViewport({ width: 1000, height: 800 });
      await page.goto(b.url + '?program=lessonedit', { waitUntil: 'load' });
      const running = (program) => page.waitForFunction((p) => {
        const t = window.tellora;
        return t && t.instance && t.program === p && t.lastStamp !== -1;
      }, { timeout: 30000 }, program);
      await running('lessonedit');
      const bar = await page.evaluate(() => [...document.querySelectorAll('#bar > *')].map((e) => e.id || e.querySelector('input').id));
      assert.deepStrictEqual(bar.slice(-3), ['export', 'import', 'lessonedit'], 'the editor\'s button is not beside Export and Import');
      assert.strictEqual(await page.$eval('#lessonedit', (e) => e.textContent), 'محرر الدروس / Lesson editor');
      await page.keyboard.press('Escape');
      await running('tellora');
      assert.strictEqual(await page.evaluate(() => location.search), '', 'the suite\'s start keeps the editor\'s address');
      await page.click('#lessonedit');
      await running('lessonedit');
      assert.strictEqual(await page.evaluate(() => location.search), '?program=lessonedit');
      const shortcuts = await page.evaluate(async () => (await (await fetch('manifest.webmanifest')).json()).shortcuts);
      assert.ok(shortcuts.some((s) => new URL(s.url, b.url).search === '?program=lessonedit'), 'no shortcut to the editor');
    });
  },

  // A new version behind a server that sends no Cache-Control (the
  // browser keeps its files as fresh as their age suggests): the next
  // visit says it is ready, its button loads it, and later visits have it.
  async new_version() {
    const deploy = path.join(scratch, 'deploy');
    fs.cpSync(site, deploy, { recursive: true });
    const old = new Date(Date.now() - 60 * 24 * 3600 * 1000);
    for (const f of fs.readdirSync(deploy)) fs.utimesSync(path.join(deploy, f), old, old);
    const profile = fs.mkdtempSync(path.join(scratch, 'profile-'));
    const b = await launch(deploy, profile, { plain: true });
    try {
      const visit = async (page) => {
        page = page || (await b.browser.newPage());
        await page.goto(b.url, { waitUntil: 'load' });
        await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 30000 });
        return page;
      };
      const page = await visit();
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
      // The deploy: a changed page module and its service worker.
      fs.appendFileSync(path.join(deploy, 'app.js'), "\ndocument.documentElement.dataset.build = 'next';\n");
      execFileSync('python3', [path.join(__dirname, '..', 'stamp_sw.py'), path.join(__dirname, '..', 'sw.js'), deploy]);
      const isNew = (p) => p.evaluate(() => document.documentElement.dataset.build === 'next');
      await page.reload({ waitUntil: 'load' });
      await page.waitForSelector('#new-version button', { timeout: 30000 });
      assert.match(await page.$eval('#new-version', (e) => e.textContent), /A new version of Tellora is ready/);
      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#new-version button')]);
      await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 30000 });
      assert.ok(await isNew(page), 'the reload after the notice kept the old version');
      await page.close();
      for (let i = 0; i < 2; i++) {
        const p = await visit();
        assert.ok(await isNew(p), `visit ${i + 3} has the old version`);
        assert.strictEqual(await p.$('#new-version'), null, 'the notice came again with nothing new');
        await p.close();
      }
    } finally {
      await b.close();
    }
  },

  // The picture fills the room the page has, 4:3, with rows a whole
  // multiple of 350 only where that costs little; the touch row stays in
  // view on a phone.
  async picture_size() {
    const sizes = [
      { width: 1366, height: 657 },
      { width: 1280, height: 650 },
      { width: 844, height: 390, touch: true },
      { width: 390, height: 844, touch: true },
      // 700 rows fill more than nine tenths of the 744 that fit
      { width: 1000, height: 800, rows: 700 },
    ];
    await withBrowser(async (b) => {
      for (const size of sizes) {
        const page = await b.browser.newPage();
        await page.setViewport({ width: size.width, height: size.height, hasTouch: !!size.touch, isMobile: !!size.touch });
        await page.goto(b.url + '?test=1', { waitUntil: 'load' });
        await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 30000 });
        // As after a first tap.
        if (size.touch) await page.evaluate(() => document.body.classList.add('touch'));
        const r = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
          const c = document.getElementById('screen').getBoundingClientRect();
          const row = document.getElementById('touch-keys');
          const t = getComputedStyle(row).display === 'none' ? null : row.getBoundingClientRect();
          resolve({ w: c.width, h: c.height, bottom: c.bottom, right: c.right, rowTop: t && t.top, rowBottom: t && t.bottom,
            innerWidth, innerHeight });
        })));
        const what = `${size.width}x${size.height}`;
        assert.ok(Math.abs(r.w - (r.h * 4) / 3) <= 1, `${what}: the picture is ${r.w}x${r.h}, not 4:3`);
        assert.ok(r.right <= r.innerWidth && r.bottom <= r.innerHeight, `${what}: the picture leaves the window`);
        if (size.touch) {
          assert.ok(r.rowBottom !== null, `${what}: no touch row`);
          assert.ok(r.rowBottom <= r.innerHeight, `${what}: the touch row ends ${r.rowBottom - r.innerHeight} px below the screen`);
        }
        if (size.rows) {
          assert.strictEqual(r.h, size.rows, `${what}: ${r.h} rows`);
        } else {
          const room = (size.touch ? r.rowTop : r.innerHeight) - 4;
          assert.ok(r.h >= 0.95 * room || r.w >= 0.95 * r.innerWidth,
            `${what}: the picture is ${r.w}x${r.h} in a room of ${r.innerWidth}x${room}`);
        }
        await page.close();
      }
    });
  },

  // The page takes the keys the suite reads and leaves the browser its own.
  async browser_keys() {
    const keys = [
      ['ArrowDown', {}, true], ['Enter', {}, true], ['Escape', {}, true], ['F1', {}, true], ['KeyA', {}, true],
      ['Digit7', { shiftKey: true }, true], ['Backspace', {}, true], ['Space', {}, true],
      ['Tab', {}, false], ['Tab', { shiftKey: true }, false], ['F5', {}, false], ['F12', {}, false],
      ['KeyR', { ctrlKey: true }, false], ['KeyF', { ctrlKey: true }, false], ['KeyP', { ctrlKey: true }, false],
      ['KeyL', { ctrlKey: true }, false], ['KeyD', { ctrlKey: true }, false], ['KeyS', { ctrlKey: true }, false],
      ['ArrowLeft', { altKey: true }, false], ['KeyI', { ctrlKey: true, shiftKey: true }, false],
    ];
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      const taken = await page.evaluate((list) => list.map(([code, mods]) =>
        !document.body.dispatchEvent(new KeyboardEvent('keydown', { code, key: code, bubbles: true, cancelable: true, ...mods }))), keys);
      keys.forEach(([code, mods, want], i) =>
        assert.strictEqual(taken[i], want, `${Object.keys(mods).join('+')} ${code} ${want ? 'is not' : 'is'} taken by the page`));
      // Enter and Space on a button the keyboard reached work the button.
      const onButton = await page.evaluate(() => ['Enter', 'Space', 'ArrowDown'].map((code) =>
        !document.getElementById('export').dispatchEvent(new KeyboardEvent('keydown', { code, bubbles: true, cancelable: true }))));
      assert.deepStrictEqual(onButton, [false, false, true]);
    });
  },

  // Leaving the page asks while the lesson editor holds an unsaved
  // catalogue, and only then.
  async leave_prompt() {
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      const dialogs = [];
      page.on('dialog', (d) => {
        dialogs.push(d.type());
        d.dismiss();
      });
      // Nothing changed yet: a reload leaves at once.
      await page.evaluate(() => {
        tellora.options.script = 'wait 200\nkey Esc\n';
        tellora.realInput = true;
        tellora.start('lessonedit', ['lessonedit'], { TELLORA_CLOCK: 'virtual', TELLORA_DISPLAY: 'headless' });
      });
      await page.waitForFunction(() => window.tellora.pendingInput !== null, { polling: 'raf' });
      await page.click('.note');
      await reloadPage(page);
      assert.deepStrictEqual(dialogs, [], 'the page asked with nothing unsaved');
      // The catalogue with a lesson added and not yet saved: a reload asks;
      // refused, the editor goes on and saves.
      const seen = [];
      const w = await runScript(page, {
        script: fixture('lesson-write.keys'),
        program: 'lessonedit',
        beforeInput: async () => {
          const unsaved = await page.evaluate(() => window.tellora.unsaved);
          if (unsaved && !seen.includes(true)) {
            await page.evaluate(() => setTimeout(() => location.reload(), 0));
            await page.waitForFunction(() => false, { timeout: 3000 }).catch(() => {});
            assert.deepStrictEqual(dialogs, ['beforeunload'], 'leaving with an unsaved catalogue did not ask');
          }
          if (seen[seen.length - 1] !== unsaved) seen.push(unsaved);
        },
      });
      assert.strictEqual(w.code, 0);
      assert.deepStrictEqual(seen, [false, true, false], 'the unsaved state did not follow the catalogue');
      assert.strictEqual(await page.evaluate(() => window.tellora.unsaved), false);
    });
  },

  // The page draws only the rows that changed; what it shows stays the
  // module's whole picture: while the history menu's horse runs, as the
  // pointer moves and after keys change the screen.
  async canvas_follows_frame() {
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      await page.evaluate(() => {
        window.tellora.realInput = false;
        window.tellora.start('history', ['history.ovl'], {});
      });
      await page.waitForFunction(() => window.tellora.instance && window.tellora.lastStamp !== -1, { polling: 'raf' });
      // Both canvases against the module's picture made whole, in one turn
      // of the page so that nothing changes between.
      const compare = () => page.evaluate(() => {
        const t = window.tellora;
        const M = t.instance;
        t.draw(M);
        const frame = t.frameCtx.getImageData(0, 0, 640, 350).data;
        const c = t.canvas;
        const big = t.ctx.getImageData(0, 0, c.width, c.height).data;
        const sx = c.width / 640;
        const sy = c.height / 350;
        const whole = new Uint8Array(M.HEAPU8.buffer, M._web_frame(1, 1), 640 * 350 * 4);
        const rows = M._web_frame_bottom() - M._web_frame_top();
        for (let i = 0; i < 640 * 350 * 4; i++) {
          const px = i >> 2;
          const at = (((px / 640) | 0) * sy * c.width + (px % 640) * sx) * 4 + (i & 3);
          if (frame[i] !== whole[i]) return `the frame differs at (${px % 640}, ${(px / 640) | 0})`;
          if (big[at] !== whole[i]) return `the canvas differs at (${px % 640}, ${(px / 640) | 0})`;
        }
        return rows === 350 ? null : `a whole frame made ${rows} rows`;
      });
      const pause = (ms) => new Promise((r) => setTimeout(r, ms));
      const moved = await page.evaluate(() => new Promise((resolve) => {
        // The horse moves: frames that change some rows only.
        let frames = 0;
        window.tellora.on('frame', () => frames++);
        setTimeout(() => resolve(frames), 600);
      }));
      assert.ok(moved > 5, `${moved} frames in 0.6 s on the history menu`);
      for (let i = 0; i < 6; i++) {
        await pause(97);
        assert.strictEqual(await compare(), null, `on the history menu, look ${i}`);
      }
      for (const [x, y] of [[10, 10], [320, 200], [639, 349], [5, 340]]) {
        await page.evaluate((px, py) => window.tellora.pointer(px, py), x, y);
        await pause(60);
        assert.strictEqual(await compare(), null, `with the pointer at (${x}, ${y})`);
      }
      // Keys that leave the menu for another screen and come back.
      for (const code of ['Enter', 'Escape', 'ArrowDown', 'Enter']) {
        await page.evaluate((c) => window.dispatchEvent(new KeyboardEvent('keydown', { code: c })), code);
        await pause(400);
        assert.strictEqual(await compare(), null, `after ${code}`);
      }
    });
  },

  // The installed app's icons (192 and 512 pixels, and one a launcher may
  // cut to its shape), and the canvas's backing store following a new
  // devicePixelRatio without a resize.
  async icons_and_ratio() {
    await withBrowser(async (b) => {
      const page = await openPage(b, { test: true });
      const icons = await page.evaluate(async () => {
        const m = await (await fetch('manifest.webmanifest')).json();
        return Promise.all(m.icons.filter((i) => i.type === 'image/png').map(async (i) => {
          const bytes = new DataView(await (await fetch(i.src)).arrayBuffer());
          return { sizes: i.sizes, purpose: i.purpose || 'any', real: `${bytes.getUint32(16)}x${bytes.getUint32(20)}` };
        }));
      });
      for (const i of icons) assert.strictEqual(i.real, i.sizes, `an icon of ${i.sizes} is ${i.real}`);
      for (const want of ['192x192', '512x512'])
        assert.ok(icons.some((i) => i.sizes === want && i.purpose === 'any'), `no ${want} icon`);
      assert.ok(icons.some((i) => i.purpose === 'maskable'), 'no maskable icon');
      const cdp = await page.target().createCDPSession();
      const backing = () => page.evaluate(() => {
        const c = document.getElementById('screen');
        return { width: c.width, css: c.clientWidth };
      });
      const before = await backing();
      // 933 pixels wide on the page: the frame once at a ratio of 1, twice at 2.
      assert.strictEqual(before.width, 640);
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1000, height: 800, deviceScaleFactor: 2, mobile: false });
      await page.waitForFunction(() => window.devicePixelRatio === 2);
      await page.waitForFunction((w) => document.getElementById('screen').width === w, { timeout: 5000 }, before.css * 2)
        .catch(() => {});
      const after = await backing();
      assert.strictEqual(after.css, before.css, 'the canvas changed its size on the page');
      assert.strictEqual(after.width, 2 * before.width, `the backing store is ${after.width} wide at a ratio of 2`);
    });
  },

  // After one visit the edition starts with no network.
  async offline() {
    await withBrowser(async (b) => {
      const page = await openPage(b);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
        navigator.serviceWorker.ready.then(() => true), { timeout: 20000 });
      await page.evaluate(async () => {
        const reg = await navigator.serviceWorker.ready;
        await new Promise((resolve) => {
          if (reg.active && reg.active.state === 'activated') resolve();
          else reg.active.addEventListener('statechange', resolve);
        });
      });
      await b.stopServer();
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
      await page.waitForFunction(() => window.tellora.lastStamp !== -1, { timeout: 20000 });
    });
  },
};

(async () => {
  if (!cases[caseName]) {
    console.error(`usage: suite.js ${Object.keys(cases).join('|')} SITE NATIVE_BIN FIXTURES DATA`);
    process.exit(2);
  }
  try {
    await cases[caseName]();
    console.log(`web ${caseName}: passed`);
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(`web ${caseName}: ${e && e.stack ? e.stack : e}`);
  process.exit(1);
});
