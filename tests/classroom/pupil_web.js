// A pupil's tablet and the class's server, in Debian's Chromium
// (puppeteer-core of web/test): tellora-classroom on a free loopback port
// serves the web edition; the pupil gives the class code once, chooses a
// name, answers a quiz in examrun, and the teacher, logged in, sees the
// result with each answer. A pupil's name that looks like markup stays text.
//
//   node pupil_web.js CASE SERVER SITE        CASE: quiz | server_down
//
// server_down: the server is killed during the quiz and started again after
// it; the result waits on the device and arrives exactly once.
// KEEP=DIR keeps screenshots of the sign-in there. Exit 77: puppeteer-core is not installed (npm ci in web/test).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');

const [, , which, serverBin, site] = process.argv;
const webTest = path.join(__dirname, '..', '..', 'web', 'test');
let runScript;
try {
  require(path.join(webTest, 'node_modules', 'puppeteer-core'));
  ({ runScript } = require(path.join(webTest, 'browser.js')));
} catch (e) {
  console.log('puppeteer-core is not installed (npm ci in web/test): skipped');
  process.exit(77);
}
const puppeteer = require(path.join(webTest, 'node_modules', 'puppeteer-core'));
const CHROMIUM = process.env.TELLORA_CHROMIUM || '/usr/bin/chromium';
const PASSWORD = 'a teacher of twelve';
const HOSTILE = '"><img src=x onerror="window.pwned=1">';

function check(ok, what) {
  if (!ok) throw new Error('FAIL: ' + what);
}

// The server on `port` (0: one of its choosing); resolves with its port.
function startServer(db, port) {
  const child = spawn(serverBin, ['--db', db, '--port', String(port), '--site', site],
    { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, TZ: 'UTC' } });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/serving http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ child, port: Number(m[1]), url: `http://127.0.0.1:${m[1]}` });
    });
    child.on('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
}

function stopServer(server) {
  return new Promise((resolve) => {
    server.child.removeAllListeners('exit');
    server.child.on('exit', () => resolve());
    server.child.kill('SIGKILL');
  });
}

async function submit(page, selector) {
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click(selector)]);
}

// The teacher logs in and makes a class of two pupils; returns its code and
// the class page's address.
async function setUpClass(page, url) {
  await page.goto(url + '/teacher/login', { waitUntil: 'load' });
  await page.type('input[name=password]', PASSWORD);
  await submit(page, 'form button');
  await page.type('input[name=name]', 'الصف الخامس');
  await submit(page, 'form.line button');
  for (const name of ['سارة', 'عمر', HOSTILE]) {
    await page.type('form[action$="/pupils"] input[name=name]', name);
    await submit(page, 'form[action$="/pupils"] button');
  }
  const code = await page.$eval('.code', (e) => e.textContent.trim());
  return { code, classUrl: page.url() };
}

// The pupil's page: the code once, then a name from the class's list.
async function signIn(page, url, code) {
  await page.goto(url + '/?test=1', { waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 30000 });
  await page.waitForSelector('#classroom-code', { visible: true });
  if (process.env.KEEP) await page.screenshot({ path: path.join(process.env.KEEP, 'ask-code.png') });
  await page.type('#classroom-code', code.toLowerCase()); // any case does
  await page.click('#classroom-go');
  await page.waitForSelector('#classroom-names button');
  if (process.env.KEEP) await page.screenshot({ path: path.join(process.env.KEEP, 'names.png') });
  const names = await page.$$eval('#classroom-names button', (bs) => bs.map((b) => b.textContent));
  check(names.slice().sort().join(',') === ['سارة', 'عمر', HOSTILE].sort().join(','),
    'the class\u2019s names to choose from: ' + names);
  check(!(await page.$('#classroom img')) && !(await page.evaluate(() => window.pwned)), 'a name is text, never markup');
  const [sara] = await page.$x('//div[@id="classroom-names"]/button[text()="سارة"]');
  await sara.click();
  await page.waitForSelector('#classroom-who');
  check((await page.$eval('#classroom-who', (e) => e.textContent)).includes('سارة'), 'the pupil stands under the screen');
}

