// SPDX-License-Identifier: MIT
// A paste through the real X clipboard: xclip, another program, offers a corpus document's
// clipboard HTML under Xvfb, and Ctrl+V in a Chromium window with a display takes it into the
// page, as the window's own clipboard tests do with the window. Run under xvfb-run.
"use strict";
const assert = require("node:assert/strict");
const {spawn, spawnSync} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const {after, before, test} = require("node:test");
const {corpus, launch, openPage, parts, runCli, settle} = require("./browser");

let browser;
let offer;
before(async () => {
  assert.ok(process.env.DISPLAY, "no X display: run under xvfb-run");
  browser = await launch({headless: false});
});
after(async () => {
  offer?.kill();
  await browser?.close();
});

function offersHtml() {
  const targets = spawnSync("xclip", ["-o", "-selection", "clipboard", "-t", "TARGETS"], {encoding: "utf8"});
  return targets.status === 0 && targets.stdout.split("\n").includes("text/html");
}

test("Ctrl+V pastes what another program put on the X clipboard", async () => {
  const file = path.join(corpus, "html", "word2016-clip-multiple-styles.html");
  offer = spawn("xclip", ["-selection", "clipboard", "-t", "text/html", "-loops", "0", "-quiet"],
                {stdio: ["pipe", "ignore", "ignore"]});
  offer.stdin.end(fs.readFileSync(file));
  // xclip owns the clipboard once it has read all of its input; until then no one offers HTML.
  while (!offersHtml()) await new Promise((resolve) => setImmediate(resolve));
  const {page} = await openPage(browser);
  await page.focus("#paste-area");
  const shown = await settle(page, () => page.keyboard.down("Control").then(() => page.keyboard.press("KeyV"))
                                                   .then(() => page.keyboard.up("Control")));
  assert.equal(shown.error, "");
  const cli = runCli(["--dialect", "phpbb", path.basename(file)], path.dirname(file));
  assert.ok((await parts(page))[0].equals(cli.stdout));
  assert.match(await page.$eval("#source-name", (e) => e.textContent), /\(HTML\)$/);
});
