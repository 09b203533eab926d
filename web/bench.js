// SPDX-License-Identifier: MIT
// The web build's figures on this machine: the engine tagging the bench's 1 MB RTF with the phpBB
// preset in Chromium (time inside the worker) against native tagwright-cli (whole runs), the time
// until the page opened from disk is interactive and its engine ready, and the size of the
// engine and the page's script, plain and compressed.
//   node web/bench.js        (after both builds and npm ci --prefix web/test; RUNS=9 runs of each)
"use strict";
const {execFileSync} = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const {cli, launch, openFile, openPage, pageUrl, root} = require("./test/browser");

const runs = Number(process.env.RUNS || 9);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "tagwright-web-bench-"));
  const rtf = path.join(work, "doc1.rtf");
  fs.writeFileSync(rtf, execFileSync(path.join(root, "build", "bench", "generate_rtf"), ["1"], {maxBuffer: 1 << 28}));
  const native = [];
  for (let i = 0; i < runs; ++i) {
    const started = process.hrtime.bigint();
    execFileSync(cli, ["--dialect", "phpbb", rtf], {maxBuffer: 1 << 28});
    native.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  const browser = await launch();
  const first = [];
  const engine = [];
  const interactive = [];
  const ready = [];
  for (let i = 0; i < runs; ++i) {
    const {page} = await openPage(browser);
    const timing = await page.evaluate(() => {
      const [navigation] = performance.getEntriesByType("navigation");
      return {interactive: navigation.domInteractive, ready: Number(document.body.dataset.readyAt)};
    });
    interactive.push(timing.interactive);
    ready.push(timing.ready);
    await openFile(page, rtf);
    first.push(Number(await page.evaluate(() => document.body.dataset.engineMilliseconds)));
    await openFile(page, rtf);
    engine.push(Number(await page.evaluate(() => document.body.dataset.engineMilliseconds)));
    await page.close();
  }
  await browser.close();
  fs.rmSync(work, {recursive: true, force: true});
  const folder = path.dirname(new URL(pageUrl).pathname);
  const shipped = ["engine.js", "page.js"].map((name) => fs.readFileSync(path.join(folder, name)));
  const whole = Buffer.concat(shipped);
  console.log(`1 MB RTF, phpBB preset, median of ${runs}:`);
  console.log(`  native tagwright-cli (whole run)   ${median(native).toFixed(1)} ms`);
  console.log(`  engine in Chromium (worker), first ${median(first).toFixed(1)} ms  (${(median(first) / median(native)).toFixed(2)}x)`);
  console.log(`  engine in Chromium (worker), again ${median(engine).toFixed(1)} ms  (${(median(engine) / median(native)).toFixed(2)}x)`);
  console.log(`page opened from disk: interactive ${median(interactive).toFixed(0)} ms, engine ready ${median(ready).toFixed(0)} ms`);
  console.log(`engine.js + page.js: ${whole.length} bytes, gzip -9 ${zlib.gzipSync(whole, {level: 9}).length}, ` +
              `brotli ${zlib.brotliCompressSync(whole).length}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