const QUIZ = ['key Enter', 'wait 1100'];
for (let i = 0; i < 10; i++) QUIZ.push('key Enter', 'wait 1100', 'key Space', 'wait 10');
QUIZ.push('wait 5000', 'key Enter', 'wait 1000', 'quit');

function takeQuiz(page, beforeInput = null) {
  return runScript(page, { script: QUIZ.join('\n') + '\n', program: 'examrun', args: ['landex.qes', 'landex.ovl'],
    time: '2027-01-04T08:10:00', beforeInput });
}

// The class's results as the teacher sees them, and the quiz opened.
async function teacherSees(page, classUrl) {
  await page.goto(classUrl + '/results', { waitUntil: 'load' });
  const links = await page.$$eval('tbody tr a[href*="/results/"]', (as) => as.map((a) => a.href));
  if (links.length !== 1) return { quizzes: links.length };
  await page.goto(links[0], { waitUntil: 'load' });
  const rows = await page.$$eval('tbody tr', (trs) => trs.map((tr) => ({
    question: tr.cells[1].firstChild.textContent,
    choices: [...tr.cells[2].querySelectorAll('li')].map((li) => li.textContent),
    chosenIndex: [...tr.cells[2].querySelectorAll('li')].findIndex((li) => li.classList.contains('chosen')),
    chosen: tr.cells[3].textContent, right: tr.cells[4].textContent, mark: tr.cells[5].textContent,
  })));
  const heading = await page.$eval('h1', (e) => e.textContent);
  return { quizzes: 1, rows, heading };
}

function checkAnswers(seen) {
  check(seen.quizzes === 1, 'the teacher sees one quiz: ' + seen.quizzes);
  check(seen.heading.includes('سارة'), 'the quiz is Sara\u2019s: ' + seen.heading);
  check(seen.rows.length === 10, 'each of the ten answers: ' + seen.rows.length);
  for (const r of seen.rows) {
    check(/^[\u0600-\u06FF][\u0600-\u06FF\u0660-\u0669 .:]*$/.test(r.question.trim()), 'a question in Arabic: ' + r.question);
    check(r.choices.length === 3 && r.chosenIndex === 0 && r.chosen === r.choices[0],
      'the first choice was taken each time: ' + JSON.stringify(r));
    check(r.choices.includes(r.right) && (r.mark === 'صح') === (r.chosen === r.right), 'right or wrong: ' + JSON.stringify(r));
  }
}

async function waiting(page, n) {
  await page.waitForFunction((k) => document.body.dataset.classroomWaiting === String(k), { timeout: 60000 }, n);
}

// Until the server has acknowledged n records of this page (the queue is
// empty before the quiz's record reaches it, too).
async function acknowledged(page, n) {
  await page.waitForFunction((k) => document.body.dataset.classroomAcknowledged === String(k), { timeout: 60000 }, n);
}

