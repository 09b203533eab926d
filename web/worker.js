// SPDX-License-Identifier: MIT
// The page's worker: the engine module (TagwrightEngine, in front of this script in engine.js)
// behind messages, so that a long or hostile document never holds up the page, which stops the
// worker when it takes too long.
//   in:  {id, name, bytes, kind, dialect, rules: {name, bytes} | null}
//   out: {ready: true, dialects: [{name, title}]}; for each message {id, started: true} when the
//        engine takes it up, then {id, parts: [Uint8Array...], milliseconds, preview} or
//        {id, message}; preview is the post as the forum shows it, an HTML document
"use strict";

const engineReady = TagwrightEngine();

function callEngine(engine, name, types, args) {
  return engine.ccall(name, "number", types, args);
}

function lastMessage(engine) {
  return engine.UTF8ToString(engine.ccall("tagwright_message", "number", [], []));
}

function loadRules(engine, request) {
  let path = "";
  if (!request.dialect) {
    // A rules file of one's own is read from the module's files, under its own name, so that
    // messages name it as tagwright-cli names it.
    const folder = "/rules";
    if (!engine.FS.analyzePath(folder).exists) engine.FS.mkdir(folder);
    path = folder + "/" + request.rules.name;
    engine.FS.writeFile(path, new Uint8Array(request.rules.bytes));
  }
  return callEngine(engine, "tagwright_load_rules", ["string", "string"], [request.dialect, path]);
}

function convert(engine, request) {
  const bytes = new Uint8Array(request.bytes);
  const at = engine._malloc(Math.max(bytes.length, 1));
  engine.HEAPU8.set(bytes, at);
  const started = performance.now();
  try {
    const failed = callEngine(engine, "tagwright_convert", ["string", "number", "number", "number"],
                              [request.name, at, bytes.length, request.kind]);
    const milliseconds = performance.now() - started;
    if (failed) return {id: request.id, message: lastMessage(engine)};
    const parts = [];
    const count = callEngine(engine, "tagwright_part_count", [], []);
    for (let i = 0; i < count; ++i) {
      const start = callEngine(engine, "tagwright_part", ["number"], [i]);
      const size = callEngine(engine, "tagwright_part_size", ["number"], [i]);
      parts.push(engine.HEAPU8.slice(start, start + size));
    }
    const preview = engine.UTF8ToString(callEngine(engine, "tagwright_preview", [], []));
    return {id: request.id, parts, milliseconds, preview};
  } finally {
    engine._free(at);
  }
}

// Requests that come while the module starts wait for it, in order.
self.onmessage = (event) => {
  const request = event.data;
  engineReady.then((engine) => {
    self.postMessage({id: request.id, started: true});
    let answer;
    try {
      answer = loadRules(engine, request) ? {id: request.id, message: lastMessage(engine)} : convert(engine, request);
    } catch (error) {
      // The module itself failed (out of memory, a trap): the page starts a new worker.
      answer = {id: request.id, message: String(error && error.message ? error.message : error), broken: true};
    }
    self.postMessage(answer, (answer.parts || []).map((part) => part.buffer));
  });
};

engineReady.then((engine) => {
  const dialects = [];
  const count = callEngine(engine, "tagwright_dialect_count", [], []);
  for (let i = 0; i < count; ++i) {
    dialects.push({
      name: engine.UTF8ToString(callEngine(engine, "tagwright_dialect_name", ["number"], [i])),
      title: engine.UTF8ToString(callEngine(engine, "tagwright_dialect_title", ["number"], [i])),
    });
  }
  self.postMessage({ready: true, dialects});
});
