// The classroom: who is signed in on this device, and the results of the
// quizzes they complete, kept in the browser's queue until the class's
// server (the one this page came from) has acknowledged each one.
//
// The device asks once for the class code, then shows the class's names;
// the choice stays on the device (a button under the screen changes it).
// With no one signed in nothing is recorded and the suite works as ever.

import { concat, LESSON_FILE } from './lessons_file.js';

const SIGN_IN_KEY = 'tellora-classroom';
const DB_NAME = 'tellora-classroom';
const API = 'api/v1/';

const text = (ar, en) => `${ar} / ${en}`;

function openQueue() {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open(DB_NAME, 1);
    req.onupgradeneeded = () => {
      const db = req.result;
      // The records to send, in the order queued; and those the server
      // refused for good, kept for a person to look at.
      db.createObjectStore('results', { keyPath: 'seq', autoIncrement: true });
      db.createObjectStore('refused', { keyPath: 'seq' });
    };
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

function request(tx, store, op, ...args) {
  return new Promise((resolve, reject) => {
    const r = tx.objectStore(store)[op](...args);
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function done(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = tx.onabort = () => reject(tx.error);
  });
}

export class ResultQueue {
  constructor(fetchFn = (...a) => fetch(...a)) {
    this.fetch = fetchFn;
    this.db = openQueue();
    this.sending = null;
    this.retryTimer = 0;
    this.retryMs = 2000;
    this.listeners = [];
    this.acknowledged = 0; // records the server took since the page loaded
  }

  onChange(f) {
    this.listeners.push(f);
  }

  async changed() {
    const n = await this.count();
    const refused = await this.count('refused');
    for (const f of this.listeners) f(n, refused);
  }

  async add(record) {
    const db = await this.db;
    const tx = db.transaction('results', 'readwrite');
    request(tx, 'results', 'add', { record });
    await done(tx);
    await this.changed();
  }

  // The records waiting, or those refused.
  async count(store = 'results') {
    const db = await this.db;
    const tx = db.transaction(store);
    return request(tx, store, 'count');
  }

  // Sends what waits, one record after another; a record leaves the queue
  // only when the server has acknowledged it. Stops at the first failure
  // that sending again may mend, and tries again later.
  send() {
    if (!this.sending) {
      this.sending = this.sendAll().finally(() => {
        this.sending = null;
      });
    }
    return this.sending;
  }

  async sendAll() {
    clearTimeout(this.retryTimer);
    const db = await this.db;
    const waiting = await request(db.transaction('results'), 'results', 'getAll');
    for (const entry of waiting) {
      let status = 0;
      try {
        const r = await this.fetch(API + 'results', {
          method: 'POST',
          headers: { 'Content-Type': 'application/json' },
          body: JSON.stringify(entry.record),
          cache: 'no-store',
        });
        status = r.status;
      } catch (e) {
        status = 0; // offline, or the server is away
      }
      if (status === 200 || [400, 403, 409, 413].includes(status)) {
        const tx = db.transaction(['results', 'refused'], 'readwrite');
        if (status !== 200) request(tx, 'refused', 'put', { ...entry, status });
        request(tx, 'results', 'delete', entry.seq);
        await done(tx);
        if (status === 200) this.acknowledged++;
        this.retryMs = 2000;
      } else {
        this.retryLater();
        break;
      }
    }
    await this.changed();
  }

  retryLater() {
    clearTimeout(this.retryTimer);
    this.retryTimer = setTimeout(() => this.send(), this.retryMs);
    this.retryMs = Math.min(this.retryMs * 2, 60000);
  }
}

function loadSignIn() {
  try {
    const s = JSON.parse(localStorage.getItem(SIGN_IN_KEY) || 'null');
    if (s && typeof s.code === 'string' && s.pupil && Number.isInteger(s.pupil.id)) return s;
  } catch (e) {
    // a damaged entry is no sign-in
  }
  return null;
}

function el(tag, props = {}, ...children) {
  const e = document.createElement(tag);
  Object.assign(e, props);
  e.append(...children);
  return e;
}

// The part under the screen: who is signed in, or the steps of signing in.
function classroomPanel(root, queue, onSignIn) {
  let signIn = loadSignIn();
  let waiting = 0;
  const show = (...children) => root.replaceChildren(...children);
  const status = el('span', { className: 'queue' });
  // What waits, and what the server refused for good (a pupil removed from
  // the class, say): the teacher is the one to tell.
  queue.onChange((n, refused) => {
    waiting = n;
    document.body.dataset.classroomWaiting = String(n);
    document.body.dataset.classroomAcknowledged = String(queue.acknowledged);
    document.body.dataset.classroomRefused = String(refused);
    const parts = [];
    if (n) parts.push(text(`نتائج تنتظر الإرسال: ${n}`, `results waiting: ${n}`));
    if (refused) {
      parts.push(text(`نتائج لم يقبلها خادم الصف: ${refused} — أخبِر معلّمك`,
        `results the class\u2019s server did not accept: ${refused} — tell your teacher`));
    }
    status.textContent = parts.length ? ' ' + parts.join(' · ') : '';
  });

  const signedIn = () => {
    const who = el('bdi', { textContent: signIn.pupil.name });
    const cls = el('bdi', { textContent: signIn.className });
    const change = el('button', { id: 'classroom-change', textContent: text('تغيير', 'Change') });
    change.addEventListener('click', () => askCode());
    show(el('span', { id: 'classroom-who' }, 'التلميذ: ', who, ' — الصف: ', cls, ' / ',
      el('bdi', { textContent: 'Pupil signed in' })), ' ', change,
      status);
    root.hidden = false;
  };

  const askCode = (problem) => {
    const input = el('input', { id: 'classroom-code', dir: 'ltr', autocomplete: 'off', maxLength: 20,
      placeholder: 'K7QM-2XPA' });
    const go = el('button', { id: 'classroom-go', textContent: text('التالي', 'Next') });
    const form = el('form', {}, el('label', { htmlFor: 'classroom-code' }, 'رمز الصف / ',
      el('bdi', { textContent: 'Class code' }), ' '),
      input, ' ', go);
    if (signIn) {
      const keep = el('button', { type: 'button', textContent: text('إلغاء', 'Cancel') });
      keep.addEventListener('click', () => signedIn());
      form.append(' ', keep);
    }
    form.addEventListener('submit', (e) => {
      e.preventDefault();
      chooseName(input.value);
    });
    show(form, problem ? el('div', { className: 'problem' }, problem) : '', status);
    root.hidden = false;
  };

  const chooseName = async (code) => {
    let r;
    try {
      r = await fetch(API + 'classes/' + encodeURIComponent(code.trim()), { cache: 'no-store' });
    } catch (e) {
      return askCode(text('تعذّر الاتصال بخادم الصف', 'The class\u2019s server cannot be reached'));
    }
    if (r.status === 404) return askCode(text('لا يوجد صف بهذا الرمز', 'No class has this code'));
    if (r.status !== 200) return askCode(text('هذا ليس رمز صف', 'This is not a class code'));
    const cls = await r.json();
    const list = el('div', { id: 'classroom-names' });
    for (const p of cls.pupils) {
      const b = el('button', { textContent: p.name, className: 'pupil' });
      b.dataset.pupil = String(p.id);
      b.addEventListener('click', () => {
        signIn = { code: cls.code, className: cls.class, pupil: { id: p.id, name: p.name } };
        localStorage.setItem(SIGN_IN_KEY, JSON.stringify(signIn));
        signedIn();
        if (onSignIn) onSignIn();
      });
      list.append(b, ' ');
    }
    show(el('div', {}, text('اختر اسمك', 'Choose your name') + ' — ', el('bdi', { textContent: cls.class })), list,
      status);
  };

  return {
    get signIn() {
      return signIn;
    },
    start(serverHere) {
      if (signIn) signedIn();
      else if (serverHere) askCode();
      else root.hidden = true;
    },
  };
}

// The class's lessons in the one file the history module reads them from
// ("class.les"): "TELLORA-CLASS-LESSONS 1 VERSION COUNT", then for each file
// a line "NAME SIZE", its bytes and a line feed.
export function classLessonsFile(version, files) {
  const enc = new TextEncoder();
  const parts = [enc.encode(`TELLORA-CLASS-LESSONS 1 ${version} ${files.length}\n`)];
  for (const f of files) parts.push(enc.encode(`${f.name} ${f.bytes.length}\n`), f.bytes, enc.encode('\n'));
  return concat(parts);
}

function keptVersion(bytes) {
  if (!bytes) return -1;
  const m = /^TELLORA-CLASS-LESSONS 1 (\d+) /.exec(new TextDecoder().decode(bytes.subarray(0, 64)));
  return m ? Number(m[1]) : -1;
}

// Takes the class's lessons from the server: stored as one file in one
// transaction, so the programs see the set before or this one, never half.
async function takeLessons(edition, code) {
  let r;
  try {
    // The page waits for them at its start: not for long.
    r = await fetch(API + 'classes/' + encodeURIComponent(code) + '/lessons',
      { cache: 'no-store', signal: AbortSignal.timeout(5000) });
  } catch (e) {
    return; // offline: the set taken before stays
  }
  if (r.status !== 200) return;
  const set = await r.json().catch(() => null);
  if (!set || !Number.isInteger(set.version) || set.version < 0 || !Array.isArray(set.files) || set.files.length > 25)
    return;
  if (set.version === keptVersion(edition.user.get('class.les'))) return;
  const files = [];
  for (const f of set.files) {
    if (!f || typeof f.name !== 'string' || !LESSON_FILE.test(f.name) || typeof f.data !== 'string') return;
    let bytes;
    try {
      bytes = Uint8Array.from(atob(f.data), (c) => c.charCodeAt(0));
    } catch (e) {
      return;
    }
    if (bytes.length > 65536) return;
    files.push({ name: f.name, bytes });
  }
  await edition.importFiles(new Map([['class.les', classLessonsFile(set.version, files)]]));
}

// Attaches the classroom to the edition: each completed quiz of the pupil
// signed in goes into the queue, and the queue is sent at start, after each
// quiz, when the browser is online again and later while records wait.
export function attachClassroom(edition) {
  const root = document.getElementById('classroom');
  if (!root || !('indexedDB' in window)) return null;
  const queue = new ResultQueue();
  let loaded = false;
  const panel = classroomPanel(root, queue, () => {
    if (loaded) takeLessons(edition, panel.signIn.code).catch(() => {});
  });
  edition.on('loaded', () => {
    loaded = true;
  });
  edition.on('result', ({ json }) => {
    const s = panel.signIn;
    if (!s) return; // no one signed in: nothing is recorded
    const record = { ...JSON.parse(json), class_code: s.code, pupil: s.pupil.id };
    queue.add(record).then(() => queue.send());
  });
  window.addEventListener('online', () => queue.send());
  // Only a page that the class's server served asks for a sign-in.
  fetch(API + 'status', { cache: 'no-store' })
    .then((r) => (r.ok ? r.json() : null))
    .then((s) => s && s.server === 'tellora-classroom')
    .catch(() => false)
    .then((here) => panel.start(here));
  queue.send();
  return {
    queue,
    panel,
    // Once the edition has loaded the user's files.
    takeLessons: () => (panel.signIn ? takeLessons(edition, panel.signIn.code).catch(() => {}) : Promise.resolve()),
  };
}
