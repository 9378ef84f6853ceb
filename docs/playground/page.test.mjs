// Drives the built playground page in headless Chromium: serves OUT_DIR,
// loads the C-like example, types a faulty specification and compares what
// the page shows with what the native morv prints and writes.
// Usage: MORV_PLAYGROUND=OUT_DIR MORV_NATIVE=NATIVE_BUILD_DIR node --test docs/playground/page.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const examples = path.resolve(here, '../../examples');
const site = path.resolve(process.env.MORV_PLAYGROUND ?? 'build/playground');
const morv = path.resolve(process.env.MORV_NATIVE ?? 'build', 'morv');
const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
};

// The kind of faulty specification the guide warns about: an identifier rule
// before a keyword, so the keyword's rule (line 5) never matches.
const FAULTY = '%%\nident [A-Z][A-Z0-9]*\n%%\n{ident} return "ID";\nIF return "IF";\n%%\n';
// A class that is never closed: an error at line 2.
const BROKEN = '%%\nd [A\n%%\n{d} ;\n%%\n';

let scratch;
let server;
let browser;
let page;

function findOnPath(names) {
  for (const directory of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(directory, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error(`none of ${names.join(', ')} on PATH`);
}

function serve(root) {
  return new Promise((resolve) => {
    const made = http.createServer((request, response) => {
      const name = path.join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname));
      const file = name.endsWith('/') ? path.join(name, 'index.html') : name;
      if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] ?? 'text/plain; charset=utf-8' });
      fs.createReadStream(file).pipe(response);
    });
    made.listen(0, '127.0.0.1', () => resolve(made));
  });
}

// What the native run writes: the generated file, and the state names of
// the DOT file.
function nativeRun(spec, options) {
  const work = fs.mkdtempSync(path.join(scratch, 'native-'));
  fs.copyFileSync(spec, path.join(work, 'spec.l'));
  execFileSync(morv, ['spec.l', 'lexer.c', ...options, '--graph', 'spec.dot'], { cwd: work, stdio: 'pipe' });
  const dot = fs.readFileSync(path.join(work, 'spec.dot'), 'utf8');
  return {
    generated: fs.readFileSync(path.join(work, 'lexer.c'), 'utf8'),
    states: dot.split('\n').map((line) => /^ {2}(\d+)(?: \[.*\])?;$/.exec(line)).filter(Boolean).map((m) => m[1]),
  };
}

