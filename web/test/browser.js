// The system's Chromium, headless, on the web edition served from a folder:
// what the browser tests, the script runner and the benchmark share.
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');
const { createServer } = require('../serve');

const CHROMIUM = process.env.TELLORA_CHROMIUM || '/usr/bin/chromium';

// Serves `site` on a free port of localhost and starts the browser with the
// profile folder `profile`. The result's close() ends both.
async function launch(site, profile, { stats } = {}) {
  const server = createServer(site, stats);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const flags = [
    '--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--no-default-browser-check', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: 'new', args: flags, userDataDir: profile });
  return {
    browser,
    server,
    url,
    stopServer: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections && server.closeAllConnections();
    }),
    close: async () => {
      await browser.close().catch(() => {});
      server.close();
      server.closeAllConnections && server.closeAllConnections();
    },
  };
}

// Opens the edition; `test` runs it for a script (no program starts by
// itself; the script's keys come from the browser's input).
// `touch`: a device with a touch screen.
async function openPage(b, { test = false, page = null, touch = false } = {}) {
  page = page || (await b.browser.newPage());
  await page.setViewport({ width: 1000, height: 800, hasTouch: touch });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(b.url + (test ? '?test=1' : ''), { waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 30000 });
  return page;
}

// The US keys: the physical key (KeyboardEvent.code) and shift for each
// character, and what an Arabic (101) layout sends as `key` on the same
// physical key.
const CODES = {};
const US_ROWS = [
  ['Backquote', '`~'], ['Digit1', '1!'], ['Digit2', '2@'], ['Digit3', '3#'], ['Digit4', '4$'], ['Digit5', '5%'],
  ['Digit6', '6^'], ['Digit7', '7&'], ['Digit8', '8*'], ['Digit9', '9('], ['Digit0', '0)'], ['Minus', '-_'],
  ['Equal', '=+'], ['BracketLeft', '[{'], ['BracketRight', ']}'], ['Backslash', '\\|'], ['Semicolon', ';:'],
  ['Quote', '\'"'], ['Comma', ',<'], ['Period', '.>'], ['Slash', '/?'],
];
for (const [code, pair] of US_ROWS) {
  CODES[pair[0]] = { code, shift: false };
  CODES[pair[1]] = { code, shift: true };
}
for (let c = 97; c <= 122; c++) {
  const code = 'Key' + String.fromCharCode(c - 32);
  CODES[String.fromCharCode(c)] = { code, shift: false };
  CODES[String.fromCharCode(c - 32)] = { code, shift: true };
}
CODES[' '] = { code: 'Space', shift: false };
// The unshifted letters of the Arabic (101) layout by physical key.
const ARABIC = {
  KeyQ: 'ض', KeyW: 'ص', KeyE: 'ث', KeyR: 'ق', KeyT: 'ف', KeyY: 'غ', KeyU: 'ع', KeyI: 'ه', KeyO: 'خ', KeyP: 'ح',
  BracketLeft: 'ج', BracketRight: 'د', KeyA: 'ش', KeyS: 'س', KeyD: 'ي', KeyF: 'ب', KeyG: 'ل', KeyH: 'ا', KeyJ: 'ت',
  KeyK: 'ن', KeyL: 'م', Semicolon: 'ك', Quote: 'ط', KeyZ: 'ئ', KeyX: 'ء', KeyC: 'ؤ', KeyV: 'ر', KeyB: 'لا',
  KeyN: 'ى', KeyM: 'ة', Comma: 'و', Period: 'ز', Slash: 'ظ', Backquote: 'ذ',
};
const NAMED = {
  Enter: ['Enter', 13], Esc: ['Escape', 27], Up: ['ArrowUp', 38], Down: ['ArrowDown', 40], Left: ['ArrowLeft', 37],
  Right: ['ArrowRight', 39], Backspace: ['Backspace', 8], Space: ['Space', 32], Tab: ['Tab', 9], Home: ['Home', 36],
  End: ['End', 35], PgUp: ['PageUp', 33], PgDn: ['PageDown', 34], Ins: ['Insert', 45], Del: ['Delete', 46],
};
for (let i = 1; i <= 10; i++) NAMED['F' + i] = ['F' + i, 111 + i];

