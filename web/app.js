// The web edition's page: the monitor, keyboard, mouse and files of the
// suite's PC, and the run of its programs. Each program of a run starts in a
// fresh instance of the one module (fresh globals, as a fresh process); the
// machine block, the run's files (script, journal, shots) and the user's
// files are handed from one instance to the next, as exec keeps them on the
// desktop.
'use strict';

const WIDTH = 640;
const HEIGHT = 350;
const PROGRAMS = ['tellora', 'landex', 'history', 'examrun', 'lessonedit'];

// ---------------------------------------------------------------------------
// Keys: the keystrokes a PC gives, from KeyboardEvent.code, so that a Latin
// and an Arabic layout of the host type the same.

const US_CHARS = {
  Backquote: '`~', Digit1: '1!', Digit2: '2@', Digit3: '3#', Digit4: '4$', Digit5: '5%', Digit6: '6^',
  Digit7: '7&', Digit8: '8*', Digit9: '9(', Digit0: '0)', Minus: '-_', Equal: '=+', BracketLeft: '[{',
  BracketRight: ']}', Backslash: '\\|', IntlBackslash: '\\|', Semicolon: ';:', Quote: '\'"', Comma: ',<',
  Period: '.>', Slash: '/?', Space: '  ', NumpadDivide: '//', NumpadMultiply: '**', NumpadSubtract: '--',
  NumpadAdd: '++',
};
for (let c = 65; c <= 90; c++) US_CHARS['Key' + String.fromCharCode(c)] = String.fromCharCode(c + 32, c);

// Keys that give the same keystroke whatever the modifiers: [scan, char].
const PLAIN_KEYS = {
  Enter: [0x1c, 13], NumpadEnter: [0x1c, 13], Escape: [0x01, 27], Backspace: [0x0e, 8],
  ArrowUp: [0x48, 0], ArrowDown: [0x50, 0], ArrowLeft: [0x4b, 0], ArrowRight: [0x4d, 0],
  Home: [0x47, 0], End: [0x4f, 0], PageUp: [0x49, 0], PageDown: [0x51, 0], Insert: [0x52, 0], Delete: [0x53, 0],
};
// The keypad without Num Lock: the editing keys printed on it.
const KEYPAD_KEYS = {
  Numpad7: [0x47, 0], Numpad8: [0x48, 0], Numpad9: [0x49, 0], Numpad4: [0x4b, 0], Numpad6: [0x4d, 0],
  Numpad1: [0x4f, 0], Numpad2: [0x50, 0], Numpad3: [0x51, 0], Numpad0: [0x52, 0], NumpadDecimal: [0x53, 0],
};

// What a key event gives: {key: [scan, char]} or {char: 'a'}, or null.
function keystrokeFor(e) {
  const code = e.code;
  if (PLAIN_KEYS[code]) return { key: PLAIN_KEYS[code] };
  const numLock = e.getModifierState && e.getModifierState('NumLock');
  if (KEYPAD_KEYS[code]) {
    if (!numLock) return { key: KEYPAD_KEYS[code] };
    return { char: code === 'NumpadDecimal' ? '.' : code.slice(6) };
  }
  if (code === 'Tab') return { key: [0x0f, e.shiftKey ? 0 : 9] };
  const f = /^F([1-9]|10)$/.exec(code);
  if (f) {
    const base = e.altKey ? 0x68 : e.ctrlKey ? 0x5e : e.shiftKey ? 0x54 : 0x3b;
    return { key: [base + Number(f[1]) - 1, 0] };
  }
  const chars = US_CHARS[code];
  if (!chars) return null;
  if (e.ctrlKey && !e.altKey) {
    if (!/^Key/.test(code)) return null;
    return { ctrl: chars[0] };
  }
  if (e.altKey || e.metaKey) return null;
  let shift = e.shiftKey;
  if (/^Key/.test(code) && e.getModifierState && e.getModifierState('CapsLock')) shift = !shift;
  return { char: chars[shift ? 1 : 0] };
}

