// The run of the suite's programs in the page. Each program of a run starts
// in a fresh instance of the one module (fresh globals, as a fresh
// process); the machine block, the run's files (script, journal, shots) and
// the user's files are handed from one instance to the next, as exec keeps
// them on the desktop.
//
// The user's files are stored in IndexedDB (storage.js) and may change under
// a running program: an import, or another tab of the site. Each program
// starts from what is stored then; what another tab or an import stores
// while it runs is put into its data directory at once (unless the program
// changed that file itself), and what a program stores is its own changes
// only (the files it wrote or removed since it was given them), so that
// nobody's files are lost at a hand-over.
import { changesChannel, loadUserFiles, openDb, sameBytes, storeChanges } from './storage.js';

export const WIDTH = 640;
export const HEIGHT = 350;
const PROGRAMS = ['tellora', 'landex', 'history', 'examrun', 'lessonedit'];

const message = (e) => String(e && e.message ? e.message : e);

export class Edition {
  constructor(canvas, options) {
    this.canvas = canvas;
    this.options = options;
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.frame = document.createElement('canvas');
    this.frame.width = WIDTH;
    this.frame.height = HEIGHT;
    this.frameCtx = this.frame.getContext('2d');
    this.shipped = new Map();
    this.user = new Map();
    this.runFiles = new Map();
    this.machine = null;
    this.instance = null;
    // The data directory's files as the running instance was given them
    // (name to bytes): what its own changes are measured against.
    this.given = null;
    this.lastStamp = -1;
    this.drawPending = false;
    this.realInput = !!options.realInput;
    this.pendingInput = null;
    this.ended = null;
    this.stderr = [];
    this.listeners = {};
    this.db = null;
    // Storage work, one step after another (program starts, saves,
    // imports, other tabs' changes).
    this.queue = Promise.resolve();
    this.channel = null;
    // The program that runs (or ran last) and whether it holds changes the
    // user has not saved.
    this.program = null;
    this.unsaved = false;
  }

  serial(f) {
    const run = this.queue.then(f);
    this.queue = run.catch(() => {});
    return run;
  }