// The key event a script's key name becomes.
function keyEvent(name, layout) {
  if (NAMED[name] && name !== 'Space') {
    const [code, vk] = NAMED[name];
    return { code, key: code.startsWith('Arrow') || /^F\d/.test(code) ? code : name === 'Esc' ? 'Escape' : code, vk, shift: false };
  }
  const ch = name === 'Space' ? ' ' : name;
  const c = CODES[ch];
  if (!c) throw new Error(`the browser has no key for "${name}"`);
  let key = ch;
  if (layout === 'arabic' && !c.shift && ARABIC[c.code]) key = ARABIC[c.code];
  const vk = /^Key/.test(c.code) ? c.code.charCodeAt(3) : /^Digit/.test(c.code) ? c.code.charCodeAt(5) : 0;
  return { code: c.code, key, text: key, vk, shift: c.shift };
}

async function pressKey(cdp, ev) {
  const modifiers = ev.shift ? 8 : 0;
  if (ev.shift)
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', code: 'ShiftLeft', key: 'Shift', windowsVirtualKeyCode: 16, modifiers });
  const base = { code: ev.code, key: ev.key, windowsVirtualKeyCode: ev.vk, modifiers };
  if (ev.text) await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...base, text: ev.text, unmodifiedText: ev.text });
  else await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...base });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...base });
  if (ev.shift)
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', code: 'ShiftLeft', key: 'Shift', windowsVirtualKeyCode: 16 });
}

// A click (or a tap) at screen pixel (x, y) of the canvas.
async function clickPixel(page, cdp, x, y, buttons, touch) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  // The picture is the 4:3 box centred in the canvas.
  const vw = Math.min(r.width, (r.height * 4) / 3);
  const vh = (vw * 3) / 4;
  const px = r.left + (r.width - vw) / 2 + ((x + 0.5) * vw) / 640;
  const py = r.top + (r.height - vh) / 2 + ((y + 0.5) * vh) / 350;
  if (touch) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: px, y: py }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    return;
  }
  const button = buttons === 2 ? 'right' : buttons === 4 ? 'middle' : 'left';
  await page.mouse.move(px, py);
  await page.mouse.down({ button });
  await page.mouse.up({ button });
}

// Shots, page pictures and text screens go to the run's folder of outputs;
// the names are kept.
function scriptForPage(script) {
  return script.split('\n').map((line) => {
    const m = /^(\s*)(shot|page1|text-screen)\s+(.*\S)\s*$/.exec(line);
    return m ? `${m[1]}${m[2]} /run/out/${path.basename(m[3])}` : line;
  }).join('\n');
}

// Runs `script` on `program` in the page: its key and click commands as the
// browser's input. `beforeInput(request, count)`, when given, is awaited
// before each key or click is given (the program waits for it then).
// Returns the exit code, the files the run wrote and what the programs
// wrote to the error output.
async function runScript(page, { script, program = 'tellora', args = [], layout = 'latin', time = null, touch = false, env = {},
  beforeInput = null }) {
  const cdp = await page.target().createCDPSession();
  const runEnv = Object.assign({ TELLORA_CLOCK: 'virtual', TELLORA_DISPLAY: 'headless' }, env);
  if (time) runEnv.TELLORA_TIME = time;
  await page.evaluate((s, p, a, e) => {
    tellora.options.script = s;
    tellora.options.journal = true;
    tellora.realInput = true;
    tellora.start(p, [p, ...a], e);
  }, scriptForPage(script), program, args, runEnv);
  let inputs = 0;
  for (;;) {
    const handle = await page.waitForFunction(() => {
      const t = window.tellora;
      if (t.pendingInput) {
        const r = t.pendingInput;
        t.pendingInput = null;
        return { input: r };
      }
      return t.ended ? { ended: t.ended } : false;
    }, { polling: 'raf', timeout: 120000 });
    const step = await handle.jsonValue();
    if (step.ended) break;
    const req = step.input;
    if (beforeInput) await beforeInput(req, inputs);
    inputs++;
    if (req.kind === 'key') await pressKey(cdp, keyEvent(req.name, layout));
    else await clickPixel(page, cdp, req.x, req.y, req.buttons, touch);
  }
  const out = await page.evaluate(() => {
    const files = {};
    for (const [p, data] of tellora.runFiles) {
      let s = '';
      for (let i = 0; i < data.length; i += 0x8000) s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      files[p] = btoa(s);
    }
    return { files, code: tellora.ended.code, stderr: tellora.stderr };
  });
  const files = {};
  for (const [p, b64] of Object.entries(out.files)) {
    if (p === '/run/journal.txt') files['journal.txt'] = Buffer.from(b64, 'base64');
    else if (p.startsWith('/run/out/')) files[p.slice(9)] = Buffer.from(b64, 'base64');
  }
  await cdp.detach();
  return { code: out.code, files, stderr: out.stderr };
}

module.exports = { launch, openPage, runScript, keyEvent, scriptForPage };
