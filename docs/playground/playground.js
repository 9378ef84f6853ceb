'use strict';
// The playground: each change of the specification, the input or the options
// runs MORV (compiled to WebAssembly, morv.js and morv.wasm) three times, as a
// shell would run it: with --try for the token listing and the messages, with
// --examples, and a full run with --graph, whose DOT file Viz draws and whose
// generated file the page shows too. Each run
// gets a fresh module instance, with its own memory and file system: a run
// keeps state of its own that the next one must not see.

const SPEC = 'spec.l';
const INPUT = 'input.txt';
const DOT = 'spec.dot';
const TYPING_PAUSE_MS = 200;
// FILE:LINE:COLUMN: KIND: TEXT, or FILE: KIND: TEXT for a message without a line.
const MESSAGE = /^([^:]+):(?:(\d+):(\d+):)? (warning|error): (.*)$/;

const $ = (id) => document.getElementById(id);
const compiled = fetch('morv.wasm')
  .then((response) => {
    if (!response.ok) throw new Error(`morv.wasm: ${response.status} ${response.statusText}`);
    return response.arrayBuffer();
  })
  .then((bytes) => WebAssembly.compile(bytes));
const drawer = Viz.instance();
let generation = 0;

// Runs morv with ARGS in a new instance whose working directory holds FILES.
// Gives the lines of standard output and error, the exit status and a reader
// of the files the run left.
async function runMorv(args, files) {
  const wasm = await compiled;
  const stdout = [];
  const stderr = [];
  let status = null;
  const morv = await createMorv({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
      return {};
    },
    // The C library reads the environment while the module starts.
    preRun: [(started) => { started.ENV.MORV_SKELETON_DIR = '/skeleton'; }],
    stdin: () => null,  // standard input is empty: no prompt for `--try -`
    print: (line) => stdout.push(line),
    printErr: (line) => stderr.push(line),
    quit: (code, thrown) => {
      status = code;
      throw thrown;
    },
  });
  // Emscripten's umask starts at 0777, which would make every file the run
  // writes unreadable to it; a shell gives 022.
  morv._umask(0o022);
  morv.FS.mkdir('/work');
  morv.FS.chdir('/work');
  for (const [name, text] of Object.entries(files)) morv.FS.writeFile(name, text);
  const returned = morv.callMain(args);
  const read = (name) => {
    try {
      return morv.FS.readFile(name, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  };
  return { stdout, stderr, status: status === null ? returned : status, read };
}

function optionWords() {
  return $('options').value.split(/\s+/).filter((word) => word !== '');
}

// The messages of a run on standard error about the specification or the
// command line; the other lines are the scan's (unexpected characters).
function splitMessages(lines) {
  const messages = [];
  const others = [];
  for (const line of lines) {
    const found = MESSAGE.exec(line);
    if (found) {
      messages.push({
        line: found[2] ? Number(found[2]) : 0,
        column: found[3] ? Number(found[3]) : 0,
        kind: found[4],
        text: found[5],
        whole: line,
      });
    } else {
      others.push(line);
    }
  }
  return { messages, others };
}

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

function showGutter(messages) {
  const count = $('spec').value.split('\n').length;
  const kinds = new Map();
  for (const message of messages) {
    if (message.line > 0 && kinds.get(message.line) !== 'error') kinds.set(message.line, message.kind);
  }
  const gutter = $('gutter');
  gutter.replaceChildren();
  for (let line = 1; line <= count; ++line) {
    const number = element('span', '', String(line));
    number.dataset.line = line;
    if (kinds.has(line)) {
      number.className = kinds.get(line) === 'error' ? 'failed' : 'marked';
      number.title = messages.filter((m) => m.line === line).map((m) => m.text).join('\n');
    }
    gutter.append(number, '\n');
  }
  gutter.scrollTop = $('spec').scrollTop;
}

// Puts the cursor of the specification at LINE and COLUMN (from 1).
function jumpTo(line, column) {
  const area = $('spec');
  const lines = area.value.split('\n');
  let offset = 0;
  for (let index = 0; index < line - 1 && index < lines.length; ++index) offset += lines[index].length + 1;
  offset += Math.max(0, Math.min(column - 1, (lines[line - 1] ?? '').length));
  area.focus();
  area.setSelectionRange(offset, offset);
}

// Every message under the specification's line it names; a click on one
// moves the cursor there.
function showMessages(messages) {
  const lines = $('spec').value.split('\n');
  const box = $('messages');
  box.replaceChildren();
  if (messages.length === 0) box.append(element('div', 'none', 'no warnings'));
  const ordered = [...messages].sort((a, b) => a.line - b.line || a.column - b.column);
  for (const message of ordered) {
    const entry = element('div', `message ${message.kind}`);
    entry.dataset.line = message.line;
    if (message.line > 0 && message.line <= lines.length) {
      entry.append(element('div', 'source', `${String(message.line).padStart(4)} | ${lines[message.line - 1]}`));
    }
    entry.append(element('div', 'text', message.whole));
    if (message.line > 0) entry.addEventListener('click', () => jumpTo(message.line, message.column));
    box.append(entry);
  }
  showGutter(messages);
}

function showExamples(run) {
  const body = $('examples').tBodies[0];
  body.replaceChildren();
  if (run.status !== 0) return;
  for (const line of run.stdout) {
    const row = element('tr');
    const first = line.indexOf('\t');
    const second = line.indexOf('\t', first + 1);
    const cells = first < 0 || second < 0 ? [line] : [line.slice(0, first), line.slice(first + 1, second), line.slice(second + 1)];
    for (const cell of cells) row.append(element('td', '', cell));
    body.append(row);
  }
}

async function showGraph(run, current) {
  const box = $('graph');
  const dot = run.status === 0 ? run.read(DOT) : null;
  if (dot === null) {
    box.replaceChildren(element('div', 'none', 'no automaton: the run failed'));
    return;
  }
  const viz = await drawer;
  if (current !== generation) return;
  box.replaceChildren(viz.renderSVGElement(dot));
}

async function runAll() {
  const current = ++generation;
  const status = $('status');
  status.className = '';
  status.textContent = 'running...';
  document.body.dataset.state = 'running';
  const spec = $('spec').value;
  const options = optionWords();
  const started = performance.now();
  try {
    const tried = await runMorv([SPEC, ...options, '--gnu-messages', '--try', INPUT], { [SPEC]: spec, [INPUT]: $('input').value });
    const examples = await runMorv([SPEC, ...options, '--examples', '--no-warnings'], { [SPEC]: spec });
    const drawn = await runMorv([SPEC, 'lexer.c', ...options, '--no-warnings', '--graph', DOT], { [SPEC]: spec });
    if (current !== generation) return;
    const { messages, others } = splitMessages(tried.stderr);
    $('listing').textContent = tried.stdout.join('\n');
    $('unexpected').textContent = others.join('\n');
    showMessages(messages);
    showExamples(examples);
    $('generated').textContent = (drawn.status === 0 && drawn.read('lexer.c')) || '';
    await showGraph(drawn, current);
    if (current !== generation) return;
    status.textContent = `exit status ${tried.status}, ${Math.round(performance.now() - started)} ms`;
    document.body.dataset.state = 'done';
  } catch (failure) {
    if (current !== generation) return;
    status.className = 'failed';
    status.textContent = `failed: ${failure}`;
    document.body.dataset.state = 'failed';
  }
}

let pending = null;
function scheduleRun() {
  clearTimeout(pending);
  document.body.dataset.state = 'pending';
  showGutter([]);
  pending = setTimeout(runAll, TYPING_PAUSE_MS);
}

async function fetchText(url) {
  const response = await fetch(url);
  return response.ok ? response.text() : '';
}

async function loadExample(name) {
  if (!name) return;
  const [spec, input, options] = await Promise.all(
    ['spec.l', 'input.txt', 'options'].map((file) => fetchText(`examples/${name}/${file}`)));
  $('spec').value = spec;
  $('input').value = input;
  $('options').value = options.trim();
  scheduleRun();
}

async function start() {
  for (const id of ['spec', 'input', 'options']) $(id).addEventListener('input', scheduleRun);
  $('spec').addEventListener('scroll', () => { $('gutter').scrollTop = $('spec').scrollTop; });
  const select = $('example');
  select.addEventListener('change', () => loadExample(select.value));
  const names = (await fetchText('examples/list.txt')).split('\n').filter((name) => name !== '');
  for (const name of names) select.append(new Option(name, name));
  await compiled;
  if (names.length > 0) {
    select.value = names[0];
    await loadExample(names[0]);
  } else {
    scheduleRun();
  }
}

start().catch((failure) => {
  $('status').className = 'failed';
  $('status').textContent = `failed: ${failure}`;
  document.body.dataset.state = 'failed';
});
