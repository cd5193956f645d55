// The web edition's page: the monitor, keyboard, mouse and files of the
// suite's PC, and the run of its programs. The page is made of parts, each
// attached to the edition (edition.js, the loader and runner of the
// programs) and to the page (its message line): the input, the sound, the
// lessons' export and import. A part that follows the programs' runs (as a
// classroom's sign-in and result queue would) is one more module attached
// here the same way, listening to the edition's events ('started',
// 'ended', 'problem').
import { Speaker } from './audio.js';
import { attachClassroom } from './classroom.js';
import { Edition, HEIGHT } from './edition.js';
import { setUpInput, toggleFullScreen } from './input.js';
import { attachLessons } from './lessons_ui.js';
import { exposeForTests } from './test_hooks.js';

const message = (e) => String(e && e.message ? e.message : e);

// The suite's start, and the lesson editor that a teacher opens directly
// (?program=lessonedit, the page's button, the installed app's shortcut).
const SUITE = 'tellora';
const EDITOR = 'lessonedit';

function params() {
  const p = new URLSearchParams(location.search);
  return { test: p.get('test') === '1', program: p.get('program') === EDITOR ? EDITOR : SUITE };
}

// The page's address names the program shown, so that a reload (or a
// bookmark) opens it again.
function showAddress(program) {
  const url = new URL(location.href);
  if (program === EDITOR) url.searchParams.set('program', EDITOR);
  else url.searchParams.delete('program');
  if (url.href !== location.href) history.replaceState(null, '', url.href);
}

// The lines under the screen: what the page has to say, in Arabic and
// English. A failure stays there (a later note is added below it), its
// Arabic line right to left and its English line left to right, with the
// failure's own words (a file's name) kept apart from the Arabic.
function pageMessages() {
  const el = document.getElementById('message');
  let failures = [];
  const line = (text, lang) => {
    const p = document.createElement('div');
    p.textContent = text;
    if (lang) {
      p.lang = lang;
      p.dir = lang === 'ar' ? 'rtl' : 'ltr';
    }
    return p;
  };
  const show = (note) => {
    el.replaceChildren(...failures.flat(), ...(note ? [line(note)] : []));
    el.hidden = el.childNodes.length === 0;
  };
  return {
    report(text) {
      show(text);
    },
    fail(ar, en) {
      failures = failures.concat([[line(ar, 'ar'), line(en, 'en')]]);
      el.classList.add('failure');
      show(null);
    },
  };
}

const PROBLEMS = {
  storage: ['لم يحفظ المتصفح ملفاتك', 'The browser did not store your files'],
  crash: ['توقف البرنامج بخطأ', 'The program stopped with an error'],
  load: ['تعذّر تحميل تلورا', 'Tellora could not be loaded'],
};

// The picture's size on the page: the largest 4:3 box that fits the width
// and the height left above the touch row (when it is shown), in whole
// pixels. Rows a whole multiple of 350 (each screen row the same number of
// pixels) where that multiple fills at least nine tenths of the box.
export function pictureSize(availW, availH) {
  let h = Math.floor(Math.max(1, Math.min(availH, (availW * 3) / 4)));
  const whole = Math.floor(h / HEIGHT) * HEIGHT;
  if (whole > 0 && whole >= 0.9 * h) h = whole;
  return { width: Math.floor((h * 4) / 3), height: h };
}

function layout(canvas) {
  const box = canvas.parentElement.getBoundingClientRect();
  // Full screen is the picture's box alone, the picture in its middle.
  if (document.fullscreenElement === canvas.parentElement) {
    const size = pictureSize(box.width, box.height);
    canvas.style.width = size.width + 'px';
    canvas.style.height = size.height + 'px';
    return;
  }
  const touch = document.getElementById('touch-keys');
  const style = getComputedStyle(touch);
  const below = style.display === 'none' ? 0
    : touch.getBoundingClientRect().height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  const size = pictureSize(box.width, window.innerHeight - box.top - below - 4);
  canvas.style.width = size.width + 'px';
  canvas.style.height = size.height + 'px';
}