// ---------------------------------------------------------------------------
// The user's files: IndexedDB, one record per file, written in one
// transaction, so that a closed tab keeps the last saved state whole.

const DB_NAME = 'tellora';
const STORE = 'files';

function openDb() {
  return new Promise((resolve, reject) => {
    let req;
    try {
      req = indexedDB.open(DB_NAME, 1);
    } catch (e) {
      reject(e);
      return;
    }
    req.onupgradeneeded = () => req.result.createObjectStore(STORE);
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

async function loadUserFiles(db) {
  const files = new Map();
  if (!db) return files;
  await new Promise((resolve, reject) => {
    const tx = db.transaction(STORE, 'readonly');
    const req = tx.objectStore(STORE).openCursor();
    req.onsuccess = () => {
      const c = req.result;
      if (!c) return;
      files.set(c.key, c.value === null ? null : new Uint8Array(c.value));
      c.continue();
    };
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
  });
  return files;
}

function storeChanges(db, changes) {
  return new Promise((resolve, reject) => {
    if (!db) {
      reject(new Error('this browser gives the page no storage'));
      return;
    }
    let tx;
    try {
      tx = db.transaction(STORE, 'readwrite', { durability: 'strict' });
    } catch (e) {
      reject(e);
      return;
    }
    const store = tx.objectStore(STORE);
    for (const [name, data] of changes) {
      if (data === undefined) store.delete(name);
      else store.put(data === null ? null : data.slice().buffer, name);
    }
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error || new Error('the browser refused to store the file'));
  });
}

function sameBytes(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Export and import of the lessons a teacher added: one file, the header
// line "TELLORA-LESSONS 1", then for each file a line "FILE name size",
// its bytes and a newline, then "END count checksum" (the sum of every
// file's bytes, modulo 2^32). Anything else is refused whole.

const EXPORT_MAGIC = 'TELLORA-LESSONS 1\n';
const LESSON_FILE = /^([A-Za-z0-9_-]{1,8}\.(hdr|bdy)|lesson\.sav)$/i;

function lessonFileNames(files) {
  return [...files.keys()].filter((n) => files.get(n) !== null && LESSON_FILE.test(n)).sort();
}

function exportLessons(files) {
  const enc = new TextEncoder();
  const parts = [enc.encode(EXPORT_MAGIC)];
  let sum = 0;
  const names = lessonFileNames(files);
  for (const name of names) {
    const data = files.get(name);
    parts.push(enc.encode(`FILE ${name} ${data.length}\n`), data, enc.encode('\n'));
    for (const b of data) sum = (sum + b) >>> 0;
  }
  parts.push(enc.encode(`END ${names.length} ${sum}\n`));
  return new Blob(parts, { type: 'application/octet-stream' });
}

function parseExport(bytes) {
  const dec = new TextDecoder('latin1');
  let at = 0;
  const line = () => {
    const nl = bytes.indexOf(10, at);
    if (nl < 0) throw new Error('the file ends early');
    const s = dec.decode(bytes.subarray(at, nl));
    at = nl + 1;
    return s;
  };
  if (line() + '\n' !== EXPORT_MAGIC) throw new Error('this is not a lesson export of Tellora');
  const files = new Map();
  let sum = 0;
  for (;;) {
    const l = line();
    const end = /^END (\d+) (\d+)$/.exec(l);
    if (end) {
      if (Number(end[1]) !== files.size || Number(end[2]) !== sum || at !== bytes.length)
        throw new Error('the file is damaged (its count or checksum does not match)');
      return files;
    }
    const m = /^FILE (\S+) (\d+)$/.exec(l);
    if (!m || !LESSON_FILE.test(m[1])) throw new Error('the file is damaged (a bad file entry)');
    const size = Number(m[2]);
    if (at + size + 1 > bytes.length || bytes[at + size] !== 10) throw new Error('the file is cut short');
    const data = bytes.slice(at, at + size);
    for (const b of data) sum = (sum + b) >>> 0;
    files.set(m[1], data);
    at += size + 1;
  }
}

// ---------------------------------------------------------------------------
// The run.

class Edition {
  constructor(canvas, options) {
    this.canvas = canvas;
    this.options = options;
    this.ctx = canvas.getContext('2d');
    this.frame = document.createElement('canvas');
    this.frame.width = WIDTH;
    this.frame.height = HEIGHT;
    this.frameCtx = this.frame.getContext('2d');
    this.image = this.frameCtx.createImageData(WIDTH, HEIGHT);
    this.shipped = new Map();
    this.user = new Map();
    this.runFiles = new Map();
    this.machine = null;
    this.instance = null;
    this.lastStamp = -1;
    this.drawPending = false;
    this.realInput = !!options.realInput;
    this.pendingInput = null;
    this.ended = null;
    this.stderr = [];
    this.listeners = {};
  }

  async load() {
    const t0 = performance.now();
    const [compiled, index, blob] = await Promise.all([
      WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch('tellora.wasm')).catch(async () =>
        WebAssembly.compile(await (await fetch('tellora.wasm')).arrayBuffer())) :
        WebAssembly.compile(await (await fetch('tellora.wasm')).arrayBuffer()),
      fetch('data.json').then((r) => r.json()),
      fetch('data.bin').then((r) => r.arrayBuffer()),
    ]);
    this.compiled = compiled;
    const bytes = new Uint8Array(blob);
    if (bytes.length !== index.size) throw new Error('data.bin');
    for (const f of index.files) this.shipped.set(f.name, bytes.slice(f.offset, f.offset + f.size));
    try {
      this.db = await openDb();
      this.user = await loadUserFiles(this.db);
    } catch (e) {
      this.db = null;
      this.storageProblem = String(e && e.message ? e.message : e);
    }
    this.loadMs = performance.now() - t0;
  }

  // The data directory as the user sees it: shipped files, then the user's.
  dataFiles() {
    const files = new Map(this.shipped);
    for (const [name, data] of this.user) {
      if (data === null) files.delete(name);
      else files.set(name, data);
    }
    return files;
  }

  start(program, args, env) {
    this.runEnv = env || {};
    this.runFiles = new Map();
    if (this.options.script !== undefined)
      this.runFiles.set('/run/script.txt', new TextEncoder().encode(this.options.script));
    this.machine = null;
    this.ended = null;
    this.startProgram(program, args);
  }

  startProgram(program, args) {
    const self = this;
    const t0 = performance.now();
    const inst = { program, args, block: 0, size: 0, next: null };
    const env = Object.assign({
      TELLORA_DATA: '/data',
      TELLORA_BIN: '/bin',
      TELLORA_WEB_PROGRAM: program,
    }, this.runEnv);
    if (this.runFiles.has('/run/script.txt')) env.TELLORA_KEYS = '/run/script.txt';
    if (this.options.journal) env.TELLORA_JOURNAL = '/run/journal.txt';
    const host = {
      machine: this.machine,
      realInput: this.realInput,
      attached(block, size) {
        inst.block = block;
        inst.size = size;
        self.emit('started', { program, args, ms: performance.now() - t0 });
        self.requestDraw();
      },
      yielded() {
        self.requestDraw();
      },
      exec(path, execArgs) {
        inst.next = { program: path.replace(/^.*\//, ''), args: execArgs };
      },
      persist(FS) {
        return self.persist(FS);
      },
      requestInput(req) {
        self.pendingInput = req;
        self.emit('input', req);
      },
    };
    const Module = {
      host,
      arguments: args.slice(1),
      thisProgram: args[0] || program,
      print: (s) => console.log(s),
      printErr: (s) => {
        self.stderr.push(s);
        console.warn(s);
      },
      locateFile: (p) => p,
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(self.compiled, imports).then((i) => done(i));
        return {};
      },
      preRun: [() => {
        const FS = Module.FS;
        for (const d of ['/data', '/run', '/run/out', '/bin']) FS.mkdirTree(d);
        for (const p of PROGRAMS) FS.writeFile('/bin/' + p, new Uint8Array(0), { mode: 0o755 });
        for (const p of PROGRAMS) FS.chmod('/bin/' + p, 0o755);
        for (const [name, data] of self.dataFiles()) FS.writeFile('/data/' + name, data);
        for (const [path, data] of self.runFiles) FS.writeFile(path, data);
        Object.assign(Module.ENV, env);
      }],
      onExit(code) {
        self.programEnded(Module, inst, code);
      },
    };
    this.instance = Module;
    createTellora(Module).catch((e) => {
      // An ExitStatus that ended the program during start-up is an ending,
      // not a failure.
      if (!(e && e.name === 'ExitStatus')) console.error(e);
    });
  }

  programEnded(Module, inst, code) {
    if (inst.block) {
      this.machine = Module.HEAPU8.slice(inst.block, inst.block + inst.size);
      this.draw(Module);
    }
    // The run's files go on to the next program.
    const FS = Module.FS;
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        const st = FS.stat(path);
        if (FS.isDir(st.mode)) walk(path);
        else this.runFiles.set(path, FS.readFile(path));
      }
    };
    walk('/run');
    this.persist(FS).catch(() => {});
    this.instance = null;
    if (inst.next) {
      const next = inst.next;
      setTimeout(() => this.startProgram(next.program, next.args), 0);
      return;
    }
    this.ended = { code };
    this.emit('ended', { code });
  }

  // The data directory's user files into IndexedDB: what differs from the
  // shipped files and from what is stored already, in one transaction.
  persist(FS) {
    const now = new Map();
    for (const name of FS.readdir('/data')) {
      if (name === '.' || name === '..') continue;
      const st = FS.stat('/data/' + name);
      if (!FS.isFile(st.mode)) continue;
      now.set(name, FS.readFile('/data/' + name));
    }
    const changes = [];
    for (const [name, data] of now) {
      const stored = this.user.get(name);
      if (stored !== undefined && stored !== null) {
        if (!sameBytes(stored, data)) changes.push([name, data]);
      } else if (stored === null || !sameBytes(this.shipped.get(name), data)) {
        changes.push([name, data]);
      }
    }
    for (const name of this.user.keys()) {
      if (now.has(name)) continue;
      if (this.user.get(name) === null) continue;
      changes.push([name, this.shipped.has(name) ? null : undefined]);
    }
    for (const name of this.shipped.keys())
      if (!now.has(name) && !this.user.has(name)) changes.push([name, null]);
    if (changes.length === 0) return Promise.resolve();
    return storeChanges(this.db, changes).then(() => {
      for (const [name, data] of changes) {
        if (data === undefined) this.user.delete(name);
        else this.user.set(name, data === null ? null : data.slice());
      }
    });
  }

  requestDraw() {
    if (this.drawPending || !this.instance) return;
    const M = this.instance;
    if (!M._web_frame_stamp) return;
    const stamp = M._web_frame_stamp();
    if (stamp === this.lastStamp) return;
    this.drawPending = true;
    requestAnimationFrame(() => {
      this.drawPending = false;
      if (this.instance) this.draw(this.instance);
    });
  }

  draw(M) {
    const ptr = M._web_frame(1);
    if (!ptr) return;
    this.lastStamp = M._web_frame_stamp();
    this.image.data.set(M.HEAPU8.subarray(ptr, ptr + WIDTH * HEIGHT * 4));
    this.frameCtx.putImageData(this.image, 0, 0);
    this.present();
    this.emit('frame', {});
  }

  // Rows scaled by a whole number, columns to 4:3; the whole-number
  // enlargement first, then a smooth step to the size shown, so that pixels
  // stay even (as the window does).
  present() {
    const c = this.canvas;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(c.clientWidth * ratio));
    const h = Math.max(1, Math.round(c.clientHeight * ratio));
    if (c.width !== w || c.height !== h) {
      c.width = w;
      c.height = h;
    }
    const kx = Math.max(1, Math.floor(w / WIDTH));
    const ky = Math.max(1, Math.floor(h / HEIGHT));
    if (!this.big || this.big.width !== WIDTH * kx || this.big.height !== HEIGHT * ky) {
      this.big = document.createElement('canvas');
      this.big.width = WIDTH * kx;
      this.big.height = HEIGHT * ky;
      this.bigCtx = this.big.getContext('2d');
      this.bigCtx.imageSmoothingEnabled = false;
    }
    this.bigCtx.drawImage(this.frame, 0, 0, this.big.width, this.big.height);
    const v = this.viewport(w, h);
    this.ctx.fillStyle = '#000';
    if (v.x > 0 || v.y > 0) this.ctx.fillRect(0, 0, w, h);
    this.ctx.imageSmoothingEnabled = true;
    this.ctx.imageSmoothingQuality = 'high';
    this.ctx.drawImage(this.big, v.x, v.y, v.w, v.h);
  }

  // The 4:3 picture inside a w x h canvas (full screen gives the canvas the
  // screen's shape): centred, black around it.
  viewport(w, h) {
    const vw = Math.min(w, (h * 4) / 3);
    const vh = (vw * 3) / 4;
    return { x: (w - vw) / 2, y: (h - vh) / 2, w: vw, h: vh };
  }

  // Screen pixel under a point of the page.
  pixelAt(clientX, clientY) {
    const r = this.canvas.getBoundingClientRect();
    const v = this.viewport(r.width, r.height);
    return [Math.floor(((clientX - r.left - v.x) * WIDTH) / v.w), Math.floor(((clientY - r.top - v.y) * HEIGHT) / v.h)];
  }

  key(scan, ch) {
    if (this.instance && this.instance._web_key) this.instance._web_key(scan, ch);
  }

  char(c) {
    if (this.instance && this.instance._web_char) this.instance._web_char(c.charCodeAt(0));
  }

  ctrl(c) {
    if (this.instance && this.instance._web_ctrl) this.instance._web_ctrl(c.charCodeAt(0));
  }

  pointer(x, y) {
    if (this.instance && this.instance._web_pointer) this.instance._web_pointer(x, y);
  }

  button(bit, down) {
    if (this.instance && this.instance._web_button) this.instance._web_button(bit, down ? 1 : 0);
  }

  on(name, f) {
    (this.listeners[name] = this.listeners[name] || []).push(f);
  }

  emit(name, data) {
    for (const f of this.listeners[name] || []) f(data);
  }
}

