// Runs the TextMate grammar of editors/vscode over specification files and
// checks the innermost scope at each (file, line, column) of scopes.tsv.
// With --dump FILE it prints every token of FILE with its scopes instead.
// The C grammar comes from the tm-grammars package, so that the embedded C
// is tokenized as VS Code tokenizes it. The packages are taken from the
// node_modules folder named by MORV_EDITOR_MODULES, else from the one beside
// this file (npm ci in tests/editors).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(here, '..', '..');
const modules = process.env.MORV_EDITOR_MODULES || join(here, 'node_modules');
const require = createRequire(join(modules, 'resolve-from-here.js'));
const textmate = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const grammarFiles = {
  'source.morv': join(source, 'editors/vscode/syntaxes/morv.tmLanguage.json'),
  'source.c': require.resolve('tm-grammars/grammars/c.json'),
};

async function loadRegistry() {
  const wasm = readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  return new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scopeName) => {
      const file = grammarFiles[scopeName];
      return file ? textmate.parseRawGrammar(readFileSync(file, 'utf8'), file) : null;
    },
  });
}

// Returns, for each line of the file, its tokens: {start, end, scopes}.
function tokenizeFile(grammar, path) {
  const lines = readFileSync(path, 'utf8').split('\n');
  if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
  let state = textmate.INITIAL;
  return lines.map((text) => {
    const result = grammar.tokenizeLine(text, state);
    state = result.ruleStack;
    return result.tokens.map((t) => ({ start: t.startIndex, end: t.endIndex, scopes: t.scopes, text: text.slice(t.startIndex, t.endIndex) }));
  });
}

// The table: tab-separated file, line, column, TextMate scope, Vim group,
// what the row checks; '#' lines and empty lines are comments.
export function readTable(path) {
  return readFileSync(path, 'utf8').split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => {
      const [file, lineNo, column, scope, group, what] = line.split('\t');
      return { file, line: Number(lineNo), column: Number(column), scope, group, what };
    });
}

function manifestProblems() {
  const dir = join(source, 'editors/vscode');
  const manifest = JSON.parse(readFileSync(join(dir, 'package.json'), 'utf8'));
  const grammar = (manifest.contributes.grammars || [])[0] || {};
  const language = (manifest.contributes.languages || [])[0] || {};
  const problems = [];
  if (resolve(dir, grammar.path || '') !== grammarFiles['source.morv']) problems.push(`grammar path ${grammar.path}`);
  if (grammar.scopeName !== 'source.morv' || grammar.language !== language.id) problems.push('grammar scope or language');
  if (!(language.extensions || []).includes('.l')) problems.push('no .l among the file extensions');
  return problems;
}

async function main() {
  const grammar = await (await loadRegistry()).loadGrammar('source.morv');
  if (process.argv[2] === '--dump') {
    tokenizeFile(grammar, process.argv[3]).forEach((tokens, i) => {
      for (const t of tokens) console.log(`${i + 1}:${t.start + 1}\t${JSON.stringify(t.text)}\t${t.scopes.join(' ')}`);
    });
    return;
  }
  const rows = readTable(join(here, 'scopes.tsv'));
  const files = new Map();
  let passed = 0;
  let failed = 0;
  // The extension's manifest must name the grammar checked here.
  for (const problem of manifestProblems()) {
    failed++;
    console.log(`FAIL editors/vscode/package.json: ${problem}`);
  }
  for (const row of rows) {
    if (!files.has(row.file)) files.set(row.file, tokenizeFile(grammar, join(source, row.file)));
    const tokens = files.get(row.file)[row.line - 1] || [];
    const token = tokens.find((t) => t.start <= row.column - 1 && row.column - 1 < t.end);
    const got = token ? token.scopes[token.scopes.length - 1] : '(no token)';
    if (got === row.scope) {
      passed++;
    } else {
      failed++;
      console.log(`FAIL ${row.file}:${row.line}:${row.column} (${row.what}): expected ${row.scope}, got ${got}` +
        (token ? ` [${token.scopes.join(' ')}]` : ''));
    }
  }
  console.log(`textmate: ${passed} passed, ${failed} failed`);
  process.exitCode = failed === 0 && passed > 0 ? 0 : 1;
}

await main();
