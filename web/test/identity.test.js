// SPDX-License-Identifier: MIT
// Every corpus document under every preset gives in the page the bytes tagwright-cli writes,
// whole and cut into posts (--split), or the message tagwright-cli gives.
"use strict";
const assert = require("node:assert/strict");
const path = require("node:path");
const {after, before, test} = require("node:test");
const {POST_SEPARATOR, chooseForum, corpusFiles, dialectNames, launch, openFile, openPage, parts, runCli} =
    require("./browser");

let browser;
let page;
before(async () => {
  browser = await launch();
  ({page} = await openPage(browser));
});
after(() => browser?.close());

test("the page gives tagwright-cli's output for every corpus document and preset", async () => {
  const dialects = dialectNames();
  let compared = 0;
  let forum = await page.$eval("#forum", (select) => select.value);
  for (const file of corpusFiles()) {
    const name = path.basename(file);
    // The file opens under the forum chosen last, and that forum is compared first.
    const opened = await openFile(page, file);
    const order = [forum, ...dialects.filter((dialect) => dialect !== forum)];
    for (const dialect of order) {
      const shown = dialect === forum ? opened : await chooseForum(page, dialect);
      forum = dialect;
      const whole = runCli(["--dialect", dialect, name], path.dirname(file));
      if (whole.status !== 0) {
        assert.equal(shown.error, whole.stderr.replace(/^tagwright-cli: /, "").trimEnd(), `${name} ${dialect}`);
        continue;
      }
      const [text, ...posts] = await parts(page);
      assert.ok(text.equals(whole.stdout), `${name} ${dialect}: the page's text differs from tagwright-cli's`);
      const split = runCli(["--dialect", dialect, "--split", name], path.dirname(file));
      if (split.status === 0) {
        assert.ok(Buffer.concat(posts.flatMap((post, k) => (k ? [POST_SEPARATOR, post] : [post]))).equals(split.stdout),
                  `${name} ${dialect}: the page's posts differ from tagwright-cli --split's`);
      } else {
        assert.equal(posts.length, 0, `${name} ${dialect}: posts where the preset has no post limit`);
      }
      ++compared;
    }
  }
  assert.ok(compared > 0);
});