async function quiz(browser, db) {
  const server = await startServer(db, 0);
  try {
    const teacher = await browser.newPage();
    const { code, classUrl } = await setUpClass(teacher, server.url);
    const pupil = await browser.newPage();
    await pupil.setViewport({ width: 1000, height: 900 });
    await signIn(pupil, server.url, code);
    const run = await takeQuiz(pupil);
    check(run.code === 0, 'examrun ended normally: ' + run.code);
    await acknowledged(pupil, 1);
    await waiting(pupil, 0);
    checkAnswers(await teacherSees(teacher, classUrl));
    // The device keeps its sign-in: no code is asked again. At the start the
    // page takes the class's lessons (as the server's call gives them; here
    // answered by the test) into the one file history reads them from.
    await pupil.setRequestInterception(true);
    pupil.on('request', (req) => {
      if (!/\/api\/v1\/classes\/[^/]+\/lessons$/.test(req.url())) return req.continue();
      req.respond({ status: 200, contentType: 'application/json', body: JSON.stringify({ version: 3, files: [
        { name: 'lesson.sav', data: Buffer.from('1').toString('base64') },
        { name: 'a.hdr', data: Buffer.from('ab').toString('base64') }] }) });
    });
    await pupil.reload({ waitUntil: 'load' });
    await pupil.waitForSelector('#classroom-who');
    check(!(await pupil.$('#classroom-code')), 'the code is asked once per device');
    await pupil.waitForFunction(() => document.body.dataset.ready === '1');
    const kept = await pupil.evaluate(() => {
      const b = window.tellora.user.get('class.les');
      return b ? new TextDecoder().decode(b) : null;
    });
    check(kept === 'TELLORA-CLASS-LESSONS 1 3 2\nlesson.sav 1\n1\na.hdr 2\nab\n', 'the class\u2019s lessons kept: ' + kept);
    if (process.env.KEEP) await pupil.screenshot({ path: path.join(process.env.KEEP, 'signed-in.png') });

    // Removed from the class (through the teacher's question), the pupil's
    // next quiz is refused for good: the line under the screen says so.
    // Each page is brought to the front before it is clicked.
    await teacher.bringToFront();
    await teacher.goto(classUrl, { waitUntil: 'load' });
    const remove = await teacher.$$eval('tbody tr', (trs) => trs.filter((tr) => tr.cells[0].textContent === 'سارة')
      .map((tr) => tr.querySelector('a[href$="/remove"]').href));
    check(remove.length === 1, 'one removal link for Sara');
    await teacher.goto(remove[0], { waitUntil: 'load' });
    await submit(teacher, 'main form button');
    check(!(await teacher.content()).includes('سارة'), 'Sara is removed from the class page');
    await pupil.bringToFront();
    check(await pupil.evaluate(() => document.body.dataset.classroomRefused) === '0', 'nothing refused yet');
    const again = await takeQuiz(pupil);
    check(again.code === 0, 'examrun ended normally: ' + again.code);
    await pupil.waitForFunction(() => document.body.dataset.classroomRefused === '1', { timeout: 60000, polling: 100 });
    await waiting(pupil, 0);
    const line = await pupil.$eval('#classroom .queue', (e) => e.textContent);
    check(line.includes('نتائج لم يقبلها خادم الصف: 1 — أخبِر معلّمك'), 'the refused result is told: ' + line);
    if (process.env.KEEP) await pupil.screenshot({ path: path.join(process.env.KEEP, 'refused.png') });
  } finally {
    await stopServer(server);
  }
}

async function serverDown(browser, db) {
  let server = await startServer(db, 0);
  const port = server.port;
  const teacher = await browser.newPage();
  const { code, classUrl } = await setUpClass(teacher, server.url);
  const pupil = await browser.newPage();
  await signIn(pupil, server.url, code);
  // Killed in the middle of the quiz, its sixth question.
  const run = await takeQuiz(pupil, async (req, n) => {
    if (n === 8) await stopServer(server);
  });
  check(run.code === 0, 'examrun ended normally: ' + run.code);
  await waiting(pupil, 1); // the result waits on the device
  server = await startServer(db, port);
  try {
    await waiting(pupil, 0);
    // A fresh start of the page sends what waits again: nothing is left.
    await pupil.reload({ waitUntil: 'load' });
    await waiting(pupil, 0);
    await teacher.goto(server.url + '/teacher/login', { waitUntil: 'load' });
    if (teacher.url().endsWith('/login')) {
      await teacher.type('input[name=password]', PASSWORD);
      await submit(teacher, 'form button');
    }
    checkAnswers(await teacherSees(teacher, classUrl));
  } finally {
    await stopServer(server);
  }
}

(async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tellora-pupil-web-'));
  const db = path.join(dir, 'classroom.db');
  const set = spawnSync(serverBin, ['set-password', '--db', db], { input: `${PASSWORD}\n${PASSWORD}\n` });
  check(set.status === 0, 'set-password: ' + set.stderr);
  const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${path.join(dir, 'profile')}`];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: 'new', args: flags });
  let status = 0;
  try {
    if (which === 'quiz') await quiz(browser, db);
    else if (which === 'server_down') await serverDown(browser, db);
    else throw new Error('no case ' + which);
    console.log(`${which}: passed`);
  } catch (e) {
    console.error(e.stack || e);
    status = 1;
  }
  await browser.close().catch(() => {});
  fs.rmSync(dir, { recursive: true, force: true });
  process.exit(status);
})();