// Said once a new version of the edition has been stored while this page
// shows the old one; its button reloads, once no write of the files is in
// progress.
function announceNewVersion(edition, page) {
  if (document.getElementById('new-version')) return;
  const bar = document.createElement('div');
  bar.id = 'new-version';
  bar.className = 'note';
  const ar = document.createElement('span');
  ar.lang = 'ar';
  ar.textContent = 'نسخة جديدة من تلورا جاهزة. ';
  const en = document.createElement('span');
  en.lang = 'en';
  en.dir = 'ltr';
  en.textContent = 'A new version of Tellora is ready. ';
  const button = document.createElement('button');
  button.textContent = 'أعد التحميل / Reload';
  button.addEventListener('click', async () => {
    button.disabled = true;
    await edition.settled();
    location.reload();
  });
  bar.append(ar, en, button);
  document.getElementById('bar').after(bar);
}

async function main() {
  const canvas = document.getElementById('screen');
  const opts = params();
  const page = pageMessages();
  const edition = new Edition(canvas, { realInput: opts.test, journal: opts.test });
  const speaker = new Speaker(edition);
  exposeForTests(edition, speaker);
  const fail = (kind, text) => {
    const [ar, en] = PROBLEMS[kind];
    page.fail(`${ar}: \u2066${text}\u2069`, `${en}: ${text}`);
  };
  edition.on('problem', ({ kind, text }) => fail(kind, text));
  // A failure of the module that no call of ours catches (a trap after a
  // wait, say) ends the run it belongs to.
  const uncaught = (e) => {
    if (edition.instance) edition.crashed(edition.instance, e);
  };
  window.addEventListener('error', (e) => uncaught(e.error || e.message));
  window.addEventListener('unhandledrejection', (e) => uncaught(e.reason));
  const relayout = () => {
    layout(canvas);
    edition.present();
  };
  relayout();
  window.addEventListener('resize', relayout);
  // A new devicePixelRatio (a zoom, a move to another screen) without a
  // resize: the canvas's backing store follows it.
  // The media query tells at once where the browser reports the change;
  // a look once a second catches it where it does not (an emulated ratio).
  let ratio = window.devicePixelRatio;
  const ratioChanged = () => {
    if (window.devicePixelRatio === ratio) return;
    ratio = window.devicePixelRatio;
    relayout();
    followRatio();
  };
  const followRatio = () => {
    matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', ratioChanged, { once: true });
  };
  followRatio();
  setInterval(ratioChanged, 1000);
  // The touch row shown after a first tap takes its room below the picture.
  new MutationObserver(relayout).observe(document.body, { attributes: true, attributeFilter: ['class'] });
  document.addEventListener('fullscreenchange', relayout);
  setUpInput(edition, canvas, speaker);
  attachLessons(edition, page);
  const classroom = attachClassroom(edition);
  document.getElementById('fullscreen').addEventListener('click', () => toggleFullScreen(canvas.parentElement));
  const again = document.getElementById('again');
  const run = (program) => {
    again.hidden = true;
    showAddress(program);
    edition.start(program, [program]);
    canvas.focus();
  };
  again.addEventListener('click', () => run(SUITE));
  document.getElementById('lessonedit').addEventListener('click', () => {
    if (edition.instance && edition.program === EDITOR) canvas.focus();
    else run(EDITOR);
  });
  edition.on('ended', ({ code }) => {
    if (opts.test) return;
    // Back from the editor is the suite's start.
    if (edition.program === EDITOR && code === 0) run(SUITE);
    else again.hidden = false;
  });
  // Leaving the page (back, a closed tab, a reload) asks while the program
  // holds unsaved changes, as the desktop's editor asks before it ends.
  window.addEventListener('beforeunload', (e) => {
    if (!edition.unsaved) return;
    e.preventDefault();
    e.returnValue = '';
  });
  if ('serviceWorker' in navigator && !opts.test) {
    // A worker that takes over a page another one controlled brings a new
    // version: the page says so.
    const hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadController) announceNewVersion(edition, page);
    });
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  try {
    await edition.load();
  } catch (e) {
    fail('load', message(e));
    document.body.dataset.ready = 'failed';
    return;
  }
  if (edition.storageProblem)
    page.report('لا يحفظ هذا المتصفح الملفات / This browser keeps no files: ' + edition.storageProblem);
  // The class's lessons before the first program reads its files.
  edition.emit('loaded', {});
  if (classroom) await classroom.takeLessons();
  if (!opts.test) run(opts.program);
  document.body.dataset.ready = '1';
}

main();
