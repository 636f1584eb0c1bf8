#!/usr/bin/env node
// Parses the server scripts with a T-SQL parser, batch by batch (batches end at a line "GO").
// The parser is lenient and knows only part of T-SQL (no CREATE VIEW, CREATE FUNCTION, SET or
// RETURN: it reads them as loose words), so those batches are checked piece by piece:
//   - a view: its SELECT (the schema comparison test checks the column list);
//   - a function: its parameters and return type as a DECLARE, then each statement of its body
//     (one statement per line ending in ';'), RETURN x as SELECT x, IF c s as the condition in a
//     WHERE and then s.
// Anything the parser reads only as loose words (no known statement type) counts as refused.
// Exit 0 when every batch parses, 1 otherwise (each refusal printed with its file and batch).
'use strict';
const fs = require('fs');
const path = require('path');
const { Parser } = require('node-sql-parser');

const parser = new Parser();
const GECERLI = new Set(['create', 'if', 'declare', 'select', 'alter', 'insert', 'update', 'delete']);

function gecerli(a) {
  if (!a || !GECERLI.has(a.type)) return false;
  if (a.type !== 'if') return true;
  const ic = a.if_expr && (a.if_expr.ast || a.if_expr);
  return gecerli(Array.isArray(ic) ? ic[0] : ic);
}

function ayristir(metin) {
  let ast = parser.astify(metin, { database: 'transactsql' });
  ast = Array.isArray(ast) ? ast : [ast];
  for (const a of ast) {
    if (!gecerli(a)) throw new Error('deyim olarak okunamadı: ' + JSON.stringify(a).slice(0, 120));
  }
  return ast;
}

function deyim(d) {
  let m;
  if ((m = /^IF\s+([\s\S]+?)\s+((?:RETURN|SELECT)\b[\s\S]*)$/i.exec(d))) {
    ayristir('SELECT 1 WHERE ' + m[1]);
    return deyim(m[2]);
  }
  if ((m = /^RETURN\s+([\s\S]+)$/i.exec(d))) return ayristir('SELECT ' + m[1]);
  return ayristir(d);
}

function yorumsuz(metin) {
  return metin.split('\n').filter((s) => !/^\s*--/.test(s)).join('\n').trim();
}

function partiler(metin) {
  return metin.split(/^\s*GO\s*$/im).map(yorumsuz).filter((b) => b.length > 0);
}

function fonksiyon(parti) {
  const m = /^CREATE\s+OR\s+ALTER\s+FUNCTION\s+([\w.]+)\s*\(([\s\S]*?)\)\s*RETURNS\s+([\w() ,]+?)\s+AS\s+BEGIN\b([\s\S]*)\bEND\s*;?$/i.exec(parti);
  if (!m) throw new Error('fonksiyon başlığı beklenen biçimde değil (CREATE OR ALTER FUNCTION ad (...) RETURNS tür AS BEGIN ... END)');
  if (m[2].trim()) ayristir('DECLARE ' + m[2]);
  ayristir('DECLARE @Sonuc ' + m[3]);
  const govde = yorumsuz(m[4]);
  for (const d of govde.split(/;\s*$/m).map((s) => s.trim()).filter((s) => s)) deyim(d);
}

function gorunum(parti) {
  const m = /^CREATE\s+OR\s+ALTER\s+VIEW\s+([\w.]+)\s*\(([^)]*)\)\s*AS\s+([\s\S]*)$/i.exec(parti);
  if (!m) throw new Error('görünüm beklenen biçimde değil (CREATE OR ALTER VIEW ad (kolonlar) AS SELECT ...)');
  const kolonlar = m[2].split(',').map((s) => s.trim());
  if (kolonlar.some((k) => !/^\w+$/.test(k))) throw new Error('görünümün kolon listesi okunamadı');
  const ast = ayristir(m[3]);
  if (ast.length !== 1 || ast[0].type !== 'select') throw new Error('görünümün gövdesi tek bir SELECT olarak okunamadı');
}

let hata = 0;
let toplam = 0;
for (const dosya of process.argv.slice(2)) {
  partiler(fs.readFileSync(dosya, 'utf8')).forEach((parti, i) => {
    toplam++;
    try {
      if (/^CREATE\s+OR\s+ALTER\s+FUNCTION\b/i.test(parti)) fonksiyon(parti);
      else if (/^CREATE\s+OR\s+ALTER\s+VIEW\b/i.test(parti)) gorunum(parti);
      else ayristir(parti);
    } catch (e) {
      hata++;
      console.log(`${path.basename(dosya)}, parti ${i + 1}: ${String(e.message).split('\n')[0].slice(0, 300)}`);
      console.log('    ' + parti.split('\n')[0].slice(0, 160));
    }
  });
}
console.log(`${toplam} parti denetlendi, ${hata} hatalı.`);
process.exit(hata ? 1 : 0);
