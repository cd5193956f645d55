// The teacher's pages in Debian's Chromium (puppeteer-core of web/test):
// the real server on a free loopback port with a fresh database, a teacher
// who logs in, makes a class with hostile pupils' names, reads the results
// the pupils' devices posted, and prints the report to PDF.
//
//   node pages.js CASE SERVER OUTDIR       CASE: pages | report
//
// The screenshots and the PDF's pages (PNG through pdftoppm) stay in OUTDIR
// to be looked at. Exit 77: puppeteer-core is not installed (npm ci in web/test).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');

const [, , which, serverBin, outDir] = process.argv;
let puppeteer;
try {
  puppeteer = require(path.join(__dirname, '..', '..', 'web', 'test', 'node_modules', 'puppeteer-core'));
} catch (e) {
  console.log('puppeteer-core is not installed (npm ci in web/test): skipped');
  process.exit(77);
}
const CHROMIUM = process.env.TELLORA_CHROMIUM || '/usr/bin/chromium';
const PASSWORD = 'a teacher of twelve';
const HOSTILE = ['<script>window.pwned=1</script>', '"><img src=x onerror="window.pwned=2">', "سارة 'ق' & <b>"];

function check(ok, what) {
  if (!ok) throw new Error('FAIL: ' + what);
}

// The server, after its password was set, on a port of its choosing.
async function startServer(dir) {
  const db = path.join(dir, 'classroom.db');
  const set = spawnSync(serverBin, ['set-password', '--db', db], { input: `${PASSWORD}\n${PASSWORD}\n` });
  check(set.status === 0, 'set-password: ' + set.stderr);
  const child = spawn(serverBin, ['--db', db, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'],
    env: { ...process.env, TZ: 'UTC' } });
  const port = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/serving http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
  return { child, url: `http://127.0.0.1:${port}` };
}

function record(id, code, pupil, answers, started, bank = 'landex.qes') {
  const questions = answers.map(([number, chosen, right], i) => ({
    number, question: `سؤال رقم ${number}: ما عاصمة البلد ${i + 1}؟`, choices: ['دمشق', 'عمّان', 'الرباط'],
    chosen, right, correct: chosen === right,
  }));
  const nright = questions.filter((q) => q.correct).length;
  const end = new Date(Date.parse(started) + 150000 + 1000 * questions.length).toISOString().replace('.000', '');
  return { id, class_code: code, pupil, bank, question_count: questions.length,
    score: Math.ceil((100 * nright) / questions.length), grade: nright === questions.length ? 'ممتاز' : 'جيد',
    started, ended: end, questions };
}

async function post(url, body) {
  const res = await fetch(url + '/api/v1/results', { method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body) });
  check(res.status === 200, `a posted result was refused: ${res.status} ${await res.text()}`);
}

// The whole page: the viewport made as tall as the page (Chromium's
// full-page capture shifts a right-to-left page sideways).
async function shot(page, name) {
  const view = page.viewport();
  const height = await page.evaluate(() => document.documentElement.scrollHeight);
  await page.setViewport({ ...view, height: Math.max(view.height, height) });
  await page.screenshot({ path: path.join(outDir, name + '.png') });
  await page.setViewport(view);
}

async function submit(page, selector) {
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click(selector)]);
}

// Logs in, makes the class and its pupils through the pages; returns the code.
async function setUpClass(page, url) {
  await page.goto(url + '/teacher/', { waitUntil: 'load' });
  check(page.url().endsWith('/teacher/login'), 'the pages without a session lead to the login page');
  await shot(page, '1-login');
  await page.type('input[name=password]', 'wrong password');
  await submit(page, 'form button');
  check((await page.content()).includes('كلمة المرور غير صحيحة'), 'a wrong password is named');
  await page.goto(url + '/teacher/login', { waitUntil: 'load' });
  await page.type('input[name=password]', PASSWORD);
  await submit(page, 'form button');
  check(page.url().endsWith('/teacher/'), 'the login leads to the classes');
  const cookies = await page.cookies();
  const c = cookies.find((k) => k.name === 'tellora_teacher');
  check(c && c.httpOnly && c.sameSite === 'Strict', 'the session cookie is HttpOnly and SameSite=Strict');

  await page.type('input[name=name]', 'السابع <i>أ</i>');
  await submit(page, 'form.line button');
  for (const name of ['عمر', ...HOSTILE]) {
    await page.type('form[action$="/pupils"] input[name=name]', name);
    await submit(page, 'form[action$="/pupils"] button');
  }
  const code = await page.$eval('.code', (e) => e.textContent.trim());
  check(/^[A-Z2-9]{4}-[A-Z2-9]{4}$/.test(code), 'the class code is shown: ' + code);
  return code;
}

