// SPDX-License-Identifier: MIT
// The page in the machine's Chromium: opened from disk with nothing fetched, the preview, a paste,
// the download, a drop, a rules file of one's own with its posts and copy buttons, hostile files, the time
// limit, the keyboard, a phone's width, and an accessibility scan.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {after, before, test} = require("node:test");
const {POST_SEPARATOR, corpus, launch, openFile, openPage, pageUrl, parts, root, runCli, settle} =
    require("./browser");
const {hostileFiles} = require("./hostile_files");

const work = fs.mkdtempSync(path.join(os.tmpdir(), "tagwright-page-"));
const example = path.join(root, "examples", "example.rtf");
let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
  fs.rmSync(work, {recursive: true, force: true});
});

function cliText(args, file) {
  const run = runCli([...args, path.basename(file)], path.dirname(file));
  assert.equal(run.status, 0, run.stderr);
  return run.stdout;
}

// Dispatches a paste (or, with `type` "drop", a drop) carrying `flavours` on the paste area.
function transfer(page, type, flavours) {
  return settle(page, () => page.evaluate((type, flavours) => {
    const data = new DataTransfer();
    for (const [flavour, text] of Object.entries(flavours)) data.setData(flavour, text);
    const target = document.getElementById("paste-area");
    const event = type === "paste" ? new ClipboardEvent("paste", {clipboardData: data, bubbles: true, cancelable: true})
                                   : new DragEvent("drop", {dataTransfer: data, bubbles: true, cancelable: true});
    target.dispatchEvent(event);
  }, type, flavours));
}

test("opened from disk it asks for its own files only and reports no error", async () => {
  const {page, seen} = await openPage(browser);
  await openFile(page, example);
  const folder = pageUrl.slice(0, pageUrl.lastIndexOf("/") + 1);
  assert.deepEqual(seen.requests.filter((url) => !url.startsWith(folder) && !url.startsWith("blob:")), []);
  assert.deepEqual(seen.errors, []);
  assert.deepEqual(await page.$$eval("#forum option", (options) => options.map((option) => option.textContent)),
                   ["phpBB 3.3", "vBulletin 5", "XenForo 2", "SMF 2.1", "MyBB 1.8", "Steam", "Nexus Mods",
                    "A rules file of your own…"]);
  await page.close();
});

test("the preview frame shows the post as the forum does, and runs nothing", async () => {
  const {page} = await openPage(browser);
  await openFile(page, example);
  assert.equal(await page.$eval("#preview", (frame) => frame.getAttribute("sandbox")), "");
  const frame = page.frames().find((candidate) => candidate.url() === "about:srcdoc");
  await frame.waitForSelector("b");
  assert.deepEqual(await frame.$$eval("b", (bold) => bold.map((b) => b.textContent)), ["bold", "bold italic", "red bold"]);
  assert.equal(await frame.$eval("body", (body) => body.innerText.split("\n")[0]),
               "Tagwright turns formatting into tags: bold, italic, red and big text.");
  await page.close();
});

test("a paste takes the clipboard's RTF, else its HTML, else its text, as a file of it reads", async () => {
  const {page} = await openPage(browser);
  const html = ["gdocs-clip-basic.html", "lo63-clip-font-sizes.html", "word2016-clip-multiple-styles.html"];
  for (const name of html) {
    const file = path.join(corpus, "html", name);
    await transfer(page, "paste", {"text/html": fs.readFileSync(file, "utf8"), "text/plain": "plain"});
    assert.ok((await parts(page))[0].equals(cliText(["--dialect", "phpbb"], file)), name);
  }
  const rtf = path.join(corpus, "rtf", "google-docs-list.rtf");
  await transfer(page, "paste", {"text/rtf": fs.readFileSync(rtf, "latin1"), "text/html": "<b>not this</b>"});
  assert.ok((await parts(page))[0].equals(cliText(["--dialect", "phpbb"], rtf)));
  const shown = await transfer(page, "paste", {"text/plain": "[b]as typed[/b]"});
  assert.equal(shown.bbcode, "[[b][/b]b]as typed[[b][/b]/b]");
  await page.close();
});

test("the download is the text tagwright-cli writes, named after the document", async () => {
  const {page} = await openPage(browser);
  const folder = fs.mkdtempSync(path.join(work, "downloads-"));
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: folder, eventsEnabled: true});
  const completed = new Promise((resolve) => session.on("Browser.downloadProgress", (progress) => {
    if (progress.state === "completed") resolve();
  }));
  await openFile(page, example);
  await page.click("#download");
  await completed;
  const saved = path.join(folder, "example.txt");
  assert.ok(fs.readFileSync(saved).equals(cliText(["--dialect", "phpbb"], example)));
  await page.close();
});

test("a dropped file reads as the file itself", async () => {
  const {page} = await openPage(browser);
  const file = path.join(corpus, "docx", "lo53-various.docx");
  await page.select("#forum", "xenforo");
  const shown = await settle(page, () => page.evaluate((base64, name) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const data = new DataTransfer();
    data.items.add(new File([bytes], name));
    document.getElementById("paste-area").dispatchEvent(new DragEvent("drop", {dataTransfer: data, bubbles: true}));
  }, fs.readFileSync(file).toString("base64"), path.basename(file)));
  assert.equal(shown.error, "");
  assert.ok((await parts(page))[0].equals(cliText(["--dialect", "xenforo"], file)));
  await page.close();
});

