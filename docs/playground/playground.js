'use strict';
// The playground: each change of the specification, the input or the options
// asks morv-worker.js for three runs of MORV (compiled to WebAssembly): with
// --try for the token listing and the messages, with --examples, and a full
// run with --graph, whose DOT file Viz draws here and whose generated file
// the page shows too. A change while runs are under way ends their worker
// and starts a new one: only the latest text's runs are shown.

const TYPING_PAUSE_MS = 200;
// Larger automata are not drawn: laying out thousands of states takes the
// drawer minutes, and nobody reads such a picture.
const MOST_STATES_DRAWN = 500;
// The generated file is shown up to this many characters.
const MOST_GENERATED_SHOWN = 1 << 20;
// FILE:LINE:COLUMN: KIND: TEXT, or FILE: KIND: TEXT for a message without a line.
const MESSAGE = /^([^:]+):(?:(\d+):(\d+):)? (warning|error): (.*)$/;

const $ = (id) => document.getElementById(id);
const drawer = Viz.instance();
let generation = 0;
let worker = null;
let working = false;  // the worker has a request whose answer has not come
let asked = null;     // the latest request, answered or not

function startWorker() {
  worker = new Worker('morv-worker.js');
  worker.onmessage = ({ data }) => {
    working = false;
    if (data.id === generation) show(data).catch(showFailure);
  };
  worker.onerror = (event) => {
    event.preventDefault();
    working = false;
    showFailure(event.message || 'the worker failed');
  };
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

// Every message under the specification's line it names (shown once for
// the messages of one line); a click on one moves the cursor there.
function showMessages(messages, spec) {
  const lines = spec.split('\n');
  const box = $('messages');
  box.replaceChildren();
  if (messages.length === 0) box.append(element('div', 'none', 'no warnings'));
  const ordered = [...messages].sort((a, b) => a.line - b.line || a.column - b.column);
  let shownLine = 0;
  for (const message of ordered) {
    const entry = element('div', `message ${message.kind}`);
    entry.dataset.line = message.line;
    if (message.line > 0 && message.line <= lines.length && message.line !== shownLine) {
      shownLine = message.line;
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

async function showGraph(dot, current) {
  const box = $('graph');
  if (dot === null) {
    box.replaceChildren(element('div', 'none', 'no automaton: the run failed'));
    return;
  }
  // A state is a node line, "  N;" or "  N [...];"; an edge line "  N -> M [...];" is none.
  const states = dot.match(/^ {2}\d+(?: \[.*\])?;$/gm)?.length ?? 0;
  if (states > MOST_STATES_DRAWN) {
    box.replaceChildren(element('div', 'none', `${states} states: too many to draw (at most ${MOST_STATES_DRAWN})`));
    return;
  }
  const viz = await drawer;
  if (current !== generation) return;
  box.replaceChildren(viz.renderSVGElement(dot));
}

function showFailure(failure) {
  const status = $('status');
  status.className = 'failed';
  status.textContent = `failed: ${failure}`;
  document.body.dataset.state = 'failed';
}

// Shows the answer to the latest request.
async function show(answer) {
  if (answer.failure !== undefined) {
    showFailure(answer.failure);
    return;
  }
  const { tried, examples, drawn } = answer;
  const { messages, others } = splitMessages(tried.stderr);
  // Under --try the run's own messages go to standard error, beside the
  // scanner's; they stand above the listing, as a run in a terminal shows them.
  const isRunMessage = (line) => /^\[(MORV|RETREE)\]/.test(line);
  $('listing').textContent = [...others.filter(isRunMessage), ...tried.stdout].join('\n');
  $('unexpected').textContent = others.filter((line) => !isRunMessage(line)).join('\n');
  showMessages(messages, asked.spec);
  showExamples(examples);
  const generated = drawn.generated ?? '';
  $('generated').textContent = generated.length <= MOST_GENERATED_SHOWN ? generated
    : `${generated.slice(0, MOST_GENERATED_SHOWN)}\n... (${generated.length} characters in all)`;
  await showGraph(drawn.dot, answer.id);
  if (answer.id !== generation) return;
  const status = $('status');
  status.className = '';
  status.textContent = `exit status ${tried.status}, ${Math.round(performance.now() - asked.started)} ms`;
  document.body.dataset.state = 'done';
}

function runAll() {
  if (working) {
    worker.terminate();
    startWorker();
  }
  asked = {
    id: ++generation,
    spec: $('spec').value,
    input: $('input').value,
    options: optionWords(),
    started: performance.now(),
  };
  $('status').className = '';
  $('status').textContent = 'running...';
  document.body.dataset.state = 'running';
  working = true;
  worker.postMessage({ id: asked.id, spec: asked.spec, input: asked.input, options: asked.options });
}

let pending = null;
function scheduleRun() {
  clearTimeout(pending);
  ++generation;  // an answer that comes now is already out of date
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
  startWorker();
  for (const id of ['spec', 'input', 'options']) $(id).addEventListener('input', scheduleRun);
  $('spec').addEventListener('scroll', () => { $('gutter').scrollTop = $('spec').scrollTop; });
  const select = $('example');
  select.addEventListener('change', () => loadExample(select.value));
  const names = (await fetchText('examples/list.txt')).split('\n').filter((name) => name !== '');
  for (const name of names) select.append(new Option(name, name));
  if (names.length > 0) {
    select.value = names[0];
    await loadExample(names[0]);
  } else {
    scheduleRun();
  }
}

start().catch(showFailure);
