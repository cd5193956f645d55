#!/usr/bin/env node
// The web edition's speed and size in headless Chromium, on localhost:
//
//   node bench/web_bench.js SITE
//
// - first visit: bytes transferred (compressed as the server sends them)
// - second visit: bytes and files fetched again from the network
// - navigation to the intro's first frame drawn
// - a program switch (exec) inside the module: from the old program's end to
//   the new one attached to the machine
// - idle main menu: the renderer's CPU over 10 s
// - the history menu (its horse animating): the renderer's CPU over 10 s
// - a key press to its frame drawn
//
// Needs web/test/node_modules (./run web-test installs it).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, openPage, runScript } = require('../web/test/browser');

async function cpuSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  const get = (n) => (metrics.find((m) => m.name === n) || { value: 0 }).value;
  return get('TaskDuration');
}

// CPU seconds used so far by the browser's renderer processes of this
// profile (user and system time, from /proc): what a busy machine does not
// inflate, unlike the tasks' durations.
function rendererCpuSeconds(profile) {
  let ticks = 0;
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes('--type=renderer') || !cmd.includes(profile)) continue;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch (e) {
      // a process that ended meanwhile
    }
  }
  return ticks / 100;
}

async function main() {
  const site = process.argv[2];
  if (!site) {
    console.error('usage: web_bench.js SITE');
    process.exit(2);
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tellora-bench-'));
  const stats = { requests: 0, bytes: 0 };
  const b = await launch(site, profile, { stats });
  const out = {};
  try {
    // First visit, with the service worker installing its cache.
    let page = await b.browser.newPage();
    await page.setViewport({ width: 1000, height: 800 });
    const t0 = Date.now();
    await page.goto(b.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.tellora && window.tellora.lastStamp !== -1, { polling: 'raf' });
    out.first_frame_ms = await page.evaluate(() => performance.now());
    out.first_frame_wall_ms = Date.now() - t0;
    await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      if (reg.active.state !== 'activated')
        await new Promise((r) => reg.active.addEventListener('statechange', r));
    });
    await new Promise((r) => setTimeout(r, 500));
    out.first_visit_bytes = stats.bytes;
    out.first_visit_requests = stats.requests;

    // Second visit: what comes from the network again.
    const before = { ...stats };
    await page.close();
    page = await b.browser.newPage();
    await page.setViewport({ width: 1000, height: 800 });
    await page.goto(b.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.tellora && window.tellora.lastStamp !== -1, { polling: 'raf' });
    out.second_visit_first_frame_ms = await page.evaluate(() => performance.now());
    out.second_visit_bytes = stats.bytes - before.bytes;
    out.second_visit_requests = stats.requests - before.requests;

    // Idle main menu in real time (the main program started as the menu
    // starts it again, without its intro), then the renderer's CPU over 10 s.
    await page.close();
    page = await openPage(b, { test: true });
    await page.evaluate(() => {
      window.tellora.realInput = false;
      window.tellora.start('tellora', ['tellora', 'nointro'], {});
    });
    await new Promise((r) => setTimeout(r, 3000));
    const cdp = await page.target().createCDPSession();
    await cdp.send('Performance.enable');
    const c0 = await cpuSeconds(cdp);
    const q0 = rendererCpuSeconds(profile);
    const w0 = Date.now();
    await new Promise((r) => setTimeout(r, 10000));
    const c1 = await cpuSeconds(cdp);
    const q1 = rendererCpuSeconds(profile);
    out.idle_menu_cpu_percent = (100 * (c1 - c0)) / ((Date.now() - w0) / 1000);
    out.idle_menu_renderer_process_cpu_percent = (100 * (q1 - q0)) / ((Date.now() - w0) / 1000);

    // Key to frame: Down moves the menu's bar; the time from the key event
    // to the frame that shows it.
    const keyMs = [];
    for (let i = 0; i < 10; i++) {
      const ms = await page.evaluate((up) => new Promise((resolve) => {
        const t = performance.now();
        const done = () => {
          window.tellora.listeners.frame = window.tellora.listeners.frame.filter((f) => f !== done);
          resolve(performance.now() - t);
        };
        window.tellora.on('frame', done);
        window.dispatchEvent(new KeyboardEvent('keydown', { code: up ? 'ArrowUp' : 'ArrowDown' }));
      }), i % 2 === 1);
      keyMs.push(ms);
      await new Promise((r) => setTimeout(r, 200));
    }
    keyMs.sort((a, c) => a - c);
    out.key_to_frame_ms_median = keyMs[5];
    out.key_to_frame_ms_max = keyMs[9];

    // The history menu, as the main menu starts it, in real time: its horse
    // animates, so the page draws and the module wakes for each step. The
    // main menu's page is closed first: only this page's renderer runs.
    await page.close();
    const hpage = await openPage(b, { test: true });
    await hpage.evaluate(() => {
      window.tellora.realInput = false;
      window.tellora.start('history', ['history.ovl'], {});
    });
    await new Promise((r) => setTimeout(r, 3000));
    const hcdp = await hpage.target().createCDPSession();
    await hcdp.send('Performance.enable');
    const frames0 = await hpage.evaluate(() => {
      window.benchFrames = 0;
      window.tellora.on('frame', () => window.benchFrames++);
      return 0;
    });
    const h0 = await cpuSeconds(hcdp);
    const p0 = rendererCpuSeconds(profile);
    const hw0 = Date.now();
    await new Promise((r) => setTimeout(r, 10000));
    const h1 = await cpuSeconds(hcdp);
    const p1 = rendererCpuSeconds(profile);
    const hs = (Date.now() - hw0) / 1000;
    out.history_menu_cpu_percent = (100 * (h1 - h0)) / hs;
    out.history_menu_renderer_process_cpu_percent = (100 * (p1 - p0)) / hs;
    out.history_menu_frames_per_s = ((await hpage.evaluate(() => window.benchFrames)) - frames0) / hs;
    await hpage.close();

    // Program switches in virtual time: the road through four execs.
    const tpage = await openPage(b, { test: true });
    await tpage.evaluate(() => {
      window.switches = [];
      let ended = 0;
      const end = window.tellora.programEnded.bind(window.tellora);
      window.tellora.programEnded = (M, inst, code) => {
        ended = performance.now();
        end(M, inst, code);
      };
      window.tellora.on('started', () => {
        if (ended) window.switches.push(performance.now() - ended);
      });
    });
    await runScript(tpage, { script: fs.readFileSync(path.join(__dirname, '../tests/web/road.keys'), 'utf8') });
    const sw = await tpage.evaluate(() => window.switches);
    out.exec_switch_ms = sw.map((v) => Math.round(v * 10) / 10);
    out.exec_switch_ms_max = Math.max(...sw);
  } finally {
    await b.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(JSON.stringify(out, null, 2));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
