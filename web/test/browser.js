// SPDX-License-Identifier: MIT
// What the page's tests share: the machine's Chromium started over the DevTools protocol, the
// page opened from disk, and tagwright-cli run on the same input for the result to compare with.
"use strict";
const {execFileSync, spawnSync} = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "..", "..");
const pageFolder = path.resolve(process.env.TAGWRIGHT_PAGE || path.join(root, "build-web", "page"));
const cli = path.resolve(process.env.TAGWRIGHT_CLI || path.join(root, "build", "cli", "tagwright-cli"));
const corpus = path.resolve(root, "..", "shared", "corpus");
const pageUrl = "file://" + path.join(pageFolder, "index.html");
// Between two posts of tagwright-cli --split on standard output.
const POST_SEPARATOR = Buffer.from("\n\xFF\n", "latin1");

// The browser named by CHROMIUM, else chromium on PATH; nothing is ever downloaded.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

// Chromium without its background connections, which a closed network refuses; as root it cannot
// start without --no-sandbox, which no one else needs.
async function launch({headless = true} = {}) {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({executablePath: chromiumPath(), headless, args, userDataDir: fs.mkdtempSync(
      path.join(os.tmpdir(), "tagwright-chromium-"))});
}

// The page from disk, with every request it makes and every error it reports kept.
async function openPage(browser, query = "") {
  const page = await browser.newPage();
  const seen = {requests: [], errors: []};
  page.on("request", (request) => seen.requests.push(request.url()));
  page.on("pageerror", (error) => seen.errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") seen.errors.push(message.text());
  });
  await page.goto(pageUrl + query);
  await page.waitForSelector("body[data-ready]");
  return {page, seen};
}

async function answers(page) {
  return page.evaluate(() => Number(document.body.dataset.answers || 0));
}

// Runs `action` on the page and waits until the page has finished with the document it gave.
async function settle(page, action) {
  const before = await answers(page);
  await action();
  await page.waitForFunction((n) => Number(document.body.dataset.answers || 0) > n, {timeout: 120000}, before);
  return page.evaluate(() => ({
    bbcode: document.getElementById("bbcode").value,
    error: document.getElementById("error").hidden ? "" : document.getElementById("error").textContent,
  }));
}

// The bytes the page holds for its result (page.js's `result`): the whole text, then each post.
async function parts(page) {
  const encoded = await page.evaluate(() => (result ? result.parts : []).map((bytes) => {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }));
  return encoded.map((text) => Buffer.from(text, "base64"));
}

async function chooseForum(page, name) {
  return settle(page, () => page.select("#forum", name));
}

async function openFile(page, file) {
  const input = await page.$("#document-file");
  return settle(page, () => input.uploadFile(file));
}

// tagwright-cli's standard output and error for `args`, run in the folder of `cwd`.
function runCli(args, cwd) {
  const run = spawnSync(cli, args, {cwd, maxBuffer: 1 << 30});
  return {status: run.status, stdout: run.stdout, stderr: run.stderr.toString("utf8")};
}

function dialectNames() {
  return execFileSync(cli, ["--dialect", "help"], {encoding: "utf8"}).trim().split("\n").map((line) => line.split(/\s+/)[0]);
}

function corpusFiles() {
  const files = [];
  for (const kind of ["rtf", "docx", "odt", "html"]) {
    const folder = path.join(corpus, kind);
    for (const name of fs.readdirSync(folder).sort()) {
      if (!name.endsWith(".md")) files.push(path.join(folder, name));
    }
  }
  return files;
}

module.exports = {POST_SEPARATOR, chooseForum, cli, corpus, corpusFiles, dialectNames, launch, openFile, openPage,
                  pageUrl, parts, root, runCli, settle};