async function setText(id, text) {
  await page.$eval(`#${id}`, (area, value) => {
    area.value = value;
    area.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
}

// Waits until the page has shown the runs of its latest change.
async function settled(check = () => true) {
  await page.waitForFunction(
    (source) => document.body.dataset.state === 'done' && new Function(`return (${source})();`)(),
    { timeout: 60000 },
    check.toString());
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no page in ${site}: run docs/playground/build.sh`);
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'morv-playground-'));
  server = await serve(site);
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: findOnPath(['chromium', 'chromium-browser']),
    headless: true,
    args,
    userDataDir: fs.mkdtempSync(path.join(scratch, 'profile-')),
  });
  page = await browser.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await settled();
  await page.select('#example', 'clike');
  await settled(() => document.getElementById('spec').value.includes('blockcomment'));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

test('the C-like example: the listing is the one its generated scanner prints', async () => {
  assert.equal(await page.$eval('#options', (box) => box.value), '-c');
  const listing = (await page.$eval('#listing', (box) => box.textContent)).split('\n');
  const expected = fs.readFileSync(path.join(examples, 'clike/clike.out'), 'utf8').trimEnd().split('\n');
  assert.deepEqual(listing.slice(0, 4), ['2:1\tINT\tint', '2:5\tIDENT\tcount_words', '2:16\tLPAREN\t(', '2:17\tCHAR\tchar']);
  assert.deepEqual(listing, expected);
  assert.equal(await page.$eval('#unexpected', (box) => box.textContent), '');
  assert.equal(await page.$$eval('#messages .message', (found) => found.length), 0);
});

test('the C-like example: one rule per example row, a picture with every state and the start point, the generated file', async () => {
  const rows = await page.$$eval('#examples tbody tr', (found) => found.map((row) => row.textContent));
  const rules = fs.readFileSync(path.join(examples, 'clike/clike.l'), 'utf8').split('%%')[2].trim().split('\n');
  assert.equal(rows.length, rules.length);
  assert.equal(rows[0], '1intint');
  const titles = await page.$$eval('#graph svg g.node title', (found) => found.map((title) => title.textContent));
  const native = nativeRun(path.join(examples, 'clike/clike.l'), ['-c']);
  assert.ok(native.states.length > 50, `${native.states.length} states`);
  assert.deepEqual([...titles].sort(), ['start', ...native.states].sort());
  // The same sources generate the same file, which the run can read back.
  assert.equal(await page.$eval('#generated', (box) => box.textContent), native.generated);
});

// 311 keywords of three letters: a tree of 311 states and 310 edges, more
// lines than the most states drawn, but fewer states.
function keywordTree() {
  const letters = 'ABCDEFGHIJ';
  const rules = [];
  for (const a of letters) for (const b of letters) for (const c of 'AB') rules.push(`${a}${b}${c} return "${a}${b}${c}";`);
  return `%%\n%%\n${rules.join('\n')}\n%%\n`;
}

test('an automaton of some hundred states: drawn with every state, counted by its states alone', async () => {
  const spec = path.join(scratch, 'tree.l');
  fs.writeFileSync(spec, keywordTree());
  const native = nativeRun(spec, ['-c']);
  assert.ok(native.states.length >= 250 && native.states.length <= 500, `${native.states.length} states`);
  await setText('spec', keywordTree());
  // Until then the page shows the C-like example's 81 states.
  await settled(() => document.querySelectorAll('#graph svg g.node').length > 200 ||
    document.querySelector('#graph .none') !== null);
  assert.equal(await page.$$eval('#graph .none', (found) => found.map((box) => box.textContent).join('')), '');
  const titles = await page.$$eval('#graph svg g.node title', (found) => found.map((title) => title.textContent));
  assert.deepEqual([...titles].sort(), ['start', ...native.states].sort());
});

test('a faulty specification: each message stands at its line, as the run writes it', async () => {
  await setText('spec', FAULTY.slice(0, FAULTY.indexOf('IF')));
  await page.focus('#spec');
  await page.keyboard.type(FAULTY.slice(FAULTY.indexOf('IF')));
  await settled(() => document.querySelectorAll('#messages .message').length > 0);
  const shown = await page.$$eval('#messages .message', (found) =>
    found.map((entry) => ({ line: entry.dataset.line, text: entry.querySelector('.text').textContent })));
  assert.deepEqual(shown, [{ line: '5', text: 'spec.l:5:1: warning: rule 2 "IF" can never match: rule 1 "{ident}" takes "IF" first' }]);
  assert.equal(await page.$eval('#gutter [data-line="5"]', (mark) => mark.className), 'marked');
  assert.equal(await page.$eval('#gutter [data-line="4"]', (mark) => mark.className), '');
  await page.click('#messages .message');
  const cursor = await page.$eval('#spec', (area) => [document.activeElement === area, area.selectionStart]);
  assert.deepEqual(cursor, [true, FAULTY.indexOf('IF')]);

  await setText('spec', BROKEN);
  await settled(() => document.querySelector('#messages .message.error') !== null);
  const error = await page.$eval('#messages .message.error', (entry) => ({ line: entry.dataset.line, text: entry.textContent }));
  assert.equal(error.line, '2');
  assert.match(error.text, /spec\.l:2:4: error: Expecting '\]'/);
  assert.equal(await page.$eval('#gutter [data-line="2"]', (mark) => mark.className), 'failed');
  assert.match(await page.$eval('#listing', (box) => box.textContent), /\[MORV\] Error: Expecting '\]' at line 2/);
  assert.equal(await page.$$eval('#graph svg', (found) => found.length), 0);
});