// ---------------------------------------------------------------------------
// The loudspeaker as WebAudio: the module renders the speaker's tones and
// the speech with the window's synth; this plays its samples. Browsers allow
// sound only after the first key or tap.

class Speaker {
  constructor(edition) {
    this.edition = edition;
    this.ctx = null;
  }

  start() {
    if (this.ctx) {
      if (this.ctx.state === 'suspended') this.ctx.resume();
      return;
    }
    const AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    this.ctx = new AC();
    const node = this.ctx.createScriptProcessor(1024, 0, 1);
    node.onaudioprocess = (e) => {
      const out = e.outputBuffer.getChannelData(0);
      const M = this.edition.instance;
      const ptr = M && M._web_audio_fill ? M._web_audio_fill(this.ctx.sampleRate, out.length) : 0;
      if (ptr) out.set(M.HEAPF32.subarray(ptr >> 2, (ptr >> 2) + out.length));
      else out.fill(0);
    };
    node.connect(this.ctx.destination);
    this.node = node;
  }
}

// ---------------------------------------------------------------------------
// The page.

function params() {
  const p = new URLSearchParams(location.search);
  return {
    test: p.get('test') === '1',
  };
}

function setUpInput(edition, canvas, speaker) {
  window.addEventListener('keydown', (e) => {
    if (e.code === 'F11') {
      e.preventDefault();
      toggleFullScreen(canvas);
      return;
    }
    if (e.code === 'Enter' && e.altKey) {
      e.preventDefault();
      toggleFullScreen(canvas);
      return;
    }
    const k = keystrokeFor(e);
    if (!k) return;
    e.preventDefault();
    speaker.start();
    if (k.key) edition.key(k.key[0], k.key[1]);
    else if (k.ctrl) edition.ctrl(k.ctrl);
    else edition.char(k.char);
  });
  const bitOf = (b) => (b === 0 ? 1 : b === 2 ? 2 : b === 1 ? 4 : 0);
  canvas.addEventListener('pointermove', (e) => edition.pointer(...edition.pixelAt(e.clientX, e.clientY)));
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    speaker.start();
    if (e.pointerType === 'touch') document.body.classList.add('touch');
    edition.pointer(...edition.pixelAt(e.clientX, e.clientY));
    const bit = bitOf(e.button);
    if (bit) edition.button(bit, true);
  });
  canvas.addEventListener('pointerup', (e) => {
    e.preventDefault();
    const bit = bitOf(e.button);
    if (bit) edition.button(bit, false);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  for (const b of document.querySelectorAll('#touch-keys button')) {
    b.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      speaker.start();
      const [scan, ch] = b.dataset.key.split(',').map(Number);
      edition.key(scan, ch);
    });
  }
}