async function seedResults(url, code) {
  const cls = await (await fetch(`${url}/api/v1/classes/${code}`)).json();
  const ids = Object.fromEntries(cls.pupils.map((p) => [p.name, p.id]));
  check(cls.pupils.length === 4, 'the class has its four pupils');
  // Over five days: question 7 always wrong, question 3 wrong once.
  for (let d = 0; d < 5; ++d) {
    const day = `2027-01-0${d + 4}T08:${10 + d}:00Z`;
    await post(url, record(`omar-${d}-aaaa`, code, ids['عمر'],
      [[3, d === 0 ? 0 : 1, 1], [7, 0, 2], [12, 1, 1], [20, 2, 2]], day));
    await post(url, record(`hostile-${d}-bb`, code, ids[HOSTILE[1]], [[3, 1, 1], [7, 1, 2], [12, 1, 1]], day,
      d % 2 ? 'history.qes' : 'landex.qes'));
  }
  return ids;
}

async function pages(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('dialog', async (d) => { errors.push('a dialog opened: ' + d.message()); await d.dismiss(); });
  const code = await setUpClass(page, url);
  const ids = await seedResults(url, code);
  const classUrl = page.url();
  await page.reload({ waitUntil: 'load' });
  await shot(page, '2-class');

  // The hostile names are text on every page, never markup.
  const names = await page.$$eval('tbody td:first-child a', (as) => as.map((a) => a.textContent));
  for (const n of HOSTILE) check(names.includes(n), 'the name is shown as typed: ' + n);
  check(await page.$eval('h1', (e) => e.textContent) === 'السابع <i>أ</i>', 'the class name is text');
  check((await page.$$('img')).length === 0 && (await page.$$('main script')).length === 0,
    'no element came from a name');
  const dir = await page.$eval('html', (e) => [e.lang, e.dir]);
  check(dir[0] === 'ar' && dir[1] === 'rtl', 'the page is Arabic, right to left');

  await page.goto(classUrl + '/results', { waitUntil: 'load' });
  await shot(page, '3-results');
  const rows = await page.$$eval('tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  check(rows.length === 10, 'the results table has the ten quizzes: ' + rows.length);
  const omarFirst = rows.find((r) => r[0] === 'عمر' && r[2].startsWith('2027-01-04'));
  check(omarFirst && omarFirst[3] === '50٪' && omarFirst[5] === '2 من 4' && omarFirst[6] === '2:34',
    'a quiz row: score, right answers and time taken: ' + JSON.stringify(omarFirst));

  // One quiz opened: each question as seen, the answer chosen, the right one.
  await page.goto(classUrl + '/results', { waitUntil: 'load' });
  const link = await page.$$eval('tbody tr', (trs) => {
    const tr = trs.find((t) => t.cells[0].textContent === 'عمر' && t.cells[2].textContent.startsWith('2027-01-04'));
    return tr.querySelector('a[href*="/results/"]').href;
  });
  await page.goto(link, { waitUntil: 'load' });
  await shot(page, '4-quiz');
  const answers = await page.$$eval('tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  check(answers.length === 4, 'the quiz shows its four questions');
  check(answers[0][1].startsWith('سؤال رقم 3') && answers[0][3] === 'دمشق' && answers[0][4] === 'عمّان' &&
    answers[0][5] === 'خطأ', 'a wrong answer with the right one beside it: ' + JSON.stringify(answers[0]));
  check(answers[2][5] === 'صح', 'a right answer');

  await page.goto(classUrl + '/questions', { waitUntil: 'load' });
  await shot(page, '5-questions');
  const hardest = await page.$$eval('tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  // Question 7 of geography was never right (8 times), then question 7 of
  // history (twice); question 3 of geography was right 7 times of 8.
  check(hardest[0][1].startsWith('سؤال رقم 7') && hardest[0][1].includes('الجغرافيا') && hardest[0][3] === '8' &&
    hardest[0][5].includes('0٪'), 'question 7 is the hardest: ' + JSON.stringify(hardest[0]));
  check(hardest[1][1].includes('التاريخ') && hardest[1][3] === '2', 'then the same number in history');
  check(hardest[2][1].startsWith('سؤال رقم 3') && hardest[2][5].includes('88٪'), 'then question 3, 7 of 8');
  // Over the first day only, question 3 was right once in two.
  await page.goto(classUrl + '/questions?from=2027-01-04&to=2027-01-04', { waitUntil: 'load' });
  const day = await page.$$eval('tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  check(day[1][1].startsWith('سؤال رقم 3') && day[1][3] === '2' && day[1][5].includes('50٪'),
    'the period limits the questions: ' + JSON.stringify(day[1]));

  await page.goto(`${classUrl}/pupils/${ids[HOSTILE[1]]}`, { waitUntil: 'load' });
  await shot(page, '6-pupil');
  const chart = await page.$eval('svg.chart', (s) => ({ lines: s.querySelectorAll('polyline').length,
    dots: s.querySelectorAll('circle').length }));
  check(chart.lines === 2 && chart.dots === 5, 'the chart has a line for each subject: ' + JSON.stringify(chart));

  // The CSV, as the browser downloads it with the session (the pages'
  // policy lets no script of theirs fetch anything, so it comes from here).
  const session = (await page.cookies()).find((k) => k.name === 'tellora_teacher');
  const cookie = `tellora_teacher=${session.value}`;
  const res = await fetch(classUrl + '/results.csv', { headers: { Cookie: cookie } });
  const bytes = new Uint8Array(await res.arrayBuffer());
  check(bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf &&
    res.headers.get('content-type').startsWith('text/csv'), 'the CSV starts with the BOM');
  const lines = new TextDecoder().decode(bytes).replace(/^\ufeff/, '').trim().split('\r\n');
  check(lines.length === 11 && lines[0].startsWith('التلميذ,الاختبار'), 'the CSV has a header and ten lines');
  check(lines.some((l) => l.startsWith('"""><img src=x onerror=""window.pwned=2"">",')), 'quotes are doubled');

  // A change with the session but without the page's token is refused, and
  // changes nothing; so is one from another site's page.
  const forge = (csrf, origin) => fetch(classUrl + '/rename', { method: 'POST', redirect: 'manual',
    headers: { Cookie: cookie, Origin: origin, 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams({ name: 'forged', csrf }).toString() });
  const token = await page.$eval('input[name=csrf]', (e) => e.value);
  check((await forge('x', new URL(url).origin)).status === 403, 'a change without the CSRF token is refused');
  check((await forge(token, 'http://evil.example')).status === 403, 'a change from another origin is refused');
  await page.goto(classUrl, { waitUntil: 'load' });
  check(await page.$eval('h1', (e) => e.textContent) === 'السابع <i>أ</i>', 'the forged rename changed nothing');

  // Removing a pupil: the class page's link asks first; "no" keeps him,
  // the page's button removes him.
  const pupilsShown = () => page.$$eval('tbody tr td:first-child a', (as) => as.map((a) => a.textContent));
  const removeLink = `a[href$="/pupils/${ids[HOSTILE[2]]}/remove"]`;
  const before = await pupilsShown();
  await submit(page, removeLink);
  await shot(page, '8-remove-pupil');
  check((await page.$eval('main', (m) => m.textContent)).includes(`هل تريد حذف ${HOSTILE[2]} من الصف؟`),
    'the removal page names the pupil');
  await submit(page, 'form a');
  check(page.url() === classUrl && (await pupilsShown()).length === before.length, '"no" keeps the pupil');
  await submit(page, removeLink);
  await submit(page, 'main form button');
  const after = await pupilsShown();
  check(page.url() === classUrl && after.length === before.length - 1 && !after.includes(HOSTILE[2]),
    'the removal page\'s button removes the pupil: ' + JSON.stringify(after));

  const pwned = await page.evaluate(() => window.pwned);
  check(pwned === undefined && errors.length === 0, 'no script ran from a name: ' + errors.join('; '));
  await page.close();
}

async function report(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  const code = await setUpClass(page, url);
  await seedResults(url, code);
  const classUrl = page.url();
  await page.goto(classUrl + '/report', { waitUntil: 'load' });
  await page.emulateMediaType('print');
  await shot(page, '7-report-print');
  const pdfPath = path.join(outDir, 'report.pdf');
  await page.pdf({ path: pdfPath, format: 'A4', preferCSSPageSize: true, printBackground: true });
  const info = spawnSync('pdfinfo', [pdfPath], { encoding: 'utf8' });
  check(info.status === 0, 'pdfinfo reads the PDF');
  const pages = Number(/Pages:\s+(\d+)/.exec(info.stdout)[1]);
  const size = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(info.stdout);
  check(Math.abs(Number(size[1]) - 595.28) < 2 && Math.abs(Number(size[2]) - 841.89) < 2, 'A4 pages: ' + size[0]);
  // The class's page, then a page for each of the two pupils who took a
  // quiz; the two who took none are only in the class's table.
  check(pages === 3, 'the report has the class page and one for each pupil with quizzes: ' + pages);
  const text = spawnSync('pdftotext', ['-layout', pdfPath, '-'], { encoding: 'utf8' }).stdout;
  check(!text.includes('اطبع التقرير') && !text.includes('خروج'), 'the print leaves out the buttons and the menu');
  const ppm = spawnSync('pdftoppm', ['-png', '-r', '60', pdfPath, path.join(outDir, 'report-page')]);
  check(ppm.status === 0, 'pdftoppm draws the pages');
  await page.close();
}

(async () => {
  fs.mkdirSync(outDir, { recursive: true });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tellora-classroom-pages-'));
  const server = await startServer(dir);
  const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    `--user-data-dir=${path.join(dir, 'profile')}`];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: 'new', args: flags });
  let status = 0;
  try {
    if (which === 'pages') await pages(browser, server.url);
    else if (which === 'report') await report(browser, server.url);
    else throw new Error('no case ' + which);
    console.log(`${which}: passed (shots in ${outDir})`);
  } catch (e) {
    console.error(e.stack || e);
    status = 1;
  }
  await browser.close().catch(() => {});
  server.child.kill('SIGTERM');
  fs.rmSync(dir, { recursive: true, force: true });
  process.exit(status);
})();
