#!/usr/bin/env node
// Runs an input script on the web edition in the system's Chromium, headless:
// the script's keys and clicks are given through the DevTools protocol as
// real browser input (the page's own handlers store them), its waits and
// shots are taken by the module as on the desktop, in virtual time. Writes
// the shots into OUTDIR and the run's journal as OUTDIR/journal.txt.
//
//   node drive.js SITE SCRIPT OUTDIR [PROGRAM ARG...]
//     --layout arabic   the keys as an Arabic keyboard layout sends them
//     --time T          TELLORA_TIME of the run
//     --reload          reload the page before the run (the user's files
//                       are kept in the browser's profile of the session)
//     --profile DIR     the browser's profile (kept between invocations)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, openPage, runScript } = require('./browser');

async function main() {
  const argv = process.argv.slice(2);
  const opts = { layout: 'latin', time: null, profile: null };
  const rest = [];
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--layout') opts.layout = argv[++i];
    else if (argv[i] === '--time') opts.time = argv[++i];
    else if (argv[i] === '--profile') opts.profile = argv[++i];
    else rest.push(argv[i]);
  }
  const [site, scriptFile, outDir, program = 'tellora', ...args] = rest;
  if (!site || !scriptFile || !outDir) {
    console.error('usage: drive.js SITE SCRIPT OUTDIR [PROGRAM ARG...] [--layout arabic] [--time T] [--profile DIR]');
    process.exit(2);
  }
  const script = fs.readFileSync(scriptFile, 'utf8');
  fs.mkdirSync(outDir, { recursive: true });
  const profile = opts.profile || fs.mkdtempSync(path.join(os.tmpdir(), 'tellora-chromium-'));
  const b = await launch(site, profile);
  try {
    const page = await openPage(b, { test: true });
    const result = await runScript(page, { script, program, args, layout: opts.layout, time: opts.time });
    for (const [name, bytes] of Object.entries(result.files)) fs.writeFileSync(path.join(outDir, name), bytes);
    for (const line of result.stderr) console.error(line);
    process.exitCode = result.code;
  } finally {
    await b.close();
    if (!opts.profile) fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('tellora web-test:', e && e.stack ? e.stack : e);
  process.exit(3);
});
