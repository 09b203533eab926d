// SPDX-License-Identifier: MIT
// The page: a document from the clipboard, a file or a drop, and a forum's rules, tagged by the
// engine in a worker (engine.js); the result shown, copied and downloaded, post by post when the
// forum's limit needs more than one.
"use strict";

const CLIPBOARD_RTF_TYPES = ["text/rtf", "application/rtf", "text/richtext"];
const OWN_RULES = "own-rules";
// A document the engine has not finished within this time is stopped, and the page goes on.
const TIME_LIMIT_MS = Number(new URLSearchParams(location.search).get("time-limit")) || 20000;
const KIND_FILE = 0, KIND_HTML = 1, KIND_TEXT = 2;

const element = (id) => document.getElementById(id);
const utf8 = new TextEncoder();
const fromUtf8 = new TextDecoder();

let worker = null;
let workerUrl = null;
let pending = null;     // the request the worker is on, with its timer
let nextId = 1;
let source = null;      // {name, bytes, kind, plainText}
let ownRules = null;    // {name, bytes}
let result = null;      // {parts, name}

function showError(message) {
  element("error").textContent = message;
  element("error").hidden = !message;
}

function say(message) {
  element("status").textContent = message;
}

function startWorker() {
  if (!workerUrl) {
    workerUrl = URL.createObjectURL(new Blob([globalThis.tagwrightWorkerSource], {type: "text/javascript"}));
  }
  worker = new Worker(workerUrl);
  worker.onmessage = (event) => (event.data.ready ? workerReady(event.data) : answered(event.data));
}

function workerReady(ready) {
  const forum = element("forum");
  if (forum.options.length <= 1) {
    forum.textContent = "";
    for (const dialect of ready.dialects) forum.add(new Option(dialect.title, dialect.name));
    forum.add(new Option("A rules file of your own…", OWN_RULES));
    forum.disabled = false;
  }
  // A worker started again after a stopped document waits for the next one.
  if (document.body.dataset.ready) return;
  document.body.dataset.ready = "true";
  document.body.dataset.readyAt = String(performance.now());
  convert();
}

function stopWorker() {
  worker.terminate();
  startWorker();
}

function rulesRequest() {
  const choice = element("forum").value;
  if (choice !== OWN_RULES) return {dialect: choice, rules: null};
  return ownRules ? {dialect: "", rules: {name: ownRules.name, bytes: ownRules.bytes.slice(0)}} : null;
}

function convert() {
  if (!worker || !source || !element("forum").value) return;
  const rules = rulesRequest();
  if (!rules) {
    say("Choose a rules file to tag the text with.");
    return settled();
  }
  if (pending) clearTimeout(pending.timer);
  const request = {id: nextId++, name: source.name, bytes: source.bytes.slice(0), kind: source.kind, ...rules};
  pending = {id: request.id, kind: request.kind, timer: null};
  say("Working…");
  worker.postMessage(request, [request.bytes.buffer]);
}

// The time limit counts from the moment the engine takes the document up.
function started() {
  pending.timer = setTimeout(() => {
    pending = null;
    stopWorker();
    showResult(null);
    showPreview(undefined);
    showError(`Stopped after ${TIME_LIMIT_MS / 1000} seconds: ${source.name} takes too long to read.`);
    say("");
    settled();
  }, TIME_LIMIT_MS);
}

function answered(answer) {
  if (!pending || answer.id !== pending.id) return;
  if (answer.started) return started();
  clearTimeout(pending.timer);
  const kind = pending.kind;
  pending = null;
  if (answer.broken) stopWorker();
  if (answer.message !== undefined) {
    // Clipboard HTML the reader refuses gives way to the clipboard's plain text, as in the window.
    if (kind === KIND_HTML && source.plainText !== null) {
      source = {name: source.name, bytes: utf8.encode(source.plainText), kind: KIND_TEXT, plainText: null};
      convert();
      return;
    }
    showResult(null);
    showPreview(undefined);
    showError(answer.message);
    say("");
    return settled();
  }
  showError("");
  document.body.dataset.engineMilliseconds = String(answer.milliseconds);
  showResult({parts: answer.parts, name: source.name});
  showPreview(answer.preview);
  say(`Tagged in ${Math.round(answer.milliseconds)} ms.`);
  settled();
}