test("a rules file of one's own cuts posts as --split does, and each copies alone", async () => {
  const context = browser.defaultBrowserContext();
  await context.overridePermissions("file://", ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  const rules = path.join(work, "Forum.ini");
  fs.writeFileSync(rules, fs.readFileSync(path.join(root, "dialects", "phpbb.ini"), "utf8")
                             .replace(/PostLimit\n[^\n]*/, "PostLimit\n400 characters"));
  const file = path.join(corpus, "html", "gdocs-clip-basic.html");
  const expected = cliText(["-r", rules, "--split"], file);
  const {page} = await openPage(browser);
  await page.select("#forum", "own-rules");
  await openFile(page, file);
  const rulesInput = await page.$("#rules-file");
  await settle(page, () => rulesInput.uploadFile(rules));
  const [text, ...posts] = await parts(page);
  assert.ok(text.equals(cliText(["-r", rules], file)));
  assert.ok(posts.length > 1);
  assert.ok(Buffer.concat(posts.flatMap((post, k) => (k ? [POST_SEPARATOR, post] : [post]))).equals(expected));
  const labels = await page.$$eval("#post-buttons button", (buttons) => buttons.map((b) => b.textContent));
  assert.deepEqual(labels, posts.map((_, k) => `Copy post ${k + 1} of ${posts.length}`));
  for (const [k, post] of posts.entries()) {
    await page.click(`#post-buttons button:nth-child(${k + 1})`);
    await page.waitForFunction((k) => document.getElementById("status").textContent.startsWith(`Post ${k + 1} of`), {}, k);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), post.toString("utf8"));
  }
  await page.click("#copy");
  await page.waitForFunction(() => document.getElementById("status").textContent === "Post copied.");
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), text.toString("utf8"));
  // A fault in the rules file is the engine's own message, naming the file as tagwright-cli does.
  fs.writeFileSync(rules, "#Option\nNesting\nyes\n");
  const shown = await settle(page, () => rulesInput.uploadFile(rules));
  assert.equal(shown.error, runCli(["-r", "Forum.ini", example], work).stderr.replace(/^tagwright-cli: /, "").trimEnd());
  await page.close();
});

test("hostile files end with tagwright-cli's message or result, and the page goes on working", async () => {
  const {page} = await openPage(browser);
  for (const [name, bytes] of hostileFiles()) {
    const file = path.join(work, name);
    fs.writeFileSync(file, bytes);
    const shown = await openFile(page, file);
    const cli = runCli(["--dialect", "phpbb", name], work);
    if (cli.status === 0) {
      assert.equal(shown.error, "", name);
      assert.ok((await parts(page))[0].equals(cli.stdout), name);
    } else {
      assert.equal(shown.error, cli.stderr.replace(/^tagwright-cli: /, "").trimEnd(), name);
    }
    fs.rmSync(file);
  }
  const shown = await openFile(page, example);
  assert.equal(shown.error, "");
  assert.ok((await parts(page))[0].equals(cliText(["--dialect", "phpbb"], example)));
  await page.close();
});

test("a document past the time limit is stopped, and the next one is read", async () => {
  const {page} = await openPage(browser, "?time-limit=50");
  const big = path.join(work, "big.rtf");
  fs.writeFileSync(big, "{\\rtf1 " + "{\\b bold} {\\i italic} plain\\par ".repeat(400000) + "}");
  const stopped = await openFile(page, big);
  assert.equal(stopped.error, "Stopped after 0.05 seconds: big.rtf takes too long to read.");
  const next = await openFile(page, example);
  assert.equal(next.error, "");
  assert.ok((await parts(page))[0].equals(cliText(["--dialect", "phpbb"], example)));
  await page.close();
});

test("the keyboard alone reaches every control and changes the forum", async () => {
  const {page} = await openPage(browser);
  await openFile(page, example);
  const reached = [];
  for (let i = 0; i < 8; ++i) {
    await page.keyboard.press("Tab");
    reached.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(reached.slice(0, 5), ["paste-area", "document-file", "forum", "bbcode", "copy"]);
  assert.equal(reached[5], "download");
  await page.focus("#forum");
  const shown = await settle(page, () => page.keyboard.press("ArrowDown"));
  assert.equal(await page.$eval("#forum", (select) => select.value), "vbulletin");
  assert.equal(shown.bbcode, cliText(["--dialect", "vbulletin"], example).toString("utf8"));
  await page.close();
});

test("on a phone's width nothing reaches past the screen", async () => {
  const {page} = await openPage(browser);
  await page.setViewport({width: 360, height: 740, isMobile: true});
  await openFile(page, example);
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 360));
  await page.close();
});

test("axe-core finds no accessibility violation, with a result and post buttons shown", async () => {
  const page = await browser.newPage();
  // The scanner is put into the page from outside, which the page's own policy forbids.
  await page.setBypassCSP(true);
  await page.goto(pageUrl);
  await page.waitForSelector("body[data-ready]");
  const rules = path.join(work, "Short.ini");
  fs.writeFileSync(rules, "#Option\nNesting\nnested\n#Option\nPostLimit\n200 characters\n#Style\nBold\nb\n");
  await page.select("#forum", "own-rules");
  await openFile(page, path.join(corpus, "html", "gdocs-clip-basic.html"));
  await settle(page, async () => (await page.$("#rules-file")).uploadFile(rules));
  assert.ok(await page.$eval("#post-buttons", (buttons) => buttons.children.length > 1));
  await page.addScriptTag({path: require.resolve("axe-core/axe.min.js")});
  const scan = await page.evaluate(async () => {
    const found = await axe.run(document);
    return {passes: found.passes.length, violations: found.violations.map((v) => `${v.id}: ${v.help}`)};
  });
  assert.deepEqual(scan.violations, []);
  assert.ok(scan.passes > 0, "the scan checked nothing");
  await page.close();
});
