(function () {
  const out = [];
  const inline = (display) => display.startsWith("inline") || display === "contents" || display === "ruby";
  function decorations(element) {
    let underline = false, strike = false;
    for (let e = element; e && e.nodeType === 1; e = e.parentElement) {
      const line = getComputedStyle(e).textDecorationLine;
      if (line.includes("underline")) underline = true;
      if (line.includes("line-through")) strike = true;
      if (!inline(getComputedStyle(e).display) && e.parentElement && getComputedStyle(e).display.startsWith("inline-")) break;
    }
    return [underline, strike];
  }
  function format(element) {
    const cs = getComputedStyle(element);
    let style = 0;
    if (parseInt(cs.fontWeight, 10) >= 600) style |= 1;
    if (/italic|oblique/.test(cs.fontStyle)) style |= 2;
    const [underline, strike] = decorations(element);
    if (underline) style |= 4;
    if (strike) style |= 8;
    const rgb = cs.color.match(/[\d.]+/g).map(Number);
    return [style, parseFloat(cs.fontSize) * 0.75, rgb[0], rgb[1], rgb[2]];
  }
  function walk(node) {
    if (node.nodeType === 3) {
      const element = node.parentElement;
      const cs = getComputedStyle(element);
      if (cs.visibility === "hidden") return;
      let text = node.data;
      if (!/pre/.test(cs.whiteSpace)) text = text.replace(/[ \t\n\r\f]+/g, " ");
      if (text) out.push([text, format(element)]);
      return;
    }
    if (node.nodeType !== 1) return;
    if (["SCRIPT", "STYLE", "HEAD", "TEMPLATE", "NOSCRIPT"].includes(node.tagName)) return;
    const cs = getComputedStyle(node);
    if (cs.display === "none") return;
    if (node.tagName === "BR") { out.push(["\n", null]); return; }
    const block = !inline(cs.display);
    if (block) out.push(["\n", null]);
    for (const child of node.childNodes) walk(child);
    if (block) out.push(["\n", null]);
    if (cs.display === "table-cell") out.push(["\t", null]);
  }
  walk(document.body);
  const pre = document.createElement("pre");
  pre.textContent = "TAGWRIGHT-FORMATS " + btoa(unescape(encodeURIComponent(JSON.stringify(out)))) + " END";
  document.documentElement.appendChild(pre);
})();