  async load() {
    const t0 = performance.now();
    const fetchOk = async (name) => {
      let r;
      try {
        r = await fetch(name);
      } catch (e) {
        throw new Error(`${name} could not be loaded (${message(e)})`);
      }
      if (!r.ok) throw new Error(`${name} could not be loaded (${r.status})`);
      return r;
    };
    const wasm = async () => {
      const r = await fetchOk('tellora.wasm');
      if (WebAssembly.compileStreaming) {
        try {
          return await WebAssembly.compileStreaming(r.clone());
        } catch (e) {
          // a server that sends another type: compiled from its bytes
        }
      }
      return WebAssembly.compile(await r.arrayBuffer());
    };
    const [compiled, index, blob] = await Promise.all([
      wasm(),
      fetchOk('data.json').then((r) => r.json()),
      fetchOk('data.bin').then((r) => r.arrayBuffer()),
    ]);
    this.compiled = compiled;
    const bytes = new Uint8Array(blob);
    if (bytes.length !== index.size) throw new Error(`data.bin is damaged (${bytes.length} bytes, not ${index.size})`);
    for (const f of index.files) this.shipped.set(f.name, bytes.slice(f.offset, f.offset + f.size));
    try {
      this.db = await openDb();
      this.user = await loadUserFiles(this.db);
    } catch (e) {
      this.db = null;
      this.storageProblem = message(e);
    }
    if (this.db) this.channel = changesChannel((names) => this.serial(() => this.reread(names)));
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

  // What is stored now, read again (another tab may have changed it).
  async refresh() {
    if (this.db) this.user = await loadUserFiles(this.db);
  }

  start(program, args, env) {
    this.stop();
    this.runEnv = env || {};
    this.runFiles = new Map();
    if (this.options.script !== undefined)
      this.runFiles.set('/run/script.txt', new TextEncoder().encode(this.options.script));
    this.machine = null;
    this.ended = null;
    this.startProgram(program, args);
  }

  startProgram(program, args) {
    const t0 = performance.now();
    this.serial(async () => {
      try {
        await this.refresh();
      } catch (e) {
        this.problem('storage', message(e));
      }
      this.instantiate(program, args, t0);
    });
  }

  // Ends the running program where it waits (it is never resumed), as a
  // closed window ends it; what it stored stays stored.
  stop() {
    const M = this.instance;
    if (!M) return;
    M.telloraStopped = true;
    this.instance = null;
    this.given = null;
    this.setUnsaved(false);
  }

  setUnsaved(unsaved) {
    if (this.unsaved === unsaved) return;
    this.unsaved = unsaved;
    this.emit('unsaved', { unsaved });
  }

  // Resolves once the storage work asked so far is done (no write is in
  // progress).
  settled() {
    return this.serial(() => {});
  }

  instantiate(program, args, t0) {
    const self = this;
    this.program = program;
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
        // Measured against what this instance was given, even if the page
        // has moved on to another program meanwhile.
        const given = self.instance === Module ? self.given : null;
        return self.serial(() => self.persist(FS, given));
      },
      // The module failed after a wait (a trap, an abort).
      failed(e) {
        self.crashed(Module, e);
      },
      unsaved(unsaved) {
        if (self.instance === Module) self.setUnsaved(unsaved);
      },
      requestInput(req) {
        self.pendingInput = req;
        self.emit('input', req);
      },
      // A quiz answered to its end (its JSON): for the classroom part.
      recordResult(json) {
        self.emit('result', { program, json });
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
        WebAssembly.instantiate(self.compiled, imports).then((i) => {
          try {
            done(i);
          } catch (e) {
            if (!(e && e.name === 'ExitStatus')) self.crashed(Module, e);
          }
        }, (e) => self.crashed(Module, e));
        return {};
      },
      preRun: [() => {
        const FS = Module.FS;
        for (const d of ['/data', '/run', '/run/out', '/bin']) FS.mkdirTree(d);
        for (const p of PROGRAMS) FS.writeFile('/bin/' + p, new Uint8Array(0), { mode: 0o755 });
        for (const p of PROGRAMS) FS.chmod('/bin/' + p, 0o755);
        const given = new Map();
        for (const [name, data] of self.dataFiles()) {
          FS.writeFile('/data/' + name, data);
          given.set(name, data);
        }
        if (self.instance === Module) self.given = given;
        for (const [path, data] of self.runFiles) FS.writeFile(path, data);
        Object.assign(Module.ENV, env);
      }],
      onAbort(what) {
        self.crashed(Module, what);
      },
      onExit(code) {
        self.programEnded(Module, inst, code);
      },
    };
    this.instance = Module;
    this.given = null;
    if (typeof createTellora !== 'function') {
      this.crashed(Module, new Error('tellora.js did not load'));
      return;
    }
    createTellora(Module).catch((e) => {
      // An ExitStatus that ended the program during start-up is an ending,
      // not a failure.
      if (!(e && e.name === 'ExitStatus')) this.crashed(Module, e);
    });
  }

  // The module failed (an abort, a trap, a start that failed): the run ends
  // with the failure named.
  crashed(Module, e) {
    if (Module !== this.instance) return;
    console.error(e);
    this.instance = null;
    this.given = null;
    this.setUnsaved(false);
    this.ended = { code: -1, error: message(e) };
    this.problem('crash', message(e));
    this.emit('ended', this.ended);
  }

  programEnded(Module, inst, code) {
    if (Module !== this.instance) return;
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
    this.setUnsaved(false);
    // Stored before the next program starts (the queue keeps the order); a
    // refusal is shown on the page, as the program is no longer there to
    // say it.
    const given = this.given;
    this.serial(() => this.persist(FS, given)).catch((e) => this.problem('storage', message(e)));
    this.instance = null;
    if (inst.next) {
      const next = inst.next;
      setTimeout(() => this.startProgram(next.program, next.args), 0);
      return;
    }
    this.serial(() => {
      this.given = null;
      this.ended = { code };
      this.emit('ended', { code });
    });
  }

  // The running program's changes to the data directory into IndexedDB, in
  // one transaction: each file it wrote or removed since it was given its
  // files. Files it did not touch stay as stored (another tab's or an
  // import's are kept).
  async persist(FS, givenNow) {
    if (!givenNow) return;
    const given = givenNow;
    const now = new Map();
    for (const name of FS.readdir('/data')) {
      if (name === '.' || name === '..') continue;
      const st = FS.stat('/data/' + name);
      if (!FS.isFile(st.mode)) continue;
      now.set(name, FS.readFile('/data/' + name));
    }
    const changes = [];
    for (const [name, data] of now) {
      if (sameBytes(given.get(name), data)) continue;
      // A record of the bytes, or none when they are the shipped file's.
      changes.push([name, sameBytes(this.shipped.get(name), data) ? undefined : data]);
    }
    for (const name of given.keys())
      if (!now.has(name)) changes.push([name, this.shipped.has(name) ? null : undefined]);
    if (changes.length === 0) return;
    await storeChanges(this.db, changes);
    for (const [name, data] of changes) {
      if (data === undefined) this.user.delete(name);
      else this.user.set(name, data === null ? null : data.slice());
    }
    for (const name of [...given.keys()]) if (!now.has(name)) given.delete(name);
    for (const [name, data] of now) given.set(name, data);
    if (this.channel) this.channel.told(changes.map(([name]) => name));
  }

  // Files stored by someone else (another tab, an import): into the user's
  // files and into the running program's data directory, except where the
  // program has changed that file itself since it was given it (its own
  // save will store its version).
  async reread(names) {
    await this.refresh();
    this.give(names);
  }

  give(names) {
    const M = this.instance;
    if (!M || !this.given) return;
    const FS = M.FS;
    const data = this.dataFiles();
    for (const name of names) {
      const path = '/data/' + name;
      let mine = null;
      try {
        mine = FS.readFile(path);
      } catch (e) {
        mine = null;
      }
      const had = this.given.get(name);
      const untouched = had === undefined ? mine === null : sameBytes(had, mine);
      if (!untouched) continue;
      const theirs = data.get(name);
      if (theirs === undefined) {
        if (mine !== null) FS.unlink(path);
        this.given.delete(name);
      } else {
        FS.writeFile(path, theirs);
        this.given.set(name, theirs);
      }
    }
  }

  // Files from an import, all stored in one transaction, given to the
  // running program and told to the other tabs.
  importFiles(files) {
    return this.serial(async () => {
      await storeChanges(this.db, [...files]);
      for (const [name, data] of files) this.user.set(name, data);
      this.give([...files.keys()]);
      if (this.channel) this.channel.told([...files.keys()]);
    });
  }

  problem(kind, text) {
    this.problems = (this.problems || []).concat([{ kind, text }]);
    this.emit('problem', { kind, text });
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
    // A program's first frame is drawn whole; after it, only the rows that
    // changed.
    const ptr = M._web_frame(1, this.drawnBy === M ? 0 : 1);
    if (!ptr) return;
    this.drawnBy = M;
    this.lastStamp = M._web_frame_stamp();
    const top = M._web_frame_top();
    const bottom = M._web_frame_bottom();
    if (top < bottom) {
      // The module's bytes themselves, not a copy.
      const image = new ImageData(new Uint8ClampedArray(M.HEAPU8.buffer, ptr, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
      this.frameCtx.putImageData(image, 0, 0, 0, top, WIDTH, bottom - top);
      this.present(top, bottom);
    }
    this.emit('frame', {});
  }

  // The frame enlarged by whole numbers (nearest neighbour, every screen
  // pixel the same size) to the largest multiple that the canvas's device
  // pixels hold; the browser's compositor scales that smoothly to the
  // canvas's 4:3 size on the page, so that a frame costs one cheap copy.
  // Given rows, only they are drawn again, unless the canvas changed size.
  present(top = 0, bottom = HEIGHT) {
    const c = this.canvas;
    const ratio = window.devicePixelRatio || 1;
    const w = WIDTH * Math.max(1, Math.floor((c.clientWidth * ratio) / WIDTH));
    const h = HEIGHT * Math.max(1, Math.floor((c.clientHeight * ratio) / HEIGHT));
    if (c.width !== w || c.height !== h) {
      c.width = w;
      c.height = h;
      top = 0;
      bottom = HEIGHT;
    }
    const scale = h / HEIGHT;
    this.ctx.imageSmoothingEnabled = false;
    this.ctx.drawImage(this.frame, 0, top, WIDTH, bottom - top, 0, top * scale, w, (bottom - top) * scale);
  }

  // Screen pixel under a point of the page (the canvas shows the whole
  // picture, 4:3).
  pixelAt(clientX, clientY) {
    const r = this.canvas.getBoundingClientRect();
    return [Math.floor(((clientX - r.left) * WIDTH) / r.width), Math.floor(((clientY - r.top) * HEIGHT) / r.height)];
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