function toggleFullScreen(el) {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (el.requestFullscreen) el.requestFullscreen();
}

function layout(canvas) {
  // The largest 4:3 box that fits, rows a whole multiple of 350 when there
  // is room for one.
  const box = canvas.parentElement.getBoundingClientRect();
  const availW = box.width;
  const availH = Math.max(200, window.innerHeight - box.top - 8);
  let h = Math.min(availH, (availW * 3) / 4);
  if (h >= HEIGHT) h = Math.floor(h / HEIGHT) * HEIGHT;
  canvas.style.height = h + 'px';
  canvas.style.width = Math.round((h * 4) / 3) + 'px';
}

async function main() {
  const canvas = document.getElementById('screen');
  const opts = params();
  const edition = new Edition(canvas, { realInput: opts.test, journal: opts.test });
  window.tellora = edition;
  const speaker = new Speaker(edition);
  layout(canvas);
  window.addEventListener('resize', () => {
    layout(canvas);
    edition.present();
  });
  document.addEventListener('fullscreenchange', () => setTimeout(() => edition.present(), 50));
  setUpInput(edition, canvas, speaker);
  document.getElementById('fullscreen').addEventListener('click', () => toggleFullScreen(canvas));
  const again = document.getElementById('again');
  again.addEventListener('click', () => {
    again.hidden = true;
    edition.start('tellora', ['tellora']);
  });
  edition.on('ended', () => {
    if (!opts.test) again.hidden = false;
  });
  document.getElementById('export').addEventListener('click', () => {
    const blob = exportLessons(edition.dataFiles());
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'tellora-lessons.tlx';
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  });
  document.getElementById('import').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file) report(await edition.importLessons(new Uint8Array(await file.arrayBuffer())));
  });
  if ('serviceWorker' in navigator && !opts.test) navigator.serviceWorker.register('sw.js').catch(() => {});
  await edition.load();
  if (edition.storageProblem) report('لا يحفظ هذا المتصفح الملفات / This browser keeps no files: ' + edition.storageProblem);
  if (!opts.test) edition.start('tellora', ['tellora']);
  document.body.dataset.ready = '1';
}

function report(text) {
  const el = document.getElementById('message');
  el.textContent = text || '';
  el.hidden = !text;
}

// Lessons from an export file: all of them, or (when the file is not ours
// or is damaged) none.
Edition.prototype.importLessons = async function (bytes) {
  let files;
  try {
    files = parseExport(bytes);
  } catch (e) {
    return 'رُفض الملف: ' + e.message + ' / The file was refused: ' + e.message;
  }
  try {
    await storeChanges(this.db, [...files]);
  } catch (e) {
    return 'لم يحفظ المتصفح الدروس / The browser did not store the lessons: ' + e.message;
  }
  for (const [name, data] of files) this.user.set(name, data);
  return 'استوردت الدروس (' + files.size + ' ملفات) / Lessons imported (' + files.size + ' files); they show from the next start of a program.';
};

window.telloraInternals = { keystrokeFor, exportLessons, parseExport };
main();