// Counts the documents the page has finished with, for whoever waits on it (the tests).
function settled() {
  document.body.dataset.answers = String(Number(document.body.dataset.answers || 0) + 1);
}

function showResult(shown) {
  result = shown;
  const whole = shown ? fromUtf8.decode(shown.parts[0]) : "";
  element("bbcode").value = whole;
  element("copy").disabled = !shown;
  element("download").disabled = !shown;
  const posts = shown ? shown.parts.slice(1) : [];
  const buttons = element("post-buttons");
  buttons.textContent = "";
  element("posts").hidden = posts.length < 2;
  if (posts.length < 2) return;
  element("posts-note").textContent =
      `The post is longer than the forum takes: it is cut into ${posts.length} posts that each stand alone.`;
  posts.forEach((post, i) => {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = `Copy post ${i + 1} of ${posts.length}`;
    button.addEventListener("click", () => copy(fromUtf8.decode(post), `Post ${i + 1} of ${posts.length} copied.`));
    buttons.append(button);
  });
}

// The post as the forum shows it, in a frame that runs no script and reaches nothing.
function showPreview(html) {
  element("preview-section").hidden = html === undefined;
  element("preview").srcdoc = html ?? "";
}

async function copy(text, done) {
  try {
    await navigator.clipboard.writeText(text);
    say(done);
  } catch (error) {
    showError("The browser did not let the page copy: select the text and copy it with Ctrl+C.");
  }
}

function download() {
  const stem = result.name.replace(/\.[^.]*$/, "") || "post";
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([result.parts[0]], {type: "text/plain;charset=utf-8"}));
  link.download = `${stem}.txt`;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

function useSource(name, bytes, kind, plainText = null) {
  source = {name, bytes, kind, plainText};
  element("source-name").textContent = name;
  convert();
}

// What a paste or a drop offers: RTF first, then HTML, then plain text, as the window takes them.
function useTransfer(data, name) {
  for (const type of CLIPBOARD_RTF_TYPES) {
    const rtf = data.getData(type);
    if (rtf.startsWith("{\\rtf")) return useSource(`${name} (RTF)`, utf8.encode(rtf), KIND_FILE), true;
  }
  const plain = data.getData("text/plain");
  const html = data.getData("text/html");
  if (html) return useSource(`${name} (HTML)`, utf8.encode(html), KIND_HTML, plain || null), true;
  if (plain) return useSource(`${name} (plain text)`, utf8.encode(plain), KIND_TEXT), true;
  return false;
}

async function useFile(file) {
  useSource(file.name, new Uint8Array(await file.arrayBuffer()), KIND_FILE);
}

function wire() {
  const pasteArea = element("paste-area");
  pasteArea.addEventListener("paste", (event) => {
    if (useTransfer(event.clipboardData, "Pasted text")) {
      event.preventDefault();
      pasteArea.value = "";
    }
  });
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    pasteArea.classList.add("dropping");
  });
  document.addEventListener("dragleave", () => pasteArea.classList.remove("dropping"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    pasteArea.classList.remove("dropping");
    const file = event.dataTransfer.files[0];
    if (file) useFile(file);
    else useTransfer(event.dataTransfer, "Dropped text");
  });
  // Each input is emptied once read, so that choosing the same file again, edited, reads it again.
  element("document-file").addEventListener("change", async (event) => {
    const file = event.target.files[0];
    if (!file) return;
    await useFile(file);
    event.target.value = "";
  });
  element("forum").addEventListener("change", () => {
    element("rules-row").hidden = element("forum").value !== OWN_RULES;
    convert();
  });
  element("rules-file").addEventListener("change", async (event) => {
    const file = event.target.files[0];
    if (!file) return;
    ownRules = {name: file.name, bytes: new Uint8Array(await file.arrayBuffer())};
    event.target.value = "";
    element("rules-name").textContent = file.name;
    convert();
  });
  element("copy").addEventListener("click", () => copy(element("bbcode").value, "Post copied."));
  element("download").addEventListener("click", download);
  startWorker();
}

wire();
