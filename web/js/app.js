// The web edition's page: the monitor, keyboard, mouse and files of the
// suite's PC, and the run of its programs. The page is made of parts, each
// attached to the edition (edition.js, the loader and runner of the
// programs) and to the page (its message line): the input, the sound, the
// lessons' export and import. A part that follows the programs' runs (as a
// classroom's sign-in and result queue would) is one more module attached
// here the same way, listening to the edition's events ('started',
// 'ended', 'problem').
import { Speaker } from './audio.js';
import { Edition, HEIGHT } from './edition.js';
import { setUpInput, toggleFullScreen } from './input.js';
import { attachLessons } from './lessons_ui.js';
import { exposeForTests } from './test_hooks.js';

const message = (e) => String(e && e.message ? e.message : e);

function params() {
  const p = new URLSearchParams(location.search);
  return { test: p.get('test') === '1' };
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
  layout(canvas);
  window.addEventListener('resize', () => {
    layout(canvas);
    edition.present();
  });
  document.addEventListener('fullscreenchange', () => setTimeout(() => edition.present(), 50));
  setUpInput(edition, canvas, speaker);
  attachLessons(edition, page);
  document.getElementById('fullscreen').addEventListener('click', () => toggleFullScreen(canvas));
  const again = document.getElementById('again');
  again.addEventListener('click', () => {
    again.hidden = true;
    edition.start('tellora', ['tellora']);
  });
  edition.on('ended', () => {
    if (!opts.test) again.hidden = false;
  });
  if ('serviceWorker' in navigator && !opts.test) navigator.serviceWorker.register('sw.js').catch(() => {});
  try {
    await edition.load();
  } catch (e) {
    fail('load', message(e));
    document.body.dataset.ready = 'failed';
    return;
  }
  if (edition.storageProblem)
    page.report('لا يحفظ هذا المتصفح الملفات / This browser keeps no files: ' + edition.storageProblem);
  if (!opts.test) edition.start('tellora', ['tellora']);
  document.body.dataset.ready = '1';
}

main();
