// SPDX-License-Identifier: MIT
// Hostile documents, written at run time as the engine's own hostile tests make them
// (tests/hostile_packages_test.cpp, tests/hostile_documents_test.cpp): a zip bomb, entity
// expansion, an external entity, XML and RTF nested deep, damaged XML.
"use strict";
const zlib = require("node:zlib");

// A zip header of `length` bytes: its signature, then from `at` the version needed and the
// deflate method, and the member's CRC, sizes and name length, laid out alike in both headers.
function headerOf(length, signature, at, data, packed, nameBytes) {
  const header = Buffer.alloc(length);
  header.writeUInt32LE(signature, 0);
  header.writeUInt16LE(20, at);
  header.writeUInt16LE(8, at + 4);
  header.writeUInt32LE(zlib.crc32(data), at + 10);
  header.writeUInt32LE(packed.length, at + 14);
  header.writeUInt32LE(data.length, at + 18);
  header.writeUInt16LE(nameBytes.length, at + 22);
  return header;
}

// A zip archive of deflated members, as zip_builder.h writes one with libzip.
function zipOf(members) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const [name, content] of members) {
    const data = Buffer.from(content, "utf8");
    const packed = zlib.deflateRawSync(data, {level: 9});
    const nameBytes = Buffer.from(name, "utf8");
    const local = headerOf(30, 0x04034b50, 4, data, packed, nameBytes);
    const central = headerOf(46, 0x02014b50, 6, data, packed, nameBytes);
    central.writeUInt16LE(20, 4);
    central.writeUInt32LE(offset, 42);
    locals.push(local, nameBytes, packed);
    centrals.push(central, nameBytes);
    offset += local.length + nameBytes.length + packed.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(members.length, 8);
  end.writeUInt16LE(members.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

const WORD = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"';

function docxOf(body) {
  return zipOf([["word/document.xml", `<?xml version="1.0"?><w:document ${WORD}><w:body>${body}</w:body></w:document>`]]);
}

function billionLaughs(root) {
  let doctype = '<!DOCTYPE r [<!ENTITY l0 "ha">';
  for (let i = 1; i < 10; ++i) doctype += `<!ENTITY l${i} "${`&l${i - 1};`.repeat(10)}">`;
  return `<?xml version="1.0"?>${doctype}]>${root}`;
}

// Each: a file name and its bytes.
function hostileFiles() {
  return [
    ["bomb.docx", zipOf([["word/document.xml", `<w:document ${WORD}><w:body>` + " ".repeat(64 << 20)]])],
    ["laughs.docx", zipOf([["word/document.xml", billionLaughs(
        `<w:document ${WORD}><w:body><w:p><w:r><w:t>&l9;</w:t></w:r></w:p></w:body></w:document>`)]])],
    ["external.docx", zipOf([["word/document.xml",
        '<?xml version="1.0"?><!DOCTYPE d [<!ENTITY x SYSTEM "file:///etc/passwd">]>' +
        `<w:document ${WORD}><w:body><w:p><w:r><w:t>&x;</w:t></w:r></w:p></w:body></w:document>`]])],
    ["deep.docx", docxOf("<w:sdt>".repeat(200000) + "<w:p><w:r><w:t>deep</w:t></w:r></w:p>" + "</w:sdt>".repeat(200000))],
    ["groups.rtf", Buffer.from("{\\rtf1 a" + "{".repeat(1000000) + "deep", "latin1")],
    ["damaged.docx", docxOf("<w:p><w:r><w:t>text</w:r></w:p>")],
    ["truncated.docx", docxOf("<w:p><w:r><w:t>text</w:t></w:r></w:p>").subarray(0, 60)],
  ];
}

module.exports = {hostileFiles, zipOf};
